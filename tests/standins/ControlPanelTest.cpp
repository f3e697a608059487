// The device's control-panel files and ctlpnl.exe: what the files answer
// when the bar lists them, starting an applet by file and number, the
// control panel's own list, clean failures, and the settings-group keys of
// the first boot.
#include <gtest/gtest.h>

#include <windows.h>

#include <cpl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "StandinTesting.h"
#include "api/ControlPanelApplets.h"
#include "common/CommandLine.h"
#include "platform/Registry.h"

namespace {

using namespace standin_testing;
using standins::QuoteArgument;
using testing_device::WaitUntil;

// Drives the control-panel files at two levels: directly, by loading each one and calling its
// CPlApplet entry, and from outside, by starting ctlpnl.exe and watching its windows, exit code
// and registry traces. Expected names come from kDeviceApplets, while probe.cpl records the
// messages it receives under kProbeKey and takes its refusal settings from there.
// ControlPanelFiles cleans up after each test; BootedControlPanel shares one booted device across
// its tests.
constexpr wchar_t kCtlPnl[] = L"C:\\windows\\ctlpnl.exe";
constexpr wchar_t kControlPanelClass[] = L"OrloControlPanel";
// The system's own dialog class. Message boxes have it too, so a wait for an applet window also
// finds the box that explains a failure.
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr int kAppletListId = 100;
// Holds both the probe's log and the settings that make it misbehave, so deleting the key resets
// the two together.
constexpr wchar_t kProbeKey[] = L"Software\\OrloTests\\ProbeApplet";

struct Applet {
  const wchar_t* name;
  const wchar_t* identifyingName;
};
// A position in the list is the applet number used on command lines: "sample.cpl, 1" is Sounds &
// Notifications. The first text is the one shown to the user, the second the one that names a
// settings group.
const std::map<std::wstring, std::vector<Applet>> kDeviceApplets = {
    {L"sample.cpl",
     {{L"Owner Information", L"Owner"}, {L"Sounds & Notifications", L"Sounds"}, {L"Clock & Alarms", L"Clock"}}},
    {L"network.cpl", {{L"Connections", L"Connections"}, {L"Beam", L"Beam"}}},
};

// ctlpnl.exe started as the bar starts it: the program by name, the
// arguments alone as the command line, creation flags 0x10.
RawProcess StartAsTheBar(const std::wstring& arguments) {
  return RawProcess::Start(L"\\Windows\\ctlpnl.exe", arguments, 0x10);
}

// The applet window a ctlpnl.exe shows: a dialog of that process.
HWND WaitForAppletWindow(const RawProcess& process) {
  // Stays null when the wait runs out, so callers must check the result.
  HWND found = nullptr;
  WaitUntil(
      [&] {
        // The assignment inside the return keeps the window for the caller and ends the wait at
        // once. Hidden windows and windows of other classes are passed over.
        for (HWND w : testing_device::TopLevelWindowsOf(process.id()))
          if (IsWindowVisible(w) && testing_device::ClassOf(w) == kDialogClass) return (found = w) != nullptr;
        return false;
      },
      15s);
  return found;
}

std::wstring ProbePath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring self(path);
  // The + 1 keeps the backslash, so the probe is looked for beside the test program, whatever the
  // current folder is.
  return self.substr(0, self.find_last_of(L'\\') + 1) + L"probe.cpl";
}

// A missing log reads as empty text, the state each run of the probe has to start from.
std::wstring ProbeLog() { return platform::RegReadString(HKEY_CURRENT_USER, kProbeKey, L"Log", 2048).value_or(L""); }

class ControlPanelFiles : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a control panel left open or a refusal setting cannot
  // disturb the next test.
  void TearDown() override {
    EndProgramsOfClass(kControlPanelClass);
    RegDeleteTreeW(HKEY_CURRENT_USER, kProbeKey);
  }
};

