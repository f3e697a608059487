// phone.dll, loaded by name and called as the bar calls it: the call log and
// a call come up in the phone program's window, which stays after the
// library is unloaded.
#include <gtest/gtest.h>

#include <windows.h>

#include "StandinTesting.h"
#include "api/PhoneLibrary.h"

namespace {

using namespace standin_testing;
using testing_device::WaitUntil;

constexpr wchar_t kPhone[] = L"OrloPhone";
constexpr int kStatusId = 101;
constexpr int kNumberId = 102;

class PhoneLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bar loads it by name, from the Windows folder.
    library.reset(LoadLibraryW(L"phone.dll"));
    ASSERT_TRUE(library) << "phone.dll did not load: " << GetLastError();
    makeCall = reinterpret_cast<phone::MakeCallProc>(GetProcAddress(library.get(), phone::kMakeCallExport));
    showCallLog = reinterpret_cast<phone::ShowCallLogProc>(GetProcAddress(library.get(), phone::kShowCallLogExport));
    ASSERT_NE(makeCall, nullptr);
    ASSERT_NE(showCallLog, nullptr);
  }
  void TearDown() override { EndProgramsOfClass(kPhone); }

  // The phone program's one window, once it shows the title.
  static HWND WaitForPhone(const std::wstring& title) {
    HWND window = nullptr;
    WaitUntil(
        [&] {
          auto windows = WindowsOfClass(kPhone);
          window = windows.size() == 1 && TextOf(windows[0]) == title ? windows[0] : nullptr;
          return window != nullptr;
        },
        15s);
    return window;
  }

  platform::UniqueLibrary library;
  phone::MakeCallProc makeCall = nullptr;
  phone::ShowCallLogProc showCallLog = nullptr;
};

TEST_F(PhoneLibrary, CallLogOutlivesTheLibraryAndItsCaller) {
  ASSERT_EQ(showCallLog(phone::kCallLogMissed), S_OK);
  library.reset();  // as the bar does right after the call
  HWND window = WaitForPhone(L"Call Log");
  ExpectTask(window, L"Call Log");
  EXPECT_EQ(ControlText(window, kStatusId), L"Missed Calls");
  EXPECT_NE(ProcessOf(window), GetCurrentProcessId()) << "the window must not depend on the caller";
  EXPECT_EQ(GetModuleHandleW(L"phone.dll"), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
}

TEST_F(PhoneLibrary, CallLogViews) {
  struct Case {
    DWORD view;
    const wchar_t* heading;
  } cases[] = {{phone::kCallLogAll, L"All Calls"},
               {phone::kCallLogOutgoing, L"Outgoing Calls"},
               {phone::kCallLogIncoming, L"Incoming Calls"},
               {phone::kCallLogMissed, L"Missed Calls"}};
  for (const Case& c : cases) {
    ASSERT_EQ(showCallLog(c.view), S_OK);
    HWND window = WaitForPhone(L"Call Log");
    ASSERT_NE(window, nullptr) << c.view << "\n" << testing_device::DescribeWindows();
    EXPECT_TRUE(WaitUntil([&] { return ControlText(window, kStatusId) == c.heading; }))
        << c.view << ": " << testing::PrintToString(ControlText(window, kStatusId));
  }
  EXPECT_EQ(showCallLog(4), E_INVALIDARG);
}

TEST_F(PhoneLibrary, MakeCallShowsTheNumberBeingCalled) {
  // The device's callers fill in size 24: the 32-bit record. Nothing past
  // that size may be read, so the called party of such a record is unused.
  struct Case {
    DWORD size;
    const wchar_t* number;
    const wchar_t* party;
    const wchar_t* status;
  } cases[] = {
      {24, L"+1 555 0100", L"Ann", L"Calling..."},
      {sizeof(phone::MakeCallInfo), L"0100 2000", L"Ann Smith", L"Calling Ann Smith"},
      {sizeof(phone::MakeCallInfo), L"112", nullptr, L"Calling..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.number)));
    phone::MakeCallInfo info{c.size, 0, c.number, nullptr, c.party, nullptr};
    ASSERT_EQ(makeCall(&info), 0);
    HWND window = WaitForPhone(std::wstring(L"Calling ") + c.number);
    ExpectTask(window, std::wstring(L"Calling ") + c.number);
    EXPECT_EQ(ControlText(window, kNumberId), c.number);
    EXPECT_EQ(ControlText(window, kStatusId), c.status);
  }
}

TEST_F(PhoneLibrary, MakeCallRefusesARecordWithoutANumber) {
  EXPECT_EQ(makeCall(nullptr), ERROR_INVALID_PARAMETER);
  phone::MakeCallInfo noNumber{24, 0, nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(makeCall(&noNumber), ERROR_INVALID_PARAMETER);
  phone::MakeCallInfo empty{24, 0, L"", nullptr, nullptr, nullptr};
  EXPECT_EQ(makeCall(&empty), ERROR_INVALID_PARAMETER);
  phone::MakeCallInfo tooSmall{8, 0, L"0100", nullptr, nullptr, nullptr};
  EXPECT_EQ(makeCall(&tooSmall), ERROR_INVALID_PARAMETER) << "the size does not reach the number";
}

}  // namespace
