// Backlight control on the device: registry paths, profiles, each method
// (registry value with its event, the driver's codes, the display escape,
// the level register, the vendor library) checked by what the device's
// backlight received, the percent source, the profile the settings name,
// and the screen that dims with the level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backlight/BacklightTestSupport.h"
#include "common/backlight/BacklightController.h"
#include "common/backlight/BacklightLevelSource.h"
#include "common/backlight/RegistryPath.h"
#include "common/settings/ProgramFolder.h"
#include "common/settings/Settings.h"
#include "platform/PhysicalMemory.h"
#include "platform/PowerStatus.h"
#include "platform/Registry.h"
#include "state/Devctl.h"
#include "state/RecorderWindow.h"
#include "support/DeviceHarness.h"
#include "support/OrloSettings.h"

namespace {

using namespace std::chrono_literals;
using namespace testing_backlight;
using common::BacklightController;
using testing_device::BootedDevice;
using testing_device::WaitUntil;
namespace bl = platform::backlight;

// Each wide character is cut down to one char, so the text comes out right just for ASCII, such as
// the profile names and registry paths written out in these tests.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// --- registry paths ---

struct PathCase {
  const wchar_t* text;
  // Null when the text does not begin with a root the parser knows; HKCR counts as unknown here.
  HKEY root;
  const wchar_t* subkey;  // null: no value named
  // Empty whenever subkey is null. An empty subkey is something else: "hkcu\Brightness" names a
  // value directly under the root.
  const wchar_t* value;
};

TEST(RegistryPath, RootKeyAndValueName) {
  // The root is matched in any case and in its short or long form. A root alone, or a path ending
  // in a backslash, keeps its root but names no value, so subkey stays null for both.
  const PathCase cases[] = {
      {L"HKLM\\Drivers\\BuiltIn\\Backlight\\Level", HKEY_LOCAL_MACHINE, L"Drivers\\BuiltIn\\Backlight", L"Level"},
      {L"hkcu\\Brightness", HKEY_CURRENT_USER, L"", L"Brightness"},
      {L"HKEY_LOCAL_MACHINE\\A\\B", HKEY_LOCAL_MACHINE, L"A", L"B"},
      {L"HKEY_CURRENT_USER\\ControlPanel\\Backlight\\ACBrightness", HKEY_CURRENT_USER, L"ControlPanel\\Backlight",
       L"ACBrightness"},
      {L"HKCR\\X\\Y", nullptr, nullptr, L""},
      {L"Software\\X\\Y", nullptr, nullptr, L""},
      {L"HKCU", HKEY_CURRENT_USER, nullptr, L""},
      {L"HKCU\\Key\\", HKEY_CURRENT_USER, nullptr, L""},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    common::RegistryPath path = common::ParseRegistryPath(c.text);
    EXPECT_EQ(path.root, c.root);
    // This has to be an ASSERT: the next line dereferences the optional, which must not happen
    // when it is empty.
    ASSERT_EQ(path.subkey.has_value(), c.subkey != nullptr);
    if (c.subkey) EXPECT_EQ(*path.subkey, c.subkey);
    EXPECT_EQ(path.valueName, c.value);
  }
}

// --- on the device ---

class BacklightOnDevice : public ::testing::Test {
 protected:
  // The device is booted once for the whole suite, so tests share its registry, driver records and
  // windows. That is why SetUp and TearDown put the backlight back around each test.
  static void SetUpTestSuite() {
    common::SetProgramFolder(kProgramFolder);
    device_ = new BootedDevice;
  }
  static void TearDownTestSuite() {
    delete device_;
    device_ = nullptr;
  }
  // GetController() hands out one shared controller that keeps its profile, so it is destroyed
  // here too; otherwise a profile applied by one test would still be in force in the next.
  void SetUp() override {
    ASSERT_TRUE(device_->ok()) << "the device shell did not boot";
    ResetBacklight();
    common::DestroyBacklightController();
  }
  // Runs after a failed ASSERT as well, so clean-up placed here is not skipped when a test body is
  // left early.
  void TearDown() override {
    common::DestroyBacklightController();
    ResetBacklight();
    DeleteFileW(kTestProfiles);
  }

