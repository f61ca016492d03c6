// Shares a result: the share server draws its picture, the player looks at it, and the social network posts the link.
// Every failure ends in a popup and leaves the way free for another try. Main thread only.
#pragma once

#include "account/sharing/share_records.h"
#include "platform/canvas/image.h"
#include "platform/services/sign_in/social_sdk.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::account {

enum class TextId;

class SocialPost : public Component {
 public:
  /// Empty in a scene without the template "Services/Account".
  static Ref<SocialPost> Instance() { return instance; }

  /// It goes on even while another share is in progress; only the later picture is shown.
  void ShareScreenshot(const ShareDataRepones& dataShare);
  void ShareEventSagaResult(const std::string& fbName, const std::string& fbId, int stageFinished);
  void EndProgress() { isProcessing = false; }

  /// Opens the social network's dialog for the server's reply. Its outcome goes to `ResultShare`.
  void FBShare(const IResultShareRequest& reply);
  void ResultShare(const SocialResult& result);

  bool isProcessing = false;

 private:
  void OnCreated() override;

  void Begin(std::string json);
  Routine Upload(std::string json);
  void GetImageInServer(const IResultShareRequest& reply);
  void OnImage(IResultShareRequest reply, std::shared_ptr<Sprite> texture);
  void ShowpopUpResultShare(TextId text);

  static inline Ref<SocialPost> instance;

  /// The picture of the share in progress.
  std::string url;
};

/// Shows the picture before it is posted. Its one argument is the `IResultShareRequest`.
class UIShareFb : public ui::UIHostDialog {
 public:
  static void Reflect(Type<UIShareFb>& type);

  void OnShow(const Values& args) override;
  void OnCloseClick() { HideMe(); }
  void OnShareClick() { SocialPost::Instance()->FBShare(dataResultShare); }

 private:
  Ref<Image> ImageToShare;
  IResultShareRequest dataResultShare;
};

}  // namespace tessaly::account
