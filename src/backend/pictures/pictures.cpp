/*
 * Draws avatars, country badges and result cards as PNG bytes. Each picture starts as an SVG
 * background that `Draw` turns into a bitmap; the texts are then laid over it by `Lettering` in
 * the order given, and the result is encoded. Because names and scores never enter the SVG, they
 * need no escaping there. All drawing shares the one lock in `Draw`, so a slow picture holds up
 * the others.
 */
#include "backend/pictures/pictures.h"

#include <fmt/format.h>

#include <array>
#include <mutex>

#include "backend/pictures/lettering.h"
#include "platform/base/text.h"
#include "platform/crypto/hash.h"

namespace tessaly::backend {
namespace {

// Ink, aqua, gold and lilac also appear as hex values in the SVG below and must be changed there
// as well to stay matched.
constexpr Pixel kInk{0x14, 0x0A, 0x2E, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kAqua{0x5C, 0xE1, 0xE6, 255};
constexpr Pixel kGold{0xFF, 0xC8, 0x57, 255};
constexpr Pixel kLilac{0xB9, 0xA8, 0xE0, 255};

// The tiles and lane lines start at x = 800, which leaves the left side free for the texts that
// `DrawResultCard` adds.
constexpr std::string_view kResultCard = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="630">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="1200" y2="630" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#140A2E"/><stop offset=".55" stop-color="#24104F"/>
      <stop offset="1" stop-color="#5B2A9E"/>
    </linearGradient>
    <linearGradient id="hold" x1="0" y1="40" x2="0" y2="380" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#8A5CF6"/><stop offset="1" stop-color="#5CE1E6"/>
    </linearGradient>
  </defs>
  <rect width="1200" height="630" fill="url(#sky)"/>
  <path d="M800 0V630M900 0V630M1000 0V630M1100 0V630" stroke="#B9A8E0" stroke-opacity=".2" stroke-width="2"/>
  <rect x="808" y="-40" width="84" height="140" rx="18" fill="#B9A8E0" fill-opacity=".5"/>
  <rect x="1008" y="70" width="84" height="290" rx="18" fill="url(#hold)"/>
  <rect x="808" y="250" width="84" height="140" rx="18" fill="#B9A8E0"/>
  <rect x="1108" y="540" width="84" height="140" rx="18" fill="#B9A8E0" fill-opacity=".3"/>
  <rect x="800" y="498" width="400" height="4" fill="#5CE1E6"/>
  <rect x="908" y="390" width="84" height="140" rx="18" fill="#FFC857"/>
</svg>)svg";

/// One picture at a time: the image library sets itself up on first use, without a lock.
std::string Draw(std::string_view svg, int width, int height, std::initializer_list<Lettering> texts) {
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);
  Bitmap picture = Bitmap::FromSvg(svg, width, height).value();
  for (const Lettering& text : texts) text.DrawOn(picture);
  return picture.EncodePng();
}

std::string Badge(std::string_view seed, std::string_view letters, int width, int height) {
  constexpr std::array kColors = {"#5CE1E6", "#7BE495", "#FFC857", "#FF9E6D", "#FF7EB6", "#B9A8E0", "#7FB2FF"};
  // The same seed gives the same colours each time. A first byte of 200 gives 200 % 7 = 4, so the
  // wash runs from colour 4 to colour 5; the last colour wraps round to the first.
  const std::size_t first = Sha256(AsBytes(seed))[0] % kColors.size();
  const std::string svg = fmt::format(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">
    <linearGradient id="wash" x1="0" y1="0" x2="{0}" y2="{1}" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="{2}"/><stop offset="1" stop-color="{3}"/>
    </linearGradient>
    <rect width="{0}" height="{1}" fill="url(#wash)"/></svg>)svg",
                                      width, height, kColors[first], kColors[(first + 1) % kColors.size()]);
  const int size = height * 11 / 20;
  // Used to centre capitals by their height: for a height of 192 the size is 105, the capitals
  // count as 76, and the baseline lands at (192 + 76) / 2 = 134.
  const int capitalHeight = size * 8 / 11;
  return Draw(svg, width, height, {{letters, width / 2, (height + capitalHeight) / 2, size, width - 8, kInk}});
}

}  // namespace

std::string DrawAvatar(std::string_view name) {
  std::size_t end = 0;
  // The whole name is the seed, so two names with the same first letter can still differ in
  // colour.
  return Badge(name, ToUpper(EncodeUtf8(NextCodePoint(name, end))), 192, 192);
}

std::string DrawCountryBadge(std::string_view code) { return Badge(code, code, 96, 64); }

std::string DrawResultCard(std::string_view heading, std::string_view score) {
  // Centre 400 and room 690 keep the texts between x = 55 and x = 745, clear of the tiles.
  constexpr int kCenter = 400, kRoom = 690;
  return Draw(kResultCard, 1200, 630,
              {{"TESSALY KEYS", kCenter, 110, 38, kRoom, kAqua},
               {heading, kCenter, score.empty() ? 350 : 240, 68, kRoom, kWhite},
               {score.empty() ? "" : "SCORE", kCenter, 350, 34, kRoom, kLilac},
               {score, kCenter, 520, 180, kRoom, kGold}});
}

}  // namespace tessaly::backend