  // A new controller with a section of the device's profiles or the test's.
  static std::unique_ptr<BacklightController> Profiled(const std::wstring& name,
                                                       const std::wstring& file = kDeviceProfiles) {
    // This controller is separate from the shared one of GetController(), and the caller owns it.
    // BacklightLevelSource is not given it, so the tests of that class apply their profile to the
    // shared controller instead.
    auto controller = common::CreateBrightness();
    common::ApplyProfile(*controller, file, name);
    return controller;
  }
  static common::IBrightness& Brightness(BacklightController& c) { return *c.brightness; }

  static constexpr wchar_t kTestProfiles[] = L"C:\\Program Files\\ZovoDad\\settings\\backlight\\test.txt";
  // A plain pointer, so that the boot and the end of the device happen in the suite's set-up and
  // tear-down and not during static initialisation or program exit.
  static inline BootedDevice* device_ = nullptr;
};

// What one set of a level reached: the registry level, the driver (code and
// level, with its control calls), the escape, the register; -1 for nothing.
struct Reached {
  // The case table fills these by position, so their order must not change without the table.
  // driverCalls is a count: nothing sent is 0 there, not -1.
  long registry, driverCode, driverLevel, driverCalls, escape, reg;
};

// Keeps "nothing received" (-1) apart from a received level of 0.
long Or(std::optional<DWORD> v) { return v ? static_cast<long>(*v) : -1; }

// The power source decides just which registry value is read; the driver, escape and register
// records are the same ones on mains and on battery.
Reached WhatReached(bool mains) {
  return {Or(RegistryLevel(mains ? platform::kBacklightMainsValue : platform::kBacklightBatteryValue)),
          Or(Received(bl::kDriverCode)),
          Or(Received(bl::kDriverLevel)),
          static_cast<long>(Calls(bl::kDriverCalls)),
          Or(Received(bl::kEscapeLevel)),
          Or(Received(bl::kRegisterLevel))};
}

// The test compares these texts instead of the fields, so one failure shows the whole picture. The
// code is printed in hex, so a missing code (-1) appears as 0xFFFFFFFF.
std::string Describe(const Reached& r) {
  char text[200];
  snprintf(text, sizeof(text), "registry %ld, driver code 0x%lX level %ld (%ld calls), escape %ld, register %ld",
           r.registry, r.driverCode, r.driverLevel, r.driverCalls, r.escape, r.reg);
  return text;
}

struct MethodCase {
  const wchar_t* profile;
  bool mains;
  Reached expected;
};

TEST_F(BacklightOnDevice, EachMethodSendsTheLevelWhereItShould) {
  constexpr long kCode = 0x10, kAcCode = 0x11, kVendor = static_cast<long>(platform::kBacklightVendorCode);
  // The driver profile writes the registry and also makes two driver calls, with code 0x10 on
  // battery and 0x11 on mains. The escape and vendor code rows expect 20 in the registry: the
  // level the reset leaves there, since these methods do not write it. A 7 in that column would
  // mean a stray write.
  const MethodCase cases[] = {
      {kDriverProfile, false, {7, kCode, 7, 2, -1, -1}},
      {kDriverProfile, true, {7, kAcCode, 7, 2, -1, -1}},
      {kRegistryProfile, false, {7, -1, -1, 0, -1, -1}},
      {kRegistryProfile, true, {7, -1, -1, 0, -1, -1}},
      {kRegisterProfile, false, {7, -1, -1, 0, -1, 7}},
      {kEscapeProfile, true, {20, -1, -1, 0, 7, -1}},
      {kVendorCodeProfile, false, {20, kVendor, 7, 1, -1, -1}},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(Narrow(c.profile) + (c.mains ? " on mains" : " on battery"));
    // Clears the records of the case before, so that -1 really means this case sent nothing there.
    ResetBacklight();
    SetOnMains(c.mains);
    auto controller = Profiled(c.profile);
    // The caller picks the battery or the mains setter; the case pairs it with the matching power
    // source so that the panel, which follows the source, shows the 7.
    if (c.mains)
      Brightness(*controller).SetAcLevel(7);
    else
      Brightness(*controller).SetLevel(7);
    // Read at once, without waiting, because these records are made during the set itself. What
    // the shell reads from the registry arrives later and is waited for below.
    Reached got = WhatReached(c.mains);
    EXPECT_EQ(Describe(got), Describe(c.expected));
    // The panel shows it, through the registry and the device shell for
    // the registry method.
    EXPECT_TRUE(WaitUntil([] { return platform::BacklightLevel() == 7; }, 5s))
        << "the panel shows " << platform::BacklightLevel();
    // A registry write is read by the shell; the next case starts once it was.
    if (c.expected.registry == 7)
      EXPECT_TRUE(WaitUntil([] { return Received(bl::kRegistryLevel) == 7u; }, 5s));
  }
}

TEST_F(BacklightOnDevice, TheShellReadsTheRegistryLevelOfThePowerSourceWhenTheEventIsSet) {
  auto controller = Profiled(kRegistryProfile);
  Brightness(*controller).SetLevel(4);
  // The shell reads the registry in its own time. Without this wait the switch to mains could come
  // before it has read the battery level, and the 4 might never be recorded.
  ASSERT_TRUE(WaitUntil([] { return Received(bl::kRegistryLevel) == 4u; }, 5s));
  SetOnMains(true);
  Brightness(*controller).SetAcLevel(12);
  ASSERT_TRUE(WaitUntil([] { return Received(bl::kRegistryLevel) == 12u; }, 5s));
  EXPECT_EQ(platform::BacklightLevel(), 12u);
  EXPECT_EQ(RegistryLevel(platform::kBacklightBatteryValue), 4u) << "the battery level stays";
}

TEST_F(BacklightOnDevice, ProfileEntriesAsTheyAreRead) {
  // The three code entries are the same number, 8, in three notations: a leading 0x means hex and
  // a leading 0 octal, so 010 is 8 and not 10.
  ASSERT_TRUE(WriteProfileFile(kTestProfiles,
                               {{L"Only a key", {{L"key", L"HKCU\\ControlPanel\\Backlight\\Brightness"}}},
                                {L"Hex", {{L"code_brightness", L"0x8"}}},
                                {L"Decimal", {{L"code_brightness", L"8"}}},
                                {L"Octal", {{L"code_brightness", L"010"}}},
                                {L"Negative step", {{L"step", L"-3"}, {L"max", L"9"}, {L"min", L"1"}}},
                                {L"High address", {{L"register", L"0xA0000010"}}}}));
  auto root = common::MakeRoot();
  common::IniFile::Load(*root, kTestProfiles);
  auto parsed = [&](const wchar_t* name) {
    // FindSection's result is dereferenced unchecked, so the name must be one of the sections
    // written above. The root must also outlive the call, as the section is looked up in it.
    return common::ParseBacklightProfile(*common::IniFile::FindSection(*root, name));
  };
  common::BacklightProfile onlyKey = parsed(L"Only a key");
  // Entries that are absent leave min and max at 0 and step at 1; a negative step also ends up as
  // 1.
  EXPECT_EQ(onlyKey.min, 0);
  EXPECT_EQ(onlyKey.max, 0);
  EXPECT_EQ(onlyKey.step, 1);
  EXPECT_EQ(parsed(L"Negative step").step, 1);
  // The address is above the largest int, so the field holds it as a negative number with the same
  // 32 bits. A parser that stopped at the int limit would give 0x7FFFFFFF instead.
  EXPECT_EQ(parsed(L"High address").registerAddress, static_cast<int>(0xA0000010u)) << "the top bit is kept";

  // The codes as the driver receives them.
  for (const wchar_t* name : {L"Hex", L"Decimal", L"Octal"}) {
    SCOPED_TRACE(Narrow(name));
    // All three names must give code 8, so without the reset a record left by the name before
    // could pass for this one.
    ResetBacklight();
    // The temporary controller lives until the end of this statement, which is long enough for the
    // set. A reference to its brightness must not be kept beyond it.
    Brightness(*Profiled(name, kTestProfiles)).SetLevel(3);
    EXPECT_EQ(Received(bl::kDriverCode), 8u);
    EXPECT_EQ(Received(bl::kDriverLevel), 3u);
  }
  Brightness(*Profiled(L"High address", kTestProfiles)).SetLevel(5);
  EXPECT_EQ(platform::PhysicalWord(0xA0000010u), 5u);
}

TEST_F(BacklightOnDevice, TheEscapeTypeInAnyCaseWinsOverAControlCode) {
  std::vector<Section> sections;
  for (const wchar_t* type : {L"ASUS P5X", L"asus p5x", L"Asus P5x"})
    sections.push_back({type, {{L"type", type}, {L"code_brightness", L"0x10"}, {L"max", L"20"}}});
  ASSERT_TRUE(WriteProfileFile(kTestProfiles, sections));
  // Raised before each set, so the levels are 2, 3 and 4. As they differ, no reset is needed in
  // the loop, and the driver's call count of 0 covers all sets up to then.
  int level = 1;
  for (const Section& section : sections) {
    SCOPED_TRACE(Narrow(section.first));
    Brightness(*Profiled(section.first, kTestProfiles)).SetLevel(++level);
    EXPECT_EQ(Received(bl::kEscapeLevel), static_cast<DWORD>(level));
    EXPECT_EQ(Calls(bl::kDriverCalls), 0u) << "the driver is not used";
  }
}

TEST_F(BacklightOnDevice, WithARegisterTheRegistryIsWrittenFirstAndNeverRead) {
  auto controller = Profiled(kRegisterProfile);
  // Starts the register at a value other than 9, so the 9 found below must come from the set.
  platform::StorePhysicalWord(kDeviceRegister, 1);
  Brightness(*controller).SetLevel(9);
  EXPECT_EQ(RegistryLevel(platform::kBacklightBatteryValue), 9u);
  EXPECT_EQ(platform::PhysicalWord(kDeviceRegister), 9u);
  // The key's last write comes before the register's store.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  FILETIME written{};
  // Windows keeps the write time for the key as a whole, not for single values, so no other write
  // to this key may come between the set and this query.
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   &written);
  RegCloseKey(key);
  // Joins the two halves of the FILETIME into one 64-bit number that can be compared with the time
  // recorded at the register's store.
  ULONGLONG keyTime = (static_cast<ULONGLONG>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
  ULONGLONG registerTime = 0;
  DWORD size = sizeof(registerTime);
  ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, bl::kKey, bl::kRegisterTime, RRF_RT_QWORD, nullptr, &registerTime, &size),
            ERROR_SUCCESS);
  // Equal times are allowed, since both writes can fall within the same tick of the clock.
  EXPECT_LE(keyTime, registerTime);

  // Reading: the register answers, whatever the registry holds, and the
  // driver is not opened.
  platform::RegWriteDword(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, platform::kBacklightBatteryValue, 3);
  // The registry now holds 3, the register 11 and the last set was 9, so the number returned shows
  // where it was read.
  platform::StorePhysicalWord(kDeviceRegister, 11);
  // The count keeps running, so it is compared with this starting value. Two more reads after two
  // calls show that each call goes to the register and no earlier level is reused.
  const DWORD reads = Calls(bl::kRegisterReads);
  EXPECT_EQ(Brightness(*controller).GetLevel(), 11);
  EXPECT_EQ(Brightness(*controller).GetAcLevel(), 11);
  EXPECT_EQ(Calls(bl::kRegisterReads), reads + 2);
  EXPECT_EQ(Calls(bl::kDriverCalls), 0u);
  // Still 3: reading the level does not copy the register's answer back into the registry.
  EXPECT_EQ(RegistryLevel(platform::kBacklightBatteryValue), 3u);
}

