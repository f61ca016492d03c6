// The country picker: every country by its first letter, with its flag. It delivers the chosen code.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content_sdk/sample/common/demo_shared_data.h"
#include "content_sdk/sample/popups/popup.h"
#include "platform/base/event.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/controls/button.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/sprite.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

class ItemCountry : public Component {
 public:
  static void Reflect(Type<ItemCountry>& type);

  /// Shown on its label, which is hidden while the code is empty.
  void CountryCode(std::string value);
  const std::string& CountryCode() const { return code; }
  void CountryName(std::string value);
  const std::string& CountryName() const { return name; }
  void SetSprite(std::shared_ptr<Sprite> picture);

  /// Raised with the row's code.
  Event<const std::string&> OnSelected;
  /// Where the flag comes from; stored only.
  std::string FlagUrl;

 private:
  void OnCreated() override;

  // Set by the template.
  Ref<Button> btnButton;
  Ref<Image> imgFlag;
  Ref<Label> txtName, txtCode;

  std::string code, name;
};

class ItemCountrySection : public Component {
 public:
  static void Reflect(Type<ItemCountrySection>& type);

  /// The parent of its rows.
  const Ref<Node>& Content() const { return sectionContent; }
  void SetName(std::string_view name) { txtSectionName->SetText(name); }
  void AddCountry(const Ref<ItemCountry>& row) { countries.push_back(row); }
  bool HasVisibleChild() const;

 private:
  // Set by the template.
  Ref<Label> txtSectionName;
  Ref<Node> sectionContent;

  std::vector<Ref<ItemCountry>> countries;
};

class Popup_Country : public Popup_InputValue {
 public:
  static void Reflect(Type<Popup_Country>& type);

  /// Shows the rows whose name or code contains the keyword, in any case.
  void Search(std::string_view keyword);
  void OnClose_Click() { Close(); }
  /// Reports once: the picture, or none when the address is empty or the request failed.
  static Routine Download(std::string address, std::function<void(std::optional<Bitmap>)> onPicture);

 private:
  void OnStarted() override;
  void OnFrame() override;
  void OnItemSelected(const std::string& code) { Deliver(code); }
  void AddSection(const std::string& letter, const std::vector<CountryInfo>& countries);
  Routine DelayLoad();
  Routine ShowContent();
  Routine RefreshLayout();

  // Set by the template.
  Ref<ItemCountrySection> sectionRef;
  Ref<ItemCountry> itemRef;
  Ref<Node> content;
  Ref<CanvasGroup> canvasGroup;
  Ref<InputField> ipfSearch;

  std::vector<Ref<ItemCountrySection>> sections;
  std::vector<Ref<ItemCountry>> items;
  float tick = 0;  ///< Seconds since the last search.
  std::string searchKey;
};

}  // namespace tessaly::content_sdk::sample
