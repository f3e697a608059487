// Test support for the small dialogs: a script that drives a modal dialog
// from a thread of its own while the test's thread runs the dialog, and the
// stylus taps and reads it uses on the dialog's list, field and soft keys.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace dialogs_test {

// Runs steps on a thread of its own; joined when the object goes. Whatever
// the steps leave open (a dialog of this process, a menu) is cancelled at
// the end, so a failed step never leaves the test waiting in a modal loop
// (what the steps posted is given ten seconds to end it first). One script
// at a time: its end closes what any other opened.
class DialogScript {
 public:
  explicit DialogScript(std::function<void()> steps);
  ~DialogScript();
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

 private:
  std::thread thread_;
};

// The visible dialog (class "#32770") of the title, waiting for it; null
// when none showed within the time.
HWND WaitForDialog(const wchar_t* title);

// Waits until the window's thread has handled every message posted to it
// so far (a marker posted after them leaves its queue; up to 10 s). A timed
// send would not tell: a thread takes sent messages before posted ones.
// For a window of another process, only the timed send.
void WaitUntilHandled(HWND window);

// Whether the dialog of the title has gone, waiting for that.
bool WaitForDialogGone(const wchar_t* title);

// The dialog's list view (id 1000) and its rows' texts.
HWND ListOf(HWND dialog);
std::vector<std::wstring> Rows(HWND list);
int SelectedRow(HWND list);
// A stylus tap on the middle of the row; waits until the press selected it.
void TapRow(HWND list, int row);
// The row whose text is text, or -1.
int RowOf(HWND list, const std::wstring& text);

// The dialog's soft-key bar, the text of a key and a tap on it (posted: it
// is handled after what was posted before, and before what comes after).
HWND SoftKeyBarOf(HWND dialog);
std::wstring SoftKeyText(HWND dialog, UINT command);
void TapSoftKey(HWND dialog, UINT command);

std::wstring TextOf(HWND window);
// Waits until the window's text is text.
bool WaitForText(HWND window, const std::wstring& text);

// Whether the child lies inside the parent's client area and the screen.
bool LiesInside(HWND child, HWND parent);

std::wstring Join(const std::vector<std::wstring>& texts);

// The pop-up menu shown now (class "#32768"), waiting for it; its lines.
struct MenuLine {
  UINT id = 0;
  std::wstring text;
  bool checked = false;
  bool separator = false;
  HMENU submenu = nullptr;
};
HMENU WaitForMenu();
std::vector<MenuLine> MenuLines(HMENU menu);
// The line of the command (in the menu or its sub-menus), or null.
const MenuLine* FindLine(const std::vector<MenuLine>& lines, UINT id);
// The ids of the menu's commands (separators and sub-menus left out).
std::vector<UINT> CommandIds(HMENU menu);
// Chooses the command of the top level of the menu by keys posted to the
// menu's owner (one Down per line that can be chosen, then Enter).
void ChooseMenuCommand(HWND owner, HMENU menu, UINT id);
// Closes the menu without a choice.
void CancelMenu(HWND owner);

// A dialog's button pressed (posted, as a tap is).
void PressButton(HWND dialog, int id);

}  // namespace dialogs_test
