// Binders for rows of stars and crowns, as in <StarColorBinder starValue="Stars" StarList="#A #B #C"/>.
#pragma once

#include "platform/canvas/image.h"
#include "ui/binding/binder_base.h"

namespace tessaly::ui {

/// Activates as many of its nodes as the bound number says.
class StarActiveBinder : public BinderBase {
 public:
  static void Reflect(Type<StarActiveBinder>& type);

 protected:
  void OnUpdateTextStarValue(int stars);

  BindingField starValue{"Int"};

 private:
  void OnBind() override { Bind(starValue, &StarActiveBinder::OnUpdateTextStarValue); }

  std::vector<Ref<Node>> StarList;
};

/// The same for one element of a bound array of numbers.
class DifficultyStarBinder : public StarActiveBinder {
 public:
  static void Reflect(Type<DifficultyStarBinder>& type);

  DifficultyStarBinder() { starValue.label = "Int Array"; }

 private:
  void OnBind() override { Bind(starValue, &DifficultyStarBinder::OnUpdateTextStarValue); }
  void OnUpdateTextStarValue(const std::vector<int>& stars) {
    StarActiveBinder::OnUpdateTextStarValue(stars.at(arrayId));
  }

  int arrayId = 0;
};

/// What the two binders that light images share.
class RatingColorBinder : public BinderBase {
 public:
  static void Reflect(Type<RatingColorBinder>& type);

 protected:
  void Light(const std::vector<Ref<Image>>& images, int count) const;

 private:
  Color NormalColor;
  Color StarColor = Color::Rgb(0xFFEB04);
};

class StarColorBinder : public RatingColorBinder {
 public:
  static void Reflect(Type<StarColorBinder>& type);

 private:
  void OnBind() override { Bind(starValue, &StarColorBinder::OnUpdateTextStarValue); }
  void OnUpdateTextStarValue(int stars) { Light(StarList, stars); }

  std::vector<Ref<Image>> StarList;
  BindingField starValue{"Int"};
};

/// From the first crown on, the crowns take the place of `DisableObject`.
class CrownColorBinder : public RatingColorBinder {
 public:
  static void Reflect(Type<CrownColorBinder>& type);

 private:
  void OnBind() override { Bind(crownValue, &CrownColorBinder::OnUpdateTextStarValue); }
  void OnUpdateTextStarValue(int crowns);

  std::vector<Ref<Image>> CrownList;
  std::vector<Ref<Node>> DisableObject;
  BindingField crownValue{"Int"};
};

}  // namespace tessaly::ui
