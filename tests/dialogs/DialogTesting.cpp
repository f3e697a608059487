// Test support for the small dialogs.
#include "DialogTesting.h"

#include <commctrl.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include "platform/SoftKeyBar.h"
#include "support/DeviceHarness.h"

namespace dialogs_test {

using namespace std::chrono_literals;
using testing_device::WaitUntil;

namespace {

// Press and release together: an activation between them would cancel the
// press. Posted, so that later taps and commands are handled after it.
void TapAt(HWND window, POINT at) {
  // The point is in client coordinates of the window, as mouse messages carry them.
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

}  // namespace

namespace {

// The marker WaitUntilHandled posts, and the event its hook sets when the
// marker leaves the queue of the window's thread.
struct HandledMarker {
  // Registering the name gives a message number that other code does not use by accident, so the
  // hook cannot take an ordinary message for the marker.
  UINT message = RegisterWindowMessageW(L"OrloTestHandledMarker");
  // An auto-reset event: one successful wait consumes the signal, and the next wait starts
  // unsignalled.
  HANDLE seen = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // Tells the marker of the current wait from one posted by an earlier wait that gave up. It is
  // atomic because the waiting thread writes it and the hook reads it on the window's thread.
  std::atomic<WPARAM> token{0};
};

// Created on first use and shared by the waiting thread and the hook, which has no parameter
// through which it could be handed the marker.
HandledMarker& Marker() {
  static HandledMarker marker;
  return marker;
}

// Runs on the thread that owns the window, each time that thread gets a message. PM_REMOVE is
// required because a mere peek leaves the message in the queue and would signal too early. The
// message is passed on in every case.
LRESULT CALLBACK SeeMarker(int code, WPARAM removed, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  HandledMarker& marker = Marker();
  if (code == HC_ACTION && removed == PM_REMOVE && message->message == marker.message &&
      message->wParam == marker.token.load())
    SetEvent(marker.seen);
  return CallNextHookEx(nullptr, code, removed, lParam);
}

// The event and the token exist once, so two waits at the same time would take each other's
// signals.
std::mutex& HandledMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void WaitUntilHandled(HWND window) {
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &process);
  // A thread cannot wait for itself to take a marker, so a window of the calling thread gets the
  // timed send as well. So does a handle that is no longer valid: process then stays 0, and the
  // send fails instead of waiting for a marker.
  if (process != GetCurrentProcessId() || thread == GetCurrentThreadId()) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
    return;
  }
  std::lock_guard lock(HandledMutex());
  HandledMarker& marker = Marker();
  // The hook is limited to the one thread. As that thread belongs to this process, the procedure
  // needs no module handle.
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, SeeMarker, nullptr, thread);
  if (!hook) return;
  // If wait 5 times out and its marker is taken during wait 6, the token no longer matches and
  // wait 6 is not ended early.
  const WPARAM token = marker.token.load() + 1;
  marker.token = token;
  // Clears a signal that arrived after an earlier wait had timed out.
  ResetEvent(marker.seen);
  // Every message posted before the marker has been handled once the
  // thread takes the marker; a dialog that closes first drops it.
  if (PostMessageW(window, marker.message, token, 0)) WaitForSingleObject(marker.seen, 10000);
  UnhookWindowsHookEx(hook);
}

namespace {

std::vector<HWND> OpenDialogs() {
  std::vector<HWND> open;
  for (HWND window : testing_device::TopLevelWindowsOf(GetCurrentProcessId()))
    if (IsWindowVisible(window) && testing_device::ClassOf(window) == L"#32770") open.push_back(window);
  return open;
}

}  // namespace

// The thread starts at once, before the test opens its dialog, so the steps have to begin by
// waiting for it. A failed ASSERT inside the steps only returns from them; the cleanup after them
// still runs.
DialogScript::DialogScript(std::function<void()> steps)
    : thread_([steps = std::move(steps)] {
        steps();
        // What the steps posted last is handled first; whatever is left
        // open then (a menu, a dialog) is closed.
        WaitUntil([] { return OpenDialogs().empty() && !FindWindowW(L"#32768", nullptr); });
        // The menu goes first, because its own modal loop runs inside that of the dialog or window
        // that opened it.
        if (HWND menu = FindWindowW(L"#32768", nullptr)) CancelMenu(menu);
        for (HWND open : OpenDialogs()) PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
      }) {}

// The steps usually hold references to the test's locals. A script declared after those locals is
// destroyed first, and this join ends the thread before they go.
DialogScript::~DialogScript() { thread_.join(); }

// Waits in stages: the dialog is visible, it is in front, its queue is worked off, then the
// taskbar's. Only the first stage decides between a handle and null.
HWND WaitForDialog(const wchar_t* title) {
  HWND dialog = nullptr;
  WaitUntil([&] {
    dialog = FindWindowW(L"#32770", title);
    return dialog && IsWindowVisible(dialog);
  });
  if (!dialog || !IsWindowVisible(dialog)) return nullptr;
  // Settled in front: the activation is over before the first tap.
  WaitUntil([&] { return GetForegroundWindow() == dialog; });
  WaitUntilHandled(dialog);
  HWND taskbar = FindWindowW(L"HHTaskBar", nullptr);
  if (taskbar) WaitUntilHandled(taskbar);
  return dialog;
}

bool WaitForDialogGone(const wchar_t* title) {
  return WaitUntil([&] { return FindWindowW(L"#32770", title) == nullptr; });
}

HWND ListOf(HWND dialog) { return GetDlgItem(dialog, 1000); }

// The pointer in the item is valid only inside this process, so the list must be one of its own.
// Texts longer than 519 characters are cut.
std::vector<std::wstring> Rows(HWND list) {
  std::vector<std::wstring> rows;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[520] = {};
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = 520;
    SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
    rows.push_back(text);
  }
  return rows;
}

