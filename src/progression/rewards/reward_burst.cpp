/*
 * Clones the burst template under the UI root, centres it on the source node, turns on the parts
 * that match the prize and has the clone destroyed after 1.5 seconds.
 */
#include "progression/rewards/reward_burst.h"

#include "platform/scene/templates.h"
#include "ui/host/ui_host.h"

namespace tessaly::progression {

void ShowRewardBurst(const Node& source, const Prize& prize) {
  constexpr float kSeconds = 1.5f;
  const Ref<Node> burst = Templates::Instantiate("Progression/RewardBurst", ui::UIHost::Instance()->uiRoot);
  burst->SetWorldPosition(source.WorldRect().Center());
  burst->Find("Coins")->SetActive(prize.coins > 0);
  burst->Find("Diamonds")->SetActive(prize.diamonds > 0);
  burst->Find("Stars")->SetActive(prize.song);
  burst->DestroyLater(kSeconds);
}

}  // namespace tessaly::progression
