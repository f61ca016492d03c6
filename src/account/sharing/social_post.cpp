/*
 * Sends a result as JSON to the share server, downloads the picture named in the reply and opens
 * `UIShareFb` with it; the social network is reached only when the player presses share there.
 * `Begin` raises `isProcessing` and the loading overlay. `OnImage` takes the overlay down, and
 * `ShowpopUpResultShare` resets both and `url`. Since shares may overlap, `url` holds the latest
 * picture asked for, and `OnImage` drops one that no longer matches.
 */
#include "account/sharing/social_post.h"

#include "account/texts.h"
#include "core/net/resource_loader_manager.h"
#include "platform/base/text.h"
#include "platform/web/url.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::account {
namespace {

using core::ResourceLoaderManager;
using ui::UIHost;

constexpr float kUploadSeconds = 10;
constexpr int kImageRetries = 2;
constexpr float kDrawingSeconds = 3;  // Waited before each try, so that the server has its picture ready.

}  // namespace

REGISTER_CLASS(SocialPost);
REGISTER_CLASS(UIShareFb);

void SocialPost::OnCreated() {
  // The first instance outlives scene changes, so one created later removes its own node and
  // leaves the first in place.
  if (instance) return GetNode().Destroy();
  instance = this;
  GetNode().KeepAcrossScenes();
}

void SocialPost::ShareScreenshot(const ShareDataRepones& dataShare) {
  Log::Info("ShareScreenshot, isProcessing: {}", BoolText(isProcessing));
  // Only this copy for the log loses the token; the request below is made from the full data.
  ShareDataRepones withoutToken = dataShare;
  withoutToken.fbToken.reset();
  Log::Info("ShareScreenshot, rawData: {}", ToJson(withoutToken));
  Begin(ToJson(dataShare));
}

void SocialPost::ShareEventSagaResult(const std::string& fbName, const std::string& fbId, int stageFinished) {
  const std::string title = fmt::format("Yas! Finnished {} stage! More incredible missions to go!", stageFinished);
  Begin(ToJson(ResultSagaEventRequest{.fbId = fbId, .fbName = fbName, .title = title}));
}

void SocialPost::Begin(std::string json) {
  isProcessing = true;
  UIHost::Instance()->ShowLoadingOverlay(true);
  StartRoutine(Upload(std::move(json)));
}

Routine SocialPost::Upload(std::string json) {
  co_await EndOfFrame();
  const std::string address = state::Configs().shareFbURL;
  const WebRequest request = WebRequest::Post(address, WebForm().Add("data", json));
  // Gives up once the summed frame times exceed the limit: with frames of 0.5 seconds, 10.0 still
  // passes the test and the wait ends at 10.5.
  for (float timer = 0; !request.IsDone() && timer <= kUploadSeconds;) {
    timer += Time::Delta();
    co_await NextFrame();
  }
  Log::Info("Share link: {}, failed: {}, error: {}", address, BoolText(!request.IsDone()), request.Error());

  // Only a successful request is parsed, and only a reply that can be read goes on to the picture.
  // The rest ends in the popup.
  const bool answered = request.Outcome() == WebOutcome::Success;
  const auto reply = answered ? TryFromJson<IResultShareRequest>(request.Text()) : std::nullopt;
  reply ? GetImageInServer(*reply) : ShowpopUpResultShare(TextId::ShareUploadFailed);
}

void SocialPost::GetImageInServer(const IResultShareRequest& reply) {
  // Kept against unsafe input: the downloader also reads local files, which are not the server's to name.
  if (!IsHttpUrl(reply.image)) return ShowpopUpResultShare(TextId::ShareFailed);
  // Set before the download starts, because `OnImage` compares the finished picture with it. The
  // callback holds its own copy of the reply, which outlives this call.
  url = reply.image;
  ResourceLoaderManager::Instance()->DownLoadTexture(
      url, {this, [this, reply](std::shared_ptr<Sprite> texture) { OnImage(reply, std::move(texture)); }},
      {this, [this] { ShowpopUpResultShare(TextId::ShareFailed); }}, true, kImageRetries, kDrawingSeconds);
}

void SocialPost::OnImage(IResultShareRequest reply, std::shared_ptr<Sprite> texture) {
  UIHost::Instance()->ShowLoadingOverlay(false);
  if (!texture) return ShowpopUpResultShare(TextId::ShareUploadFailed);
  Log::Info("Share image: {}, isProcessing: {}, url: {}", reply.image, BoolText(isProcessing), url);
  // Each share has a picture of its own, so there is no use in keeping it.
  ResourceLoaderManager::Instance()->RemoveTexture(reply.image);
  // If a second share has set `url` by the time the first one's picture arrives, the first fails
  // this test and no dialog opens for it.
  if (!isProcessing || reply.image != url) return;
  reply.texture = std::move(texture);
  UIHost::Instance()->ShowDialog<UIShareFb>(Values{reply});
}

void SocialPost::FBShare(const IResultShareRequest& reply) {
  SocialSdk::Instance().ShareLink(
      {.link = reply.link, .title = reply.title, .description = reply.description, .picture = reply.image},
      {this, &SocialPost::ResultShare});
}

void SocialPost::ResultShare(const SocialResult& result) {
  // Lowered here because a cancelled post shows no popup that would do it.
  isProcessing = false;
  if (result.HasErrorText()) return ShowpopUpResultShare(TextId::ShareFailed);
  // A result marked as cancelled still counts as shared if it has a post id; without one, nothing
  // is shown.
  if (!result.cancelled || !result.postId.empty()) ShowpopUpResultShare(TextId::Shared);
}

void SocialPost::ShowpopUpResultShare(TextId text) {
  // With `url` empty, a picture that arrives after this matches no reply and isn't shown.
  url.clear();
  isProcessing = false;
  UIHost::Instance()->ShowLoadingOverlay(false);
  // The preview may still be open behind the popup, so confirming closes it too.
  UIHost::Instance()->ShowPopup("", TextOf(text), TextOf(TextId::Ok),
                                ui::UIAction(this, [] { UIHost::Instance()->HideDialog<UIShareFb>(); }));
}

void UIShareFb::Reflect(Type<UIShareFb>& type) {
  type.Base<UIHostDialog>().Field("ImageToShare", &UIShareFb::ImageToShare);
  type.Method("OnCloseClick", &UIShareFb::OnCloseClick).Method("OnShareClick", &UIShareFb::OnShareClick);
}

void UIShareFb::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  // Kept for `OnShareClick`, which passes it on later. The copy also holds the sprite, which the
  // loader has been told to remove.
  dataResultShare = args.at(0).As<IResultShareRequest>();
  ImageToShare->sprite = dataResultShare.texture;
}

}  // namespace tessaly::account
