// A sample application of the simulated device: one full-screen window below
// the system taskbar with a title and an icon, so that it shows up as a task.
// Built several times with different titles (string 1) and icons (icon 1).
//
// Command line, for tests and scripts:
//   --title TEXT   use TEXT as the window title ("" for no title)
//   --ok           show an OK button in the title area (extended style bit
//                  0x80000000); IDOK then closes the window
//   --dialog       a smaller window centred on the screen, as a reminder
//   --fullscreen   a full-screen program (a game, a video): its window
//                  covers the whole screen and asks the shell, through the
//                  platform's full-screen call, to hide the system taskbar;
//                  a tap on the window gives the taskbar back, the next tap
//                  takes it away again
//   --hang         a program that hangs: once its first picture is on the
//                  screen its window's thread sleeps for good, so the window
//                  stays and answers no message, sent or posted
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/DeviceScreen.h"
#include "platform/FullScreen.h"
#include "platform/Handles.h"
#include "device/samples/SampleHang.h"

namespace {

constexpr wchar_t kClassName[] = L"OrloSampleApp";
constexpr unsigned long kExStyleOkButton = 0x80000000UL;
// The timer that ends a hanging program's last turn of its message loop.
constexpr UINT_PTR kHangTimer = 1;
// Time for the first picture to reach the screen before the thread stops
// (the display takes a window's drawing from the message loop).
constexpr UINT kHangAfterPaintMs = 300;

struct Options {
  std::wstring title;
  bool ok = false;
  bool dialog = false;
  bool fullScreen = false;
  bool hang = false;
};

bool g_hang = false;
bool g_fullScreen = false;
bool g_taskbarHidden = false;

Options ParseOptions(HINSTANCE instance) {
  Options options;
  wchar_t title[128] = {};
  LoadStringW(instance, 1, title, 128);
  options.title = title;
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; argv && i < argc; ++i) {
    std::wstring arg = argv[i];
    if (arg == L"--title" && i + 1 < argc) options.title = argv[++i];
    else if (arg == L"--ok") options.ok = true;
    else if (arg == L"--dialog") options.dialog = true;
    else if (arg == L"--fullscreen") options.fullScreen = true;
    else if (arg == L"--hang") options.hang = true;
  }
  LocalFree(argv);
  return options;
}

void Paint(HWND window) {
  platform::PaintScope paint(window);
  RECT client;
  GetClientRect(window, &client);
  FillRect(paint.dc(), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  int unit = platform::ScaleForDpi(8);
  HICON icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
  if (icon) DrawIconEx(paint.dc(), unit, unit, icon, unit * 4, unit * 4, 0, nullptr, DI_NORMAL);
  wchar_t title[128] = {};
  GetWindowTextW(window, title, 128);
  RECT text{unit * 6, unit, client.right - unit, unit * 5};
  SetBkMode(paint.dc(), TRANSPARENT);
  platform::UniqueFont font(CreateFontW(-platform::ScaleForDpi(13), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                        DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, L"Tahoma"));
  {
    platform::SelectScope selectFont(paint.dc(), font.get());
    DrawTextW(paint.dc(), title, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  platform::UniquePen pen(CreatePen(PS_SOLID, 1, RGB(200, 210, 225)));
  platform::SelectScope select(paint.dc(), pen.get());
  for (int y = unit * 7; y < client.bottom - unit; y += unit * 3) {
    MoveToEx(paint.dc(), unit, y, nullptr);
    LineTo(paint.dc(), client.right - unit, y);
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      if (g_hang) SetTimer(window, kHangTimer, kHangAfterPaintMs, nullptr);
      return 0;
    case WM_TIMER:
      if (wParam == kHangTimer) {
        // Kept for good, like the thread: the event's existence says it hangs.
        CreateEventW(nullptr, TRUE, TRUE, samples::HungEventName(GetCurrentProcessId()).c_str());
        Sleep(INFINITE);
      }
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) DestroyWindow(window);
      return 0;
    case WM_LBUTTONUP:
      if (g_fullScreen) {
        g_taskbarHidden = !g_taskbarHidden;
        platform::SetFullScreen(window, g_taskbarHidden ? platform::kFullScreenHideTaskbar
                                                        : platform::kFullScreenShowTaskbar);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

RECT WindowRect(const Options& options) {
  SIZE screen = platform::ScreenSize();
  if (options.fullScreen) return {0, 0, screen.cx, screen.cy};
  int top = platform::SystemTaskbarHeight();
  if (!options.dialog) return {0, top, screen.cx, screen.cy};
  int w = screen.cx * 5 / 6, h = screen.cy / 3;
  int x = (screen.cx - w) / 2, y = (screen.cy - h) / 2;
  return {x, y, x + w, y + h};
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  Options options = ParseOptions(instance);
  g_hang = options.hang;
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassW(&wc);

  RECT r = WindowRect(options);
  DWORD style = WS_POPUP | (options.dialog ? WS_BORDER : 0);
  HWND window = CreateWindowExW(0, kClassName, options.title.c_str(), style, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  if (options.ok)
    SetWindowLongW(window, GWL_EXSTYLE, static_cast<LONG>(GetWindowLongW(window, GWL_EXSTYLE) | kExStyleOkButton));
  ShowWindow(window, show == SW_HIDE ? SW_SHOWNORMAL : show);
  SetForegroundWindow(window);
  if (options.fullScreen) {
    g_fullScreen = g_taskbarHidden = true;
    platform::SetFullScreen(window, platform::kFullScreenHideTaskbar);
  }

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
