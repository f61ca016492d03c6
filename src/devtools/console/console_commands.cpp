/*
 * Turns a typed line into a call of a reflected method, and its result into text. Lookup, listing
 * and help share one table, which AddCommandProvider fills and ExchangeCommands swaps. A run cuts
 * the line into tokens, runs the nested commands, finds the candidates for the first token and
 * invokes the first overload that takes the whole argument list. A command that is not found or
 * does not fit travels as ConsoleCommandException up to ExecuteCommand, which makes it an answer.
 */
#include "devtools/console/console_commands.h"

#include <algorithm>
#include <utility>

#include "devtools/console/command_line.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tessaly::devtools {
namespace {

using Overloads = ConsoleCommands::Overloads;
using Kind = CommandToken::Kind;
using Tokens = std::span<const CommandToken>;

std::map<std::string, Overloads>& Registry() {
  static std::map<std::string, Overloads> registry;
  return registry;
}

Overloads FindStaticMethods(std::string_view className, std::string_view methodName) {
  Overloads found;
  for (const Class* type : Class::All()) {
    if (!EqualsIgnoreCase(type->Name(), className)) continue;
    for (const Method& method : type->Methods()) {
      if (method.isStatic && EqualsIgnoreCase(method.name, methodName)) found.push_back({{}, &method});
    }
  }
  return found;
}

// A registered name wins, even one with a dot; only then is the text read as class and method.
// "A.B.C" splits into three parts and finds nothing. The list is a copy, so a command that
// registers others while it runs does not disturb it.
Overloads Candidates(const CommandToken& name) {
  if (name.kind != Kind::Text) return {};
  if (const Overloads* registered = ConsoleCommands::GetCommand(name.text)) return *registered;
  const std::vector<std::string> parts = Split(name.text, '.');
  return parts.size() == 2 ? FindStaticMethods(parts[0], parts[1]) : Overloads{};
}

/// The interpreter's name for the conversion of one argument, which is the conversion of the console's types.
constexpr auto& ParseParameterType = ConsoleTypeConversion::ConvertToType;

// The index is carried through the parameters because one of them may use up two tokens. Leftover
// tokens are a mismatch too: for "Help quality" the overload without parameters ends at index 0 of
// 1 and is refused, and the one with a single parameter takes the token.
std::optional<Values> ParametersMatch(const Method& method, Tokens arguments) {
  Values values;
  size_t index = 0;
  for (const Shape* parameter : method.parameters) {
    std::optional<Value> value = ParseParameterType(arguments, index, *parameter);
    if (!value) return std::nullopt;
    values.push_back(std::move(*value));
  }
  if (index < arguments.size()) return std::nullopt;
  return values;
}

std::string ExecuteCmd(const CmdMethodInfo& entry, Object* target, const Values& values) {
  if (entry.methodInfo->isStatic) return entry.methodInfo->Invoke(std::nullopt, values).ToText();
  return entry.methodInfo->Invoke(Instance(target ? *target : *entry.instance), values).ToText();
}

// The order of registration decides between overloads that both fit. The optional tells "nothing
// fitted" from a command whose answer is an empty text.
std::optional<std::string> RunFirstMatch(const Overloads& candidates, Tokens arguments, Object* target) {
  for (const CmdMethodInfo& entry : candidates) {
    if (const auto values = ParametersMatch(*entry.methodInfo, arguments)) return ExecuteCmd(entry, target, *values);
  }
  return std::nullopt;
}

std::string Execute(std::string_view line, Object* target, int depth) {
  // The typed line is depth 0, so 32 levels inside it still run and the 33rd throws.
  if (depth > ConsoleCommands::kMaxNesting) {
    throw ConsoleCommandException("Commands are nested more than {} deep.", ConsoleCommands::kMaxNesting);
  }
  CommandTokens tokens = SplitParams(line);
  if (tokens.empty()) return "";
  for (CommandToken& token : tokens) {
    // Nested commands run from left to right before the outer name is looked up. Each result
    // becomes one text token that is not split again, and it may even supply the command's name.
    // If one fails, the exception leaves every level and the outer command does not run.
    if (token.kind == Kind::Command) token = {Kind::Text, Execute(token.text, target, depth + 1)};
  }

  const std::string name = tokens.front().ToText();
  const Overloads candidates = Candidates(tokens.front());
  if (candidates.empty()) throw ConsoleCommandException("Unknown command \"{}\"", name);

  const Tokens arguments = Tokens(tokens).subspan(1);
  std::optional<std::string> result = RunFirstMatch(candidates, arguments, target);
  // For "Quality (2)" the group is first offered whole, as a single argument. If no overload takes
  // it, its items are offered instead, here the one token 2.
  if (!result && !arguments.empty() && arguments.front().kind == Kind::Group) {
    result = RunFirstMatch(candidates, arguments.front().items, target);
  }
  if (result) return *result;

  std::vector<std::string> texts;
  for (const CommandToken& argument : arguments) texts.push_back(argument.ToText());
  throw ConsoleCommandException("Could not find matching parameter list for command \"{}\" with parameters [{}].", name,
                                Join(texts, " "));
}

std::string Summary(const CmdMethodInfo& entry) {
  return fmt::format("> {}\n> {}\n", entry.Declaration(), entry.methodInfo->help.brief);
}

std::string Rule(int length) { return std::string(length, '-') + "\n"; }

}  // namespace

