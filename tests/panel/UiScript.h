// Test support for the tabbed panel's editing: a script of steps that acts
// on the menus, dialogs and message boxes the bar shows modally on this
// thread. A thread timer, which every modal loop dispatches, runs the first
// step once it is ready (its window is up) and goes on with the next; the
// steps act like a user, by stylus taps (injected input) on menu items,
// buttons, rows and soft keys, and by text in edit fields.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace panel_testing {

// What a step saw, for the test's checks afterwards.
struct Seen {
  std::vector<UINT> menuIds;   // the ids of the menu's items, in order
  std::wstring message;        // a message box's text
};

class UiScript {
 public:
  UiScript();
  ~UiScript();
  UiScript(const UiScript&) = delete;
  UiScript& operator=(const UiScript&) = delete;

  // A menu: records its item ids into seen (when given), takes the
  // screenshot (when named), taps the item of id (0: closes the menu).
  UiScript& Menu(UINT id, Seen* seen = nullptr, const std::string& screenshot = "");
  // The dialog that holds control `marker`, enabled (no dialog over it):
  // act on it with `action` (which gets the dialog).
  UiScript& Dialog(int marker, std::function<void(HWND)> action);
  // The same, once `when` holds for the dialog as well.
  UiScript& DialogWhen(int marker, std::function<bool(HWND)> when, std::function<void(HWND)> action);
  // A message box: its text into seen, the screenshot, a tap on button.
  UiScript& MessageBox(int button, Seen* seen = nullptr, const std::string& screenshot = "");

  // Whether every step has run.
  bool Done() const;
  // Whether a step's window never came up: the script then ended every
  // menu and dialog of the thread and dropped its other steps.
  bool Stuck() const;
  // Waits (pumping) until done; false on time-out or when stuck.
  bool WaitDone(DWORD timeoutMs = 20000);
  size_t Left() const;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
};

// Dialog actions. Taps on controls are posted to them (handled in order);
// menu items are tapped through the input system. The soft keys and the
// rows' texts: dialogs_test::TapSoftKey and dialogs_test::Rows.
void SetField(HWND dialog, int id, const std::wstring& text);
std::wstring Field(HWND dialog, int id);
void TapControl(HWND dialog, int id);
// Taps the row of a list view control.
void TapListRow(HWND dialog, int listId, int row);
// The first row of a list view whose text starts with prefix (without
// regard to case), or -1.
int RowStartingWith(HWND dialog, int listId, const std::wstring& prefix);
void PostTap(HWND window, POINT client);
// A tap at a screen point, as injected stylus input.
void TapScreen(POINT screen);

}  // namespace panel_testing
