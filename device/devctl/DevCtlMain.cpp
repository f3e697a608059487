// devctl.exe: the simulated device's remote control, for scripts and tests.
// Every command prints a clear message and exits non-zero on bad input
// (2: a usage error; 1: the device could not do it). The usage text below
// lists the commands.
#include <windows.h>
#include <objbase.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Arguments.h"
#include "BacklightCommand.h"
#include "ContactCommand.h"
#include "LockCommand.h"
#include "MemoryCommand.h"
#include "SoundCommand.h"
#include "Screenshot.h"
#include "platform/DeviceState.h"
#include "platform/DisplayOrientation.h"
#include "platform/NotificationLed.h"
#include "platform/PowerRequests.h"
#include "platform/PowerStatus.h"
#include "platform/Registry.h"

namespace {

using namespace platform::state;
using Args = std::vector<std::wstring>;

// The command word being run, for messages.
std::wstring g_command;

constexpr int kUsageError = 2;
constexpr int kDeviceError = 1;

constexpr char kUsage[] =
    "usage: devctl COMMAND [ARGUMENTS]\n"
    "  screen                          print the screen as \"WIDTHxHEIGHT DPI\"\n"
    "  power                           print the power status\n"
    "  battery PERCENT [FLAG]          set the battery: PERCENT 0-100 or 255 (unknown),\n"
    "                                  FLAG 0-255 (1 high, 2 low, 4 critical, 8 charging,\n"
    "                                  0x80 no battery, 255 unknown)\n"
    "  memory [FREE_KB [TOTAL_KB]]     print or set the program memory, in kilobytes\n"
    "  ac on|off|unknown               set the AC line status (1, 0, 255)\n"
    "  sms COUNT                       set the unread SMS count\n"
    "  email COUNT                     set the unread e-mail count\n"
    "  missed on|off                   set or clear the missed-call bit of the phone status\n"
    "  leds                            list the LED driver's entries\n"
    "  tap X Y                         stylus tap at a screen point\n"
    "  hold X Y [MS]                   stylus held at a point for MS ms (default 1000)\n"
    "  drag X1 Y1 X2 Y2                stylus drag between two screen points\n"
    "  post CLASS MSG [WPARAM [LPARAM]] post a message to the window of a class\n"
    "  windows                         list the top-level windows\n"
    "  rotate 0|90|180|270             turn the screen\n"
    "  orientation                     print the screen's orientation in degrees\n"
    "  screenshot FILE.png             write the screen as a PNG file\n"
    "  suspend | off | wake | reset    suspend, power off, wake or soft-reset the device\n"
    "  contact add --name NAME [--mobile NUMBER] [--work NUMBER] [--home NUMBER]\n"
    "              [--photo FILE]      add a contact (the photo is copied in); prints\n"
    "                                  its identifier\n"
    "  contact remove OID              remove the contact of the identifier\n"
    "  contact list                    list the contacts: identifier, name, mobile,\n"
    "                                  work, home, photo bytes (tab-separated)\n"
    "  backlight                       print what each backlight interface last received\n"
    "  backlight vendor on|off         install or remove the vendor backlight library\n"
    "  volume [MASTER [RING]]          print or set the wave-out master volume (both\n"
    "                                  channels' halves) and the applied ring volume\n"
    "  mode [normal|silent|vibrate]    print or set the sound mode\n"
    "  lock | unlock | locked          lock or unlock the device, or print whether locked\n"
    "Numbers are decimal or hexadecimal (0x...).\n";

// For a missing or unknown command: the text goes to stderr with exit code 2, while the help
// command prints the same text to stdout and returns 0.
int Usage() {
  std::fputs(kUsage, stderr);
  return kUsageError;
}

// The format may hold at most one %ls, since what is the only argument passed on; a format without
// one ignores it. The newline is added here, so messages come without it.
int Bad(const char* format, const std::wstring& what = L"") {
  std::fprintf(stderr, "devctl: ");
  std::fprintf(stderr, format, what.c_str());
  std::fprintf(stderr, "\n");
  return kUsageError;
}

// Works as Bad does, but returns the exit code for a device that could not do what a well-formed
// command asked.
int Fail(const char* format, const std::wstring& what = L"") {
  std::fprintf(stderr, "devctl: ");
  std::fprintf(stderr, format, what.c_str());
  std::fprintf(stderr, "\n");
  return kDeviceError;
}

// Checks the number of arguments after the command word.
bool Count(const Args& args, size_t min, size_t max, int& rc) {
  // rc is written only when the count is wrong, and the callers then return it at once. With more
  // than max words, args[max] is the first surplus one: for a max of 2 and four words, the third
  // is named.
  if (args.size() < min) {
    rc = Bad("'%ls' is missing arguments (devctl help lists them)", g_command);
    return false;
  }
  if (args.size() > max) {
    rc = Bad("too many arguments: '%ls'", args[max]);
    return false;
  }
  return true;
}

// Prints its own message, so a caller that gets nullopt returns kUsageError without calling Bad.
// The text in what starts the sentence, as in "the battery percent must be a number from 0 to
// 255".
std::optional<long long> Number(const std::wstring& text, long long min, long long max, const char* what) {
  auto n = devctl::ParseNumber(text, min, max);
  if (!n)
    std::fprintf(stderr, "devctl: %s must be a number from %lld to %lld, not '%ls'\n", what, min, max, text.c_str());
  return n;
}

// Turns two words into a point that is on the screen, or prints why not and returns nullopt. On a
// screen 240 wide, x may be 0 to 239.
std::optional<POINT> ScreenPoint(const std::wstring& x, const std::wstring& y) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  // The range is far wider than a screen on purpose: a number such as -5 or 5000 parses here and
  // then gets the message about being off the screen, not the one about bad numbers.
  auto px = devctl::ParseNumber(x, LLONG_MIN / 2, LLONG_MAX / 2);
  auto py = devctl::ParseNumber(y, LLONG_MIN / 2, LLONG_MAX / 2);
  if (!px || !py) {
    std::fprintf(stderr, "devctl: a point is two whole numbers, not '%ls %ls'\n", x.c_str(), y.c_str());
    return std::nullopt;
  }
  if (*px < 0 || *py < 0 || *px >= w || *py >= h) {
    std::fprintf(stderr, "devctl: the point %lld,%lld is off the %dx%d screen\n", *px, *py, w, h);
    return std::nullopt;
  }
  // The bounds check above makes the narrowing to LONG lossless.
  return POINT{static_cast<LONG>(*px), static_cast<LONG>(*py)};
}

