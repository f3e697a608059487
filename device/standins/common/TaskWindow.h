// The window side of the device's system programs: each is one full-screen
// task window below the system taskbar (visible, unowned, titled, with the
// program's icon), runs once, and hands a second start's arguments to the
// running copy, which then shows what they ask for and comes forward.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/Handles.h"

namespace standins {

// The screen below the system taskbar.
RECT TaskWindowRect();

// Registers the window class with the program's icon 1 and creates the
// window, hidden; ShowTaskWindow shows it and brings it forward.
HWND CreateTaskWindow(HINSTANCE instance, const wchar_t* className, WNDPROC proc, const std::wstring& title);
void ShowTaskWindow(HWND window);

// One running copy per program. The first start owns the instance; a later
// one finds the running copy's window (waiting while that copy is still
// starting) and forwards its arguments to it.
class SingleInstance {
 public:
  SingleInstance(const wchar_t* name, const wchar_t* className);
  bool first() const { return first_; }
  // Forwards the arguments to the running copy and brings it forward; false
  // when none answered.
  bool ForwardToRunning(const std::wstring& arguments) const;

 private:
  platform::UniqueHandle mutex_;
  const wchar_t* className_;
  bool first_ = true;
};

// The arguments a second start forwarded, from its WM_COPYDATA.
std::optional<std::wstring> ForwardedArguments(LPARAM copyData);

// The program's body: a white page with the window's icon and title at the
// top; the content starts TaskHeaderHeight() below the window's top.
int TaskHeaderHeight();
void PaintTaskHeader(HDC dc, HWND window);

// A child control of the window's page with the standard GUI font.
HWND CreateChild(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int id, RECT r);
void DestroyChildren(HWND parent);

int RunMessageLoop();

// The whole life of a single-instance task program: every start notes its
// arguments in the device's Started key; a second start forwards
// its arguments to the running copy; the first makes its window titled by
// titleOf(arguments), lets show fill it, brings it forward and runs until
// the window is closed.
int RunTaskProgram(HINSTANCE instance, const wchar_t* instanceName, const wchar_t* className, WNDPROC proc,
                   const std::function<std::wstring(const std::wstring&)>& titleOf,
                   const std::function<void(HWND, const std::wstring&)>& show);

// The messages every task window handles alike: the painted header, white
// static controls, the arguments of a second start (given to onArguments,
// then the window comes forward) and the end of the program with the window.
// True when the message was one of them; *result is then its answer.
bool HandleTaskWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             const std::function<void(const std::wstring&)>& onArguments, LRESULT* result);

}  // namespace standins
