#include "content_sdk/sample/popups/popup_country.h"

#include <algorithm>
#include <map>
#include <optional>

#include "content_sdk/base/utils.h"
#include "content_sdk/sample/common/sample_steps.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/canvas/layout/layout.h"
#include "platform/graphics/bitmap.h"
#include "platform/reflect/reflect.h"
#include "platform/storage/files.h"
#include "platform/time/time.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk::sample {

namespace {

constexpr float kSearchInterval = 0.7f;

using Section = std::pair<std::string, std::vector<CountryInfo>>;

std::vector<Section> GroupCountries() {
  std::map<std::string, std::vector<CountryInfo>> byLetter;
  byLetter["#"].push_back({.name = "None"});
  const CountryList list = DemoSharedData::Countries().value_or(CountryList());
  for (const CountryInfo& country : list.countries) {
    if (country.name.empty()) continue;
    size_t length = 0;
    NextCodePoint(country.name, length);
    byLetter[country.name.substr(0, length)].push_back(country);
  }
  return {byLetter.begin(), byLetter.end()};
}

// Kept against unsafe input: the code comes from a server, and any other text could name a file outside the folder.
std::optional<std::filesystem::path> FlagFile(const std::string& code) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (code.size() != 2 || !std::ranges::all_of(code, isLetter)) return std::nullopt;
  return Utils::ToSavablePath("flag_" + code + ".png");
}

Routine LoadFlag(Ref<ItemCountry> row) {
  const auto file = FlagFile(row->CountryCode());
  if (const auto stored = file ? ReadTextFile(*file) : std::nullopt) co_return row->SetSprite(Sprite::Decode(*stored));
  std::optional<Bitmap> picture;
  co_await Popup_Country::Download(row->FlagUrl, [&](std::optional<Bitmap> got) { picture = std::move(got); });
  if (!picture) co_return;
  row->SetSprite(Sprite::FromBitmap(*picture));
  if (file) ReplaceFile(*file, picture->EncodePng(), {.durable = false});
}

}  // namespace

REGISTER_CLASS(ItemCountry);

void ItemCountry::Reflect(Type<ItemCountry>& type) {
  type.Field("btnButton", &ItemCountry::btnButton)
      .Field("imgFlag", &ItemCountry::imgFlag)
      .Field("txtName", &ItemCountry::txtName)
      .Field("txtCode", &ItemCountry::txtCode);
}

void ItemCountry::OnCreated() {
  btnButton->onClick.Add(this, [this] { OnSelected.Raise(code); });
}

void ItemCountry::CountryCode(std::string value) {
  code = std::move(value);
  txtCode->SetText(code);
  txtCode->GetNode().SetActive(!code.empty());
}

void ItemCountry::CountryName(std::string value) {
  name = std::move(value);
  txtName->SetText(name);
}

void ItemCountry::SetSprite(std::shared_ptr<Sprite> picture) {
  imgFlag->SetEnabled(picture != nullptr);
  imgFlag->sprite = std::move(picture);
}

REGISTER_CLASS(ItemCountrySection);

void ItemCountrySection::Reflect(Type<ItemCountrySection>& type) {
  type.Field("txtSectionName", &ItemCountrySection::txtSectionName)
      .Field("sectionContent", &ItemCountrySection::sectionContent);
}

bool ItemCountrySection::HasVisibleChild() const {
  return std::ranges::any_of(countries, [](const Ref<ItemCountry>& row) { return row->GetNode().IsActive(); });
}

REGISTER_CLASS(Popup_Country);

void Popup_Country::Reflect(Type<Popup_Country>& type) {
  type.Field("sectionRef", &Popup_Country::sectionRef)
      .Field("itemRef", &Popup_Country::itemRef)
      .Field("content", &Popup_Country::content)
      .Field("canvasGroup", &Popup_Country::canvasGroup)
      .Field("ipfSearch", &Popup_Country::ipfSearch)
      .Method("OnClose_Click", &Popup_Country::OnClose_Click);
}

Routine Popup_Country::Download(std::string address, std::function<void(std::optional<Bitmap>)> onPicture) {
  if (address.empty()) co_return onPicture(std::nullopt);
  const WebRequest request = RequestDocument(address);
  co_await request;
  onPicture(request.Failed() ? std::nullopt : Bitmap::Decode(request.Reply().body));
}

void Popup_Country::OnStarted() {
  sectionRef->GetNode().SetActive(false);
  itemRef->GetNode().SetActive(false);
  canvasGroup->alpha = 0;
  StartRoutine(DelayLoad());
}

Routine Popup_Country::DelayLoad() {
  DestroyRows(sections);
  items.clear();
  for (const auto& [letter, countries] : GroupCountries()) AddSection(letter, countries);
  StartRoutine(RefreshLayout());
  StartRoutine(ShowContent());
  for (const Ref<ItemCountry>& row : items) {
    try {
      co_await LoadFlag(row);
    } catch (const FileError& failure) {
      Log::Warning("{}", failure.what());
    }
  }
}

void Popup_Country::AddSection(const std::string& letter, const std::vector<CountryInfo>& countries) {
  const Ref<ItemCountrySection> section = AddRow(sectionRef, content, sections);
  section->SetName(letter);
  for (const CountryInfo& country : countries) {
    const Ref<ItemCountry> row = AddRow(itemRef, section->Content(), items);
    row->GetNode().SetName(itemRef->GetNode().Name() + "_" + country.code);
    row->CountryCode(country.code);
    row->CountryName(country.name);
    row->FlagUrl = country.flag;
    row->OnSelected.Add(this, &Popup_Country::OnItemSelected);
    section->AddCountry(row);
  }
}

void Popup_Country::OnFrame() {
  tick += Time::UnscaledDelta();
  if (tick <= kSearchInterval || ipfSearch->Text() == searchKey) return;
  tick = 0;
  Search(searchKey = ipfSearch->Text());
}

void Popup_Country::Search(std::string_view keyword) {
  const std::string wanted = ToLower(keyword);
  for (const Ref<ItemCountry>& row : items) {
    row->GetNode().SetActive(Contains(ToLower(row->CountryCode()), wanted) ||
                             Contains(ToLower(row->CountryName()), wanted));
  }
  for (const Ref<ItemCountrySection>& section : sections) section->GetNode().SetActive(section->HasVisibleChild());
  StartRoutine(RefreshLayout());
}

Routine Popup_Country::ShowContent() {
  co_await Seconds(0.15f);
  for (canvasGroup->alpha = 0.2f; canvasGroup->alpha < 1; canvasGroup->alpha += 0.1f) co_await Seconds(0.1f);
}

Routine Popup_Country::RefreshLayout() {
  static constexpr float kPauses[] = {0.1f, 0.1f, 0.15f, 0.15f};
  for (const float pause : kPauses) {
    co_await Seconds(pause);
    RebuildLayout(*content);
  }
}

}  // namespace tessaly::content_sdk::sample
