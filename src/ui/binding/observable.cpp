/*
 * Files handlers under keys and hands each change to them. `Add` and `Remove` build the key from a
 * plain name, while `Notify` looks up the key as given, so "Title" is subscribed and "set_Title"
 * is notified.
 */
#include "ui/binding/observable.h"

#include "platform/base/error.h"
#include "ui/base/ui_log.h"

namespace tessaly::ui {

void Subscriptions::Add(const Object& owner, std::string_view name, ChangeHandler handler) {
  Entry& entry = entries[Key(name)];
  entry.property = Class::Of(owner).FindMember(name);
  entry.handlers.Add(std::move(handler));
}

void Subscriptions::Remove(std::string_view name, const ChangeHandler& handler) {
  // The entry stays even without handlers, so `Notify` still returns true and `PropertyOf` still
  // finds the member.
  if (const auto entry = entries.find(Key(name)); entry != entries.end()) entry->second.handlers.Remove(handler);
}

bool Subscriptions::Notify(std::string_view key, const Value& value) const {
  const auto entry = entries.find(key);
  if (entry == entries.end()) return false;
  try {
    entry->second.handlers.Raise(value);
  } catch (const std::exception& error) {
    // The handlers after the one that failed miss this change.
    UILog::LogError(error.what());
  } catch (...) {
    UILog::LogError("unknown exception");
  }
  return true;
}

const Member* Subscriptions::PropertyOf(std::string_view name) const {
  const auto entry = entries.find(Key(name));
  return entry == entries.end() ? nullptr : entry->second.property;
}

}  // namespace tessaly::ui