// ---- state values ----

int PrintScreen() {
  HDC screen = GetDC(nullptr);
  // Without a screen DC the DPI prints as 0, and the command still succeeds.
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  std::printf("%dx%d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), dpi);
  return 0;
}

int PrintPower() {
  platform::PowerStatus s;
  platform::QueryPowerStatus(&s, true);
  // The lifetime is cast to a signed long, so a value of 0xFFFFFFFF prints as -1.
  std::printf("ac %u\nflag 0x%02x\npercent %u\nlifetime %ld\nmain 0x%08lx\n", s.ACLineStatus, s.BatteryFlag,
              s.BatteryLifePercent, static_cast<long>(s.BatteryLifeTime),
              static_cast<unsigned long>(platform::BatteryMainValue(s)));
  return 0;
}

// Reads the current status, changes the percent and, if given, the flag, and stores the whole
// structure again, so the fields not named on the command line are written back as they were read.
int SetBattery(const Args& a) {
  int rc = 0;
  if (!Count(a, 1, 2, rc)) return rc;
  platform::PowerStatus s;
  platform::QueryPowerStatus(&s, true);
  std::optional<long long> percent;
  if (a[0] == L"unknown") percent = platform::kBatteryPercentUnknown;
  else percent = Number(a[0], 0, 255, "the battery percent");
  if (!percent) return kUsageError;
  // Number lets 0 to 255 through so that 255 can mean unknown; this refuses the gap of 101 to 254.
  if (*percent > 100 && *percent != platform::kBatteryPercentUnknown)
    return Bad("the battery percent is 0 to 100, or 255 for unknown, not '%ls'", a[0]);
  s.BatteryLifePercent = static_cast<BYTE>(*percent);
  if (a.size() > 1) {
    // Parsed before anything is stored, so a bad flag leaves the percent unchanged on the device
    // too.
    auto flag = Number(a[1], 0, 255, "the battery flag");
    if (!flag) return kUsageError;
    s.BatteryFlag = static_cast<BYTE>(*flag);
  }
  return platform::StorePowerStatus(s) ? 0 : Fail("the power status could not be stored");
}

int SetAcLine(const Args& a) {
  int rc = 0;
  if (!Count(a, 1, 1, rc)) return rc;
  BYTE line;
  if (a[0] == L"on" || a[0] == L"1") line = platform::kAcLineOnline;
  else if (a[0] == L"off" || a[0] == L"0") line = platform::kAcLineOffline;
  else if (a[0] == L"unknown" || a[0] == L"255") line = platform::kAcLineUnknown;
  else return Bad("the AC line is on, off or unknown, not '%ls'", a[0]);
  // The status is read first because StorePowerStatus takes the whole structure; only the AC line
  // differs in what is written back.
  platform::PowerStatus s;
  platform::QueryPowerStatus(&s, true);
  s.ACLineStatus = line;
  return platform::StorePowerStatus(s) ? 0 : Fail("the power status could not be stored");
}

// Serves both the sms and the email command, which differ only in the registry key and the wording
// of the message.
int SetCount(const Args& a, const wchar_t* key, const char* what) {
  int rc = 0;
  if (!Count(a, 1, 1, rc)) return rc;
  // The upper bound is the largest DWORD, so the cast below loses nothing; 4294967296 is refused
  // instead of wrapping to 0.
  auto n = Number(a[0], 0, 0xFFFFFFFFLL, what);
  if (!n) return kUsageError;
  return platform::RegWriteDword(HKEY_CURRENT_USER, key, kUnreadCount, static_cast<DWORD>(*n))
             ? 0
             : Fail("the count could not be stored");
}

int SetMissed(const Args& a) {
  int rc = 0;
  if (!Count(a, 1, 1, rc)) return rc;
  auto on = devctl::ParseSwitch(a[0]);
  if (!on) return Bad("missed is on or off, not '%ls'", a[0]);
  // A value that is not there yet reads as 0. Only the missed-call bit is changed, and the other
  // bits of the phone status are written back as read.
  DWORD status = platform::RegReadDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus).value_or(0);
  status = *on ? status | kPhoneMissedCall : status & ~kPhoneMissedCall;
  return platform::RegWriteDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus, status)
             ? 0
             : Fail("the phone status could not be stored");
}

