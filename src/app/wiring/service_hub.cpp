/*
 * At each scene load this looks for the SDK's instance and calls its auto-start only while there
 * is none.
 */
#include "app/wiring.h"
#include "core/hub/vel_sdk.h"
#include "platform/scene/scene.h"

namespace tessaly::app {
namespace {

const Wiring kServiceHub([] {
  Scene::Loaded().Add(Owner(), [](const std::string&) {
    if (!core::VelSDK::Instance()) core::VelSDK::AutoStart();
  });
});

}  // namespace
}  // namespace tessaly::app
