/*
 * Checks what the program learns from and asks of the device it runs on. Most tests go through a
 * scripted device and a host whose clock and opened addresses the test controls, so their answers
 * are fixed. One test builds the real desktop driver and can therefore assert only loose bounds.
 */
#include "platform/device/device.h"

#include <sanitizer/lsan_interface.h>

#include "platform/device/device_driver.h"
#include "platform/device/quality.h"
#include "platform/time/date_time.h"
#include "platform/time/stopwatch.h"
#include "support/engine_test.h"

namespace tessaly {
namespace {

using DeviceTest = test::EngineTest;

TEST_F(DeviceTest, OpensOnlyWebMailAndStoreAddresses) {
  const std::vector<std::string> good = {"HTTPS://example.org/a", "mailto:a@example.org?subject=Hi there"};
  for (const std::string& address : good) EXPECT_TRUE(Device::OpenAddress(address));
  for (const char* bad : {"", "file:///etc/passwd", "/usr/bin/id", "--manual", "smb://host/x"}) {
    EXPECT_FALSE(Device::OpenAddress(bad)) << bad;
  }
  // The host saw just the accepted addresses, in order, so a refused one never reached it.
  EXPECT_EQ(host.OpenedAddresses(), good);
}

TEST_F(DeviceTest, TheLanguageFollowsTheLocale) {
  // Region and encoding suffixes are ignored, and a locale that names no language gives Unknown.
  for (const auto& [locale, name, number] : {std::tuple{"vi-VN", "Vietnamese", 39},
                                             {"es_MX.UTF-8", "Spanish", 34},
                                             {"nb", "Norwegian", 26},
                                             {"C", "Unknown", 40}}) {
    ScriptedDevice::Current().locale = locale;
    EXPECT_EQ(LanguageName(Device::Language()), name);
    EXPECT_EQ(int(Device::Language()), number);
  }
}

TEST_F(DeviceTest, TheQualityLevelStaysInRange) {
  // Numbers outside the range are clamped to the nearest end, not refused.
  for (const auto& [number, name] : {std::pair{-4, "Fastest"}, {1, "Fast"}, {99, "Fantastic"}}) {
    Quality::SetLevel(number);
    EXPECT_EQ(EnumName(Quality::Level()), name);
  }
}

TEST_F(DeviceTest, TheRealDesktopAnswersWithoutADisplayOrSound) {
  __lsan::ScopedDisabler leaksAllowed;  // The battery is read over D-Bus, which never frees its last few bytes.
  const std::unique_ptr<DeviceDriver> desktop = MakeDesktopDevice();
  EXPECT_FALSE(desktop->Locale().empty());
  EXPECT_FALSE(desktop->IsHeadsetPluggedIn());
  EXPECT_LE(desktop->ReadBattery().level, 1);
  EXPECT_GT(Device::Facts().memoryMegabytes, 0);
  EXPECT_FALSE(Device::Facts().operatingSystem.empty());
}

TEST_F(DeviceTest, CalendarAndStopwatchRunOnTheHostsClock) {
  // 16:59:58 UTC is 23:59:58 at an offset of seven hours, so the 2.5 seconds stepped below cross
  // into the new year.
  host.SetUtcMicroseconds(DateTime(2025, 12, 31, 16, 59, 58).UnixMicroseconds());
  host.SetUtcOffsetSeconds(7 * 3600);
  Stopwatch watch = Stopwatch::StartNew();
  host.StepBy(1);
  watch.Stop();
  host.StepBy(1);
  watch.Start();
  host.StepBy(0.5f);
  // One second before Stop plus half a second after the second Start; the second in between is not
  // counted.
  EXPECT_EQ(watch.ElapsedMilliseconds(), 1500);
  EXPECT_EQ(DateTime::Now().ToIso(), "2026-01-01T00:00:00.5000000+07:00");
}

}  // namespace
}  // namespace tessaly
