// Where a song's artwork lives: a path among the packaged images, and the same path on the image server.
#pragma once

#include <string>
#include <string_view>

namespace tessaly::songs::DynamicImage {

enum class ImageType { Trapezium, Rectangle };

// The folders end in "/" because paths are made by plain joining; without it, "AlbumCover" and "x"
// would run together as "AlbumCoverx.png".
inline constexpr std::string_view AlbumCover = "AlbumCover/";
inline constexpr std::string_view FeatureArtist = "FeatureArtist/";
inline constexpr std::string_view FeatureGenre = "FeatureGenre/";
inline constexpr std::string_view UISongIconImage = "UISongIconImage/";
inline constexpr std::string_view UISongIconImage2 = "UISongIconImage2/";
inline constexpr std::string_view BgSelection = "BgImage/BgImageSelect/";
inline constexpr std::string_view BgImg = "BgImage/BgImageGameplay/";
inline constexpr std::string_view Other = "Other/";
// Goes between name and extension: the background "Sky" is
// "BgImage/BgImageSelect/Sky_Selection.png".
inline constexpr std::string_view Selection = "_Selection";
inline constexpr std::string_view EndImagePNG = ".png";

// The defaults already contain their folder. Passed as a name to `GetUrlFullImage`, this one would
// become "AlbumCover/AlbumCover/default.png".
inline constexpr std::string_view DefaultAlbumCover = "AlbumCover/default";
inline constexpr std::string_view DefaultAlbumCoverWithExt = "AlbumCover/default.png";
inline constexpr std::string_view DefaultFeatureArtistWithExt = "FeatureArtist/Banner_Default.png";
inline constexpr std::string_view DefaultFeatureGenreWithExt = "FeatureArtist/Banner_Pop.png";
inline constexpr std::string_view DefaultSongIconImage = "UISongIconImage/default";

/// The image server, ending in "/": the setting "songs.imageBaseUrl".
std::string Url();

// Both strings are only put together; nothing checks that an image exists at either place.
struct Location {
  std::string path;
  std::string url;
};

// These five take the name without its extension, as ".png" is added: "x.png" would end up as
// "x.png.png".
Location GetUrlFullFeatureArtist(std::string_view bannerName);
Location GetUrlFullFeatureGenre(std::string_view bannerName);
Location GetUrlFullImage(std::string_view albumCoverName);
Location GetUrlIcon(std::string_view albumCoverName);
Location GetUrlIcon2(std::string_view albumCoverName);
/// The name comes with its extension.
Location GetUrlBannerImage(std::string_view bannerFileName);
// Neither background function gives a server address, and both add ".png" themselves.
std::string GetBgImgPath(std::string_view bgName);
std::string GetBgSelectionPath(std::string_view bgName);

}  // namespace tessaly::songs::DynamicImage
