/*
 * Pops up a centred row of icons, one after another, in a routine that waits between them. Show
 * clears the old row before it starts the new one, so only one routine runs at a time.
 */
#include "gameplay/display/star_crown_ui_show.h"

#include "platform/animation/animator.h"
#include "platform/graphics/view.h"
#include "state/counter.h"

namespace tessaly::gameplay {

REGISTER_CLASS(StarCrownUIShow);

void StarCrownUIShow::Reflect(Type<StarCrownUIShow>& type) {
  type.Field("range", &StarCrownUIShow::range)
      .Field("delayPhase", &StarCrownUIShow::delayPhase)
      .Field("stars", &StarCrownUIShow::stars)
      .Field("crowns", &StarCrownUIShow::crowns);
}

void StarCrownUIShow::Show(int star) {
  constexpr int kStars = state::Counter::kStars;
  HideAll();
  // Crowns count on from the stars: 5 is 5 - 3, two crowns.
  StartRoutine(star > kStars ? ShowStar(star - kStars, crowns) : ShowStar(star, stars));
}

void StarCrownUIShow::HideAll() {
  StopAllRoutines();
  for (const Ref<Node>& icon : stars) icon->SetActive(false);
  for (const Ref<Node>& icon : crowns) icon->SetActive(false);
}

void StarCrownUIShow::PrepareArt() const {
  for (const auto* icons : {&stars, &crowns}) {
    for (const Ref<Node>& icon : *icons) {
      const Ref<Animator> pop = icon->Get<Animator>();
      // An icon without an animator is prepared at its plain size only.
      const auto [low, high] = pop ? pop->ScaleRange() : std::pair(1.0f, 1.0f);
      View::Prepare(*icon, low, high);
    }
  }
}

Routine StarCrownUIShow::ShowStar(int count, std::vector<Ref<Node>> icons) {
  // Any count but 1 or 2 shows three.
  if (count != 1 && count != 2) count = 3;
  for (int i = 0; i < count; ++i) {
    if (i > 0) co_await RealSeconds(delayPhase);
    // Centres the row on 0: with a range of 1, three icons stand at -1, 0 and 1, two at -0.5 and
    // 0.5.
    icons.at(i)->SetLocalPosition({(float(i) - float(count - 1) / 2) * range, 0});
    icons[i]->SetActive(true);
  }
}

}  // namespace tessaly::gameplay
