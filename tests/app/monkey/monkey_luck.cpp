// What happens to the monkey's device.
#include "app/monkey/monkey.h"
#include "platform/device/device_driver.h"
#include "platform/services/ad_mediation.h"
#include "platform/web/web.h"

namespace tessaly::test {
namespace {

// The host keeps UTC in microseconds.
constexpr int64_t kHour = 3'600'000'000;
// 24 stands three times, which makes a jump of one day the likeliest.
constexpr int kJumpsInHours[] = {1, 5, 24, 24, 24, 49, 24 * 8, 24 * 400, -1, -24, -24 * 400};

}  // namespace

void Monkey::Pause() {
  Note("pause");
  Engine::Use<Input>().CancelTouches();
  Engine::Current().SetPaused(true);
  game.host.Stall(dice.OneIn(4) ? 4000 * dice.Fraction() : dice.Fraction());
  // The clock moves while the engine is still paused, so the game meets the new time on its
  // return.
  if (dice.OneIn(4)) JumpClock();
  Engine::Current().SetPaused(false);
}

void Monkey::JumpClock() {
  const int hours = dice.Pick(kJumpsInHours);
  Note("clock jump", fmt::format("{} h", hours));
  game.host.SetUtcMicroseconds(game.host.UtcMicroseconds() + hours * kHour);
  if (dice.OneIn(4)) game.host.SetUtcOffsetSeconds(dice.Between(-12, 14) * 3600);
}

// Undoes each fault that ChangeLuck() can bring. The headset stays as it is, being no fault.
void Monkey::EndBadLuck() {
  servers.Set(ServerFault::None);
  Web::SetOffline(false);
  AdMediation::Instance().behaviour = AdBehaviour::Normal;
  disk.reset();
}

void Monkey::ChangeLuck() {
  // Clearing first means that two kinds of fault are not in force together.
  EndBadLuck();
  // Unscaled time runs on while the game's own is stopped. A spell of 45 s outlasts the 30 s that
  // the monkey allows without input.
  nextLuck = Time::UnscaledNow() + (dice.OneIn(8) ? 45 : dice.Between(1, 10));
  ScriptedDevice::Current().headset = dice.OneIn(2);
  // Of 20 rolls, 7 bring a server fault, 2 no network, 2 an ad fault, 1 a full disk, and the other
  // 8 nothing.
  if (const size_t roll = dice.Below(20); roll < 7) {
    const auto fault =
        ServerFault(dice.Between(1, int(servers.Address().empty() ? ServerFault::Mutate : ServerFault::Cut)));
    Note(fmt::format("server fault {}", EnumName(fault)));
    servers.Set(fault, dice.Next(), dice.Between(1, 4));
  } else if (roll < 9) {
    Note("offline");
    Web::SetOffline(true);
  } else if (roll < 11) {
    AdMediation::Instance().behaviour = AdBehaviour(dice.Between(1, int(AdBehaviour::Cancels)));
    Note("ad fault", std::string(EnumName(AdMediation::Instance().behaviour)));
  } else if (roll < 12) {
    Note("full disk");
    disk.emplace([](FileStep step, const auto&) { return step == FileStep::Write ? ENOSPC : 0; }, 0);
  } else {
    Note("good luck");
  }
}

}  // namespace tessaly::test