std::string CmdMethodInfo::Declaration() const {
  const std::vector<std::string>& names = methodInfo->help.parameters;
  std::vector<std::string> parameters;
  for (const Shape* type : methodInfo->parameters) {
    // Position of the parameter about to be added. There may be fewer names than types, and a
    // parameter without a name shows its type alone.
    const size_t index = parameters.size();
    parameters.push_back(index < names.size() ? type->Name() + " " + names[index] : type->Name());
  }
  return fmt::format("{}{}({})", methodInfo->name, parameters.empty() ? "" : " ", Join(parameters, ", "));
}

std::map<std::string, Overloads> ConsoleCommands::ExchangeCommands(std::map<std::string, Overloads> table) {
  return std::exchange(Registry(), std::move(table));
}

void ConsoleCommands::AddCommandProvider(Object* instance, const Class* type) {
  if (instance) type = &Class::Of(*instance);
  if (!type) return;
  std::string unconvertible;
  for (const Method& method : type->Methods()) {
    if (!instance && !method.isStatic) continue;
    for (const Shape* parameter : method.parameters) {
      // Such a method is still registered; the warning names it once for each such parameter.
      if (!ConsoleTypeConversion::CanConvertTo(*parameter)) unconvertible += method.name + "\n";
    }
    // Appends without looking for the same method, so registering a provider twice doubles its
    // commands. Names that differ only in case become overloads of one command.
    Registry()[ToLower(method.name)].push_back({instance, &method});
  }
  if (unconvertible.empty()) return;
  Log::Warning("WARNING!\n\nThe following console methods contain parameters with no supported conversion:\n\n{}",
               unconvertible);
}

std::string ConsoleCommands::ExecuteCommand(std::string_view line) {
  Log::Info("Execute:{}", line);
  return ExecuteCommand(line, nullptr);
}

std::string ConsoleCommands::ExecuteCommand(std::string_view line, Object* target) {
  try {
    return Execute(line, target, 0);
  } catch (const ConsoleCommandException& error) {
    return fmt::format("ERROR: {}", error.what());
  }
}

const std::map<std::string, Overloads>& ConsoleCommands::ConsoleMethods() { return Registry(); }

std::vector<Overloads> ConsoleCommands::GetAllCommands() {
  std::vector<Overloads> commands;
  for (const auto& [name, overloads] : ConsoleMethods()) commands.push_back(overloads);
  std::ranges::sort(commands, [](const Overloads& a, const Overloads& b) {
    return Collate(a.front().methodInfo->name, b.front().methodInfo->name) < 0;
  });
  return commands;
}

const Overloads* ConsoleCommands::GetCommand(std::string_view name) {
  // With operator[] an unknown name would add an empty list, and the sort in GetAllCommands calls
  // front() on every list.
  const auto found = Registry().find(ToLower(name));
  return found == Registry().end() ? nullptr : &found->second;
}

std::string ConsoleCommands::GetAllCommandHelps() {
  std::vector<std::string> entries;
  for (const Overloads& overloads : GetAllCommands()) {
    for (const CmdMethodInfo& entry : overloads) entries.push_back(Summary(entry));
  }
  return Rule(23) + Join(entries, "\n") + Rule(22);
}

std::string ConsoleCommands::GetCommandHelp(std::string_view name) {
  const Overloads* overloads = GetCommand(name);
  if (!overloads) return fmt::format("Command \"{}\" not found.", name);
  std::vector<std::string> entries;
  for (const CmdMethodInfo& entry : *overloads) {
    const std::string& detail = entry.methodInfo->help.detail;
    entries.push_back(Summary(entry) + (detail.empty() ? "" : "> " + detail + "\n"));
  }
  return Rule(89) + Join(entries, "\n") + Rule(89);
}

}  // namespace tessaly::devtools
