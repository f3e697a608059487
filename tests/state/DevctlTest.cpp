// The device's remote control: the stylus at screen points, messages posted
// by window class, the window list, screenshots, and what it says to bad
// input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "state/Devctl.h"
#include "state/RecorderWindow.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::RecorderWindow;
using testing_device::RunDevctl;
using testing_device::WaitUntil;

// Keeps the low byte of each wide character, which is enough for the ASCII command lines used
// here.
std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

class Devctl : public ::testing::Test {
 protected:
  // Boots the device first, since the stylus commands need its shell, and then lays the recorder
  // window over it.
  void SetUp() override {
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
    // A topmost window of the test over the middle of the screen, away from
    // the taskbar.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // On a 240 by 320 screen this gives left 60, top 80, right 180 and bottom 240.
    area = {w / 4, h / 4, w * 3 / 4, h * 3 / 4};
    target = std::make_unique<RecorderWindow>(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, area);
    // The handle stays null when the class could not be registered or the window not created.
    ASSERT_NE(target->window(), nullptr);
    testing_device::Settle(target->window());
  }

  // A failed ASSERT here ends only this helper, not the test that called it. The default exit code
  // of DevctlResult is nonzero, so a result left at its defaults fails too.
  void Run(const std::wstring& args) {
    auto r = RunDevctl(args);
    ASSERT_EQ(r.exitCode, 0u) << "devctl " << Narrow(args) << ": " << r.err;
  }

  // The casts to short keep the sign: a low word of 0xFFFF becomes -1, not 65535. Client
  // coordinates are negative for points left of or above the client area.
  static POINT At(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  }

  // Members are destroyed in reverse order, so the recorder window goes before the device.
  std::unique_ptr<BootedDevice> device;
  std::unique_ptr<RecorderWindow> target;
  RECT area{};
};

TEST_F(Devctl, TapReachesTheWindowUnderThePointInClientCoordinates) {
  // A popup without a border has its client origin at its window origin, so this screen point must
  // arrive as client point (13, 21).
  const POINT screen{area.left + 13, area.top + 21};
  Run(L"tap " + std::to_wstring(screen.x) + L" " + std::to_wstring(screen.y));
  // The up ends the tap, so once it is recorded the down can be checked without another wait.
  ASSERT_TRUE(WaitUntil([&] { return target->Got(WM_LBUTTONUP); }));
  auto down = target->Of(WM_LBUTTONDOWN);
  auto up = target->Of(WM_LBUTTONUP);
  ASSERT_EQ(down.size(), 1u);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(down[0].wParam, WPARAM(MK_LBUTTON));
  EXPECT_EQ(At(down[0].lParam).x, 13);
  EXPECT_EQ(At(down[0].lParam).y, 21);
  // The wParam of a mouse message tells which buttons are down, so it is zero once the only one is
  // released.
  EXPECT_EQ(up[0].wParam, 0u);
  EXPECT_EQ(At(up[0].lParam).x, 13);
  EXPECT_EQ(At(up[0].lParam).y, 21);
}

TEST_F(Devctl, TapOutsideTheWindowGoesToWhatLiesThere) {
  // Just left of the test window lies the Today screen.
  Run(L"tap " + std::to_wstring(area.left - 1) + L" " + std::to_wstring(area.top + 5));
  // The condition is never true, so the full 500 ms pass. A stray press gets time to arrive before
  // the check that there was none.
  WaitUntil([] { return false; }, 500ms);
  EXPECT_FALSE(target->Got(WM_LBUTTONDOWN));
}

TEST_F(Devctl, HoldKeepsTheButtonDownForTheTimeGiven) {
  Run(L"hold " + std::to_wstring(area.left + 5) + L" " + std::to_wstring(area.top + 6) + L" 400");
  ASSERT_TRUE(WaitUntil([&] { return target->Got(WM_LBUTTONUP); }));
  auto down = target->Of(WM_LBUTTONDOWN);
  auto up = target->Of(WM_LBUTTONUP);
  ASSERT_EQ(down.size(), 1u);
  // The up is posted only after the hold: at least the hold time apart
  // (a lower bound; the tick count's resolution is allowed for).
  EXPECT_GE(up[0].tick - down[0].tick, 350u);
  EXPECT_EQ(At(up[0].lParam).x, 5);
}