TEST_F(BacklightOnDevice, OnMainsTheOffsetGoesToTheHardwareOnly) {
  const std::vector<std::pair<std::wstring, std::wstring>> common = {
      {L"acKey", L"HKCU\\ControlPanel\\Backlight\\ACBrightness"}, {L"extCode", L"65536"}, {L"max", L"20"}};
  // Two copies of the shared entries, each with one kind of hardware added, so both must treat
  // extCode alike.
  auto withDriver = common, withRegister = common;
  withDriver.push_back({L"code_acbrightness", L"0x11"});
  withRegister.push_back({L"register", L"0x44000010"});
  ASSERT_TRUE(WriteProfileFile(kTestProfiles, {{L"Driver", withDriver}, {L"Register", withRegister}}));
  SetOnMains(true);
  for (const wchar_t* name : {L"Driver", L"Register"}) {
    SCOPED_TRACE(Narrow(name));
    ResetBacklight();
    // Set again after the reset, so that the mains level is used whatever state the reset leaves.
    SetOnMains(true);
    common::ApplyProfile(common::GetController(), kTestProfiles, name);
    common::BacklightLevelSource().SetPercent(25);  // level 5 of 0..20
    EXPECT_EQ(RegistryLevel(platform::kBacklightMainsValue), 5u);
    // 65536 + 5 = 65541 goes to the hardware while the registry keeps the bare 5. Making one side
    // a wstring compares the text; two literals would be compared by address.
    EXPECT_EQ(Received(name == std::wstring(L"Driver") ? bl::kDriverLevel : bl::kRegisterLevel), 65541u);
    EXPECT_EQ(platform::BacklightLevel(), 5u) << "the panel takes the level without the mode bits";
    // The next name starts with a new controller, so nothing of the driver profile can carry over
    // into the register case.
    common::DestroyBacklightController();
  }
}

