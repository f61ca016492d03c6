/*
 * Ties the members of the share records to the field names under which `SocialPost` writes its
 * requests as JSON and reads the reply. The names are part of the exchange with the share server,
 * so renaming one changes what is sent or understood.
 */
#include "account/sharing/share_records.h"

namespace tessaly::account {

void RawDataUserShare::Reflect(Type<RawDataUserShare>& type) {
  type.Field("rank", &RawDataUserShare::rank)
      .Field("fbId", &RawDataUserShare::fbId)
      .Field("name", &RawDataUserShare::name)
      .Field("totalCrown", &RawDataUserShare::totalCrown)
      .Field("level", &RawDataUserShare::level)
      .Field("score", &RawDataUserShare::score)
      .Field("me", &RawDataUserShare::me);
}

// `fbToken` is written like any other field, so a copy meant for the log must have it cleared
// first, as `ShareScreenshot` does.
void ShareDataRepones::Reflect(Type<ShareDataRepones>& type) {
  type.Field("appId", &ShareDataRepones::appId)
      .Field("typeScene", &ShareDataRepones::typeScene)
      .Field("fbToken", &ShareDataRepones::fbToken)
      .Field("songName", &ShareDataRepones::songName)
      .Field("totalFriends", &ShareDataRepones::totalFriends)
      .Field("myRank", &ShareDataRepones::myRank)
      .Field("indexMe", &ShareDataRepones::indexMe)
      .Field("rawDataUser", &ShareDataRepones::rawDataUser);
}

void ResultSagaEventRequest::Reflect(Type<ResultSagaEventRequest>& type) {
  type.Field("appId", &ResultSagaEventRequest::appId)
      .Field("typeScene", &ResultSagaEventRequest::typeScene)
      .Field("fbId", &ResultSagaEventRequest::fbId)
      .Field("fbName", &ResultSagaEventRequest::fbName)
      .Field("title", &ResultSagaEventRequest::title);
}

// `texture` is left out because it isn't part of the reply; `SocialPost::OnImage` sets it after
// the download.
void IResultShareRequest::Reflect(Type<IResultShareRequest>& type) {
  type.Field("image", &IResultShareRequest::image).Field("link", &IResultShareRequest::link);
  type.Field("title", &IResultShareRequest::title).Field("description", &IResultShareRequest::description);
}

}  // namespace tessaly::account
