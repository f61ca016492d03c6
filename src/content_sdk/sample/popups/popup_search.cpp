#include "content_sdk/sample/popups/popup_search.h"

#include <optional>
#include <string>
#include <vector>

#include "content_sdk/constants.h"
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/sample/common/sample_text.h"
#include "platform/base/text.h"
#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

namespace {

/// The search starters, in the order of `sType`.
constexpr LumoSearchAction (LumoSDK::*kTypes[])(std::string) = {
    &LumoSDK::SearchSong_ByName,  &LumoSDK::SearchSong_ByArtistName, &LumoSDK::SearchSong_ByArtistId,
    &LumoSDK::SearchSong_ByGenre, &LumoSDK::SearchSong_ByMood,       &LumoSDK::SearchSong_ByTag};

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
  drdType->SetOptions(sType);
  drdSortBy->SetOptions(sSortBy);
  drdSortType->SetOptions(sSortType);
  ipfSortParamKey->GetNode().SetActive(false);
  drdSortBy->SetValueWithoutNotify(0);
  drdWhere->SetOptions(sComparision);
  tglSort->SetOnWithoutNotify(false);
  OnToggle_Sort(false);
  tglInPlaylist->SetOnWithoutNotify(false);
}

void Popup_Search::OnDropdown_SortBy(int position) {
  ipfSortParamKey->GetNode().SetActive(SortBy(position) == SortBy::SongParams);
}

void Popup_Search::OnClick_Search() {
  std::optional<LumoSearchAction> action;
  LumoSDK& sdk = *LumoSDK::Instance();
  if (const std::string keyword = TextOf(ipfKeyword); !keyword.empty()) {
    action.emplace(std::invoke(size_t(index) < std::size(kTypes) ? kTypes[index] : &LumoSDK::SearchSong, sdk, keyword));
  }
  if (const std::string key = TextOf(ipfParamKey), value = TextOf(ipfParamValue); !key.empty() && !value.empty()) {
    if (action) {
      action->ParamKey(key).ParamValue(value);
    } else {
      action.emplace(sdk.SearchSong_ByParam(key, value));
    }
  }
  if (const std::string key = TextOf(ipfWhere_ParamKey); !key.empty()) {
    if (!action) action.emplace(sdk.SearchSong(""));
    action->Where(LumoConstant::SONG_PARAM_PREFIX + key + drdWhere->SelectedText() + TextOf(ipfWhere_ParamValue));
  }
  if (!action) action.emplace(sdk.SearchSong(TextOf(ipfKeyword)));
  if (tglSort->IsOn()) AddSort(*action);
  if (const std::string playlist = TextOf(ipfPlaylistId); !playlist.empty()) {
    action->InPlaylist(playlist).IsOnlyPlaylist(tglInPlaylist->IsOn());
  }
  if (const std::string ids = TextOf(ipfIncludeContents); !ids.empty()) action->IncludeContentIds(Split(ids, ','));
  OnSearch.Raise(*action);
  Hide();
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