struct PercentCase {
  int percent;
  DWORD level;
};

TEST_F(BacklightOnDevice, PercentToLevelFromTheMinimum) {
  ASSERT_TRUE(WriteProfileFile(kTestProfiles, {{L"Two to ten",
                                                {{L"key", L"HKCU\\ControlPanel\\Backlight\\Brightness"},
                                                 {L"acKey", L"HKCU\\ControlPanel\\Backlight\\ACBrightness"},
                                                 {L"code_brightness", L"0x10"},
                                                 {L"min", L"2"},
                                                 {L"max", L"10"}}}}));
  common::ApplyProfile(common::GetController(), kTestProfiles, L"Two to ten");
  // The range 2..10 is 8 wide and fractions are rounded up: 33 percent is 2 + 2.64 = 4.64, so 5,
  // and 1 percent is 2.08, so 3. Any percent above 0 therefore leaves the minimum.
  const PercentCase cases[] = {{0, 2}, {100, 10}, {50, 6}, {33, 5}, {1, 3}};
  common::BacklightLevelSource source;
  for (const PercentCase& c : cases) {
    SCOPED_TRACE(c.percent);
    source.SetPercent(c.percent);
    EXPECT_EQ(RegistryLevel(platform::kBacklightBatteryValue), c.level);
    EXPECT_EQ(Received(bl::kDriverLevel), c.level);
  }
  SetOnMains(true);
  source.SetPercent(100);
  EXPECT_EQ(RegistryLevel(platform::kBacklightMainsValue), 10u) << "on mains the mains level";
  // The 3 is left from the last battery case, 1 percent; setting the mains level did not touch it.
  EXPECT_EQ(RegistryLevel(platform::kBacklightBatteryValue), 3u);
}

