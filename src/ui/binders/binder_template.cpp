/*
 * Registers the skeleton binder; what little it does stands in the header.
 */
#include "ui/binders/binder_template.h"

namespace tessaly::ui {

REGISTER_CLASS(BinderTemplate);

}  // namespace tessaly::ui