TEST_F(Devctl, DragPressesMovesWithTheButtonAndReleasesAtTheEnd) {
  // Both ends lie inside the window, whose right and bottom edges are exclusive. With the area at
  // (60, 80) to (180, 240) the drag runs from (70, 90) to (170, 236), which is (10, 10) to (110,
  // 156) in client coordinates.
  const int x1 = area.left + 10, y1 = area.top + 10, x2 = area.right - 10, y2 = area.bottom - 4;
  Run(L"drag " + std::to_wstring(x1) + L" " + std::to_wstring(y1) + L" " + std::to_wstring(x2) + L" " +
      std::to_wstring(y2));
  ASSERT_TRUE(WaitUntil([&] { return target->Got(WM_LBUTTONUP); }));
  auto moves = target->Of(WM_MOUSEMOVE);
  // A move can also arrive with no button held, and such a move says nothing about the drag, so
  // only those carrying MK_LBUTTON are kept.
  std::vector<testing_device::Received> pressedMoves;
  for (auto& m : moves)
    if (m.wParam & MK_LBUTTON) pressedMoves.push_back(m);
  ASSERT_GE(pressedMoves.size(), 2u);
  // Neighbours are compared from the second move on. Equal heights pass, so a repeated point does
  // no harm, but a step back up fails.
  for (size_t i = 1; i < pressedMoves.size(); ++i)
    EXPECT_GE(At(pressedMoves[i].lParam).y, At(pressedMoves[i - 1].lParam).y) << "the moves go down the path";
  auto up = target->Of(WM_LBUTTONUP);
  EXPECT_EQ(At(up[0].lParam).x, x2 - area.left);
  EXPECT_EQ(At(up[0].lParam).y, y2 - area.top);
  EXPECT_EQ(At(target->Of(WM_LBUTTONDOWN)[0].lParam).x, 10);
}

TEST_F(Devctl, PostReachesTheWindowOfTheClass) {
  // 0x8123 lies in the range Windows leaves to applications (0x8000 to 0xBFFF), so no system
  // message can be mistaken for it. The -7 checks that a negative LPARAM keeps its sign.
  Run(std::wstring(L"post ") + RecorderWindow::ClassName() + L" 0x8123 5 -7");
  ASSERT_TRUE(WaitUntil([&] { return target->Got(0x8123); }));
  auto got = target->Of(0x8123);
  EXPECT_EQ(got[0].wParam, 5u);
  EXPECT_EQ(got[0].lParam, -7);
  // The message may also be given by name, and both parameters may be left out.
  Run(std::wstring(L"post ") + RecorderWindow::ClassName() + L" WM_USER");
  EXPECT_TRUE(WaitUntil([&] { return target->Got(WM_USER); }));
}

TEST_F(Devctl, WindowsListsClassTitleProcessAndVisibility) {
  auto r = RunDevctl(L"windows");
  ASSERT_EQ(r.exitCode, 0u) << r.err;
  DWORD shellPid = 0;
  GetWindowThreadProcessId(device->taskbar(), &shellPid);
  char line[200];
  // The pattern begins at the tab after the first column, so that column is not checked. The
  // taskbar has no title, which puts the last tab directly before the line end.
  std::snprintf(line, sizeof(line), "\t%lu\tvisible\tHHTaskBar\t\n", static_cast<unsigned long>(shellPid));
  EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
  std::snprintf(line, sizeof(line), "\t%lu\tvisible\tOrloStateTestWindow\tState test\n",
                static_cast<unsigned long>(GetCurrentProcessId()));
  EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
  // The control window belongs to the shell's process and is never shown, yet the list must
  // include it.
  std::snprintf(line, sizeof(line), "\t%lu\thidden\tOrloDeviceControl\t\n", static_cast<unsigned long>(shellPid));
  EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
}

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
  // Binary mode matters because the PNG signature contains CR and LF bytes. A file that cannot be
  // opened gives an empty vector, which the caller's size check catches.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, highest first: 00 00 01 40 gives 320. The caller must make sure that at + 3 is