// The search starts before the first row, so it gives the first selected row, or -1 when there is
// none.
int SelectedRow(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int RowOf(HWND list, const std::wstring& text) {
  const std::vector<std::wstring> rows = Rows(list);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == text) return static_cast<int>(i);
  return -1;
}

// The outcome of the wait is not reported, so the caller checks the effect of the tap itself.
void TapRow(HWND list, int row) {
  RECT r{};
  // LVM_GETITEMRECT reads from left which part of the row is wanted and then overwrites it. The
  // row is scrolled into view before it is measured, since the tap needs its place on show.
  r.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_ENSUREVISIBLE, row, FALSE);
  SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
  TapAt(list, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  // The press selects the row.
  WaitUntil([&] { return SelectedRow(list) == row; }, 5s);
}

HWND SoftKeyBarOf(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (platform::SoftKeyCount(child) > 0) return child;
  return nullptr;
}

// The fallback text makes a failed comparison readable, whether the bar or only the key is absent.
std::wstring SoftKeyText(HWND dialog, UINT command) {
  HWND bar = SoftKeyBarOf(dialog);
  for (int i = 0; bar && i < platform::SoftKeyCount(bar); ++i)
    if (auto key = platform::SoftKeyAt(bar, i); key && key->command == command) return key->text;
  return L"(no key)";
}

void TapSoftKey(HWND dialog, UINT command) {
  HWND bar = SoftKeyBarOf(dialog);
  for (int i = 0; bar && i < platform::SoftKeyCount(bar); ++i) {
    auto key = platform::SoftKeyAt(bar, i);
    if (key && key->command == command)
      return TapAt(bar, {(key->rect.left + key->rect.right) / 2, (key->rect.top + key->rect.bottom) / 2});
  }
  // Only reported, not counted as a failure. The dialog then stays open until the script's cleanup
  // cancels it.
  fprintf(stderr, "no soft key %u (bar %p)\n", command, static_cast<void*>(bar));
}

// One extra character leaves room for the terminator: "Notes" gets a buffer of 6, GetWindowTextW
// returns 5, and the resize drops the rest.
std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool WaitForText(HWND window, const std::wstring& text) {
  return WaitUntil([&] { return TextOf(window) == text; }, 5s);
}

bool LiesInside(HWND child, HWND parent) {
  RECT c{}, p{};
  GetWindowRect(child, &c);
  GetClientRect(parent, &p);
  // Maps the two corners of the client rectangle to the screen, where the child's rectangle
  // already is. The last two comparisons below reject a child without any area.
  MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&p), 2);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  return c.left >= p.left && c.top >= p.top && c.right <= p.right && c.bottom <= p.bottom && c.right <= screenWidth &&
         c.bottom <= screenHeight && c.right > c.left && c.bottom > c.top;
}

std::wstring Join(const std::vector<std::wstring>& texts) {
  std::wstring joined;
  for (const std::wstring& text : texts) joined += (joined.empty() ? L"" : L", ") + text;
  return joined;
}

HMENU WaitForMenu() {
  HMENU menu = nullptr;
  WaitUntil([&] {
    HWND window = FindWindowW(L"#32768", nullptr);
    if (!window || !IsWindowVisible(window)) return false;
    // Zero means the window went away or has no menu yet, and the wait tries again.
    menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    return menu != nullptr;
  });
  return menu;
}

std::vector<MenuLine> MenuLines(HMENU menu) {
  std::vector<MenuLine> lines;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    // One less than the buffer, so the text stays terminated. TRUE in the call below means that i
    // is a position and not a command id.
    info.cch = 255;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    lines.push_back({info.wID, text, (info.fState & MFS_CHECKED) != 0, (info.fType & MFT_SEPARATOR) != 0,
                     info.hSubMenu});
  }
  return lines;
}

// The result points into the vector passed in, so it is valid only while that vector lives and is
// not changed.
const MenuLine* FindLine(const std::vector<MenuLine>& lines, UINT id) {
  for (const MenuLine& line : lines)
    if (!line.separator && !line.submenu && line.id == id) return &line;
  return nullptr;
}

// A sub-menu's commands take the place of its line, so the ids come in the order in which the menu
// shows them.
std::vector<UINT> CommandIds(HMENU menu) {
  std::vector<UINT> ids;
  for (const MenuLine& line : MenuLines(menu)) {
    if (line.submenu) {
      for (UINT id : CommandIds(line.submenu)) ids.push_back(id);
    } else if (!line.separator) {
      ids.push_back(line.id);
    }
  }
  return ids;
}

// For the lines Open, a separator and Exit, choosing Exit posts two Downs and Enter, as the
// separator is not counted. A line with a sub-menu counts, because the selection stops on it. An
// id that is not found cancels the menu, so its loop does not go on waiting.
void ChooseMenuCommand(HWND owner, HMENU menu, UINT id) {
  int downs = 0;
  for (const MenuLine& line : MenuLines(menu)) {
    if (line.separator) continue;
    ++downs;
    if (!line.submenu && line.id == id) {
      for (int i = 0; i < downs; ++i) PostMessageW(owner, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageW(owner, WM_KEYDOWN, VK_RETURN, 0);
      return;
    }
  }
  CancelMenu(owner);
}

// An open menu runs a loop that takes the keys from the thread's queue, so a key posted to the
// owner reaches the menu.
void CancelMenu(HWND owner) { PostMessageW(owner, WM_KEYDOWN, VK_ESCAPE, 0); }

void PressButton(HWND dialog, int id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

}  // namespace dialogs_test
