// The console's interpreter: one registry of commands for the process, the running of typed lines, and the help texts.
// A command is a method in its provider's `Reflect` table. Main thread only.
#pragma once

#include <map>

#include "platform/base/error.h"
#include "platform/reflect/reflect.h"

namespace tessaly::devtools {

/// One overload of a command.
struct CmdMethodInfo {
  /// "Quality (Int32 value)", "CheckQuality()".
  std::string Declaration() const;

  Ref<Object> instance;
  const Method* methodInfo = nullptr;
};

/// A line that names no command, or fits none of its overloads.
class ConsoleCommandException : public Error {
 public:
  using Error::Error;
};

class ConsoleCommands {
 public:
  using Overloads = std::vector<CmdMethodInfo>;

  /// Kept against a crash: a line nested deeper would run out of stack.
  static constexpr int kMaxNesting = 32;

  /// Registers the methods of an object, which must outlive their use, or else the static methods of `type`.
  static void AddCommandProvider(Object* instance, const Class* type = nullptr);

  /// Gives the command's result, or "ERROR: " and a message. What the command itself throws reaches the caller.
  static std::string ExecuteCommand(std::string_view line);
  /// Logs nothing, and runs the command on `target` if there is one.
  static std::string ExecuteCommand(std::string_view line, Object* target);
  static bool IsFailure(std::string_view result) { return result.find("ERROR") != result.npos; }

  /// By the name in lower case.
  static const std::map<std::string, Overloads>& ConsoleMethods();
  /// In dictionary order.
  static std::vector<Overloads> GetAllCommands();
  /// Null for an unknown name.
  static const Overloads* GetCommand(std::string_view name);
  static std::string GetAllCommandHelps();
  static std::string GetCommandHelp(std::string_view name);

  /// Puts `table` in place of the process's registry and gives the one that was there, so that a registry can be set
  /// aside and put back whole.
  static std::map<std::string, Overloads> ExchangeCommands(std::map<std::string, Overloads> table);
};

}  // namespace tessaly::devtools