TEST_F(BacklightOnDevice, TheCurrentStepAndPercentFollowTheDevice) {
  common::ApplyProfile(common::GetController(), kDeviceProfiles, kRegistryProfile);
  common::BacklightLevelSource source;
  EXPECT_STREQ(source.KindName(), L"backlight");
  // Written past the source, so the next call finds 10 only if it reads the registry afresh. 10 of
  // 0..20 is 50 percent.
  platform::RegWriteDword(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, platform::kBacklightBatteryValue, 10);
  EXPECT_EQ(source.GetPercent(), 50);
  EXPECT_TRUE(source.IsCurrentStep(50));
  // 55 and 45 percent are levels 11 and 9 here, the direct neighbours of level 10, so the match
  // has to be exact to one level.
  EXPECT_FALSE(source.IsCurrentStep(55));
  EXPECT_FALSE(source.IsCurrentStep(45));
  EXPECT_FALSE(source.IsOnAc());
  // On mains the mains level counts, read again at each call.
  SetOnMains(true);
  EXPECT_TRUE(source.IsOnAc());
  platform::RegWriteDword(HKEY_CURRENT_USER, platform::kBacklightRegistryKey, platform::kBacklightMainsValue, 4);
  EXPECT_EQ(source.GetPercent(), 20);
  EXPECT_TRUE(source.IsCurrentStep(20));
  EXPECT_FALSE(source.IsCurrentStep(50));
  // Only a line status of 1 is mains: backup power and an unknown status
  // count as battery.
  for (BYTE line : {platform::kAcLineBackup, platform::kAcLineUnknown}) {
    SetAcLine(line);
    EXPECT_FALSE(source.IsOnAc()) << int(line);
    // The battery value is still 10 and the mains value 4, so 50 percent, not 20, shows that the
    // battery level was read.
    EXPECT_EQ(source.GetPercent(), 50) << int(line);
  }
}

