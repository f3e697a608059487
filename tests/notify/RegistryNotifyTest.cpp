// Registry change notifications delivered to a window: changes made by
// another process (Wine's reg tool), values and keys that appear later,
// the masked condition and closing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "notify/MessageRecorder.h"
#include "platform/Registry.h"
#include "platform/RegistryNotify.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using notify_test::MessageRecorder;
using notify_test::RunProcess;
using platform::RegistryChangeCondition;
using platform::UniqueRegistryNotify;
using testing_device::WaitUntil;

constexpr wchar_t kBase[] = L"Software\\OrloTest\\Notify";
// Two message numbers let one recorder window tell two registrations apart. Both lie in the WM_APP
// range, clear of the system's messages.
constexpr UINT kMsgWatched = WM_APP + 1;
constexpr UINT kMsgControl = WM_APP + 2;

std::wstring KeyOf(const std::wstring& name) { return std::wstring(kBase) + L"\\" + name; }

// Runs Wine's reg tool in another process: "reg <arguments>".
void Reg(const std::wstring& arguments) {
  ASSERT_EQ(RunProcess(L"reg.exe " + arguments), 0) << "reg.exe failed";
}

// The returned object owns the registration and closes it when it goes out of scope. A failed
// registration is recorded but does not stop the test, which then runs with a null handle.
UniqueRegistryNotify Watch(HKEY root, const std::wstring& key, const wchar_t* value, HWND window,
                           UINT message, const RegistryChangeCondition* condition = nullptr) {
  platform::RegistryNotifyHandle handle = nullptr;
  EXPECT_TRUE(platform::RegistryNotifyWindow(root, key.c_str(), value, window, message, condition,
                                             &handle));
  EXPECT_NE(handle, nullptr);
  return UniqueRegistryNotify(handle);
}

// Pumps a little longer, so a second message would have arrived too.
void Linger() { WaitUntil([] { return false; }, 500ms); }

// A value changed by another process, in the states the value and its key
// can be in before.
struct ChangeCase {
  const char* name;
  std::function<void(const std::wstring& key)> before;  // made in this process
  std::wstring subkey;                                  // watched key below the case's key
  std::wstring command;                                 // reg arguments; KEY is the watched key
  // The new DWORD, or 0 where there is no DWORD to report: a string value, a deleted value or a
  // deleted key.
  WPARAM expectedValue;
};

// Lets the test framework print a case by its name instead of by its raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class RegistryChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(RegistryChange, ReachesTheWindowOnce) {
  const ChangeCase& c = GetParam();
  // Widens the name character by character, which is right for the plain ASCII names used here.
  std::wstring caseKey = KeyOf(std::wstring(c.name, c.name + strlen(c.name)));
  std::wstring key = c.subkey.empty() ? caseKey : caseKey + L"\\" + c.subkey;
  // Removes whatever an earlier run left below the case's key, so the starting state is exactly
  // what the before step makes.
  RegDeleteTreeW(HKEY_CURRENT_USER, caseKey.c_str());
  if (c.before) c.before(key);

  MessageRecorder recorder;
  UniqueRegistryNotify watch = Watch(HKEY_CURRENT_USER, key, L"Count", recorder.window(), kMsgWatched);
  std::wstring command = c.command;
  // For DwordChanged the command becomes: add "HKCU\Software\OrloTest\Notify\DwordChanged" /v
  // Count and so on. Each command must contain KEY, as a failed search would make replace throw.
  command.replace(command.find(L"KEY"), 3, L"\"HKCU\\" + key + L"\"");
  Reg(command);

  ASSERT_TRUE(WaitUntil([&] { return recorder.Count(kMsgWatched) > 0; })) << "no message";
  // The wait above ends at the first message; without this pause a duplicate arriving just after
  // it would go unnoticed.
  Linger();
  ASSERT_EQ(recorder.Count(kMsgWatched), 1u);
  EXPECT_EQ(recorder.received[0].wParam, c.expectedValue) << "wParam is the new DWORD";
  // lParam carries the registration's handle, which is how a window can tell apart registrations
  // that share a message number.
  EXPECT_EQ(recorder.received[0].lParam, reinterpret_cast<LPARAM>(watch.get()));
}

