// A row of the instrument list, and the badge that counts the instruments not yet tried.
#pragma once

#include "core/bus/message_bus.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::home {

struct InstrumentObservableModel : ui::ObservableModel {
  static void Reflect(Type<InstrumentObservableModel>& type);

  int IdValue = 0;  ///< The position in the instrument table, from 1.
  std::string NameValue;
  int IdLocalization = 0;
  std::string DescValue;
  int LevelUnclockValue = 0;
  std::string ImageValue;
  bool SelectedActive = false;
  bool LockActive = false;
  bool IsNew = false;  ///< Unlocked, and never chosen.
};

class InstrumentModule : public ui::UIHostModule<InstrumentObservableModel> {
 public:
  static void Reflect(Type<InstrumentModule>& type);

  void SetDataInstance(std::shared_ptr<InstrumentObservableModel> model) override;
  void OnSelectButtonClicked();

 private:
  Ref<Node> fadedSelect;
  Ref<Image> instrumentImg;
};

/// One new instrument shows as a plain dot, and more with their number.
class InstrumentNotiListener : public Component {
 public:
  static void Reflect(Type<InstrumentNotiListener>& type);

 private:
  /// Not at the start: the first count is announced in the frame in which the screen is made.
  void OnStarted() override;
  void OnNumberNewInstrument(const core::Message& message);
  void OnSelectInstrument() { Show(count - 1); }
  void Show(int newCount);

  Ref<Node> notiObj;
  int count = 0;
};

}  // namespace tessaly::home