int PrintLeds() {
  std::vector<LONG> entries = platform::LedEntries();
  // The position in the list is also the LED's number, used for both queries below.
  for (UINT i = 0; i < entries.size(); ++i) {
    platform::LedSettingsInfo now;
    // Set before the call, since it tells which entry the settings are asked for.
    now.LedNum = i;
    platform::GetLedDeviceInfo(platform::kLedSettingsInfoId, &now);
    std::printf("%u\t%s\tcycle %ld\tstate %d\tswitched on %lu\n", i,
                entries[i] == platform::kLedCycleAdjustVibrator ? "vibrator" : "led", static_cast<long>(entries[i]),
                now.OffOnBlink, static_cast<unsigned long>(platform::LedOnCount(i)));
  }
  return 0;
}

// ---- stylus ----

// Taps and holds go through the device's input system, as a real stylus
// does: injected input at absolute screen points, which the window under the
// point (or the one that captured the stylus) takes from its queue, with
// activation, capture and the input system's own ordering.
INPUT StylusInput(POINT screen, DWORD flags) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // The input system maps 0..65535 onto the screen, rounding down: the
  // smallest value that lands on the pixel.
  input.mi.dx = static_cast<LONG>((static_cast<long long>(screen.x) * 65536 + w - 1) / w);
  // On a height of 240, y 100 gives (6553600 + 239) / 240 = 27307, which maps back to just over
  // 100 and lands on row 100; 27306 would map to just under it and land on row 99. The product is
  // taken in long long because a coordinate of 32768 times 65536 no longer fits a 32-bit LONG.
  input.mi.dy = static_cast<LONG>((static_cast<long long>(screen.y) * 65536 + h - 1) / h);
  // The move flag is part of each event, so a press or release carries its own position; flags of
  // 0 give a plain move.
  input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
  return input;
}

// SendInput returns how many events it inserted, so 1 means that this one was taken.
bool Inject(POINT screen, DWORD flags) {
  INPUT input = StylusInput(screen, flags);
  return SendInput(1, &input, sizeof(input)) == 1;
}

constexpr DWORD kPointerSettleMs = 100;

