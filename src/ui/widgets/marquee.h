// The two moves of a marquee line, shared by the song card's line and the bound one: where its text starts, and one
// step of the scroll, in which a copy follows the text a loop behind.
#pragma once

#include "platform/scene/node.h"

namespace tessaly::ui {

/// The local x where a marquee's text starts. A centred one is placed by the sizes that the box and the text were
/// given, whatever their anchors stretch them to; any other starts at 0.
float MarqueeStart(const Node& box, const Node& text, bool centred);

/// Moves the text and its copy `distance` units to the left. One that has gone a whole loop (`loopLength`: the text's
/// width and the gap after it) past the start goes round behind the other.
void MarqueeStep(Node& text, Node& copy, float loopLength, float distance);

}  // namespace tessaly::ui
