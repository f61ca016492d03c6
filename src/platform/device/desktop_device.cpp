/*
 * Answers the device queries of a Linux desktop through SDL, and opens the system's settings by
 * trying known programs in turn. The rumble device is looked for on the first vibration and kept
 * until destruction. Started programs are remembered by process id so that later launches can
 * collect the ones that ended.
 */
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/device/device_driver.h"

namespace tessaly {
namespace {

template <class T>
using SdlOwned = std::unique_ptr<T, decltype(&SDL_free)>;

struct Pulse {
  float strength;
  Uint32 milliseconds;
};

/// In the order of `HapticType`.
constexpr std::array<Pulse, 7> kPulses = {
    {{0.2f, 15}, {0.5f, 60}, {0.7f, 90}, {1.0f, 160}, {0.3f, 20}, {0.6f, 40}, {1.0f, 80}}};

constexpr std::array kHeadsetWords = {"headphone", "headset", "earphone", "earbud", "hands-free"};
constexpr std::array kSettingsPrograms = {"gnome-control-center", "systemsettings", "xfce4-settings-manager",
                                          "cinnamon-settings", "mate-control-center"};

class DesktopDevice final : public DeviceDriver {
 public:
  ~DesktopDevice() override {
    // Quitting SDL's haptic part closes its devices, so the handle may be closed only while that
    // part still runs.
    if (rumbler && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(rumbler);
  }

  std::string Locale() override {
    const SdlOwned<SDL_Locale> locale(SDL_GetPreferredLocales(), &SDL_free);
    if (!locale || !locale->language) return "en-US";
    return locale->country ? std::string(locale->language) + "-" + locale->country : locale->language;
  }

  Battery ReadBattery() override {
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    // Without a known charge the percentage is negative, and the default Battery reports -1 and
    // "Unknown".
    if (percent < 0) return {};
    // A charge of 57 becomes 0.57. States other than on battery or charged all read as "Charging".
    return {float(percent) / 100, state == SDL_POWERSTATE_ON_BATTERY ? "Discharging"
                                  : state == SDL_POWERSTATE_CHARGED  ? "Full"
                                                                     : "Charging"};
  }

  /// A desktop has no such query, but its sound server names the output after what it is.
  bool IsHeadsetPluggedIn() override {
    char* name = nullptr;
    SDL_AudioSpec format{};
    if (!SDL_WasInit(SDL_INIT_AUDIO) || SDL_GetDefaultAudioInfo(&name, &format, 0) != 0 || !name) return false;
    // SDL allocates the name for the caller, who has to free it.
    const SdlOwned<char> owner(name, &SDL_free);
    // Matches anywhere in the name and ignores case, so "USB Headset Stereo" counts.
    return std::ranges::any_of(kHeadsetWords, [name](const char* word) { return SDL_strcasestr(name, word); });
  }

  void Vibrate(HapticType type) override {
    // `None` follows the seven types that have a pulse, so its number falls outside the table.
    if (std::size_t(type) >= kPulses.size()) return;
    // The flag is set before the search, so a failed search is not repeated and a device plugged
    // in later goes unnoticed.
    if (!std::exchange(soughtRumbler, true)) FindRumbler();
    const Pulse pulse = kPulses[std::size_t(type)];
    if (rumbler) SDL_HapticRumblePlay(rumbler, pulse.strength, pulse.milliseconds);
  }

  bool OpenSettings() override {
    // Stops at the first program that starts.
    return std::ranges::any_of(kSettingsPrograms, [this](const char* program) { return Launch(program); });
  }

 private:
  void FindRumbler() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() <= 0) return;
    rumbler = SDL_HapticOpen(0);
    if (rumbler) SDL_HapticRumbleInit(rumbler);
  }

  /// Starts a program without a shell and without waiting for it.
  bool Launch(const char* program) {
    // With WNOHANG, waitpid gives 0 for a child that still runs. An ended child gives its id and
    // is reaped, so it does not stay a zombie; it leaves the list, as does one that gives an
    // error.
    std::erase_if(children, [](pid_t child) { return ::waitpid(child, nullptr, WNOHANG) != 0; });
    const char* const arguments[] = {program, nullptr};
    pid_t child = 0;
    // Searches PATH and returns the error number itself instead of setting errno.
    const int error = ::posix_spawnp(&child, program, nullptr, nullptr, const_cast<char* const*>(arguments), environ);
    if (error == 0) children.push_back(child);
    return error == 0;
  }

  SDL_Haptic* rumbler = nullptr;
  bool soughtRumbler = false;
  std::vector<pid_t> children;
};

}  // namespace

std::unique_ptr<DeviceDriver> MakeDesktopDevice() { return std::make_unique<DesktopDevice>(); }

}  // namespace tessaly
