// Cuts a typed line into tokens, and converts tokens into the arguments of a command.
#pragma once

#include <span>

#include "platform/reflect/shape.h"

namespace tessaly::devtools {

struct CommandToken {
  enum class Kind {
    Text,     ///< A word, or what stood between double quotes.
    Command,  ///< A line in square or curly brackets, not yet run.
    Group,    ///< Tokens in parentheses. Groups do not nest.
  };

  /// As error messages show it.
  std::string ToText() const;

  Kind kind = Kind::Text;
  std::string text;
  std::vector<CommandToken> items;
};

using CommandTokens = std::vector<CommandToken>;

/// Never fails: a quote or a bracket that is not closed begins an ordinary word.
CommandTokens SplitParams(std::string_view line);

namespace ConsoleTypeConversion {
bool CanConvertTo(const Shape& type);
/// Reads one token, or two for a vector, and moves `index` past them. A failure leaves `index` alone.
std::optional<Value> ConvertToType(std::span<const CommandToken> tokens, size_t& index, const Shape& type);
}  // namespace ConsoleTypeConversion

}  // namespace tessaly::devtools
