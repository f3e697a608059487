/*
 * Drives menus, dialogs and message boxes from inside the thread that is blocked showing them. The
 * builder methods only append steps to a queue and return the script, so calls chain and nothing
 * runs until the thread pumps messages. A 100 ms timer then calls Tick, which polls the front step
 * for its window and hands that window to the step's action. The queue, flags and clock are
 * file-level state, since a timer callback receives no object pointer, so only one UiScript can be
 * in use at a time.
 */
#include "panel/UiScript.h"

#include <commctrl.h>

#include <cstdio>
#include <deque>

#include "dialogs/DialogTesting.h"
#include "platform/MessageBox.h"
#include "support/DeviceHarness.h"

namespace panel_testing {

namespace {

// `ready` is polled on each tick until it returns a window, so it must be quick and change
// nothing; `act` runs once with that window.
struct Step {
  std::string what;
  std::function<HWND()> ready;  // the window the step acts on, or null
  std::function<void(HWND)> act;
};

std::deque<Step> g_steps;
// Set while a step acts. An action may pump messages itself, and Tick must not start the next step
// inside it; Done() also stays false until the last action has returned.
bool g_running = false;
bool g_stuck = false;
UINT_PTR g_timer = 0;
// When the script was built or the latest step started; the time-out counts from here, so it is
// per step and not for the whole script.
ULONGLONG g_since = 0;
// A step whose window never comes up ends the script after this long.
constexpr ULONGLONG kStepTimeoutMs = 20000;

// Ends the menus and dialogs of this thread, so that a stuck script fails
// its test instead of hanging it.
void EndEverything() {
  EndMenu();
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM) -> BOOL {
        wchar_t name[16]{};
        GetClassNameW(window, name, 16);
        // #32770 is the system's window class for dialogs. The modal call that shows the dialog
        // returns IDCANCEL, as if the user had cancelled.
        if (std::wstring(name) == L"#32770") EndDialog(window, IDCANCEL);
        return TRUE;
      },
      0);
}

// The high bit tells whether the button is down now. Steps wait for it to be up, so that a new tap
// does not begin within an earlier one.
bool StylusUp() { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; }

// The dialog of this thread in front (visible, enabled) for which `match`
// holds.
HWND FindOwnDialog(const std::function<bool(HWND)>& match) {
  // A lambda used as a Windows callback cannot capture, so the predicate goes in and the result
  // comes out through the LPARAM. The enumeration ends before this struct leaves scope.
  struct Search {
    const std::function<bool(HWND)>* match;
    HWND found;
  } search{&match, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        wchar_t name[16]{};
        GetClassNameW(window, name, 16);
        // `match` is tested last, so it sees only a dialog in front. A dialog with a modal child
        // over it is disabled and therefore passed over.
        if (std::wstring(name) == L"#32770" && IsWindowVisible(window) && IsWindowEnabled(window) &&
            GetForegroundWindow() == window && (*s->match)(window)) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND OpenMenu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu) && StylusUp() ? menu : nullptr;
}

void TapMenuItem(HWND menuWindow, UINT id, Seen* seen, const std::string& screenshot) {
  // Item ids and rectangles are asked of the HMENU, which the popup window gives out through this
  // message.
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
  const int count = GetMenuItemCount(menu);
  int position = -1;
  if (seen) seen->menuIds.clear();
  // Runs on after a match, so that the recorded ids are complete; if an id occurs twice, the later
  // position is tapped.
  for (int index = 0; index < count; ++index) {
    const UINT itemId = GetMenuItemID(menu, index);
    if (seen) seen->menuIds.push_back(itemId);
    if (itemId == id) position = index;
  }
  if (!screenshot.empty()) testing_device::SaveScreenshot(screenshot);
  RECT item{};
  // Id 0, an id the menu lacks or a failed rectangle query all end in EndMenu, so the menu's modal
  // loop cannot go on waiting. The rectangle is in screen coordinates: one from (10, 40) to (110,
  // 60) is tapped at (60, 50).
  if (id && position >= 0 && GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &item))
    TapScreen({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  else
    EndMenu();
}

}  // namespace

UiScript::UiScript() {
  g_steps.clear();
  g_stuck = false;
  g_since = GetTickCount64();
  // With no window the passed id is ignored, so the returned one must be kept for KillTimer.
  g_timer = SetTimer(nullptr, 0, 100, Tick);
}

UiScript::~UiScript() {
  KillTimer(nullptr, g_timer);
  g_steps.clear();
}

