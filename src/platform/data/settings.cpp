/*
 * Holds all settings in one JSON tree and answers dotted paths from it. Load has to run first,
 * because it fills the tree, settles the server address and only then expands the strings. A read
 * afterwards just walks the tree and converts what it finds.
 */
#include "platform/data/settings.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/data/json_value.h"

namespace tessaly {
namespace {

Json document;
std::string server(Settings::kLocalServer);

Json ParseSettings(std::string_view text, std::string_view source) {
  try {
    Json json = ParseJson(text);
    if (!json.is_object()) throw Error("They must be a JSON object");
    return json;
  } catch (const Error& error) {
    throw Error("Cannot read {}: {}", source, error.what());
  }
}

void ExpandAll(Json& json) {
  if (json.is_string()) json = Settings::Expand(json.get<std::string>());
  if (!json.is_structured()) return;
  for (Json& item : json) ExpandAll(item);
}

}  // namespace

void Settings::Load(std::string_view overrides) {
  document = ParseSettings(Assets::Read("settings.json").value_or(""), "assets/settings.json");
  // A merge patch joins objects key by key but replaces arrays whole, and a null in the overrides
  // removes the key.
  if (!overrides.empty()) document.merge_patch(ParseSettings(overrides, "the settings"));
  server = Text("server");
  while (server.ends_with('/')) server.pop_back();
  if (server.empty()) server = kLocalServer;
  // Comes last because Expand uses `server`, which is final only here.
  ExpandAll(document);
}

const std::string& Settings::Server() { return server; }

std::string Settings::Expand(std::string_view text) { return Replace(text, "{server}", server); }

void Settings::Read(std::string_view path, void* value, const Shape& shape) {
  const Json* json = &document;
  for (const std::string& key : Split(path, '.')) {
    // A missing key leaves `value` untouched, so the fallback of Get survives. `contains` is also
    // false on a string or number, so a path that runs through one counts as absent.
    if (!json->contains(key)) return;
    json = &json->at(key);
  }
  try {
    ReadJsonValue(value, shape, *json);
  } catch (const Error& error) {
    throw Error("Setting {}: {}", path, error.what());
  }
}

}  // namespace tessaly
