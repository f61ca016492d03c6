// What view models and models have in common: members that binders follow by name.
#pragma once

#include <algorithm>
#include <map>
#include <source_location>

#include "platform/base/event.h"
#include "platform/reflect/reflect.h"

namespace tessaly::ui {

using ChangeHandler = Callback<const Value&>;

class IObservable {
 public:
  /// Reports a change of the member that the calling setter is named after: "Title" from `SetTitle`.
  virtual void OnPropertyChanged(std::source_location setter = std::source_location::current()) = 0;
  /// Hands `value` to the subscribers filed under `key`, which is "set_" and a member's name (`Subscriptions::Key`).
  /// When one throws, that is logged and the rest miss this change.
  virtual void NotifyPropertyChanged(std::string_view key, const Value& value) = 0;
  /// Subscribing pushes nothing: the handler hears of the next change.
  virtual void SubscribeAction(std::string_view propertyName, ChangeHandler updateAction) = 0;
  virtual void UnSubscribeAction(std::string_view propertyName, const ChangeHandler& updateAction) = 0;
  /// Writes a member that has been subscribed; any other name is ignored.
  virtual void SetValue(std::string_view propertyName, const Value& value) = 0;

 protected:
  ~IObservable() = default;
};

/// The subscribers of one observable, filed by key: "set_" and the member's name. Every operation but `Notify` takes
/// the plain name and makes the key itself.
class Subscriptions {
 public:
  static std::string Key(std::string_view name) { return "set_" + std::string(name); }
  static std::string_view NameOf(std::string_view key) { return key.substr(std::min(key.size(), size_t(4))); }

  struct Entry {
    Event<const Value&> handlers;
    /// The observable's own member of that name. Null for a name that belongs to a model it holds.
    const Member* property = nullptr;
  };

  void Add(const Object& owner, std::string_view name, ChangeHandler handler);
  void Remove(std::string_view name, const ChangeHandler& handler);
  /// False when nothing ever subscribed under the key.
  bool Notify(std::string_view key, const Value& value) const;

  bool Has(std::string_view name) const { return entries.contains(Key(name)); }
  const Member* PropertyOf(std::string_view name) const;
  /// By key.
  const std::map<std::string, Entry, std::less<>>& Entries() const { return entries; }

 private:
  std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace tessaly::ui
