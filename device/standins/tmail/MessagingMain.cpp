// "tmail.exe", the device's messaging program: the inbox of a service and the
// composer of a new message, in one task window.
//
// Command line:
//   (nothing)                      the e-mail inbox, titled "Inbox"
//   -service NAME                  the inbox of that service: "SMS" is titled
//                                  "Text Messages", any other by its name
//   -transport NAME -to ADDRESS    a new message to ADDRESS ("New Text Message"
//                                  for SMS, "New Message" otherwise)
// A second start hands its command line to the running copy, which switches
// to what it asks for and comes forward.
// Every start notes its argument text in the device's Started key
// (platform/DeviceState.h), so a test sees what the program was asked.
#include <windows.h>

#include <string>

#include "common/CommandLine.h"
#include "common/TaskWindow.h"
#include "platform/DeviceScreen.h"
#include "platform/Registry.h"

namespace {

constexpr wchar_t kClassName[] = L"OrloMessaging";
constexpr wchar_t kInstanceName[] = L"OrloMessaging.Running";

// Child controls, for scripts and tests: the status line, the address and
// the text of a new message.
constexpr int kStatusId = 101;
constexpr int kToId = 102;
constexpr int kBodyId = 103;

struct Request {
  std::wstring service;
  std::wstring transport;
  std::wstring to;

  bool compose() const { return !transport.empty() || !to.empty(); }
  bool sms() const { return standins::EqualsNoCase(compose() ? transport : service, L"SMS"); }
};

Request ParseRequest(const std::wstring& arguments) {
  Request request;
  auto words = standins::SplitArguments(arguments);
  for (size_t i = 0; i < words.size(); ++i) {
    const std::wstring& word = words[i];
    bool hasValue = i + 1 < words.size();
    if (standins::EqualsNoCase(word, L"-service") && hasValue) request.service = words[++i];
    else if (standins::EqualsNoCase(word, L"-transport") && hasValue) request.transport = words[++i];
    else if (standins::EqualsNoCase(word, L"-to") && hasValue) request.to = words[++i];
  }
  return request;
}

std::wstring TitleOf(const Request& request) {
  if (request.compose()) return request.sms() || request.transport.empty() ? L"New Text Message" : L"New Message";
  if (request.service.empty()) return L"Inbox";
  if (request.sms()) return L"Text Messages";
  return request.service;
}

std::wstring UnreadText(const Request& request) {
  const wchar_t* key = request.sms() ? L"System\\State\\Messages\\SMS\\Unread"
                                     : L"System\\State\\Messages\\TotalEmail\\Unread";
  DWORD count = platform::RegReadDword(HKEY_CURRENT_USER, key, L"Count").value_or(0);
  if (count == 0) return L"No unread messages.";
  return std::to_wstring(count) + (count == 1 ? L" unread message." : L" unread messages.");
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
  if (request.compose()) {
    standins::CreateChild(window, L"STATIC", L"To:", SS_LEFT, kStatusId, {left, y + unit, left + line * 2, y + line});
    standins::CreateChild(window, L"EDIT", request.to, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, kToId,
                          {left + line * 2, y, right, y + line});
    y += line + unit * 2;
    HWND body = standins::CreateChild(window, L"EDIT", L"", WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP,
                                      kBodyId, {left, y, right, client.bottom - unit * 2});
    SetFocus(body);
  } else {
    standins::CreateChild(window, L"STATIC", UnreadText(request), SS_LEFT | SS_NOPREFIX, kStatusId,
                          {left, y, right, y + line});
  }
  InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  auto show = [window](const std::wstring& arguments) { Show(window, ParseRequest(arguments)); };
  if (standins::HandleTaskWindowMessage(window, message, wParam, lParam, show, &result)) return result;
  if (message == WM_COMMAND) {
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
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