TEST_F(BacklightOnDevice, AnEmptyRangeGivesZeroPercentAndTheMinimum) {
  ASSERT_TRUE(WriteProfileFile(kTestProfiles, {{L"Flat",
                                                {{L"key", L"HKCU\\ControlPanel\\Backlight\\Brightness"},
                                                 {L"code_brightness", L"0x10"},
                                                 {L"min", L"5"},
                                                 {L"max", L"5"}}}}));
  common::ApplyProfile(common::GetController(), kTestProfiles, L"Flat");
  common::BacklightLevelSource source;
  // With min equal to max there is no width to divide by. Setting any percent gives the one level,
  // 5, and reading gives 0, so the 70 just set is not what comes back.
  source.SetPercent(70);
  EXPECT_EQ(Received(bl::kDriverLevel), 5u);
  EXPECT_EQ(source.GetPercent(), 0);
  EXPECT_TRUE(source.IsCurrentStep(0));
  EXPECT_FALSE(source.IsCurrentStep(50));
  EXPECT_FALSE(source.IsCurrentStep(100));
}

TEST_F(BacklightOnDevice, AnUnreadableLevelIsUnknownAndNoStep) {
  // HKCR is not a root the path parser accepts, so this profile has a driver code to write with
  // but no place to read a level from.
  ASSERT_TRUE(WriteProfileFile(kTestProfiles, {{L"Unknown root", {{L"key", L"HKCR\\X\\Y"}, {L"code_brightness",
                                                L"0x10"}, {L"max", L"20"}}}}));
  common::ApplyProfile(common::GetController(), kTestProfiles, L"Unknown root");
  common::BacklightLevelSource source;
  EXPECT_EQ(source.GetPercent(), common::kPercentUnknown);
  for (int percent : {-5, 0, 10, 50, 100}) EXPECT_FALSE(source.IsCurrentStep(percent)) << percent;
  // Nothing is written under an unknown root; the driver still runs.
  source.SetPercent(30);
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"X", 0, KEY_READ, &key), ERROR_SUCCESS);
  if (key) RegCloseKey(key);
  // 30 percent of 0..20 is 6: setting works from the percent alone and needs no readable current
  // level.
  EXPECT_EQ(Received(bl::kDriverLevel), 6u);
}

TEST_F(BacklightOnDevice, AKeyWithoutAPathWritesUnderTheRoot) {
  ASSERT_TRUE(WriteProfileFile(kTestProfiles, {{L"Root value", {{L"key", L"hkcu\\OrloTestBrightness"}}}}));
  auto controller = Profiled(L"Root value", kTestProfiles);
  // The profile names no max, so its range is 0..0, yet 4 is written: SetLevel passes the level on
  // without limiting it to the range. Callers that need the range must keep to it themselves.
  Brightness(*controller).SetLevel(4);
  EXPECT_EQ(DwordAt(HKEY_CURRENT_USER, L"", L"OrloTestBrightness"), 4u);
  EXPECT_EQ(Brightness(*controller).GetLevel(), 4);
  // The value lies directly under the user's root, outside the backlight key, so the test removes
  // it itself.
  platform::RegDeleteValueOf(HKEY_CURRENT_USER, L"", L"OrloTestBrightness");
}

TEST_F(BacklightOnDevice, AMissingFileOrSectionKeepsWhatWasApplied) {
  BacklightController& controller = common::GetController();
  common::ApplyProfile(controller, kDeviceProfiles, kDriverProfile);
  // Each of the three failing calls breaks something different: the file is missing, the section
  // is missing, the name is empty. This one names the register profile, so a wrongly applied
  // profile would show up in the register record checked below.
  common::ApplyProfile(controller, L"C:\\no such folder\\none.txt", kRegisterProfile);
  common::ApplyProfile(controller, kDeviceProfiles, L"No such profile");
  common::ApplyProfile(controller, kDeviceProfiles, L"");
  controller.brightness->SetLevel(6);
  EXPECT_EQ(Received(bl::kDriverCode), 0x10u) << "still the first profile";
  EXPECT_FALSE(Received(bl::kRegisterLevel));
}

