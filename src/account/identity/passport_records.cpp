/*
 * Describes the identity server's messages to the reflection system, which the JSON helpers use to
 * write requests and read replies. Each text is the name of a field in the message and each
 * pointer is the member behind it, so the two must stay in step. Records that hold other records
 * rely on the descriptions of those, which gives the messages their nesting.
 */
#include "account/identity/passport_records.h"

namespace tessaly::account {

// These names are sent with each id request and each logout, so renaming a member must leave its
// text as it is.
void DeviceId::Reflect(Type<DeviceId>& type) {
  type.Field("velDeviceId", &DeviceId::velDeviceId)
      .Field("idfa", &DeviceId::idfa)
      .Field("gaid", &DeviceId::gaid)
      .Field("idfv", &DeviceId::idfv)
      .Field("firebaseUserPseudoId", &DeviceId::firebaseUserPseudoId)
      .Field("appsflyerId", &DeviceId::appsflyerId)
      .Field("ironsourceId", &DeviceId::ironsourceId);
}

void Social::Reflect(Type<Social>& type) {
  type.Field("socialToken", &Social::socialToken).Field("socialPlatform", &Social::socialPlatform);
}

// One description serves the first request for an id and the social logins; the difference lies in
// the values alone.
void GetVelIdData::Reflect(Type<GetVelIdData>& type) {
  type.Field("velId", &GetVelIdData::velId).Field("social", &GetVelIdData::social).Field("ids", &GetVelIdData::ids);
}

void LogOutData::Reflect(Type<LogOutData>& type) { type.Field("ids", &LogOutData::ids); }

void VelPassportResponseDataContent::Reflect(Type<VelPassportResponseDataContent>& type) {
  type.Field("velId", &VelPassportResponseDataContent::velId);
}

// The id lies one level down, at `data.velId`, which is where the service's callback looks for it.
void VelPassportResponseData::Reflect(Type<VelPassportResponseData>& type) {
  type.Field("data", &VelPassportResponseData::data);
}

void VelPassportLoginData::Reflect(Type<VelPassportLoginData>& type) {
  type.Field("velDeviceId", &VelPassportLoginData::velDeviceId)
      .Field("idToken", &VelPassportLoginData::idToken)
      .Field("providerId", &VelPassportLoginData::providerId)
      .Field("fireBaseAuthenKey", &VelPassportLoginData::fireBaseAuthenKey)
      .Field("businessFacebookId", &VelPassportLoginData::businessFacebookId)
      .Field("appFacebookId", &VelPassportLoginData::appFacebookId);
}

void VelIdData::Reflect(Type<VelIdData>& type) { type.Field("velDeviceId", &VelIdData::velDeviceId); }

void VelTokenData::Reflect(Type<VelTokenData>& type) {
  type.Field("success", &VelTokenData::success).Field("velId", &VelTokenData::velId);
}

// Here `data` is a `VelTokenData`, with a success flag beside the id, unlike the `data` of
// `VelPassportResponseData`.
void LogInResponseData::Reflect(Type<LogInResponseData>& type) {
  type.Field("data", &LogInResponseData::data).Field("statusCode", &LogInResponseData::statusCode);
}

void SocialLinkData::Reflect(Type<SocialLinkData>& type) {
  type.Field("idToken", &SocialLinkData::idToken)
      .Field("providerId", &SocialLinkData::providerId)
      .Field("velId", &SocialLinkData::velId)
      .Field("fireBaseAuthenKey", &SocialLinkData::fireBaseAuthenKey)
      .Field("businessFacebookId", &SocialLinkData::businessFacebookId)
      .Field("appFacebookId", &SocialLinkData::appFacebookId);
}

void ProviderData::Reflect(Type<ProviderData>& type) {
  type.Field("providerId", &ProviderData::providerId)
      .Field("facebookUserId", &ProviderData::facebookUserId)
      .Field("businessFacebookId", &ProviderData::businessFacebookId);
}

}  // namespace tessaly::account
