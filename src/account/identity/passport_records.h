// What is said to and by the identity server.
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly::account {

// The service fills this by position in `Ids()`. All members are strings, so a changed order would
// still compile and send ids under the wrong names.
struct DeviceId {
  static void Reflect(Type<DeviceId>& type);

  std::string velDeviceId;
  std::string idfa;
  std::string gaid;
  std::string idfv;
  // The service sends this one empty.
  std::string firebaseUserPseudoId;
  std::string appsflyerId;
  // Holds the device id when `Init` was given no ad user id.
  std::string ironsourceId;
};

// Also filled by position: the token comes first, then the platform, such as "facebook".
struct Social {
  static void Reflect(Type<Social>& type);

  std::string socialToken;
  std::string socialPlatform;
};

// The first request leaves `velId` and `social` empty. A login fills both, so that the server sees
// the known id together with the account.
struct GetVelIdData {
  static void Reflect(Type<GetVelIdData>& type);

  std::string velId;
  Social social;
  DeviceId ids;
};

struct LogOutData {
  static void Reflect(Type<LogOutData>& type);

  DeviceId ids;
};

struct VelPassportResponseDataContent {
  static void Reflect(Type<VelPassportResponseDataContent>& type);

  // May be empty even in a readable reply; the service then goes on waiting for an id.
  std::string velId;
};

struct VelPassportResponseData {
  static void Reflect(Type<VelPassportResponseData>& type);

  VelPassportResponseDataContent data;
};

// The rest of the server's vocabulary, which this game has no occasion to use.

struct VelPassportLoginData {
  static void Reflect(Type<VelPassportLoginData>& type);

  std::string velDeviceId;
  std::string idToken;
  std::string providerId;
  std::string fireBaseAuthenKey;
  std::string businessFacebookId;
  std::string appFacebookId;
};

struct VelIdData {
  static void Reflect(Type<VelIdData>& type);

  std::string velDeviceId;
};

// Also stands behind the aliases for the login and social link replies, so a change here alters
// both.
struct VelTokenData {
  static void Reflect(Type<VelTokenData>& type);

  bool success = false;
  std::string velId;
};

struct LogInResponseData {
  static void Reflect(Type<LogInResponseData>& type);

  VelTokenData data;
  std::string statusCode;
};

struct SocialLinkData {
  static void Reflect(Type<SocialLinkData>& type);

  std::string idToken;
  std::string providerId;
  std::string velId;
  std::string fireBaseAuthenKey;
  std::string businessFacebookId;
  std::string appFacebookId;
};

struct ProviderData {
  static void Reflect(Type<ProviderData>& type);

  std::string providerId;
  std::string facebookUserId;
  std::string businessFacebookId;
};

using VelIdResponseData = VelPassportResponseDataContent;
using VelLoginResponseData = VelTokenData;
using VelSocialLinkResponseData = VelTokenData;

}  // namespace tessaly::account
