#include "content_sdk/sample/popups/popup_server.h"

#include <algorithm>
#include <cmath>

#include "content_sdk/constants.h"
#include "content_sdk/sample/common/console_layer.h"
#include "content_sdk/sample/common/demo_shared_data.h"
#include "content_sdk/sample/common/sample_app.h"
#include "content_sdk/sample/common/sample_steps.h"
#include "content_sdk/sample/common/sample_text.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/device/device.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/templates.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "platform/time/time.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk::sample {

namespace {

constexpr char kLastEndpointIndex[] = "key_last_endpoint_index";
constexpr char kLastAccessKey[] = "key_last_accesskey";  // In the secure store.
constexpr char kLastPlaylistId[] = "key_last_playlist_id";
constexpr int kShortestKeyRest = 4, kShortestWholeKey = 8;

struct Preset {
  const char* name;
  std::string (*address)();
};
constexpr Preset SERVERS[] = {{"Dev", LumoConstant::API_BASE_URL_DEV},
                              {"Staging", LumoConstant::API_BASE_URL_STAGING},
                              {"Production", LumoConstant::API_BASE_URL}};

/// The first item's index when there is no match.
int IndexOf(const auto& items, const std::string& wanted, auto field) {
  const auto found = std::ranges::find(items, wanted, field);
  return Trim(wanted).empty() || found == items.end() ? 0 : int(found - items.begin());
}

void Fill(Dropdown& list, const auto& items, auto caption, int chosen) {
  std::vector<std::string> options;
  for (const auto& item : items) options.push_back(std::invoke(caption, item));
  list.SetOptions(std::move(options));
  list.SetValueWithoutNotify(chosen);
}

/// What follows `firstPart` in the oldest key that was used and holds it.
std::string KnownKeyRest(const std::string& firstPart) {
  for (const std::string& key : DemoSharedData::sKeys) {
    if (const size_t at = key.find(firstPart); at != key.npos) return key.substr(at + firstPart.size());
  }
  return "";
}

Routine DownloadSheet(std::string document, std::function<void(std::string)> onText) {
  const WebRequest request = RequestSheet(document);
  co_await request;
  onText(request.Failed() ? "" : request.Text());
}

}  // namespace

REGISTER_CLASS(Popup_Server);

void Popup_Server::Reflect(Type<Popup_Server>& type) {
  type.Field("droServer", &Popup_Server::droServer)
      .Field("droGameKey", &Popup_Server::droGameKey)
      .Field("droPlaylist", &Popup_Server::droPlaylist)
      .Field("ipfEndpoint", &Popup_Server::ipfEndpoint)
      .Field("ipfGameKey", &Popup_Server::ipfGameKey)
      .Field("ipfGameKey2", &Popup_Server::ipfGameKey2)
      .Field("ipfPlaylist", &Popup_Server::ipfPlaylist)
      .Field("leftColumn", &Popup_Server::leftColumn)
      .Field("rightColumn", &Popup_Server::rightColumn)
      .Method("OnChange_Server", &Popup_Server::OnChange_Server)
      .Method("OnChange_GameKey", &Popup_Server::OnChange_GameKey)
      .Method("OnChange_Playlist", &Popup_Server::OnChange_Playlist)
      .Method("OnClick_Ok", &Popup_Server::OnClick_Ok)
      .Method("OnClick_Cancel", &Popup_Server::OnClick_Cancel)
      .Method("OnClick_Copy", &Popup_Server::OnClick_Copy)
      .Method("OnClick_Expand", &Popup_Server::OnClick_Expand)
      .Method("OnClick_Collapse", &Popup_Server::OnClick_Collapse);
}

void Popup_Server::ShowPopup(Choice onChosen) {
  const Ref<Popup_Server> popup = Templates::Instantiate("Sample/Popup_Server")->Get<Popup_Server>();
  popup->callback = std::move(onChosen);
  popup->Show();
}

void Popup_Server::OnCreated() { ipfGameKey2->onValueChanged.Add(this, &Popup_Server::OnValueChange); }

void Popup_Server::OnShow() {
  CanvasLoading::Show();
  StartRoutine(GetGameConfig([] { CanvasLoading::Hide(); }));
}

void Popup_Server::OnStarted() {
  droServer->SetOptions({});
  droGameKey->SetOptions({});
  droPlaylist->SetOptions({});
  const int index = Preferences::GetInt(kLastEndpointIndex);
  Fill(*droServer, SERVERS, &Preset::name, index);
  OnChange_Server(index);
  OnChange_GameKey(0);
  OnChange_Playlist(0);
}

Routine Popup_Server::GetGameConfig(std::function<void()> onDone) {
  struct Sheets {
    bool keysCame = false, serversCame = false;
    std::string keys, servers;
  };
  const auto sheets = std::make_shared<Sheets>();
  StartRoutine(
      DownloadAccessKey([sheets](std::string text) { sheets->keys = std::move(text), sheets->keysCame = true; }));
  StartRoutine(DownloadPlaylistConfig(
      [sheets](std::string text) { sheets->servers = std::move(text), sheets->serversCame = true; }));
  co_await Until([&] { return sheets->keysCame && sheets->serversCame; });
  ParseServer(sheets->keys, sheets->servers);
  onDone();
}