// inside the vector.
unsigned BigEndian(const std::vector<unsigned char>& b, size_t at) {
  return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

TEST_F(Devctl, ScreenshotIsAPngOfTheScreen) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"devctl-shot.png";
  // A picture left by an earlier run must not pass for the new one.
  DeleteFileW(path.c_str());
  // The quotes keep a path with spaces together as one argument.
  Run(L"screenshot \"" + path + L"\"");
  auto bytes = ReadFileBytes(Narrow(path));
  // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4), so
  // a real picture is longer than 33. This also covers the fixed offsets read below.
  ASSERT_GT(bytes.size(), 33u);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
  // Bytes 8 to 11 hold the chunk's length, 12 to 15 its type, and the width and height follow at
  // 16 and 20.
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian(bytes, 16), unsigned(GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(BigEndian(bytes, 20), unsigned(GetSystemMetrics(SM_CYSCREEN)));
  DeleteFileW(path.c_str());
}

struct BadCase {
  const wchar_t* args;
  const char* says;  // part of the message
};

TEST_F(Devctl, BadInputGetsAMessageAndANonZeroExit) {
  const BadCase cases[] = {
      {L"", "usage"},
      {L"frobnicate", "unknown command"},
      {L"tap", "missing arguments"},
      {L"tap 10", "missing arguments"},
      {L"tap 10 10 10", "too many arguments"},
      {L"tap 100000 10", "off the"},
      {L"tap -1 5", "off the"},
      {L"tap ten 5", "two whole numbers"},
      {L"tap 5 5.5", "two whole numbers"},
      {L"hold 5 5 -3", "hold time"},
      {L"hold 5 5 soon", "hold time"},
      {L"drag 1 1 2", "missing arguments"},
      {L"drag 1 1 2 99999", "off the"},
      {L"battery", "missing arguments"},
      {L"battery 101", "0 to 100"},
      {L"battery abc", "battery percent"},
      {L"battery 50 300", "battery flag"},
      {L"battery 50 0x", "battery flag"},
      {L"ac sideways", "on, off or unknown"},
      {L"sms -1", "SMS count"},
      {L"sms 12x", "SMS count"},
      {L"email 99999999999", "e-mail count"},
      {L"missed maybe", "on or off"},
      {L"post", "missing arguments"},
      {L"post HHTaskBar", "missing arguments"},
      {L"post NoSuchWindowClass 16", "no window of class"},
      {L"post HHTaskBar notamessage", "message"},
      {L"post HHTaskBar 0x10000", "message"},
      {L"post HHTaskBar 16 zero", "WPARAM"},
      {L"rotate", "missing arguments"},
      {L"rotate 45", "0, 90, 180 or 270"},
      {L"rotate north", "0, 90, 180 or 270"},
      {L"screenshot", "missing arguments"},
      {L"screenshot shot.bmp", "PNG"},
      {L"screen now", "too many arguments"},
      {L"suspend now", "too many arguments"},
      {L"contact", "missing arguments"},
      {L"contact call", "unknown contact command"},
      {L"contact add", "needs --name"},
      {L"contact add --mobile 123", "needs --name"},
      {L"contact add --name", "needs a value"},
      {L"contact add --name A --name B", "given twice"},
      {L"contact add --name A --fax 123", "unknown option"},
      {L"contact add Ann", "unknown option"},
      {L"contact add --name \"\"", "name is empty"},
      {L"contact add --name A --mobile 12ab", "other characters"},
      {L"contact add --name A --photo \"\"", "needs a file"},
      {L"contact add --name A --photo C:\\no\\such.png", "cannot be read"},
      {L"contact remove", "missing the identifier"},
      {L"contact remove 0", "contact identifier"},
      {L"contact remove 4294967295", "contact identifier"},
      {L"contact remove someone", "contact identifier"},
      {L"contact remove 1 2", "too many arguments"},
      {L"contact remove 4000000000", "no contact"},
      {L"contact list all", "too many arguments"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE("devctl " + Narrow(c.args));
    auto r = RunDevctl(c.args);
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(r.finished);
    // Only the program's own error codes pass. Zero, a crash code and the untouched default
    // 0xFFFFFFFF all fail.
    EXPECT_TRUE(r.exitCode == 1 || r.exitCode == 2) << "exit code " << std::hex << r.exitCode;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_FALSE(target->Got(WM_LBUTTONDOWN)) << "no bad command taps";
  // The profile holds the unrotated width, so a quarter turn would show here on a screen that is
  // not square.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), testing_device::CurrentProfile().width) << "no bad command rotates";
}

TEST_F(Devctl, ScreenAndHelpStillWork) {
  auto r = RunDevctl(L"screen");
  ASSERT_EQ(r.exitCode, 0u);
  auto p = testing_device::CurrentProfile();
  // A 240 by 320 screen at 96 dpi prints "240x320 96".
  EXPECT_EQ(r.out, std::to_string(p.width) + "x" + std::to_string(p.height) + " " + std::to_string(p.dpi) + "\n");
  r = RunDevctl(L"help");
  EXPECT_EQ(r.exitCode, 0u);
  EXPECT_NE(r.out.find("screenshot FILE.png"), std::string::npos);
}

// Without the device's shell there is no device to take the stylus: each
// stylus command says so and exits 1, and nothing is pressed.
TEST(DevctlWithoutADevice, TheStylusCommandsExitOne) {
  // A device from an earlier test may still be closing, and its control window would make the
  // commands succeed.
  ASSERT_TRUE(WaitUntil([] { return FindWindowW(L"OrloDeviceControl", nullptr) == nullptr; }, 10s));
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  // The recorder covers the whole screen, so any press the commands made would land on it.
  RecorderWindow target(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, {0, 0, w, h});
  testing_device::Settle(target.window());
  for (const wchar_t* args : {L"tap 20 20", L"hold 20 20 100", L"drag 20 20 30 30"}) {
    SCOPED_TRACE("devctl " + Narrow(args));
    auto r = RunDevctl(args);
    EXPECT_EQ(r.exitCode, 1u);
    EXPECT_NE(r.err.find("no device is running"), std::string::npos) << r.err;
  }
  WaitUntil([] { return false; }, 300ms);
  EXPECT_FALSE(target.Got(WM_LBUTTONDOWN));
}

}  // namespace
