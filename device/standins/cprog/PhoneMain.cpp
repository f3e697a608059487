// "cprog.exe", the device's phone program: the dialer, the call log and the
// call in progress, in one task window. phone.dll starts it for its calls.
//
// Command line:
//   (nothing)                 the dialer, titled "Phone"
//   -calllog [VIEW]           the call log, titled "Call Log"; VIEW is all
//                             (the default), missed, outgoing or incoming
//   -call NUMBER [-name NAME] a call to NUMBER, titled "Calling NUMBER"
// A second start hands its command line to the running copy, which switches
// to what it asks for and comes forward.
// Every start notes its argument text in the device's Started key
// (platform/DeviceState.h), so a test sees what the program was asked.
#include <windows.h>

#include <string>

#include "common/CommandLine.h"
#include "common/TaskWindow.h"
#include "platform/DeviceScreen.h"

namespace {

constexpr wchar_t kClassName[] = L"OrloPhone";
constexpr wchar_t kInstanceName[] = L"OrloPhone.Running";

// Child controls, for scripts and tests: the status line and the number.
constexpr int kStatusId = 101;
constexpr int kNumberId = 102;

enum class View { Dialer, CallLog, Calling };

struct Request {
  View view = View::Dialer;
  std::wstring callLog = L"all";
  std::wstring number;
  std::wstring name;
};

Request ParseRequest(const std::wstring& arguments) {
  Request request;
  auto words = standins::SplitArguments(arguments);
  for (size_t i = 0; i < words.size(); ++i) {
    const std::wstring& word = words[i];
    bool hasValue = i + 1 < words.size() && words[i + 1].rfind(L"-", 0) != 0;
    if (standins::EqualsNoCase(word, L"-calllog")) {
      request.view = View::CallLog;
      if (hasValue) request.callLog = words[++i];
    } else if (standins::EqualsNoCase(word, L"-call") && i + 1 < words.size()) {
      request.view = View::Calling;
      request.number = words[++i];
    } else if (standins::EqualsNoCase(word, L"-name") && i + 1 < words.size()) {
      request.name = words[++i];
    }
  }
  return request;
}

std::wstring TitleOf(const Request& request) {
  switch (request.view) {
    case View::CallLog:
      return L"Call Log";
    case View::Calling:
      return L"Calling " + request.number;
    case View::Dialer:
      break;
  }
  return L"Phone";
}

std::wstring CallLogHeading(const std::wstring& view) {
  if (standins::EqualsNoCase(view, L"missed")) return L"Missed Calls";
  if (standins::EqualsNoCase(view, L"outgoing")) return L"Outgoing Calls";
  if (standins::EqualsNoCase(view, L"incoming")) return L"Incoming Calls";
  return L"All Calls";
}

void Show(HWND window, const Request& request) {
  SetWindowTextW(window, TitleOf(request).c_str());
  standins::DestroyChildren(window);
  RECT client;
  GetClientRect(window, &client);
  const int unit = platform::ScaleForDpi(4);
  const int line = platform::ScaleForDpi(20);
  const int left = unit * 2, right = client.right - unit * 2;
  int y = standins::TaskHeaderHeight() + unit;
  switch (request.view) {
    case View::Dialer:
      standins::CreateChild(window, L"STATIC", L"Enter a number:", SS_LEFT, kStatusId, {left, y, right, y + line});
      y += line;
      SetFocus(standins::CreateChild(window, L"EDIT", L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, kNumberId,
                                     {left, y, right, y + line}));
      break;
    case View::CallLog:
      standins::CreateChild(window, L"STATIC", CallLogHeading(request.callLog), SS_LEFT, kStatusId,
                            {left, y, right, y + line});
      y += line;
      standins::CreateChild(window, L"STATIC", L"No calls.", SS_LEFT, 0, {left, y, right, y + line});
      break;
    case View::Calling:
      standins::CreateChild(window, L"STATIC", request.name.empty() ? L"Calling..." : L"Calling " + request.name,
                            SS_LEFT | SS_NOPREFIX, kStatusId, {left, y, right, y + line});
      y += line;
      standins::CreateChild(window, L"STATIC", request.number, SS_LEFT | SS_NOPREFIX, kNumberId,
                            {left, y, right, y + line});
      y += line + unit * 2;
      standins::CreateChild(window, L"BUTTON", L"End", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL,
                            {left, y, left + line * 4, y + line + unit});
      break;
  }
  InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  auto show = [window](const std::wstring& arguments) { Show(window, ParseRequest(arguments)); };
  if (standins::HandleTaskWindowMessage(window, message, wParam, lParam, show, &result)) return result;
  if (message == WM_COMMAND) {
    // "End" hangs up and goes back to the dialer; OK closes the program.
    if (LOWORD(wParam) == IDCANCEL) Show(window, Request{});
    else if (LOWORD(wParam) == IDOK) DestroyWindow(window);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  return standins::RunTaskProgram(
      instance, kInstanceName, kClassName, WindowProc,
      [](const std::wstring& arguments) { return TitleOf(ParseRequest(arguments)); },
      [](HWND window, const std::wstring& arguments) { Show(window, ParseRequest(arguments)); });
}