TEST_F(ControlPanelFiles, AnswerWithNamesIconsAndIdentifyingNames) {
  // The bar finds them with "\Windows\*.cpl" and loads them by the found name.
  std::set<std::wstring> found;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(L"\\Windows\\*.cpl", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  do found.insert(data.cFileName);
  while (FindNextFileW(find, &data));
  FindClose(find);

  for (const auto& [file, applets] : kDeviceApplets) {
    SCOPED_TRACE(testing::PrintToString(file));
    // The set compares names exactly, so the file on disk must have the lower-case spelling of the
    // table.
    ASSERT_TRUE(found.count(file));
    platform::UniqueLibrary library(LoadLibraryW(file.c_str()));
    ASSERT_TRUE(library);
    auto entry = reinterpret_cast<APPLET_PROC>(GetProcAddress(library.get(), "CPlApplet"));
    ASSERT_NE(entry, nullptr);
    // CPL_INIT has to come first and answers non-zero for success, whereas the inquiries below
    // answer 0 for success.
    ASSERT_NE(entry(nullptr, CPL_INIT, 0, 0), 0);
    ASSERT_EQ(entry(nullptr, CPL_GETCOUNT, 0, 0), static_cast<LONG>(applets.size()));
    for (size_t i = 0; i < applets.size(); ++i) {
      NEWCPLINFOW info{};
      info.dwSize = sizeof(info);
      ASSERT_EQ(entry(nullptr, CPL_NEWINQUIRE, static_cast<LPARAM>(i), reinterpret_cast<LPARAM>(&info)), 0);
      EXPECT_STREQ(info.szName, applets[i].name) << "the ampersand is part of the name";
      ASSERT_NE(info.hIcon, nullptr);
      ICONINFO icon{};
      ASSERT_TRUE(GetIconInfo(info.hIcon, &icon));
      BITMAP bitmap{};
      // A black-and-white icon has no colour bitmap, and its mask is then twice as high as the
      // icon but just as wide, so the width can be checked on either.
      GetObjectW(icon.hbmColor ? icon.hbmColor : icon.hbmMask, sizeof(bitmap), &bitmap);
      EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(SM_CXICON)) << "an icon of the big icon size";
      // GetIconInfo hands out copies of the bitmaps, which the caller has to delete. The icon
      // itself is left alone.
      if (icon.hbmColor) DeleteObject(icon.hbmColor);
      DeleteObject(icon.hbmMask);

      wchar_t id[cpl::kIdentifyingNameLength] = {};
      ASSERT_EQ(entry(nullptr, cpl::kIdentifyingName, static_cast<LPARAM>(i), reinterpret_cast<LPARAM>(id)), 0);
      EXPECT_STREQ(id, applets[i].identifyingName);
    }
    // Applet numbers start at 0, so the count itself is the first number out of range: 3 for
    // sample.cpl. Both inquiries must refuse it with a non-zero answer.
    NEWCPLINFOW beyond{};
    EXPECT_NE(entry(nullptr, CPL_NEWINQUIRE, static_cast<LPARAM>(applets.size()), reinterpret_cast<LPARAM>(&beyond)), 0);
    wchar_t id[cpl::kIdentifyingNameLength] = {};
    EXPECT_NE(entry(nullptr, cpl::kIdentifyingName, static_cast<LPARAM>(applets.size()), reinterpret_cast<LPARAM>(id)), 0);
    // The older inquiry names the resources instead.
    CPLINFO old{};
    // Asks about applet 1, which both files have. The answer holds resource ids, so the name and
    // icon are loaded from the library while it is still in memory.
    ASSERT_EQ(entry(nullptr, CPL_INQUIRE, 1, reinterpret_cast<LPARAM>(&old)), 0);
    wchar_t name[64] = {};
    LoadStringW(library.get(), static_cast<UINT>(old.idName), name, 64);
    EXPECT_STREQ(name, applets[1].name);
    EXPECT_NE(LoadIconW(library.get(), MAKEINTRESOURCEW(old.idIcon)), nullptr);
    EXPECT_EQ(entry(nullptr, CPL_EXIT, 0, 0), 0);
  }
}

