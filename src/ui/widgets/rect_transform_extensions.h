// A node's width and height. Setting them keeps the pivot in place, whatever the anchors are.
#pragma once

#include "platform/scene/node.h"

namespace tessaly::ui {

namespace RectTransformExtensions {

inline float GetWidth(const Node& trans) { return trans.Size().x; }
inline float GetHeight(const Node& trans) { return trans.Size().y; }
inline void SetSizeDelta(Node& trans, Vec2 newSize) { trans.SetSize(newSize); }
inline void SetWidth(Node& trans, float newSize) { trans.SetSize({newSize, GetHeight(trans)}); }
inline void SetHeight(Node& trans, float newSize) { trans.SetSize({GetWidth(trans), newSize}); }

}  // namespace RectTransformExtensions

}  // namespace tessaly::ui