// The shell's control window stands for a running device. Press and Drag ask this before they send
// anything, so without a shell no input reaches other windows.
bool DeviceRuns() { return FindWindowW(kDeviceControlClass, nullptr) != nullptr; }
int NoDevice() { return Fail("no device is running (its shell, devshell.exe, is not up)"); }

// A tap or a hold: pressed and released at one point through the input
// system.
int Press(POINT at, DWORD holdMs) {
  if (!DeviceRuns()) return NoDevice();
  // Wine's display driver grabs the display's pointer to move it, and the
  // window the pointer left reports the point it left as one more move. The
  // stylus is brought to the point, that report let through, and brought
  // there again before it is pressed, so the press starts where it lands.
  if (!Inject(at, 0)) return Fail("the input system took no stylus input");
  // Leaves time for the late report of the old pointer position to arrive before the second move.
  Sleep(kPointerSettleMs);
  // The second move has to succeed before the button goes down; if it fails, || returns without
  // pressing.
  if (!Inject(at, 0) || !Inject(at, MOUSEEVENTF_LEFTDOWN)) return Fail("the input system took no stylus input");
  // A tap passes 0 and is released at once. A hold blocks the command for its whole length, so a
  // script goes on only after the release has been sent.
  if (holdMs) Sleep(holdMs);
  // Released at the same point as the press; without this the input system would go on treating
  // the button as held.
  return Inject(at, MOUSEEVENTF_LEFTUP) ? 0 : Fail("the input system took no stylus input");
}

// Packs client coordinates into the two 16-bit halves of an LPARAM. Going through short keeps
// negative ones readable: -5 becomes 0xFFFB, which a window reading signed halves gets back as -5.
LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)); }

// A drag is posted to the window under its start, which follows the stylus
// in its own client coordinates (which may lie outside it), as a captured
// stylus does. Through the input system each step would arrive twice under
// Wine: its display driver grabs the display's pointer for every move it
// injects, and reports the point the pointer left as one more move, so the
// path would go back one step at every step.
int Drag(POINT start, POINT end) {
  if (!DeviceRuns()) return NoDevice();
  // Chosen once from the start point; every message of the drag goes to this window, even when the
  // path leaves it.
  HWND w = WindowFromPoint(start);
  if (!w) return Fail("no window at the start of the drag");
  // Takes the point by value, so the conversion leaves start and end in screen coordinates. It
  // runs anew for each step, so a window that moves during the drag still gets points relative to
  // where it is now.
  auto client = [&](POINT p) {
    ScreenToClient(w, &p);
    return p;
  };
  PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(client(start)));
  POINT last = client(start);
  const int steps = 10;
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing keeps the path exact at its end: from x 10 to 45, step 1 gives
    // 10 + 35 * 1 / 10 = 13 and step 10 gives 45, while dividing first would stop at 40.
    last = client({start.x + (end.x - start.x) * i / steps, start.y + (end.y - start.y) * i / steps});
    // Spreads the ten moves over about 200 ms, so the window sees a movement in time and not one
    // burst of messages.
    Sleep(20);
    PostMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, PointParam(last));
  }
  // Ends at the last point moved to. The key state is 0 because the button is no longer down.
  PostMessageW(w, WM_LBUTTONUP, 0, PointParam(last));
  return 0;
}

int Tap(const Args& a) {
  int rc = 0;
  if (!Count(a, 2, 2, rc)) return rc;
  auto p = ScreenPoint(a[0], a[1]);
  // When the point is missing, ScreenPoint has already printed why.
  return p ? Press(*p, 0) : kUsageError;
}

int Hold(const Args& a) {
  int rc = 0;
  if (!Count(a, 2, 3, rc)) return rc;
  auto p = ScreenPoint(a[0], a[1]);
  if (!p) return kUsageError;
  long long ms = 1000;
  if (a.size() > 2) {
    // The limit of a minute bounds how long Press sleeps and keeps the cast to DWORD lossless.
    auto n = Number(a[2], 0, 60000, "the hold time in ms");
    if (!n) return kUsageError;
    ms = *n;
  }
  return Press(*p, static_cast<DWORD>(ms));
}

