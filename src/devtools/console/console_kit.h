// The single-instance bases and the GUI scopes, under the names that the console and the demos know them by.
#pragma once

#include "core/base/singleton.h"
#include "platform/gui/gui.h"

namespace tessaly::devtools {

using core::Singleton;
using core::SingletonMono;

namespace samples {
using core::Singleton;
using core::SingletonMono;
}  // namespace samples

/// Each gives a `Gui::Scope`.
namespace Layout {
inline constexpr auto& Scroll = Gui::ScrollView;
inline constexpr auto& SetColor = Gui::Tinted;
inline constexpr auto& GUIEnabled = Gui::Enabled;
inline constexpr auto& Horizontal = Gui::Horizontal;
inline constexpr auto& Vertical = Gui::Vertical;
inline constexpr auto& AlignToCenter = Gui::Centered;
inline constexpr auto& Area = Gui::Area;
}  // namespace Layout

}  // namespace tessaly::devtools
