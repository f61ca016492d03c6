/*
 * Reads a run-time value back as a number, an object, text or the answer to a comparison. Each
 * reader probes the held type with Peek, and GetObject joins the two forms in which an object can
 * be held, so that text, comparison and error messages treat both alike.
 */
#include "platform/reflect/value.h"

#include "platform/base/error.h"
#include "platform/base/math.h"
#include "platform/base/text.h"

namespace tessaly {
namespace {

template <class... Types>
bool EqualAsOneOf(const Value& a, const Value& b) {
  // Both sides must hold the same listed type: int 1 and float 1 are unequal, and so are int 1 and
  // an enum member of value 1.
  return ((a.Peek<Types>() && b.Peek<Types>() && *a.Peek<Types>() == *b.Peek<Types>()) || ...);
}

}  // namespace

std::optional<int> Value::TryAsInt() const {
  if (const auto* number = Peek<int>()) return *number;
  if (const auto* member = Peek<Enum>()) return member->value;
  return std::nullopt;
}

std::shared_ptr<Object> Value::Shared() const {
  const auto* shared = Peek<std::shared_ptr<Object>>();
  return shared ? *shared : nullptr;
}

Object* Value::GetObject() const {
  const auto* ref = Peek<Ref<Object>>();
  // The shared pointer made here ends with this line, but the value's own copy still owns the
  // object.
  return ref ? ref->Get() : Shared().get();
}

std::string Value::ToText() const {
  if (const auto* text = Peek<std::string>()) return *text;
  if (const auto* number = Peek<int>()) return std::to_string(*number);
  if (const auto* number = Peek<int64_t>()) return std::to_string(*number);
  if (const auto* number = Peek<float>()) return FloatText(*number);
  if (const auto* number = Peek<double>()) return fmt::format("{}", *number);
  if (const auto* flag = Peek<bool>()) return BoolText(*flag);
  if (const auto* member = Peek<Enum>()) return member->info->NameOf(member->value);
  if (const auto* color = Peek<Color>()) return color->ToText();
  if (const auto* vector = Peek<Vec2>()) return fmt::format("({}, {})", vector->x, vector->y);
  if (const Object* object = GetObject()) return object->ToString();
  // A reference that gives no object reads as empty text, just as no value does.
  return IsNone() || Peek<Ref<Object>>() ? "" : TypeName(data.type());
}

bool Value::operator==(const Value& other) const {
  if (IsNone() || other.IsNone()) return IsNone() == other.IsNone();
  if (const Object* object = GetObject()) return object == other.GetObject();
  return EqualAsOneOf<bool, int, int64_t, float, double, std::string, Enum, Color, Vec2, std::vector<int>, Values>(
      *this, other);
}

void Value::ThrowMismatch(const std::type_info& wanted) const {
  const Object* object = GetObject();
  const std::string held = object ? object->ClassName() : IsNone() ? "nothing" : TypeName(data.type());
  throw Error("Expected {} but got {}", TypeName(wanted), held);
}

}  // namespace tessaly
