/*
 * Turns objects into JSON and back through their reflected members, one member at a time.
 */
#include "rooms/protocol/record_json.h"

#include "platform/base/error.h"
#include "platform/data/json.h"

namespace tessaly::rooms {
namespace {

using Fields = OrderedMap<std::string, RawJson>;

}  // namespace

std::string WriteRecord(const Object& record) {
  Fields fields;
  for (const Member& member : Class::Of(record).Members()) {
    fields[member.name] = {WriteJson(member.Address(record), member.shape(), {})};
  }
  return ToJson(fields);
}

std::shared_ptr<Object> ReadRecord(const Class& type, std::string_view json) {
  if (json.empty()) return nullptr;
  const std::shared_ptr<Object> record = type.Create();
  if (!record) throw Error("{} cannot be made", type.Name());
  // Walks the JSON, not the class: a key without a member is skipped, and a member without a key
  // keeps the value that `Create` gave it.
  for (const auto& [name, value] : FromJson<Fields>(json)) {
    const Member* member = type.FindMember(name);
    if (member && !value.text.empty()) ReadJson(member->Address(*record), member->shape(), value.text);
  }
  return record;
}

}  // namespace tessaly::rooms
