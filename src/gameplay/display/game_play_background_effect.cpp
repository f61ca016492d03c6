/*
 * Swaps the background picture at once, or by fading the old one out over the new one.
 */
#include "gameplay/display/game_play_background_effect.h"

#include "platform/animation/tween.h"
#include "state/counter.h"

namespace tessaly::gameplay {

REGISTER_CLASS(GamePlayBackgroundEffect);

void GamePlayBackgroundEffect::Reflect(Type<GamePlayBackgroundEffect>& type) {
  type.Field("MainBackground", &GamePlayBackgroundEffect::MainBackground)
      .Field("FadeBackground", &GamePlayBackgroundEffect::FadeBackground)
      .Field("BackgroundSprites", &GamePlayBackgroundEffect::BackgroundSprites);
}

void GamePlayBackgroundEffect::Init(int index) {
  // Ends a fade still under way, so that it can't go on changing the front image.
  Tween::KillAll(FadeBackground.Get());
  FadeBackground->SetEnabled(false);
  MainBackground->sprite = BackgroundSprites.at(index);
}

void GamePlayBackgroundEffect::ChangeBackground(int index, float fadeSeconds) {
  // The old picture has to be copied before Init overwrites it.
  FadeBackground->sprite = MainBackground->sprite;
  Init(index);
  SetAlphaSpriteRenderer(*FadeBackground, 1);
  FadeBackground->SetEnabled(true);
  Tween::Fade(FadeBackground, 0, fadeSeconds).OnComplete({this, [this] { FadeBackground->SetEnabled(false); }});
}

void GamePlayBackgroundEffect::ChangeBackgroundByStar(int star) {
  constexpr float kFadeSeconds = 3;
  // Star 1 brings picture 1 and the star after kStars picture 2; other stars change nothing. The
  // list therefore needs three pictures.
  if (star == 1) ChangeBackground(1, kFadeSeconds);
  if (star == state::Counter::kStars + 1) ChangeBackground(2, kFadeSeconds);
}

}  // namespace tessaly::gameplay
