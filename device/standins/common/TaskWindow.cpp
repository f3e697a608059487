/*
 * Runs a program as one full-screen window with a single running copy. RunTaskProgram records the
 * start, then either forwards the arguments to the running copy by WM_COPYDATA or creates, fills
 * and shows the window and pumps messages until it is destroyed. On the receiving side the window
 * procedure calls HandleTaskWindowMessage, which unpacks the forwarded text and answers the
 * sender. The named mutex decides which start is first, and the window class name is how a later
 * start finds the window.
 */
#include "TaskWindow.h"

#include <vector>

#include "CommandLine.h"
#include "platform/DeviceScreen.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"

namespace standins {

namespace {

// WM_COPYDATA tag of forwarded arguments.
constexpr ULONG_PTR kForwardTag = 0x4F524C41;  // "ORLA"

// Notes what this start of the program was asked, where scripts and tests
// can read it back: the device's Started key, under the program's file name.
void RecordStart(const std::wstring& arguments) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring key = std::wstring(platform::state::kDeviceStarted) + L"\\" + FileNameOf(path);
  platform::RegWriteString(HKEY_LOCAL_MACHINE, key.c_str(), platform::state::kStartedArguments, arguments);
  // A missing count reads as 0, so the first start stores 1.
  const DWORD starts = platform::RegReadDword(HKEY_LOCAL_MACHINE, key.c_str(), platform::state::kStartedCount).value_or(0);
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, key.c_str(), platform::state::kStartedCount, starts + 1);
}

}  // namespace

RECT TaskWindowRect() {
  SIZE screen = platform::ScreenSize();
  return {0, platform::SystemTaskbarHeight(), screen.cx, screen.cy};
}

HWND CreateTaskWindow(HINSTANCE instance, const wchar_t* className, WNDPROC proc, const std::wstring& title) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  // This class icon is what PaintTaskHeader falls back on when the window has no big icon of its
  // own.
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  RECT r = TaskWindowRect();
  // WS_VISIBLE is left out so that the caller can fill the window before ShowTaskWindow makes it
  // appear.
  return CreateWindowExW(0, className, title.c_str(), WS_POPUP | WS_CLIPCHILDREN, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, instance, nullptr);
}

void ShowTaskWindow(HWND window) {
  // The caller's show state is not used: the shell starts programs with
  // show state 0 and still expects to see them.
  ShowWindow(window, SW_SHOWNORMAL);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(window);
}

// The mutex is never waited on; its existence alone marks a running copy, so the handle must stay
// open as long as the program runs. GetLastError has to be read right after the creation, before
// another call can change it. If the mutex can't be created, the start counts as first and the
// program still runs.
SingleInstance::SingleInstance(const wchar_t* name, const wchar_t* className) : className_(className) {
  mutex_.reset(CreateMutexW(nullptr, FALSE, name));
  first_ = !(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS);
}

bool SingleInstance::ForwardToRunning(const std::wstring& arguments) const {
  // The running copy may still be making its window.
  HWND running = nullptr;
  // Up to 200 tries with 25 ms between them, about 5 seconds in all.
  for (int i = 0; i < 200 && !running; ++i) {
    running = FindWindowW(className_, nullptr);
    if (!running) Sleep(25);
  }
  if (!running) return false;
  DWORD pid = 0;
  GetWindowThreadProcessId(running, &pid);
  // Must precede the message: the running copy calls SetForegroundWindow while handling it, and
  // Windows may refuse that to a process without this permission.
  AllowSetForegroundWindow(pid);
  // The size is in bytes and includes the terminator, so even empty arguments send one character
  // and pass the minimum size check in ForwardedArguments.
  COPYDATASTRUCT data{kForwardTag, static_cast<DWORD>((arguments.size() + 1) * sizeof(wchar_t)),
                      const_cast<wchar_t*>(arguments.c_str())};
  DWORD_PTR result = 0;
  // The send blocks until the other window answers, which keeps the arguments' memory valid while
  // it is read. A hung copy, or one silent for 5 seconds, counts as not answering.
  if (!SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000,
                           &result))
    return false;
  SetForegroundWindow(running);
  return result != 0;
}

