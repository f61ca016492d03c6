// Text binders that do more than show the text: switch nodes by it, count up to it, or scroll it.
#pragma once

#include "platform/animation/tween.h"
#include "platform/canvas/label.h"
#include "ui/binding/binder_base.h"

namespace tessaly::ui {

/// Its nodes are active as `visibleFlag` says while the label reads `visibleValue`, and the opposite otherwise.
class TextAndVisibleBinder : public BinderBase {
 public:
  static void Reflect(Type<TextAndVisibleBinder>& type);

 private:
  void OnBind() override { Bind(textValue, &TextAndVisibleBinder::OnUpdateText); }
  void OnUpdateText(const Value& value);

  BindingField textValue{"Text"};
  std::string Format;
  std::string visibleValue;
  bool visibleFlag = false;
  Ref<Label> textComponment;
  std::vector<Ref<Node>> SceneObjectBinder;
};

/// Counts a label from the number that it shows to the bound one.
class NumberAnimationBinder : public BinderBase {
 public:
  static void Reflect(Type<NumberAnimationBinder>& type);

  void OnUpdateText(const Value& value);
  /// Shows a number at once and ends the showing of differences. A running count goes on.
  void ResetText(int value);

  /// With a format the label shows the end value for the whole count.
  std::string Format;
  int CurrentNumber = 0;
  int EndNumber = 0;
  float Duration = 0;
  /// The count begins after twice this many seconds.
  float Delay = 0;
  /// Jump when either end is 0.
  bool SkipFrom0 = true;

  bool IsUsingNumberDifference = false;
  Ref<Label> textCompareDifference;
  int DifferenceNumber = 0;
  std::string FormatDifference;

 private:
  void OnBind() override { Bind(textValue, &NumberAnimationBinder::OnUpdateText); }
  void OnDisabled() override { textAnim.Kill(); }
  void ShowNumber(std::string_view text);
  void Count(const Value& value);

  BindingField textValue{"Text Number"};
  /// By default the one on the binder's node.
  Ref<Label> textComponment;
  Tween textAnim;
};

/// Scrolls a text that is too wide for its window, with a copy following it. Both labels are children of the masked
/// window, aligned left and without wrapping.
class TextMovingBinder : public BinderBase {
 public:
  static void Reflect(Type<TextMovingBinder>& type);

  void OnUpdateText(const Value& newText);

  Ref<Label> MainTxt, SubTxt;
  std::string Format;
  Ref<Node> MaskTransform;
  float Speed = 50;  ///< Units a second.
  float SpaceBetween = 50;
  bool IsSetMiddle = false;

  bool IsAnim = false;
  /// The length of one loop.
  float TextSize = 0;

 private:
  void OnBind() override;
  void OnFrame() override;
  void OnLateFrame() override;
  /// Puts the text at its start, and gives that x.
  float Rewind();

  BindingField textValue{"Text"};
  std::string lastTxt;
  /// A new text is measured in the second late frame, once layout has sized its window.
  int framesToMeasure = 0;
};

}  // namespace tessaly::ui