void WriteCount(const std::wstring& key) { platform::RegWriteDword(HKEY_CURRENT_USER, key.c_str(), L"Count", 1); }
// Makes the key without a Count value, so the watch starts on a value that does not exist yet.
void WriteOther(const std::wstring& key) { platform::RegWriteDword(HKEY_CURRENT_USER, key.c_str(), L"Other", 1); }
void WriteText(const std::wstring& key) { platform::RegWriteString(HKEY_CURRENT_USER, key.c_str(), L"Count", L"one"); }
// Ignores the key it is given and writes to the base key only. For KeyMadeLater three levels below
// the base are then missing, KeyMadeLater, Deep and Er, and the watch still has to be accepted.
void MakeParent(const std::wstring& key) { platform::RegWriteDword(HKEY_CURRENT_USER, kBase, L"Made", 1); (void)key; }

// The adds end in the number they write (5, 6, 7), except the string. KeyMadeLater creates three
// nested keys and the value in one command and must still give a single message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryChange,
    ::testing::Values(
        ChangeCase{"DwordChanged", WriteCount, L"", L"add KEY /v Count /t REG_DWORD /d 5 /f", 5},
        ChangeCase{"ValueNotThereYet", WriteOther, L"", L"add KEY /v Count /t REG_DWORD /d 6 /f", 6},
        ChangeCase{"KeyMadeLater", MakeParent, L"Deep\\Er", L"add KEY /v Count /t REG_DWORD /d 7 /f", 7},
        ChangeCase{"StringChanged", WriteText, L"", L"add KEY /v Count /t REG_SZ /d two /f", 0},
        ChangeCase{"ValueDeleted", WriteCount, L"", L"delete KEY /v Count /f", 0},
        ChangeCase{"KeyDeleted", WriteCount, L"", L"delete KEY /f", 0}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// A key deleted and made again is watched again where it is made.
TEST(RegistryNotify, KeyDeletedAndMadeAgainIsFollowed) {
  std::wstring key = KeyOf(L"Again");
  WriteCount(key);
  MessageRecorder recorder;
  UniqueRegistryNotify watch = Watch(HKEY_CURRENT_USER, key, L"Count", recorder.window(), kMsgWatched);
  Reg(L"delete \"HKCU\\" + key + L"\" /f");
  // Waits for the deletion to be reported before the key is made again, so that the two changes
  // cannot be taken for one.
  ASSERT_TRUE(WaitUntil([&] { return recorder.Count(kMsgWatched) == 1; }));
  Reg(L"add \"HKCU\\" + key + L"\" /v Count /t REG_DWORD /d 9 /f");
  ASSERT_TRUE(WaitUntil([&] { return recorder.Count(kMsgWatched) == 2; }));
  EXPECT_EQ(recorder.received[1].wParam, 9u);
  Reg(L"add \"HKCU\\" + key + L"\" /v Count /t REG_DWORD /d 10 /f");
  // A third change shows that the watch goes on after the key's return and does not end with its
  // first report.
  ASSERT_TRUE(WaitUntil([&] { return recorder.Count(kMsgWatched) == 3; }));
}

// Another value of the same key changing is no change of the watched one.
TEST(RegistryNotify, OtherValueOfTheKeyPostsNothing) {
  std::wstring key = KeyOf(L"Neighbour");
  WriteCount(key);
  MessageRecorder recorder;
  UniqueRegistryNotify watch = Watch(HKEY_CURRENT_USER, key, L"Count", recorder.window(), kMsgWatched);
  UniqueRegistryNotify control = Watch(HKEY_CURRENT_USER, key, L"Other", recorder.window(), kMsgControl);
  Reg(L"add \"HKCU\\" + key + L"\" /v Other /t REG_DWORD /d 3 /f");
  // The control watches the value that does change. Its message shows that the key's change has
  // been noticed, so the absence of the other message means something.
  ASSERT_TRUE(WaitUntil([&] { return recorder.Count(kMsgControl) == 1; }));
  Linger();
  EXPECT_EQ(recorder.Count(kMsgWatched), 0u);
}

// The masked condition: a step posts only when the bits under the mask
// changed. A registration without condition on the same value tells when
// the step has been seen.
struct MaskCase {
  const char* name;
  DWORD mask;
  DWORD from;
  DWORD to;
  // True when (from ^ to) & mask is not zero. HighMaskLowChange: 0x00010002 ^ 0x00010005 = 0x7,
  // and 0x7 & 0xFFFF0000 = 0, so nothing is posted. SingleBit: 0x1 ^ 0x801 = 0x800, which lies
  // under the mask, so it posts.
  bool posts;
};
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

// Both registrations watch the same value, one with the mask and one without. The unmasked one
// reports every step and so marks the time from which a missing masked message can be trusted.
class RegistryMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(RegistryMask, PostsOnlyForMaskedBits) {
  const MaskCase& c = GetParam();
  std::wstring key = KeyOf(L"Mask") + std::wstring(c.name, c.name + strlen(c.name));
  // The starting value is written before the registrations, because the masked watch needs it as
  // its first value to compare with.
  platform::RegWriteDword(HKEY_CURRENT_USER, key.c_str(), L"Main", c.from);
  MessageRecorder recorder;
  RegistryChangeCondition condition;
  condition.mask = c.mask;
  UniqueRegistryNotify masked = Watch(HKEY_CURRENT_USER, key, L"Main", recorder.window(), kMsgWatched, &condition);
  UniqueRegistryNotify control = Watch(HKEY_CURRENT_USER, key, L"Main", recorder.window(), kMsgControl);
  Reg(L"add \"HKCU\\" + key + L"\" /v Main /t REG_DWORD /d " + std::to_wstring(c.to) + L" /f");
  ASSERT_TRUE(WaitUntil([&] { return recorder.Count(kMsgControl) == 1; }));
  Linger();
  EXPECT_EQ(recorder.Count(kMsgWatched), c.posts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryMask,
    ::testing::Values(MaskCase{"HighMaskLowChange", 0xFFFF0000, 0x00010002, 0x00010005, false},
                      MaskCase{"HighMaskHighChange", 0xFFFF0000, 0x00010005, 0x00020005, true},
                      MaskCase{"LowMaskHighChange", 0x0000FFFF, 0x00010002, 0x00020002, false},
                      MaskCase{"LowMaskLowChange", 0x0000FFFF, 0x00010002, 0x00010003, true},
                      MaskCase{"SingleBit", 0x00000800, 0x00000001, 0x00000801, true}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// A masked watch keeps comparing with the last value seen, not the first.
TEST(RegistryNotify, MaskedWatchComparesWithTheLastValue) {
  std::wstring key = KeyOf(L"MaskSteps");
  platform::RegWriteDword(HKEY_CURRENT_USER, key.c_str(), L"Main", 0x00010000);
  MessageRecorder recorder;
  RegistryChangeCondition condition;
  condition.mask = 0xFFFF0000;
  UniqueRegistryNotify masked = Watch(HKEY_CURRENT_USER, key, L"Main", recorder.window(), kMsgWatched, &condition);
  UniqueRegistryNotify control = Watch(HKEY_CURRENT_USER, key, L"Main", recorder.window(), kMsgControl);
  // The high word goes 1 to 2, stays 2, then returns to 1. The middle step changes just the low
  // word, so the unmasked control counts three messages and the masked watch two.
  const DWORD steps[] = {0x00020000, 0x00020001, 0x00010001};
  for (size_t i = 0; i < 3; ++i) {
    Reg(L"add \"HKCU\\" + key + L"\" /v Main /t REG_DWORD /d " + std::to_wstring(steps[i]) + L" /f");
    // Each write waits for its own control message; writes in quick succession could be seen as
    // one change.
    ASSERT_TRUE(WaitUntil([&] { return recorder.Count(kMsgControl) == i + 1; }));
  }
  Linger();
  EXPECT_EQ(recorder.Count(kMsgWatched), 2u) << "0x1->0x2 and 0x2->0x1 in the high word";
}

TEST(RegistryNotify, NothingAfterClose) {
  std::wstring key = KeyOf(L"Closed");
  WriteCount(key);
  MessageRecorder recorder;
  UniqueRegistryNotify watch = Watch(HKEY_CURRENT_USER, key, L"Count", recorder.window(), kMsgWatched);
  UniqueRegistryNotify control = Watch(HKEY_CURRENT_USER, key, L"Count", recorder.window(), kMsgControl);
  // Closed before the write, while the control on the same value stays open and shows when the
  // change has been noticed.
  watch.reset();
  Reg(L"add \"HKCU\\" + key + L"\" /v Count /t REG_DWORD /d 2 /f");
  ASSERT_TRUE(WaitUntil([&] { return recorder.Count(kMsgControl) == 1; }));
  Linger();
  EXPECT_EQ(recorder.Count(kMsgWatched), 0u);
}

// A message posted before the close but not yet handled is not delivered
// after it; one of another registration with the same number still is.
TEST(RegistryNotify, CloseTakesBackQueuedMessages) {
  std::wstring key = KeyOf(L"Queued");
  WriteCount(key);
  MessageRecorder recorder;
  UniqueRegistryNotify watch = Watch(HKEY_CURRENT_USER, key, L"Count", recorder.window(), kMsgWatched);
  // Uses the same message number as the first watch on purpose: taking messages back by number
  // alone would remove this one's message too.
  UniqueRegistryNotify other = Watch(HKEY_CURRENT_USER, key, L"Count", recorder.window(), kMsgWatched);
  platform::RegWriteDword(HKEY_CURRENT_USER, key.c_str(), L"Count", 4);
  // Wait without handling messages until both are queued.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  // PeekMessageW cannot count a queue, so this takes all matching messages out and posts them
  // again with the same parameters. The window procedure does not see them meanwhile.
  auto queuedCount = [&] {
    size_t n = 0;
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessageW(&msg, recorder.window(), kMsgWatched, kMsgWatched, PM_REMOVE)) taken.push_back(msg);
    // Posting again waits until the queue is empty; inside the loop above each message would be
    // taken out once more without end.
    for (const MSG& m : taken) PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
    n = taken.size();
    return n;
  };
  while (queuedCount() < 2 && std::chrono::steady_clock::now() < deadline) Sleep(20);
  // The loop also ends at the deadline, so the count is checked again before the close.
  ASSERT_EQ(queuedCount(), 2u);
  // Kept before the reset, after which the object no longer holds the handle.
  LPARAM closed = reinterpret_cast<LPARAM>(watch.get());
  watch.reset();
  // The first time this test dispatches messages; what is left in the queue now reaches the
  // recorder.
  Linger();
  ASSERT_EQ(recorder.Count(kMsgWatched), 1u);
  EXPECT_NE(recorder.received[0].lParam, closed);
  EXPECT_EQ(recorder.received[0].lParam, reinterpret_cast<LPARAM>(other.get()));
}

TEST(RegistryNotify, ClosingANullHandleIsHarmless) {
  platform::RegistryNotifyClose(nullptr);
  // Starts as a value that is not null, so the check below shows that the failed call itself
  // cleared it.
  platform::RegistryNotifyHandle handle = reinterpret_cast<platform::RegistryNotifyHandle>(1);
  EXPECT_FALSE(platform::RegistryNotifyWindow(nullptr, L"x", L"y", nullptr, kMsgWatched, nullptr, &handle));
  EXPECT_EQ(handle, nullptr) << "a failed registration leaves the handle zero";
}

}  // namespace