void CALLBACK UiScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_running) return;
  // An empty queue counts as "no window", which leads to the check below for windows left open
  // after the last step.
  HWND window = g_steps.empty() ? nullptr : g_steps.front().ready();
  if (!window) {
    if (GetTickCount64() - g_since < kStepTimeoutMs) return;
    // Once every step has run, nothing of this thread is left open for long.
    if (g_steps.empty() && !OpenMenu() && !FindOwnDialog([](HWND) { return true; })) return;
    std::fprintf(stderr, "stuck: a step's window never came up, or a window stayed (%zu steps left); windows:\n%s\n",
                 g_steps.size(), testing_device::DescribeWindows().c_str());
    // Clearing the queue makes Done() true, so waiting ends at once; this flag is what lets
    // WaitDone still report failure.
    g_stuck = true;
    g_steps.clear();
    EndEverything();
    return;
  }
  // Restarted before the action, so the time the action takes counts towards the next step's
  // limit.
  g_since = GetTickCount64();
  g_running = true;
  // Moved out first because the pop destroys the queue's element; Left() no longer counts the step
  // while it acts.
  Step step = std::move(g_steps.front());
  g_steps.pop_front();
  // Where a failed test's script had got to.
  std::fprintf(stderr, "[script] %s\n", step.what.c_str());
  step.act(window);
  g_running = false;
}

UiScript& UiScript::Menu(UINT id, Seen* seen, const std::string& screenshot) {
  // The screenshot name is copied into the step but `seen` only as a pointer, so the caller's Seen
  // must outlive the script's run.
  g_steps.push_back({"menu item " + std::to_string(id), OpenMenu, [=](HWND menu) { TapMenuItem(menu, id, seen, screenshot); }});
  return *this;
}

UiScript& UiScript::Dialog(int marker, std::function<void(HWND)> action) {
  return DialogWhen(marker, nullptr, std::move(action));
}

UiScript& UiScript::DialogWhen(int marker, std::function<bool(HWND)> when, std::function<void(HWND)> action) {
  // Message boxes share the dialogs' window class and may hold a control with the marker's id,
  // such as IDOK. Refusing windows with the message text control keeps the two kinds of step
  // apart.
  g_steps.push_back({"dialog of " + std::to_string(marker), [marker, when] {
                       if (!StylusUp()) return HWND{};
                       return FindOwnDialog([&](HWND dialog) {
                         return GetDlgItem(dialog, marker) != nullptr &&
                                !GetDlgItem(dialog, platform::kMessageBoxTextId) && (!when || when(dialog));
                       });
                     },
                     std::move(action)});
  return *this;
}

UiScript& UiScript::MessageBox(int button, Seen* seen, const std::string& screenshot) {
  g_steps.push_back({"message box button " + std::to_string(button), [] {
                       if (!StylusUp()) return HWND{};
                       return FindOwnDialog(
                           [](HWND box) { return GetDlgItem(box, platform::kMessageBoxTextId) != nullptr; });
                     },
                     [=](HWND box) {
                       if (seen) seen->message = testing_device::WindowText(GetDlgItem(box, platform::kMessageBoxTextId));
                       if (!screenshot.empty()) testing_device::SaveScreenshot(screenshot);
                       TapControl(box, button);
                     }});
  return *this;
}

bool UiScript::Done() const { return g_steps.empty() && !g_running; }
bool UiScript::Stuck() const { return g_stuck; }
size_t UiScript::Left() const { return g_steps.size(); }

bool UiScript::WaitDone(DWORD timeoutMs) {
  return testing_device::WaitUntil([this] { return Done(); }, std::chrono::milliseconds(timeoutMs)) && !g_stuck;
}

void SetField(HWND dialog, int id, const std::wstring& text) { SetDlgItemTextW(dialog, id, text.c_str()); }

std::wstring Field(HWND dialog, int id) { return dialogs_test::TextOf(GetDlgItem(dialog, id)); }

void TapScreen(POINT screen) {
  // The button events carry no position and act where the cursor is, so it has to be moved first.
  SetCursorPos(screen.x, screen.y);
  INPUT press[2]{};
  press[0].type = press[1].type = INPUT_MOUSE;
  press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, press, sizeof(INPUT));
}

// A stylus tap posted to the window at a point of its client area: handled
// in order after what was posted before.
void PostTap(HWND window, POINT client) {
  const LPARAM at = MAKELPARAM(client.x, client.y);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
}

void TapControl(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  RECT rect{};
  // A client rectangle starts at (0, 0), so half of right and bottom is the centre: 80 by 24 gives
  // (40, 12).
  GetClientRect(control, &rect);
  PostTap(control, {rect.right / 2, rect.bottom / 2});
}

// An empty prefix matches the first row, so the result is then 0 unless the list is empty.
int RowStartingWith(HWND dialog, int listId, const std::wstring& prefix) {
  const std::vector<std::wstring> rows = dialogs_test::Rows(GetDlgItem(dialog, listId));
  for (size_t row = 0; row < rows.size(); ++row)
    if (rows[row].size() >= prefix.size() && _wcsnicmp(rows[row].c_str(), prefix.c_str(), prefix.size()) == 0)
      return static_cast<int>(row);
  return -1;
}

void TapListRow(HWND dialog, int listId, int row) {
  HWND list = GetDlgItem(dialog, listId);
  // Sent, not posted, so the scrolling is finished before the row's rectangle is read; FALSE asks
  // for the whole row to be visible.
  SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  RECT rect{};
  // `left` is an input here: it selects which part of the row to measure, and the reply overwrites
  // it.
  rect.left = LVIR_LABEL;
  SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  PostTap(list, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

}  // namespace panel_testing
