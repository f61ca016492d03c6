// Reports each step of an ad twice: as a counted user property, and as a typed event of the gateway.
#pragma once

#include "platform/base/enum.h"

namespace tessaly::ads {

/// What a rewarded video is watched for.
NAMED_ENUM(RewardType, Ruby, Energy, Continue, MultiplyRewards, Custom);

enum class LoadStep { Request, Failed, Success };
enum class ShowStep { Ready, NotReady, Show, Click, Failed, Finish };

void ReportInterstitial(LoadStep step);
void ReportInterstitial(ShowStep step);
void ReportVideo(ShowStep step, RewardType reward);

/// Sends `errorEvent` when the provider in use lies beyond the list of providers.
void ReportProviderCheck(const char* errorEvent, size_t position, size_t providerCount);

}  // namespace tessaly::ads