TEST_F(BacklightOnDevice, TheVendorLibraryIsChosenWhenTheDeviceHasIt) {
  // Without the library a new controller is of the ordinary kind. The kind is settled when the
  // controller is created, so the library has to be installed before Profiled() is called; the
  // profile applied afterwards does not change it.
  ASSERT_FALSE(common::CreateBrightness()->isIPaq);
  ASSERT_TRUE(InstallVendorLibrary(true));
  auto controller = Profiled(kDriverProfile);
  ASSERT_TRUE(controller->isIPaq);
  EXPECT_EQ(Brightness(*controller).max, 20) << "a profile still gives the range";
  Brightness(*controller).SetLevel(0);
  Brightness(*controller).SetAcLevel(13);
  EXPECT_EQ(Received(bl::kVendorBattery), 0u) << "0 goes to the library as it is";
  EXPECT_EQ(Received(bl::kVendorPower), 13u);
  EXPECT_EQ(Brightness(*controller).GetLevel(), 0);
  EXPECT_EQ(Brightness(*controller).GetAcLevel(), 13);
  // 20 is the level the reset leaves, so neither the 0 nor the 13 was written there.
  EXPECT_EQ(RegistryLevel(platform::kBacklightBatteryValue), 20u) << "no registry write";
  EXPECT_EQ(Calls(bl::kDriverCalls), 0u);
  auto out = testing_device::RunDevctl(L"backlight");
  EXPECT_NE(out.out.find("power     13"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("vendor    installed"), std::string::npos) << out.out;
}

// Three different levels, so each printed line can be traced to its own set. The register profile
// comes last and also writes the registry, hence 10 for the level, the registry and the register.
TEST_F(BacklightOnDevice, DevctlPrintsWhatEachInterfaceLastReceived) {
  Brightness(*Profiled(kDriverProfile)).SetLevel(6);
  Brightness(*Profiled(kEscapeProfile)).SetLevel(8);
  Brightness(*Profiled(kRegisterProfile)).SetLevel(10);
  ASSERT_TRUE(WaitUntil([] { return Received(bl::kRegistryLevel) == 10u; }, 5s));
  auto r = testing_device::RunDevctl(L"backlight");
  ASSERT_EQ(r.exitCode, 0u) << r.err;
  for (const char* line : {"level     10 of 20", "registry  10", "driver    6 code 0x10", "escape    8",
                           "register  10", "battery   -", "vendor    absent"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << " in\n" << r.out;
  EXPECT_EQ(testing_device::RunDevctl(L"backlight vendor maybe").exitCode, 2u);
}

TEST_F(BacklightOnDevice, ProfilesAreListedFileByFileSectionBySection) {
  ASSERT_TRUE(WriteProfileFile(kTestProfiles, {{L"First", {{L"max", L"7"}}}, {L"Second", {{L"max", L"9"}}}}));
  auto profiles = common::EnumerateProfiles(common::GetController(), kBacklightFolder);
  std::vector<std::string> seen;
  for (const auto& p : profiles) seen.push_back(Narrow(p.file + L": " + p.name));
  // Gives the position in the list, or the list's size when the name is absent. The check below
  // against the size is therefore a test for presence.
  auto at = [&](const std::string& what) { return std::find(seen.begin(), seen.end(), what) - seen.begin(); };
  for (const char* name : {"orlodevice.txt: Orlo device", "orlodevice.txt: Orlo device, level register",
                           "test.txt: First", "test.txt: Second"})
    EXPECT_LT(at(name), static_cast<long>(seen.size())) << name;
  // An absent second name would pass this comparison, having the largest position, so it means
  // something only together with the presence checks above. The order of the two files is not
  // checked.
  EXPECT_LT(at("test.txt: First"), at("test.txt: Second"));
  EXPECT_LT(at("orlodevice.txt: Orlo device"), at("orlodevice.txt: Orlo device, display escape"));
}

// The settings' profile: applied whenever the settings are built; an
// emptied choice leaves the one applied.
TEST_F(BacklightOnDevice, TheSettingsApplyTheirProfileEachTimeTheyAreBuilt) {
  auto choose = [](const wchar_t* file, const wchar_t* profile) {
    return testing_device::SaveBuiltInSettings([&](common::Settings& s) {
      s.backlightFile = file;
      s.backlightProfile = profile;
    });
  };
  ASSERT_TRUE(choose(L"orlodevice.txt", kEscapeProfile));
  // Called for its effect, not its result: building the settings applies the profile they name to
  // the shared controller.
  common::GetSettings();
  common::GetController().brightness->SetLevel(3);
  EXPECT_EQ(Received(bl::kEscapeLevel), 3u);
  ASSERT_TRUE(choose(L"orlodevice.txt", kDriverProfile));
  common::GetSettings();
  common::GetController().brightness->SetLevel(4);
  EXPECT_EQ(Received(bl::kDriverLevel), 4u);
  ASSERT_TRUE(choose(L"", L""));
  common::GetSettings();
  common::GetController().brightness->SetLevel(5);
  EXPECT_EQ(Received(bl::kDriverLevel), 5u) << "the driver profile stays";
  // Drops both the built settings and their file, so later tests do not start from a choice made
  // here.
  common::DestroySettings();
  DeleteFileW(testing_device::kOrloSettingsFile);
}

// The screen: full brightness shows everything, a low level blacks out rows
// of it, and taps still reach the windows beneath.
TEST_F(BacklightOnDevice, TheScreenDimsWithTheLevel) {
  auto controller = Profiled(kRegistryProfile);
  HWND taskbar = device_->taskbar();
  RECT bar;
  GetWindowRect(taskbar, &bar);
  // Takes a new screen DC for each reading, so it sees what is displayed now, dimming window
  // included. The column is 5 pixels inside the taskbar's left edge and y counts from the top of
  // the screen.
  auto pixel = [&](int y) {
    platform::WindowDc screen(nullptr);
    return GetPixel(screen.get(), bar.left + 5, y);
  };
  Brightness(*controller).SetLevel(20);
  ASSERT_TRUE(WaitUntil([] { return Received(bl::kRegistryLevel) == 20u; }, 5s));
  // The shell hides its dimming window when it hears the panel's new level,
  // and the display shows the rows beneath a moment later.
  ASSERT_TRUE(WaitUntil([] {
    HWND dimming = FindWindowW(L"OrloDeviceBacklight", nullptr);
    return !dimming || !IsWindowVisible(dimming);
  }, 5s));
  testing_device::Settle(taskbar);
  // Both rows must be lit before the dimming starts; if row 8 were black already, finding it dark
  // at level 2 would prove nothing.
  EXPECT_TRUE(WaitUntil([&] { return pixel(bar.top + 8) != RGB(0, 0, 0) && pixel(bar.top + 7) != RGB(0, 0, 0); }, 5s))
      << "the taskbar shows at full brightness";
  EXPECT_TRUE(testing_device::SaveScreenshot("backlight_full"));

  Brightness(*controller).SetLevel(2);
  ASSERT_TRUE(WaitUntil([] { return Received(bl::kRegistryLevel) == 2u; }, 5s));
  // Looked up once, after the shell has read the new level. If no window is found, the wait below
  // runs out and the ASSERT ends the test before the handle is used further.
  HWND dim = FindWindowW(L"OrloDeviceBacklight", nullptr);
  ASSERT_TRUE(WaitUntil([&] { return dim && IsWindowVisible(dim); }, 5s));
  // A condition that never holds makes this a plain pause, so its result is ignored. It gives the
  // display time to show the dimming window before the pixels are read.
  WaitUntil([] { return false; }, 300ms);
  EXPECT_EQ(pixel(bar.top + 8), RGB(0, 0, 0)) << "row 8 of the screen is dark at level 2";
  EXPECT_NE(pixel(bar.top + 7), RGB(0, 0, 0)) << "row 7 is not: the screen dims, it does not go out";
  EXPECT_TRUE(testing_device::SaveScreenshot("backlight_low"));

  // A tap on a dark row goes through to the window beneath.
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  testing_device::RecorderWindow beneath(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                                         {w / 4, h / 4, w * 3 / 4, h * 3 / 4});
  testing_device::Settle(beneath.window());
  WaitUntil([] { return false; }, 700ms);  // the dim screen is on top again
  // Rounds the middle of the screen down to a multiple of 8, a row that is dark at level 2: a
  // height of 300 gives 150 - 6 = 144. This moves up by at most 7 rows, so the point stays inside
  // the window beneath.
  const int y = h / 2 - (h / 2) % 8;
  ASSERT_EQ(pixel(y), RGB(0, 0, 0)) << "the tap is on a dark row";
  auto tap = testing_device::RunDevctl(L"tap " + std::to_wstring(w / 2) + L" " + std::to_wstring(y));
  ASSERT_EQ(tap.exitCode, 0u) << tap.err;
  // The tap is sent by another program, so the message may arrive after that program has ended.
  // The button's release is the end of the tap, so the window got all of it.
  EXPECT_TRUE(WaitUntil([&] { return beneath.Got(WM_LBUTTONUP); }, 5s));

  Brightness(*controller).SetLevel(20);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(dim); }, 5s)) << "full brightness again";
}

}  // namespace
