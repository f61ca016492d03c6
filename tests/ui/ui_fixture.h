// The fixture for tests of screens and dialogs: the shipped manager, the shipped texts, and a player's fingers.
#pragma once

#include "core/files/file_utilities.h"
#include "core/localization/localization_manager.h"
#include "support/ui_driver.h"
#include "ui/host/ui_host.h"

namespace tessaly::test {

/// Loads the texts as the start of the game does.
inline void LoadShippedTexts() {
  using core::FileUtilities;
  const std::string table = FileUtilities::DecodeData(FileUtilities::LoadFileFromResource("localization"));
  ASSERT_TRUE(core::LocalizationManager::ParseLocalization(table));
}

/// Runs frames until no screen or dialog loads or moves.
inline void Settle(HeadlessHost& host) {
  const ui::UIHost& manager = *ui::UIHost::Instance();
  const auto isStill = [&] {
    return !manager.IsLoadingDialog && !manager.IsInDialogTransition && !manager.IsLoadingScreen &&
           !manager.IsInScreenTransition && !manager.IsLoadingEngineScene;
  };
  EXPECT_TRUE(host.StepUntil(isStill, 10)) << "A screen or dialog is still loading or moving";
}

/// The labels in sight that are cut off or overlap, in any shipped language. A text that code sets as a screen or
/// dialog shows keeps the language of that moment: `show`, when given, brings it up anew in each language.
inline std::vector<std::string> TextFaultsInEveryLanguage(HeadlessHost& host, const std::function<void()>& show = {}) {
  using core::LocalizationManager;
  std::vector<std::string> faults;
  const int chosen = LocalizationManager::IndexLocalize();
  for (const auto& language : LocalizationManager::IndexLocalization()) {
    LocalizationManager::ChangeIndexLocal(language.index);
    if (show) show();
    host.Step(3);
    for (const std::string& fault : UiDriver(host).TextFaults()) faults.push_back(language.name + ": " + fault);
  }
  LocalizationManager::ChangeIndexLocal(chosen);
  if (show) show();
  host.Step(3);
  return faults;
}

class UiTest : public EngineTest {
 protected:
  explicit UiTest(std::string settings = "") : EngineTest(std::move(settings)) { LoadShippedTexts(); }

  void Settle() { test::Settle(host); }

  /// Shows a screen or a dialog to the end of its motion.
  template <class T>
  Ref<T> Open(const Values& args = {}) {
    std::is_base_of_v<ui::UIHostDialog, T> ? manager.ShowDialog<T>(args) : manager.ShowScreen<T>(args);
    Settle();
    return manager.GetHandler<T>();
  }

  std::vector<std::string> TextFaultsInEveryLanguage(const std::function<void()>& show = {}) {
    return test::TextFaultsInEveryLanguage(host, show);
  }

  ui::UIHost& manager = *ui::UIHost::Instance();
  UiDriver ui{host};
};

}  // namespace tessaly::test