int DragCommand(const Args& a) {
  int rc = 0;
  if (!Count(a, 4, 4, rc)) return rc;
  // Checked one after the other, so a bad start point gives one message and the end is not looked
  // at. Both ends must lie on the screen.
  auto from = ScreenPoint(a[0], a[1]);
  if (!from) return kUsageError;
  auto to = ScreenPoint(a[2], a[3]);
  if (!to) return kUsageError;
  return Drag(*from, *to);
}

// ---- windows ----

std::optional<UINT> MessageNumber(const std::wstring& text) {
  struct Named {
    const wchar_t* name;
    UINT number;
  };
  // Names are compared without regard to case and tried before numbers, so "wm_close" and "0x10"
  // give the same message. A name that is not listed falls through to the number parse and is
  // refused there, as is a sum like "WM_USER+1".
  static const Named names[] = {{L"WM_NULL", WM_NULL},         {L"WM_CLOSE", WM_CLOSE},
                                {L"WM_COMMAND", WM_COMMAND},   {L"WM_SETTINGCHANGE", WM_SETTINGCHANGE},
                                {L"WM_SIZE", WM_SIZE},         {L"WM_TIMER", WM_TIMER},
                                {L"WM_KEYDOWN", WM_KEYDOWN},   {L"WM_KEYUP", WM_KEYUP},
                                {L"WM_USER", WM_USER},         {L"WM_APP", WM_APP}};
  for (const Named& n : names)
    if (_wcsicmp(text.c_str(), n.name) == 0) return n.number;
  auto n = devctl::ParseNumber(text, 0, 0xFFFF);
  if (!n) return std::nullopt;
  return static_cast<UINT>(*n);
}

int Post(const Args& a) {
  int rc = 0;
  if (!Count(a, 2, 4, rc)) return rc;
  auto message = MessageNumber(a[1]);
  if (!message) return Bad("the message is a number from 0 to 0xFFFF or a WM_ name, not '%ls'", a[1]);
  // Parameters left out are sent as 0.
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  if (a.size() > 2) {
    // The whole signed 64-bit range is taken so that negative values work: -1 becomes a WPARAM
    // with all bits set. Written in hexadecimal, 0xFFFFFFFFFFFFFFFF is above the range and is
    // refused.
    auto n = Number(a[2], INT64_MIN, INT64_MAX, "WPARAM");
    if (!n) return kUsageError;
    wParam = static_cast<WPARAM>(*n);
  }
  if (a.size() > 3) {
    auto n = Number(a[3], INT64_MIN, INT64_MAX, "LPARAM");
    if (!n) return kUsageError;
    lParam = static_cast<LPARAM>(*n);
  }
  // Looks at top-level windows only, and by class alone: when several share the class, one of them
  // gets the message.
  HWND window = FindWindowW(a[0].c_str(), nullptr);
  if (!window) return Fail("no window of class '%ls'", a[0]);
  return PostMessageW(window, *message, wParam, lParam) ? 0 : Fail("the message could not be posted to '%ls'", a[0]);
}

int ListWindows() {
  EnumWindows(
      [](HWND w, LPARAM) -> BOOL {
        // Zeroed so that a window without a title, or one that goes away during the listing,
        // prints an empty column. Longer titles are cut to 255 characters.
        wchar_t className[256] = {}, title[256] = {};
        GetClassNameW(w, className, 256);
        GetWindowTextW(w, title, 256);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        std::printf("0x%08llx\t%lu\t%s\t%ls\t%ls\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(w)),
                    static_cast<unsigned long>(pid), IsWindowVisible(w) ? "visible" : "hidden", className, title);
        // TRUE keeps the enumeration going to the next window.
        return TRUE;
      },
      0);
  return 0;
}

// ---- display ----

int Rotate(const Args& a) {
  int rc = 0;
  if (!Count(a, 1, 1, rc)) return rc;
  // The range only makes the cast to int lossless; which angles within it count is left to
  // OrientationFromDegrees, and a bad word and a bad angle share the one message below.
  auto degrees = devctl::ParseNumber(a[0], 0, 270);
  auto code = degrees ? platform::OrientationFromDegrees(static_cast<int>(*degrees)) : std::nullopt;
  if (!code) return Bad("the orientation is 0, 90, 180 or 270, not '%ls'", a[0]);
  LONG result = platform::SetOrientation(*code);
  if (result != DISP_CHANGE_SUCCESSFUL) {
    std::fprintf(stderr, "devctl: the display did not turn (result %ld)\n", result);
    return kDeviceError;
  }
  return 0;
}

