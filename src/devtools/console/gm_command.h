// The developer commands. They have no state, so each is a plain function in this class's `Reflect` table.
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly::devtools {

class GMCommand : public Object {
 public:
  static void Reflect(Type<GMCommand>& type);

  /// Makes the provider in `slot` and registers it, unless it is there already.
  static void RegisterOnce(std::unique_ptr<GMCommand>& slot);
};

}  // namespace tessaly::devtools
