#include "content_sdk/sample/popups/popup_search.h"

#include <string>
#include <vector>

#include "content_sdk/constants.h"
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/sample/common/sample_text.h"
#include "platform/base/text.h"
#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

namespace {

struct SearchType {
  const char* caption;
  LumoSearchAction (LumoSDK::*start)(std::string);
};
constexpr SearchType kTypes[] = {
    {"Name", &LumoSDK::SearchSong_ByName},          {"Artist Name", &LumoSDK::SearchSong_ByArtistName},
    {"Artist Id", &LumoSDK::SearchSong_ByArtistId}, {"Genre", &LumoSDK::SearchSong_ByGenre},
    {"Mood", &LumoSDK::SearchSong_ByMood},          {"Tag", &LumoSDK::SearchSong_ByTag}};

std::string TextOf(const Ref<InputField>& field) { return Trimmed(field->Text()); }

}  // namespace

REGISTER_CLASS(Popup_Search);

void Popup_Search::Reflect(Type<Popup_Search>& type) {
  type.Base<ScenePopup>()
      .Field("ipfKeyword", &Popup_Search::ipfKeyword)
      .Field("ipfParamKey", &Popup_Search::ipfParamKey)
      .Field("ipfParamValue", &Popup_Search::ipfParamValue)
      .Field("ipfWhere_ParamKey", &Popup_Search::ipfWhere_ParamKey)
      .Field("ipfWhere_ParamValue", &Popup_Search::ipfWhere_ParamValue)
      .Field("ipfSortParamKey", &Popup_Search::ipfSortParamKey)
      .Field("ipfPlaylistId", &Popup_Search::ipfPlaylistId)
      .Field("ipfIncludeContents", &Popup_Search::ipfIncludeContents)
      .Field("drdWhere", &Popup_Search::drdWhere)
      .Field("drdType", &Popup_Search::drdType)
      .Field("drdSortBy", &Popup_Search::drdSortBy)
      .Field("drdSortType", &Popup_Search::drdSortType)
      .Field("groupSort", &Popup_Search::groupSort)
      .Field("tglSort", &Popup_Search::tglSort)
      .Field("tglInPlaylist", &Popup_Search::tglInPlaylist)
      .Method("OnDropdown_Type", &Popup_Search::OnDropdown_Type)
      .Method("OnDropdown_SortBy", &Popup_Search::OnDropdown_SortBy)
      .Method("OnToggle_Sort", &Popup_Search::OnToggle_Sort)
      .Method("OnClick_Cancel", &Popup_Search::OnClick_Cancel)
      .Method("OnClick_Search", &Popup_Search::OnClick_Search);
}

void Popup_Search::OnStarted() {
  std::vector<std::string> captions;
  for (const SearchType& type : kTypes) captions.push_back(type.caption);
  drdType->SetOptions(std::move(captions));
  // These two are in the order of their enums.
  drdSortBy->SetOptions({"Name", "Duration", "Speed", "Bit Rates", "Song Param"});
  drdSortType->SetOptions({"None", "Asc", "Desc"});
  drdWhere->SetOptions({"=", ">", ">=", "<", "<="});
  OnDropdown_SortBy(0);
  OnToggle_Sort(false);
}

void Popup_Search::OnDropdown_SortBy(int position) {
  ipfSortParamKey->GetNode().SetActive(SortBy(position) == SortBy::SongParams);
}

void Popup_Search::OnClick_Search() {
  LumoSearchAction action = StartSearch();
  if (const std::string key = TextOf(ipfParamKey), value = TextOf(ipfParamValue); !key.empty() && !value.empty()) {
    action.ParamKey(key).ParamValue(value);
  }
  if (const std::string key = TextOf(ipfWhere_ParamKey); !key.empty()) {
    action.Where(LumoConstant::SONG_PARAM_PREFIX + key + drdWhere->SelectedText() + TextOf(ipfWhere_ParamValue));
  }
  if (tglSort->IsOn()) AddSort(action);
  if (const std::string playlist = TextOf(ipfPlaylistId); !playlist.empty()) {
    action.InPlaylist(playlist).IsOnlyPlaylist(tglInPlaylist->IsOn());
  }
  if (const std::string ids = TextOf(ipfIncludeContents); !ids.empty()) action.IncludeContentIds(Split(ids, ','));
  OnSearch.Raise(action);
  Hide();
}

LumoSearchAction Popup_Search::StartSearch() const {
  const std::string keyword = TextOf(ipfKeyword);
  const bool typed = !keyword.empty() && size_t(index) < std::size(kTypes);
  return std::invoke(typed ? kTypes[index].start : &LumoSDK::SearchSong, *LumoSDK::Instance(), keyword);
}

void Popup_Search::AddSort(LumoSearchAction& action) const {
  const auto direction = Sort_Type(drdSortType->GetValue());
  const auto field = SortBy(drdSortBy->GetValue());
  if (field == SortBy::SongParams) {
    action.SortBy_SongParam(direction, TextOf(ipfSortParamKey));
  } else {
    action.SortBy(field, direction);
  }
}

}  // namespace tessaly::content_sdk::sample
