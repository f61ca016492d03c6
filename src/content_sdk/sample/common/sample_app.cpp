#include "content_sdk/sample/common/sample_app.h"

#include "content_sdk/lumo_sdk.h"
#include "platform/data/settings.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace tessaly::content_sdk::sample {

void SampleSettings::Reflect(Type<SampleSettings>& type) {
  type.Field("accessKey", &SampleSettings::accessKey)
      .Field("paramDemoUrl", &SampleSettings::paramDemoUrl)
      .Field("paramDemoKey", &SampleSettings::paramDemoKey)
      .Field("csvDemoKey", &SampleSettings::csvDemoKey)
      .Field("csvDemoPlaylist", &SampleSettings::csvDemoPlaylist)
      .Field("keySheet", &SampleSettings::keySheet)
      .Field("playlistSheet", &SampleSettings::playlistSheet)
      .Field("notesSheet", &SampleSettings::notesSheet)
      .Field("overrideSheet", &SampleSettings::overrideSheet)
      .Field("songSheet", &SampleSettings::songSheet)
      .Field("countriesUrl", &SampleSettings::countriesUrl)
      .Field("flagBaseUrl", &SampleSettings::flagBaseUrl);
}

SampleSettings SampleSettings::Load() { return Settings::Get<SampleSettings>("sample"); }

void LeaveForScene(const std::string& name) {
  LumoSDK::DestroyInstance();
  Scene::Load(name);
}

}  // namespace tessaly::content_sdk::sample
