/*
 * Ties the A/B test records to their data fields and turns the texts for name and state into enum
 * members when first asked.
 */
#include "state/ab_tests/ab_test_model.h"

#include "platform/base/log.h"

namespace tessaly::state {
namespace {

template <class T>
T ToEnum(const std::string& text, T fallback) {
  const std::optional<T> member = ParseEnum<T>(text);
  if (!member) Log::Warning("{} undefined", text);
  return member.value_or(fallback);
}

}  // namespace

void AbTestModel::Reflect(Type<AbTestModel>& type) {
  type.Field("abName", &AbTestModel::abName)
      .Field("eventName", &AbTestModel::eventName)
      .Field("percentUserAb", &AbTestModel::percentUserAb)
      .Field("state", &AbTestModel::state)
      .Field("percentOps", &AbTestModel::percentOps)
      .Field("focusOp", &AbTestModel::focusOp)
      .Field("applyFor", &AbTestModel::applyFor)
      .Field("dataJsonStr", &AbTestModel::dataJsonStr)
      .Field("listData", &AbTestModel::listData);
}

// The result is kept, so a later change to the abName text has no effect here. AbtestController
// drops tests that come out as UNDEFINED.
ABName AbTestModel::GetAbName() const {
  if (!parsedName) parsedName = ToEnum(abName, ABName::UNDEFINED);
  return *parsedName;
}

// The fallback STOP keeps a test with an unknown state out of play, since the controller acts only
// on RUN and FOCUS.
AbTestState AbTestModel::GetState() const {
  if (!parsedState) parsedState = ToEnum(state, AbTestState::STOP);
  return *parsedState;
}

void AbtestVersionModel::Reflect(Type<AbtestVersionModel>& type) {
  type.Field("dataVersion", &AbtestVersionModel::dataVersion).Field("data", &AbtestVersionModel::data);
}

}  // namespace tessaly::state
