// The list that list binders follow. It changes first and announces second, so a listener sees the new state.
#pragma once

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/event.h"
#include "platform/reflect/reflect.h"

namespace tessaly::ui {

/// A list seen without its item type.
class IObservaleCollection : public Object {
 public:
  virtual int Count() const = 0;
  /// -1 when absent. Throws on a value of another type.
  virtual int IndexOf(const Value& item) const = 0;
  /// Throws on a bad index.
  virtual Value At(int index) const = 0;

  /// Each change raises exactly one of these. A listener's exception reaches whoever changed the list.
  Event<const Value&> OnAddObject;
  Event<const Value&> OnRemoveObject;
  Event<int> OnRemoveAt;
  Event<int, const Value&> OnInsertObject;
  Event<> OnClearObjects;
  Event<int, const Value&> OnChangeObject;
};

/// Keep one as a plain member of a view model and reflect it with `Property`. Models are held by `std::shared_ptr`, so
/// `ObservableList<Row>` takes and gives `std::shared_ptr<Row>`; other types are held by value.
template <class T>
class ObservableList : public IObservaleCollection {
 public:
  using Item = std::conditional_t<std::is_base_of_v<Object, T>, std::shared_ptr<T>, T>;

  /// Its next step throws once the list has changed.
  struct Iterator {
    const Item& operator*() const { return (*list)[index]; }
    bool operator==(const Iterator& other) const { return index == other.index; }
    Iterator& operator++() {
      if (version != list->version) throw Error("The list changed while it was walked");
      ++index;
      return *this;
    }

    const ObservableList* list;
    int index;
    unsigned version;
  };

  static void Reflect(Type<ObservableList>& type) { type.template Base<IObservaleCollection>(); }

  ObservableList() = default;
  explicit ObservableList(std::vector<Item> items) : items(std::move(items)) {}
  ObservableList(const ObservableList&) = delete;
  ObservableList& operator=(const ObservableList&) = delete;

  int Count() const override { return int(items.size()); }
  bool IsEmpty() const { return items.empty(); }
  Value At(int index) const override { return (*this)[index]; }
  const Item& operator[](int index) const { return items[Checked(index, Count() - 1)]; }
  /// For the standard algorithms.
  const std::vector<Item>& Items() const { return items; }
  Iterator begin() const { return {this, 0, version}; }
  Iterator end() const { return {this, Count(), version}; }

  int IndexOf(const Value& item) const override { return Find(item.As<Item>()); }
  bool Contains(const Item& item) const { return Find(item) >= 0; }

  void Add(Item item) {
    Edit().push_back(item);
    OnAddObject.Raise(item);
  }

  void AddRange(const std::vector<Item>& range) {
    for (const Item& item : std::vector(range)) Add(item);
  }

  void Insert(int index, Item item) {
    const auto place = items.begin() + Checked(index, Count());
    Edit().insert(place, item);
    OnInsertObject.Raise(index, item);
  }

  void Replace(int index, Item item) {
    const int place = Checked(index, Count() - 1);
    Edit()[place] = item;
    OnChangeObject.Raise(index, item);
  }

  /// Removes the first equal item, if there is one.
  void Remove(Item item) {
    const int index = Find(item);
    if (index < 0) return;
    Edit().erase(items.begin() + index);
    OnRemoveObject.Raise(item);
  }

  void RemoveAt(int index) {
    const auto place = items.begin() + Checked(index, Count() - 1);
    Edit().erase(place);
    OnRemoveAt.Raise(index);
  }

  void RemoveRange(const std::vector<Item>& range) {
    for (const Item& item : std::vector(range)) Remove(item);
  }

  void Clear() {
    Edit().clear();
    OnClearObjects.Raise();
  }

 private:
  int Find(const Item& item) const {
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : int(found - items.begin());
  }

  int Checked(int index, int last) const {
    if (index < 0 || index > last) throw std::out_of_range(fmt::format("No place {} in a list of {}", index, Count()));
    return index;
  }

  std::vector<Item>& Edit() {
    ++version;
    return items;
  }

  std::vector<Item> items;
  unsigned version = 0;
};

}  // namespace tessaly::ui