Routine Popup_Server::DownloadAccessKey(std::function<void(std::string)> onText) {
  return DownloadSheet(SampleSettings::Load().keySheet, std::move(onText));
}

Routine Popup_Server::DownloadPlaylistConfig(std::function<void(std::string)> onText) {
  return DownloadSheet(SampleSettings::Load().playlistSheet, std::move(onText));
}

void Popup_Server::ParseServer(std::string_view keySheet, std::string_view serverSheet) {
  ReadGames(keySheet);
  ReadPlaylists(serverSheet);
  const auto caption = [](const ServerData& game) { return "[" + game.id + "] " + game.gameName; };
  const int index = FindLastAccessKey();
  Fill(*droGameKey, serverDatas, caption, index);
  OnChange_GameKey(index);
}

void Popup_Server::ReadGames(std::string_view keySheet) {
  serverDatas.clear();
  for (const auto& row : SheetRows(keySheet, 4)) {
    const ServerData game{.id = row[0], .gameName = row[1], .accessKey = row[2]};
    if (game.id.empty() || game.accessKey.empty() || FindGame(game.id)) continue;
    Log::Info("Get access key, content: {},{}", game.id, game.gameName);
    serverDatas.push_back(game);
  }
}

void Popup_Server::ReadPlaylists(std::string_view serverSheet) {
  ServerData* game = nullptr;  // A row without an id belongs to the game of the row above.
  for (const auto& row : SheetRows(serverSheet, 4)) {
    const Playlist playlist{.name = row[3], .id = row[2]};
    if (!row[0].empty()) {
      game = FindGame(row[0]);
      Log::Info("Get server config, content: {}:{}", row[0], playlist.id);
    } else if (game) {
      Log::Info("Get server config, add playlist: {}", playlist.id);
    }
    if (game) game->playlists.push_back(playlist);
  }
}

Popup_Server::ServerData* Popup_Server::FindGame(const std::string& id) {
  const auto found = std::ranges::find(serverDatas, id, &ServerData::id);
  return found == serverDatas.end() ? nullptr : &*found;
}

int Popup_Server::FindLastAccessKey() const {
  return IndexOf(serverDatas, SecureStore::GetString(kLastAccessKey), &ServerData::accessKey);
}

int Popup_Server::FindLastPlaylist() const {
  return IndexOf(playlists, Preferences::GetString(kLastPlaylistId), &Playlist::id);
}

void Popup_Server::OnChange_Server(int index) {
  ipfEndpoint->SetText(size_t(index) < std::size(SERVERS) ? SERVERS[index].address() : "");
}

void Popup_Server::OnChange_GameKey(int index) {
  const bool listed = size_t(index) < serverDatas.size();
  const ServerData game = listed ? serverDatas[index] : ServerData();
  ipfGameKey->SetText(game.accessKey);
  playlists = game.playlists;
  Fill(*droPlaylist, playlists, &Playlist::name, FindLastPlaylist());
  if (!listed) return;
  ipfGameKey2->SetText(KnownKeyRest(game.accessKey));
  OnChange_Playlist(FindLastPlaylist());
}

void Popup_Server::OnChange_Playlist(int index) {
  ipfPlaylist->SetText(size_t(index) < playlists.size() ? playlists[index].id : "");
}

void Popup_Server::OnValueChange(const std::string& text) {
  const std::string& firstPart = ipfGameKey->Text();
  if (Utf16Length(text) < kShortestWholeKey || !text.starts_with(firstPart)) return;
  ipfGameKey2->SetTextWithoutNotify(text.substr(firstPart.size()));
}

void Popup_Server::OnClick_Ok() {
  const std::string firstPart = Trimmed(ipfGameKey->Text()), rest = Trimmed(ipfGameKey2->Text());
  const std::string playlist = Trimmed(ipfPlaylist->Text());
  if (Utf16Length(rest) < kShortestKeyRest) return;
  callback(Trimmed(ipfEndpoint->Text()), firstPart + rest, playlist);
  Preferences::SetInt(kLastEndpointIndex, droServer->GetValue());
  SecureStore::SetString(kLastAccessKey, firstPart);
  Preferences::SetString(kLastPlaylistId, playlist);
  Close();
}

void Popup_Server::OnClick_Copy() {
  const std::string address = SampleSettings::Load().playlistSheet;
  Device::SetClipboard(address);
  Device::OpenAddress(address);
}

void Popup_Server::OnFrame() {
  if (std::abs(targetRation - expandRatio) < 1e-6f * std::max(targetRation, expandRatio)) return;
  expandRatio += (targetRation - expandRatio) * Clamp01(7 * Time::Delta());
  ExpandCollapse(expandRatio);
}

void Popup_Server::ExpandCollapse(float ratio) {
  for (const Ref<Node>& cell : leftColumn) {
    if (cell) cell->place.anchorMax.x = ratio;
  }
  for (const Ref<Node>& cell : rightColumn) {
    if (cell) cell->place.anchorMin.x = ratio;
  }
}

}  // namespace tessaly::content_sdk::sample
