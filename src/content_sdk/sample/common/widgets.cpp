/*
 * Fills the labels of small sample widgets and slides a strip in answer to taps. Data comes in
 * through setters that write straight to the labels registered in Reflect, so those fields must be
 * set before a setter runs. ServerUI also listens to the SDK and turns each start or switch of
 * endpoint into a game name or a blank. Scroller's buttons only choose a direction; OnFrame does
 * the moving once the width has been measured.
 */
#include "content_sdk/sample/common/widgets.h"

#include <algorithm>
#include <string>

#include "content_sdk/lumo_sdk.h"
#include "content_sdk/sample/common/sample_text.h"
#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/reflect/reflect.h"
#include "platform/time/time.h"

namespace tessaly::content_sdk::sample {

REGISTER_CLASS_AS(ArtistItem, "SampleArtistItem");

void ArtistItem::Reflect(Type<ArtistItem>& type) {
  type.Field("txtId", &ArtistItem::txtId)
      .Field("txtName", &ArtistItem::txtName)
      .Field("txtRomanizedName", &ArtistItem::txtRomanizedName)
      .Method("OnClickSearch", &ArtistItem::OnClickSearch);
}

void ArtistItem::Artist(content_sdk::Artist value) {
  artist = std::move(value);
  txtId->SetText(artist.id);
  txtName->SetText(artist.name);
  txtRomanizedName->SetText(artist.romanized_name);
}

REGISTER_CLASS(ServerUI);

void ServerUI::Reflect(Type<ServerUI>& type) {
  type.Field("txtServer", &ServerUI::txtServer)
      .Field("txtAccessKey", &ServerUI::txtAccessKey)
      .Field("txtGameName", &ServerUI::txtGameName)
      .Field("txtPlaylist", &ServerUI::txtPlaylist);
}

// Leaves the game name alone, since that arrives through ShowLogin when the SDK reports a result.
void ServerUI::SetData(std::string_view endpoint, std::string_view accessKey, std::string_view playlist) {
  txtServer->SetText(endpoint);
  txtAccessKey->SetText(MaskKey(accessKey));
  SetPlaylist(playlist);
}

void ServerUI::OnStarted() {
  const Ref<LumoSDK> sdk = LumoSDK::Instance();
  sdk->OnInitializationSuccess.Add(this, [this] { ShowLogin(true); });
  sdk->OnInitializationFailure.Add(this, [this](const std::string&) { ShowLogin(false); });
  sdk->OnSwitchEndpointResult.Add(this, [this](bool success, const std::string&) { ShowLogin(success); });
}

// A failure blanks the name, so that the name from an earlier server does not stay on show.
void ServerUI::ShowLogin(bool succeeded) { SetGameName(succeeded ? LumoSDK::Instance()->GameName() : ""); }

REGISTER_CLASS_AS(Scroller, "SampleScroller");

void Scroller::Reflect(Type<Scroller>& type) {
  type.Field("scrollSpeed", &Scroller::scrollSpeed)
      .Method("OnClick_ScrollRight", &Scroller::OnClick_ScrollRight)
      .Method("OnClick_ScrollLeft", &Scroller::OnClick_ScrollLeft);
}

// Until this wait ends, width is 0 and OnFrame does nothing. A direction tapped in the meantime is
// kept and takes effect afterwards.
Routine Scroller::DelayLayout() {
  co_await Seconds(0.1f);
  width = GetNode().Size().x;
}

void Scroller::OnFrame() {
  if (width <= 0 || scrollDir == 0) return;
  Vec2 position = GetNode().LocalPosition();
  // At speed 1, a frame of 0.02 s moves the strip 20 units.
  position.x = std::clamp(position.x + scrollSpeed * float(scrollDir) * Time::Delta() * 1000, 0.f, width);
  // Exact comparison works here because the clamp returns the bound itself at either end.
  if (position.x == (scrollDir > 0 ? width : 0)) scrollDir = 0;
  GetNode().SetLocalPosition(position);
}

REGISTER_CLASS(ItemId);

void ItemId::Reflect(Type<ItemId>& type) {
  type.Field("txtName", &ItemId::txtName)
      .Field("txtId", &ItemId::txtId)
      .Method("OnClick_CopyId", &ItemId::OnClick_CopyId);
}

void ItemId::SetData(std::string_view id, std::string_view name) {
  txtId->SetText(id);
  txtName->SetText(name);
}

void ItemId::OnClick_CopyId() {
  Device::SetClipboard(txtId->Text());
  Log::Info("Copy id of: {}, id: {}", txtName->Text(), txtId->Text());
}

REGISTER_CLASS(EmptyListNote);

void EmptyListNote::Reflect(Type<EmptyListNote>& type) {
  type.Field("list", &EmptyListNote::list).Field("note", &EmptyListNote::note);
}

}  // namespace tessaly::content_sdk::sample
