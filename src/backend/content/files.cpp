// What is served as it stands: media, configuration files, samples and the remote configuration.
#include "platform/storage/files.h"

#include "backend/kit/json.h"
#include "backend/routes.h"

namespace tessaly::backend {
namespace {

// The extension is compared with its dot and its case, so "a.png" is an image while "a.PNG" is
// sent as plain bytes.
std::string MediaType(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> kTypes = {{".json", "application/json"},
                                                            {".mid", "audio/midi"},
                                                            {".mp3", "audio/mpeg"},
                                                            {".ogg", "audio/ogg"},
                                                            {".png", "image/png"},
                                                            {".svg", "image/svg+xml"},
                                                            {".txt", "text/plain; charset=utf-8"}};
  const auto type = kTypes.find(file.extension().string());
  return type == kTypes.end() ? "application/octet-stream" : type->second;
}

/// Serves the files below `folder` whose names end in `suffix`.
Router::Route Folder(std::filesystem::path folder, std::string suffix = "") {
  return [folder = std::move(folder), suffix = std::move(suffix)](const Call& call) {
    // This must come before the join: an absolute path on the right of "/" would replace the
    // folder, and ".." would lead out of it.
    if (!IsSafeRelativePath(call.wildcard)) throw Refusal(400, "The path must name a file inside the folder");
    const std::filesystem::path file = folder / call.wildcard;
    // An empty suffix fits every name. A name with the wrong ending gets the same 404 as a file
    // that does not exist.
    if (!call.wildcard.ends_with(suffix) || !FileExists(file)) throw Refusal(404, "There is no file " + call.wildcard);
    // The file is read whole for each request, so changes show at once. If it vanishes after the
    // check above, value() throws.
    return HttpReply::Of(ReadTextFile(file).value(), MediaType(file));
  };
}

}  // namespace

// The folder paths are copied into their routes, but the remote configuration is read by reference
// at each request, so the state must outlive the router. Media and backup addresses serve the same
// folder.
void AddFiles(Router& router, ServerState& state) {
  const ServerConfig& config = state.config;
  router.Get("/media/**", Folder(config.contentFolder / "media"));
  router.Get("/backup/**", Folder(config.contentFolder / "media"));
  router.Get("/config/**", Folder(config.contentFolder / "config"));
  router.Get("/SoundFont/**", Folder(config.samplesFolder, ".ogg"));
  router.Get("/remote-config", [&config](const Call&) { return Reply(config.remoteConfig); });
}

}  // namespace tessaly::backend