TEST_F(ControlPanelFiles, CtlPnlStartsTheAppletOfAFileAndNumber) {
  struct Case {
    const wchar_t* arguments;
    bool asTheBar;
    const wchar_t* title;
  } cases[] = {
      {L"sample.cpl, 1", true, L"Sounds & Notifications"},
      {L"network.cpl, 0", true, L"Connections"},
      {L"\\windows\\sample.cpl,0", false, L"Owner Information"},
      {L"\"C:\\windows\\network.cpl\",1", false, L"Beam"},
      {L"sample.cpl", false, L"Owner Information"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.arguments)));
    // Both ways of starting must lead to the same result: the bar's, and a plain start of the
    // program by name. A file without a number opens applet 0.
    RawProcess ctlpnl = c.asTheBar ? StartAsTheBar(c.arguments) : RawProcess::StartProgram(L"ctlpnl.exe", c.arguments);
    ASSERT_TRUE(ctlpnl.started());
    HWND window = WaitForAppletWindow(ctlpnl);
    ASSERT_NE(window, nullptr) << testing_device::DescribeWindows();
    ExpectTask(window, c.title);
    EXPECT_TRUE(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)) & cpl::kExStyleOkButton)
        << "the taskbar's OK closes it";
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
    // Posted rather than sent, so the test does not wait inside the dialog's own handler. Closing
    // the applet must also end ctlpnl.exe, with exit code 0.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(ctlpnl.WaitForExit(), 0u);
  }
}

TEST_F(ControlPanelFiles, CtlPnlTalksToTheFileTheStandardWay) {
  std::wstring probe = ProbePath();
  RawProcess ctlpnl = RawProcess::StartProgram(L"ctlpnl.exe", L"--quiet " + QuoteArgument(probe) + L", 1");
  ASSERT_EQ(ctlpnl.WaitForExit(), 0u);
  // Only the wanted applet is inquired about and started, but CPL_STOP goes to both applets of the
  // file before CPL_EXIT. The exact match relies on an empty log at the start.
  EXPECT_EQ(ProbeLog(), L"INIT;GETCOUNT;NEWINQUIRE 1;DBLCLK 1 1001;STOP 0;STOP 1;EXIT");

  // A file that only answers the older inquiry still starts, with its data.
  RegDeleteTreeW(HKEY_CURRENT_USER, kProbeKey);
  platform::RegWriteDword(HKEY_CURRENT_USER, kProbeKey, L"NoNewInquire", 1);
  ctlpnl = RawProcess::StartProgram(L"ctlpnl.exe", L"--quiet " + QuoteArgument(probe) + L", 0");
  ASSERT_EQ(ctlpnl.WaitForExit(), 0u);
  // The new inquiry is still tried first; the older one is sent after it gives no answer, and the
  // start then carries 1010.
  EXPECT_EQ(ProbeLog(), L"INIT;GETCOUNT;NEWINQUIRE 0;INQUIRE 0;DBLCLK 0 1010;STOP 0;STOP 1;EXIT");
}

