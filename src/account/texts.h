// The texts that this folder's code shows, by their ids in the localisation table. Templates name theirs themselves.
#pragma once

#include "core/localization/localization_manager.h"

namespace tessaly::account {

enum class TextId {
  Ok = 27,
  FriendTab = 2024,
  GlobalTab = 2025,
  ShareUploadFailed = 8001,
  ShareFailed = 8002,
  Shared = 8003,
  SignOutTitle = 26001,
  SignOutQuestion,
  SignOutYes,
  SignOutNo,
  InviteTitle,
  InviteMessage,
  WrongPassword,
  NameTaken,
  BadNameOrPassword,
  ServerAway,
};

inline std::string TextOf(TextId id) { return core::LocalizationManager::GetTextByID(static_cast<int>(id)); }

/// The label of a tab, bold while it is the one shown.
inline std::string TabLabel(TextId id, bool shown) { return shown ? "<b>" + TextOf(id) + "</b>" : TextOf(id); }

}  // namespace tessaly::account
