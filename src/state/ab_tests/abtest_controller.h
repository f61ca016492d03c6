// Decides, once for each start, which A/B tests the player is in: at most one running test, drawn on the first run and
// kept while it runs, and every test in focus.
#pragma once

#include "core/base/singleton.h"
#include "state/ab_tests/ab_test_model.h"

namespace tessaly::state {

class AbtestController : public core::Singleton<AbtestController> {
 public:
  /// A first run draws only when the remote configuration has settled; there is no second chance.
  void RunAbSystem(bool remoteConfigOk);
  bool IsInit() const { return init; }

  /// -1 when the player is not in the test.
  int GetOptionAb(ABName name) const;
  bool IsIn(ABName name) const { return GetOptionAb(name) >= 0; }
  /// The data of the player's option; empty when there is none.
  std::string GetDataOptionAb(ABName name) const;

  /// A test of the document, whether the player is in it or not.
  std::shared_ptr<AbTestModel> GetModelAbInAll(ABName name);
  void RemoveAb(ABName name);
  void RemoveABUndefined();

  /// A weighted draw. A weight of exactly 101 always wins.
  static int GetIndexRandom(const std::vector<int>& weights);
  /// Draws the option of a test, reports it and stores it.
  void AbtestOptionChoosed(AbTestModel& test);

  /// The name of the analytics event that reports a draw.
  Event<const std::string&> Drawn;

 private:
  AbTestList& TestsInForce();
  void DrawNewPlayer();
  void RestoreDraw();

  AbTestList listAllAbtestModel;  ///< Those that the player is in.
  std::shared_ptr<AbTestList> listTestFromCfg;
  bool init = false;
};

}  // namespace tessaly::state
