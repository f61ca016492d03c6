// The two buttons that float over the home screen. Each stays where the player last dragged it.
#pragma once

#include "ui/widgets/draggable_button.h"

namespace tessaly::progression {

/// Keeps its place on the screen in a preference named after its node.
class FloatingButton : public ui::DraggableButton {
 protected:
  void OnStarted() override;
  void CompleteMoving() override;

 private:
  std::string PreferenceKey() const;
};

class SimpleDailyReward : public FloatingButton {
  void ClickButton() override;
};

class SimpleDailyQuest : public FloatingButton {
  void ClickButton() override;
};

}  // namespace tessaly::progression