std::optional<std::wstring> ForwardedArguments(LPARAM copyData) {
  auto* data = reinterpret_cast<const COPYDATASTRUCT*>(copyData);
  // Other programs can send WM_COPYDATA too, so the tag, pointer and size are checked before the
  // data is read as text.
  if (!data || data->dwData != kForwardTag || !data->lpData || data->cbData < sizeof(wchar_t)) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(data->lpData);
  // An odd trailing byte is dropped by the division, and the terminators are then cut off. The
  // returned string is a copy, because the sender's data is valid only during the message.
  size_t length = data->cbData / sizeof(wchar_t);
  while (length > 0 && text[length - 1] == L'\0') --length;
  return std::wstring(text, length);
}

// Four units of 4 plus the icon: with a 32-pixel icon and no scaling, 48. The icon then covers 8
// to 40, the line is drawn at 44, and the content starts at 48.
int TaskHeaderHeight() { return platform::ScaleForDpi(16) + GetSystemMetrics(SM_CXICON); }

void PaintTaskHeader(HDC dc, HWND window) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const int unit = platform::ScaleForDpi(4);
  const int iconSize = GetSystemMetrics(SM_CXICON);
  auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
  if (icon) DrawIconEx(dc, unit * 2, unit * 2, icon, iconSize, iconSize, 0, nullptr, DI_NORMAL);
  wchar_t title[128] = {};
  GetWindowTextW(window, title, 128);
  // The font is declared before the scope that selects it, so it is destroyed after that scope
  // ends; the pen below follows the same order. The negative height asks for character height
  // rather than cell height.
  platform::UniqueFont font(CreateFontW(-platform::ScaleForDpi(14), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                        DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma"));
  platform::SelectScope select(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 40, 110));
  RECT text{unit * 4 + iconSize, unit * 2, client.right - unit * 2, unit * 2 + iconSize};
  DrawTextW(dc, title, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  const int bottom = TaskHeaderHeight();
  platform::UniquePen pen(CreatePen(PS_SOLID, 1, RGB(0, 70, 160)));
  platform::SelectScope selectPen(dc, pen.get());
  MoveToEx(dc, 0, bottom - unit, nullptr);
  LineTo(dc, client.right, bottom - unit);
}

HWND CreateChild(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int id, RECT r) {
  HWND child = CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  // The font is a stock object, so no one has to delete it when the control goes.
  if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return child;
}

void DestroyChildren(HWND parent) {
  // The handles are collected first because a destroyed window can't be asked for its next
  // sibling.
  std::vector<HWND> children;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (HWND c : children) DestroyWindow(c);
}

int RunMessageLoop() {
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

bool HandleTaskWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             const std::function<void(const std::wstring&)>& onArguments, LRESULT* result) {
  switch (message) {
    case WM_PAINT: {
      platform::PaintScope paint(window);
      PaintTaskHeader(paint.dc(), window);
      *result = 0;
      return true;
    }
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
      *result = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
      return true;
    case WM_COPYDATA:
      if (auto arguments = ForwardedArguments(lParam)) {
        // The content changes before the window comes forward, and both happen before the sender
        // gets its answer. An empty onArguments is allowed; the window then only comes forward.
        if (onArguments) onArguments(*arguments);
        ShowTaskWindow(window);
        *result = TRUE;
      } else {
        *result = FALSE;
      }
      return true;
    case WM_DESTROY:
      // Ends RunMessageLoop with exit code 0.
      PostQuitMessage(0);
      *result = 0;
      return true;
  }
  return false;
}

int RunTaskProgram(HINSTANCE instance, const wchar_t* instanceName, const wchar_t* className, WNDPROC proc,
                   const std::function<std::wstring(const std::wstring&)>& titleOf,
                   const std::function<void(HWND, const std::wstring&)>& show) {
  std::wstring arguments = ArgumentTextOfThisProgram();
  // Comes before the single-instance check so that starts which only forward their arguments are
  // recorded as well.
  RecordStart(arguments);
  // Lives until this function returns, so the mutex exists for the whole message loop.
  SingleInstance single(instanceName, className);
  // The exit code is 0 when the running copy accepted the arguments and 1 when it did not.
  if (!single.first()) return single.ForwardToRunning(arguments) ? 0 : 1;
  HWND window = CreateTaskWindow(instance, className, proc, titleOf(arguments));
  if (!window) return 1;
  show(window, arguments);
  ShowTaskWindow(window);
  return RunMessageLoop();
}

}  // namespace standins
