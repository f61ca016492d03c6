/*
 * Registers the button, adding its click event to Control's reflected fields.
 */
#include "platform/canvas/controls/button.h"

namespace tessaly {

REGISTER_CLASS(Button);

void Button::Reflect(Type<Button>& type) { type.Base<Control>().Field("onClick", &Button::onClick); }

}  // namespace tessaly
