/*
 * Shows a rating by switching nodes on and off or by colouring images. The element at position i
 * of a row, counted from 0, is lit when i is below the bound number. DifficultyStarBinder takes
 * that number from an array, and the two colour binders share Light.
 */
#include "ui/binders/rating_binders.h"

namespace tessaly::ui {

REGISTER_CLASS(StarActiveBinder);
REGISTER_CLASS(DifficultyStarBinder);
REGISTER_CLASS(StarColorBinder);
REGISTER_CLASS(CrownColorBinder);

void StarActiveBinder::Reflect(Type<StarActiveBinder>& type) {
  type.Base<BinderBase>()
      .Field("StarList", &StarActiveBinder::StarList)
      .Field("starValue", &StarActiveBinder::starValue);
}

void StarActiveBinder::OnUpdateTextStarValue(int stars) {
  // With 2 stars and three nodes, 0 and 1 pass and the third node is switched off. A number of 0
  // or less switches off the whole row.
  for (int i = 0; const Ref<Node>& star : StarList) star->SetActive(i++ < stars);
}

// The arrayId counts from 0; one beyond the end of the bound array makes the update throw.
void DifficultyStarBinder::Reflect(Type<DifficultyStarBinder>& type) {
  type.Base<StarActiveBinder>().Field("arrayId", &DifficultyStarBinder::arrayId);
}

void RatingColorBinder::Reflect(Type<RatingColorBinder>& type) {
  type.Base<BinderBase>()
      .Field("NormalColor", &RatingColorBinder::NormalColor)
      .Field("StarColor", &RatingColorBinder::StarColor);
}

void RatingColorBinder::Light(const std::vector<Ref<Image>>& images, int count) const {
  // Each image is written every time, so a falling count turns the rest back to NormalColor.
  for (int i = 0; const Ref<Image>& image : images) image->color = i++ < count ? StarColor : NormalColor;
}

void StarColorBinder::Reflect(Type<StarColorBinder>& type) {
  type.Base<RatingColorBinder>()
      .Field("StarList", &StarColorBinder::StarList)
      .Field("starValue", &StarColorBinder::starValue);
}

void CrownColorBinder::Reflect(Type<CrownColorBinder>& type) {
  type.Base<RatingColorBinder>()
      .Field("CrownList", &CrownColorBinder::CrownList)
      .Field("DisableObject", &CrownColorBinder::DisableObject)
      .Field("crownValue", &CrownColorBinder::crownValue);
}

void CrownColorBinder::OnUpdateTextStarValue(int crowns) {
  // At 0 the row is hidden anyway, so its colours are left alone. With 1 of three crowns, all
  // three are visible, the first in StarColor and the others in NormalColor.
  if (crowns != 0) Light(CrownList, crowns);
  for (const Ref<Image>& crown : CrownList) crown->GetNode().SetActive(crowns != 0);
  for (const Ref<Node>& other : DisableObject) other->SetActive(crowns == 0);
}

}  // namespace tessaly::ui
