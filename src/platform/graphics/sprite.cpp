/*
 * Finds art by name, shares one sprite for each name, and hands painters a texture made for the
 * scale at which it is seen. A sprite is a light handle, with a region, pivot and border, over a
 * Picture that its copies and parts share. Textured asks that Picture for a level: an SVG is drawn
 * at that size unless the drawing is still held, and a bitmap is halved from its original. Memory
 * is given back in two ways: Sweeper drops SVG drawings that went unused between two scene loads,
 * and UnusedArtRelease drops whole sprites on request.
 */
#include "platform/graphics/sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "platform/base/error.h"
#include "platform/data/assets.h"
#include "platform/graphics/svg_picture.h"
#include "platform/graphics/unused_assets.h"
#include "platform/host/engine.h"
#include "platform/reflect/shape.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace tessaly {
namespace {

int artDrawn = 0;

/// The sprites read so far, by name.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& LoadedSprites() {
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> loaded;
  return loaded;
}

/// Forgets, when asked, the sprites that only `LoadedSprites` holds. It waits for a frame to end after the one in
/// which it was asked, since the nodes destroyed then are only freed at the end of a frame.
struct UnusedArtRelease : System {
  void Run(Phase phase) override {
    // Asked in frame 10, this acts in the Input phase of frame 12 at the earliest. Asking again
    // before then starts the wait anew.
    if (phase != Phase::Input || !askedIn || Time::FrameCount() < *askedIn + 2) return;
    askedIn.reset();
    // A count of 1 is the map's own pointer. A part holds the Picture but not the sprite it was
    // cut from, so the entry may go while the part is still shown.
    std::erase_if(LoadedSprites(), [](const auto& entry) { return entry.second.use_count() == 1; });
  }

  std::optional<int> askedIn;
};

}  // namespace

void ReleaseUnusedAssets() {
  if (Engine::Exists()) Engine::Use<UnusedArtRelease>().askedIn = Time::FrameCount();
}

/// The pixels behind a sprite and its parts, kept at each scale at which they have lately been seen.
class Sprite::Picture : public std::enable_shared_from_this<Picture> {
 public:
  // `size` is declared before `svg` and so is set first, while `document` has not yet been moved
  // from.
  explicit Picture(SvgPicture document) : size(document.Size()), svg(std::move(document)) {}
  explicit Picture(Bitmap bitmap) : size(bitmap.Width(), bitmap.Height()) {
    levels[0] = std::make_shared<Texture>(std::move(bitmap));
  }

  Texture& At(float scale) { return AtLevel(LevelOf(scale)); }

  void Prepare(float low, float high) {
    for (int level = LevelOf(low), last = LevelOf(high); level <= last; ++level) AtLevel(level);
  }

  const Vec2 size;
  float maxScale = INFINITY;

 private:
  static constexpr int kLevelsToAnOctave = 4;
  static constexpr float kFewestPixels = 8, kMostPixels = 3072;

  // Turns a scale into a step of a quarter octave, rounded up so that the drawing is hardly ever
  // stretched. Scale 1 gives 0, and 1.1 gives CeilToInt(0.55 - 0.05) = 1, which is drawn at 1.19.
  // The 0.05 keeps a scale a hair above a step from costing another drawing. Zero, negative and
  // NaN scales end at the lower limit, which also wins over `maxScale`.
  int LevelOf(float scale) const {
    const float longest = std::max(size.x, size.y);
    scale = std::min(scale, maxScale);
    const float wanted = std::clamp(scale > 0 ? scale : 0, kFewestPixels / longest, kMostPixels / longest);
    return CeilToInt(std::log2(wanted) * kLevelsToAnOctave - 0.05f);
  }

  // A bitmap gains nothing from levels above 0, so those use the original. Below, four levels make
  // one halving: scale 0.5 is level -4 and is halved once, while level -3 still uses the original.
  Texture& AtLevel(int level) { return svg ? Drawn(level) : Reduced(std::max(-level, 0) / kLevelsToAnOctave); }

  struct Drawing {
    std::shared_ptr<Texture> texture;
    bool seenInThisScene = false;
  };

  /// Frees what a whole scene has not shown; or the covers of every song that was played would stay.
  struct Sweeper : System {
    Sweeper() {
      Scene::Loaded().Add(this, [this](const std::string&) {
        // `expired` is asked first, so `lock` cannot return null here. A picture left without
        // drawings leaves the list, and Drawn enters it again.
        std::erase_if(pictures, [](const auto& known) { return known.expired() || known.lock()->DropUnseen(); });
      });
    }

    std::vector<std::weak_ptr<Picture>> pictures;
  };

  Texture& Drawn(int level) {
    // This must come before `drawings[level]` adds an entry, as an empty map is the sign that the
    // picture is not yet listed. `weak_from_this` needs the Picture to be owned by a shared_ptr.
    if (drawings.empty() && Engine::Exists()) Engine::Use<Sweeper>().pictures.push_back(weak_from_this());
    auto& [texture, seen] = drawings[level];
    if (!texture) {
      texture = std::make_shared<Texture>(svg->Draw(std::exp2(float(level) / kLevelsToAnOctave)));
      ++artDrawn;
    }
    seen = true;
    return *texture;
  }

  /// True when no drawing is left.
  bool DropUnseen() {
    std::erase_if(drawings, [](const auto& entry) { return !entry.second.seenInThisScene; });
    // The marks start afresh, so a drawing must be asked for again before the next scene load to
    // outlive it. Prepare counts as asking.
    for (auto& [level, drawing] : drawings) drawing.seenInThisScene = false;
    return drawings.empty();
  }