TEST_F(ControlPanelFiles, CtlPnlFailsCleanly) {
  // A text file dressed as a control-panel file.
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring broken = std::wstring(temp) + L"broken.cpl";
  {
    // The inner block closes the file before ctlpnl.exe tries to load it. It is opened without
    // sharing, so an open handle would make the load fail for the wrong reason.
    platform::UniqueFile file(CreateFileW(broken.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    WriteFile(file.get(), "not a library\r\n", 15, &written, nullptr);
  }
  const std::wstring probe = QuoteArgument(ProbePath());
  // Exit codes tell the failures apart. A number that cannot be parsed gives 1, while one that
  // parses but names no applet gives 6: sample.cpl has applets 0 to 2, so both 3 and -1 end that
  // way. The probe refuses at two points, CPL_INIT giving 5 and the start giving 7.
  struct Case {
    std::wstring arguments;
    DWORD exitCode;
    const wchar_t* refuse;  // a probe setting
  } cases[] = {
      {L"sample.cpl, two", 1, nullptr},
      {L"C:\\windows\\missing.cpl, 0", 2, nullptr},
      {L"missing.cpl, 0", 2, nullptr},
      {QuoteArgument(broken) + L", 0", 3, nullptr},
      {L"\\windows\\phone.dll, 0", 4, nullptr},
      {probe + L", 0", 5, L"RefuseInit"},
      {L"sample.cpl, 3", 6, nullptr},
      {L"sample.cpl, -1", 6, nullptr},
      {L"network.cpl, 99", 6, nullptr},
      {probe + L", 0", 7, L"RefuseStart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    // Settings must not carry over: with RefuseInit still set, the RefuseStart case would end with
    // 5 and never reach the start.
    RegDeleteTreeW(HKEY_CURRENT_USER, kProbeKey);
    if (c.refuse) platform::RegWriteDword(HKEY_CURRENT_USER, kProbeKey, c.refuse, 1);
    // With --quiet there is no message box, which would otherwise wait for a user and hold up the
    // exit.
    RawProcess ctlpnl = StartAsTheBar(L"--quiet " + c.arguments);
    EXPECT_EQ(ctlpnl.WaitForExit(), c.exitCode);
  }
  // A file that refused to start is not told to stop.
  RegDeleteTreeW(HKEY_CURRENT_USER, kProbeKey);
  platform::RegWriteDword(HKEY_CURRENT_USER, kProbeKey, L"RefuseInit", 1);
  ASSERT_EQ(StartAsTheBar(L"--quiet " + probe + L", 0").WaitForExit(), 5u);
  // Neither CPL_STOP nor CPL_EXIT may follow a refused CPL_INIT.
  EXPECT_EQ(ProbeLog(), L"INIT");
  DeleteFileW(broken.c_str());
}

TEST_F(ControlPanelFiles, CtlPnlExplainsAFailureInAMessageBox) {
  // Without --quiet the same kind of failure is shown first and reported by exit code 6 after the
  // box is closed.
  RawProcess ctlpnl = StartAsTheBar(L"sample.cpl, 9");
  HWND box = WaitForAppletWindow(ctlpnl);
  ASSERT_NE(box, nullptr) << testing_device::DescribeWindows();
  EXPECT_EQ(TextOf(box), L"Settings");
  // 0xFFFF is the control id of the text in a system message box.
  std::wstring text = ControlText(box, 0xFFFF);
  EXPECT_NE(text.find(L"sample.cpl"), std::wstring::npos) << testing::PrintToString(text);
  EXPECT_NE(text.find(L"no item 9"), std::wstring::npos) << testing::PrintToString(text);
  EXPECT_TRUE(ctlpnl.running()) << "the box waits for the user";
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(ctlpnl.WaitForExit(), 6u);
}

TEST_F(ControlPanelFiles, ControlPanelListsEveryAppletAndStartsOne) {
  RawProcess ctlpnl = StartAsTheBar(L"cplmain.cpl");
  HWND window = ctlpnl.WaitForWindow();
  ExpectTask(window, L"Settings");
  ASSERT_EQ(testing_device::ClassOf(window), kControlPanelClass);
  HWND list = GetDlgItem(window, kAppletListId);
  ASSERT_NE(list, nullptr);

  std::vector<std::wstring> expected;
  for (const auto& [file, applets] : kDeviceApplets)
    for (const Applet& a : applets) expected.push_back(a.name);
  // The map yields the applets file by file, so they are sorted to match the list: Beam, Clock &
  // Alarms, Connections, Owner Information, Sounds & Notifications.
  std::sort(expected.begin(), expected.end());
  std::vector<std::wstring> shown;
  LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t name[64] = {};
    // The list belongs to another process. The system carries the text of this standard message
    // across, so a local buffer works.
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
    shown.push_back(name);
  }
  // The steps below take row positions from this list, so a mismatch ends the test here.
  ASSERT_EQ(shown, expected) << "the applets of every file in the Windows folder, by name";

  // A tap on "Connections" starts it in a process of its own.
  auto at = std::find(shown.begin(), shown.end(), L"Connections") - shown.begin();
  LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
  ASSERT_GT(height, 0);
  // Aims at the middle of the row. Connections is row 2, so with rows 20 pixels high the tap lands
  // at y = 2 * 20 + 10 = 50.
  testing_device::BootedDevice::Tap(list, {20, static_cast<LONG>(at * height + height / 2)});
  // Searched by class and title rather than by process, because the applet's process is not known
  // to the test.
  HWND applet = WaitForWindowOfClass(kDialogClass, L"Connections");
  ASSERT_NE(applet, nullptr) << testing_device::DescribeWindows();
  EXPECT_NE(ProcessOf(applet), ctlpnl.id());
  EXPECT_TRUE(ctlpnl.running()) << "the list stays";

  // The applet closes on its own; the list is still there to start another.
  PostMessageW(applet, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(applet); }));
  // Row 0 is Beam. The selection is set first because Enter acts on the selected row.
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
  HWND first = WaitForWindowOfClass(kDialogClass, shown[0].c_str());
  ASSERT_NE(first, nullptr) << "Enter starts the selected applet";
  PostMessageW(first, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(first); }));
}

