// The small rows and widgets of the sample screens.
#pragma once

#include "content_sdk/records.h"
#include "content_sdk/sample/common/console_layer.h"
#include "platform/base/event.h"
#include "platform/canvas/label.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

class ArtistItem : public Component {
 public:
  static void Reflect(Type<ArtistItem>& type);

  const content_sdk::Artist& Artist() const { return artist; }
  /// Shows its id, name and romanized name.
  void Artist(content_sdk::Artist value);
  void OnClickSearch() { OnSearchClick.Raise(*this); }

  Event<ArtistItem&> OnSearchClick;

 private:
  // Set by the template.
  Ref<Label> txtId, txtName, txtRomanizedName;

  content_sdk::Artist artist;
};

/// Shows which server, key, game and playlist are in force.
class ServerUI : public Component {
 public:
  static void Reflect(Type<ServerUI>& type);

  /// The key is shown masked.
  void SetData(std::string_view endpoint, std::string_view accessKey, std::string_view playlist);
  void SetPlaylist(std::string_view playlist) { txtPlaylist->SetText(playlist); }
  void SetGameName(std::string_view gameName) { txtGameName->SetText(gameName); }

 private:
  void OnStarted() override;
  void ShowLogin(bool succeeded);

  // Set by the template.
  Ref<Label> txtServer, txtAccessKey, txtGameName, txtPlaylist;
};

/// A strip that slides between the positions 0 and its own width.
class Scroller : public Component {
 public:
  static void Reflect(Type<Scroller>& type);

  void OnClick_ScrollRight() { scrollDir = 1; }
  void OnClick_ScrollLeft() { scrollDir = -1; }

 private:
  void OnStarted() override { StartRoutine(DelayLayout()); }
  void OnFrame() override;
  Routine DelayLayout();

  // Set by the template.
  float scrollSpeed = 1;  ///< Thousands of units a second.

  int scrollDir = 0;
  float width = 0;
};

/// A name and an id that can be copied.
class ItemId : public Component {
 public:
  static void Reflect(Type<ItemId>& type);

  void SetData(std::string_view id, std::string_view name);
  void OnClick_CopyId();

 private:
  // Set by the template.
  Ref<Label> txtName, txtId;
};

/// Shows a note while a list has no rows.
class EmptyListNote : public Component {
 public:
  static void Reflect(Type<EmptyListNote>& type);

 private:
  void OnLateFrame() override { note->SetActive(list->ChildCount() == 0 && !CanvasLoading::IsShown()); }

  // Set by the template.
  Ref<Node> list, note;
};

/// A kind of stored asset that holds nothing yet.
struct ServerAsset {};

}  // namespace tessaly::content_sdk::sample