  /// A filter that skips pixels shimmers, so a bitmap that is seen small is halved first.
  Texture& Reduced(int halvings) {
    // The recursion ends at level 0, which the constructor filled. The reference stays valid
    // meanwhile, since a map does not move its entries when others are added.
    std::shared_ptr<Texture>& texture = levels[halvings];
    if (!texture) texture = std::make_shared<Texture>(Reduced(halvings - 1).Pixels().Halved());
    return *texture;
  }

  std::optional<SvgPicture> svg;
  std::map<int, Drawing> drawings;                 ///< Of the SVG.
  std::map<int, std::shared_ptr<Texture>> levels;  ///< Of the bitmap.
};

namespace {

// In order of preference: with both an .svg and a .png of one name, the .svg is used. If it is
// damaged, ReadArt throws and does not go on to the .png.
constexpr std::string_view kExtensions[] = {".svg", ".png", ".jpg"};

std::shared_ptr<Sprite> ReadArt(std::string_view name) {
  for (const std::string_view extension : kExtensions) {
    const std::string path = fmt::format("art/{}{}", name, extension);
    const std::optional<std::string> bytes = Assets::Read(path);
    if (!bytes) continue;
    try {
      const std::shared_ptr<Sprite> sprite = extension == ".svg" ? Sprite::FromSvg(*bytes) : Sprite::Decode(*bytes);
      if (!sprite) throw Error("not a picture");
      // Without a slash, `rfind` gives npos, and npos + 1 wraps to 0, which keeps the whole name.
      sprite->name = name.substr(name.rfind('/') + 1);
      return sprite;
    } catch (const std::exception& error) {
      throw Error("{}: {}", path, error.what());
    }
  }
  return nullptr;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Picture> picture) : picture(picture), region{{0, 0}, picture->size} {}

std::shared_ptr<Sprite> Sprite::Load(std::string_view name) {
  std::shared_ptr<Sprite> sprite = Find(name);
  if (!sprite && !name.empty()) throw Error("There is no sprite \"{}\"", name);
  return sprite;
}

// Only sprites that were found are remembered, so a missing name is looked for on disk at each
// call.
std::shared_ptr<Sprite> Sprite::Find(std::string_view name) {
  auto& loaded = LoadedSprites();
  if (const auto known = loaded.find(name); known != loaded.end()) return known->second;
  std::shared_ptr<Sprite> sprite = ReadArt(name);
  if (sprite) loaded.emplace(name, sprite);
  return sprite;
}

std::vector<std::shared_ptr<Sprite>> Sprite::LoadAll(std::string_view folder) {
  // The set sorts the names and merges files that differ only in extension: "a.png" and "a.svg"
  // give one "a".
  std::set<std::string> names;
  for (const std::string& file : Assets::List(fmt::format("art/{}", folder))) {
    names.insert(file.substr(0, file.rfind('.')));
  }
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const std::string& name : names) {
    if (auto sprite = Find(fmt::format("{}/{}", folder, name))) sprites.push_back(std::move(sprite));
  }
  return sprites;
}

std::shared_ptr<Sprite> Sprite::Decode(std::string_view bytes) {
  if (std::optional<Bitmap> bitmap = Bitmap::Decode(bytes)) return FromBitmap(std::move(*bitmap));
  try {
    return FromSvg(bytes);
  } catch (const Error&) {
    return nullptr;
  }
}

std::shared_ptr<Sprite> Sprite::FromBitmap(Bitmap bitmap) {
  if (bitmap.Width() == 0 || bitmap.Height() == 0) return nullptr;
  // The constructor is private and out of reach for make_shared, so a temporary is built here and
  // moved in.
  return std::make_shared<Sprite>(Sprite(std::make_shared<Picture>(std::move(bitmap))));
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string_view text) {
  const SvgPicture svg(text);
  // The picture gets a copy of `svg`, whose attributes are still read below.
  Sprite sprite(std::make_shared<Picture>(svg));
  if (const auto value = svg.Attribute("data-pivot"); !value.empty()) ParseInto(sprite.pivot, value);
  if (const auto value = svg.Attribute("data-border"); !value.empty()) sprite.border = Insets::FromText(value);
  if (const auto value = svg.Attribute("data-pixels-per-unit"); !value.empty()) ParseInto(sprite.pixelsPerUnit, value);
  if (const auto value = svg.Attribute("data-max-scale"); !value.empty()) ParseInto(sprite.picture->maxScale, value);
  return std::make_shared<Sprite>(std::move(sprite));
}

// `part` counts from this sprite's own region and is cut to it, so parts of parts work. In a
// region from (10, 10) to (50, 50), a part from (5, 5) to (60, 20) becomes (15, 15) to (50, 30).
// Pivot, name and units are kept.
std::shared_ptr<Sprite> Sprite::Part(const Rect& part) const {
  auto sprite = std::make_shared<Sprite>(*this);
  sprite->region = region.Intersection({region.min + part.min, region.min + part.max});
  sprite->border = {};
  return sprite;
}

int Sprite::Drawings() { return artDrawn; }

void Sprite::Prepare(float low, float high) const { picture->Prepare(low, std::max(low, high)); }

// Regions count from the bottom and texture coordinates from the top, so y is turned over. In a
// picture of 100 x 200, the region (0, 0) to (50, 50) gets (0, 0.75) as its top left and (0.5, 1)
// as its bottom right.
Paint Sprite::Textured(Paint paint, float scale) const {
  const Vec2 from = region.min / picture->size, to = region.max / picture->size;
  paint.texture = &picture->At(scale);
  paint.uvTopLeft = {from.x, 1 - to.y};
  paint.uvBottomRight = {to.x, 1 - from.y};
  return paint;
}

}  // namespace tessaly
