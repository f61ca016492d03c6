/*
 * Joins a folder, a name and an extension into an artwork path, and puts the image server's
 * address in front for the download. The two background functions return the path alone.
 */
#include "songs/catalog/dynamic_image.h"

#include <fmt/core.h>

#include "platform/data/settings.h"

namespace tessaly::songs::DynamicImage {
namespace {

// Adds no separators, so the folder and the server address must each end in "/": "AlbumCover/" and
// "x" give "AlbumCover/x.png".
Location Locate(std::string_view folder, std::string_view name, std::string_view extension = EndImagePNG) {
  const std::string path = fmt::format("{}{}{}", folder, name, extension);
  return {path, Url() + path};
}

}  // namespace

std::string Url() { return Settings::Text("songs.imageBaseUrl"); }

Location GetUrlFullFeatureArtist(std::string_view bannerName) { return Locate(FeatureArtist, bannerName); }
Location GetUrlFullFeatureGenre(std::string_view bannerName) { return Locate(FeatureGenre, bannerName); }
Location GetUrlFullImage(std::string_view albumCoverName) { return Locate(AlbumCover, albumCoverName); }
Location GetUrlIcon(std::string_view albumCoverName) { return Locate(UISongIconImage, albumCoverName); }
Location GetUrlIcon2(std::string_view albumCoverName) { return Locate(UISongIconImage2, albumCoverName); }
// The empty extension replaces the default ".png", so "a.jpg" becomes "Other/a.jpg".
Location GetUrlBannerImage(std::string_view bannerFileName) { return Locate(Other, bannerFileName, ""); }

std::string GetBgImgPath(std::string_view bgName) { return fmt::format("{}{}{}", BgImg, bgName, EndImagePNG); }

std::string GetBgSelectionPath(std::string_view bgName) {
  return fmt::format("{}{}{}{}", BgSelection, bgName, Selection, EndImagePNG);
}

}  // namespace tessaly::songs::DynamicImage