TEST_F(ControlPanelFiles, ControlPanelRunsOnce) {
  RawProcess first = StartAsTheBar(L"cplmain.cpl");
  HWND window = first.WaitForWindow();
  ASSERT_NE(window, nullptr);
  // A number after the file or no arguments at all must lead to the window already open. The later
  // process hands over and ends with 0 instead of adding a second window.
  for (const wchar_t* arguments : {L"cplmain.cpl", L"cplmain.cpl, 2", L""}) {
    RawProcess second = StartAsTheBar(arguments);
    EXPECT_EQ(second.WaitForExit(), 0u) << testing::PrintToString(std::wstring(arguments));
  }
  EXPECT_EQ(WindowsOfClass(kControlPanelClass).size(), 1u);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }));
}

// On a booted device: the first boot's group keys, and the taskbar's OK.
class BootedControlPanel : public ::testing::Test {
 protected:
  // The device boots once for the whole suite and is deleted after the last test, so changes made
  // by one test stay visible to the next.
  static void SetUpTestSuite() { device = new testing_device::BootedDevice; }
  static void TearDownTestSuite() {
    delete device;
    device = nullptr;
  }
  // A fatal failure in SetUp skips the test body, so the tests can use the device without checking
  // it again.
  void SetUp() override { ASSERT_TRUE(device->ok()) << "the device shell did not boot"; }
  static testing_device::BootedDevice* device;
};
testing_device::BootedDevice* BootedControlPanel::device = nullptr;

TEST_F(BootedControlPanel, FirstBootWritesTheGroupsOfTheApplets) {
  // Read as the bar reads them: every subkey of HKLM\ControlPanel with a
  // REG_DWORD "Group".
  std::map<std::wstring, DWORD> groups;
  platform::UniqueKey root;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, cpl::kGroupsKey, 0, KEY_READ, root.put()), ERROR_SUCCESS);
  DWORD subkeys = 0;
  RegQueryInfoKeyW(root.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
  for (DWORD i = 0; i < subkeys; ++i) {
    wchar_t name[512];
    // RegEnumKeyExW overwrites the length with that of the name found, so it is set back to the
    // full buffer size for each subkey.
    DWORD length = 512;
    if (RegEnumKeyExW(root.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) continue;
    std::wstring key = std::wstring(cpl::kGroupsKey) + L"\\" + name;
    auto group = platform::RegReadDword(HKEY_LOCAL_MACHINE, key.c_str(), cpl::kGroupValue);
    // Subkeys without the value are left out, as they name no group.
    if (group) groups[name] = *group;
  }
  // Clock has no entry here although sample.cpl has that applet, so a group value written for it
  // would fail the comparison.
  const std::map<std::wstring, DWORD> expected = {{L"Owner", 0}, {L"Sounds", 0}, {L"Connections", 2}, {L"Beam", 2}};
  EXPECT_EQ(groups, expected);

  // Each key is the identifying name of an applet, compared exactly.
  std::set<std::wstring> identifyingNames;
  for (const auto& [file, applets] : kDeviceApplets)
    for (const Applet& a : applets) identifyingNames.insert(a.identifyingName);
  for (const auto& [name, group] : groups) EXPECT_TRUE(identifyingNames.count(name)) << testing::PrintToString(name);
}

TEST_F(BootedControlPanel, TaskbarOkClosesTheApplet) {
  RawProcess ctlpnl = StartAsTheBar(L"sample.cpl, 2");
  HWND window = WaitForAppletWindow(ctlpnl);
  ASSERT_NE(window, nullptr);
  // The applet must be in front before the tap, since the taskbar's title and OK belong to the
  // foreground window.
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; })) << testing_device::DescribeWindows();
  testing_device::Settle(window);
  EXPECT_TRUE(WaitUntil([&] { return device->ShownTitle() == L"Clock & Alarms"; }));
  RECT client;
  GetClientRect(device->taskbar(), &client);
  // Client coordinates start at 0, so bottom is the bar's height. The tap goes to the middle of a
  // square of that size at the right end: on a bar 240 by 26, x = 240 - 13 = 227 and y = 13.
  testing_device::BootedDevice::Tap(device->taskbar(), {client.right - client.bottom / 2, client.bottom / 2});
  EXPECT_EQ(ctlpnl.WaitForExit(), 0u) << "OK ends the applet and ctlpnl with it";
}

}  // namespace
