// What a dialog calls when the player has chosen.
#pragma once

#include "platform/base/callback.h"
#include "platform/reflect/value.h"

namespace tessaly::ui {

/// A callback that takes the dialog's arguments, or nothing: `{this, &Shop::Buy}`.
struct UIAction : Callback<const Values&> {
  using Callback::Callback;

  UIAction(Callback action) : Callback(std::move(action)) {}

  template <class Owner, class Function>
  requires std::is_invocable_v<Function, Owner*> || std::is_invocable_v<Function> UIAction(Owner* owner,
                                                                                           Function action)
      : Callback(owner, Dropping({owner, std::move(action)})) {}

  UIAction() = default;

 private:
  static std::function<void(const Values&)> Dropping(tessaly::Callback<> action) {
    return [action](const Values&) { action(); };
  }
};

/// Entry 0 is yes or OK, and entry 1 is no.
struct UICallback {
  UICallback() = default;
  UICallback(std::initializer_list<UIAction> actions) : Callbacks(actions) {}

  void Clear() { Callbacks.clear(); }

  std::vector<UIAction> Callbacks;
};

}  // namespace tessaly::ui