int PrintOrientation() {
  // An orientation without a degree value prints as 0.
  std::printf("%d\n", platform::DegreesOfOrientation(platform::CurrentOrientation()).value_or(0));
  return 0;
}

int Screenshot(const Args& a) {
  int rc = 0;
  if (!Count(a, 1, 1, rc)) return rc;
  const std::wstring& path = a[0];
  // Five characters means at least one before the extension, so ".png" alone is refused; the test
  // also comes first to keep size() - 4 from wrapping on a shorter word. The extension may be in
  // either case.
  if (path.size() < 5 || _wcsicmp(path.c_str() + path.size() - 4, L".png") != 0)
    return Bad("the screenshot is written as PNG: give a FILE.png, not '%ls'", path);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return Fail("COM could not start");
  std::wstring error;
  // The result is kept so that CoUninitialize pairs with the successful start above whether or not
  // the save worked.
  bool ok = devctl::SaveScreenshot(path, error);
  CoUninitialize();
  if (!ok) return Fail("the screenshot failed: %ls", error);
  return 0;
}

// ---- power ----

int Power(DWORD state, const Args& a) {
  // Shared by suspend, off, wake and reset, which differ only in the state they pass.
  int rc = 0;
  if (!Count(a, 0, 0, rc)) return rc;
  DWORD result = platform::RequestPowerState(nullptr, state, platform::kPowerForce);
  // Told apart from other failures because the remedy differs: the shell has to be started first.
  if (result == ERROR_SERVICE_NOT_ACTIVE) return Fail("the device shell is not running");
  return result == ERROR_SUCCESS ? 0 : Fail("the device refused the request");
}

// Lets the commands that only print stay free of argument handling: the function runs only when no
// words follow the command, and otherwise rc carries the usage error.
int NoArguments(const Args& a, int (*command)()) {
  int rc = 0;
  return Count(a, 0, 0, rc) ? command() : rc;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return Usage();
  std::wstring command = argv[1];
  // Set before any command runs, because Count names it when arguments are missing.
  g_command = command;
  // argc is at least 2 here, so argv + 2 is at most argv + argc, and a command without arguments
  // gives an empty list.
  Args args(argv + 2, argv + argc);
  if (command == L"screen") return NoArguments(args, PrintScreen);
  if (command == L"power") return NoArguments(args, PrintPower);
  if (command == L"battery") return SetBattery(args);
  if (command == L"memory") return devctl::RunMemoryCommand(args);
  if (command == L"ac") return SetAcLine(args);
  if (command == L"sms") return SetCount(args, kSmsUnread, "the SMS count");
  if (command == L"email") return SetCount(args, kEmailUnread, "the e-mail count");
  if (command == L"missed") return SetMissed(args);
  if (command == L"leds") return NoArguments(args, PrintLeds);
  if (command == L"tap") return Tap(args);
  if (command == L"hold") return Hold(args);
  if (command == L"drag") return DragCommand(args);
  if (command == L"post") return Post(args);
  if (command == L"windows") return NoArguments(args, ListWindows);
  if (command == L"rotate") return Rotate(args);
  if (command == L"orientation") return NoArguments(args, PrintOrientation);
  if (command == L"screenshot") return Screenshot(args);
  if (command == L"suspend") return Power(platform::kPowerStateSuspend, args);
  if (command == L"off") return Power(platform::kPowerStateOff, args);
  if (command == L"wake") return Power(platform::kPowerStateOn, args);
  if (command == L"reset") return Power(platform::kPowerStateReset, args);
  if (command == L"contact") return devctl::RunContactCommand(args);
  if (command == L"backlight") return devctl::RunBacklightCommand(args);
  if (command == L"volume") return devctl::RunVolumeCommand(args);
  if (command == L"mode") return devctl::RunModeCommand(args);
  // One function serves the three words, so it is given the command itself as well as the
  // arguments.
  if (command == L"lock" || command == L"unlock" || command == L"locked") return devctl::RunLockCommand(command, args);
  // Help asked for is not an error, hence stdout and exit code 0; further words are ignored.
  if (command == L"help" || command == L"--help" || command == L"-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::fprintf(stderr, "devctl: unknown command '%ls'\n", argv[1]);
  return Usage();
}
