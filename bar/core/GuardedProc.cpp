#include "bar/core/GuardedProc.h"

#include <exception>
#include <string>

#include "bar/core/AppState.h"
#include "bar/core/ModalLoop.h"
#include "bar/core/OwnWindow.h"
#include "common/dialogs/DialogHost.h"
#include "common/lang/LangTable.h"
#include "common/settings/IniFile.h"
#include "platform/MessageBox.h"

namespace orlo {

namespace {

constexpr wchar_t kUnknownFailure[] = L"Unknown error";

// The failure waiting for its box, where its message went, and whether a
// box is up.
struct FailureReport {
  std::wstring text;
  HWND postedTo = nullptr;
  bool showing = false;
};

FailureReport& Report() {
  static FailureReport report;
  return report;
}

std::wstring FromUtf8(const char* text) {
  const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (units <= 1) return kUnknownFailure;
  std::wstring wide(static_cast<size_t>(units - 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), units);
  return wide;
}

// Ends the message loop; the entry point shows the text and shuts down.
void EndRun(const std::wstring& text) {
  AppState& app = App();
  if (!app.pendingError.empty()) return;
  app.pendingError = text;
  PostQuitMessage(0);
}

void ReportFailure(HWND window, std::wstring text) {
  OutputDebugStringW((L"orlo: " + text + L"\n").c_str());
  FailureReport& report = Report();
  // One box at a time; a report whose window went before showing it gives
  // way to this one.
  if (report.showing || (!report.text.empty() && IsWindow(report.postedTo))) return;
  HWND to = IsWindow(App().barWindow) ? App().barWindow : window;
  if (!PostMessageW(to, FailureReportMessage(), 0, 0)) return;
  report.text = std::move(text);
  report.postedTo = to;
}

}  // namespace

UINT FailureReportMessage() {
  static const UINT message = RegisterWindowMessageW(L"OrloFailureReport");
  return message;
}

LRESULT ShowReportedFailure() {
  FailureReport& report = Report();
  if (report.text.empty() || report.showing) return 0;
  const std::wstring text = std::move(report.text);
  report.text.clear();
  report.showing = true;
  {
    // No owner: the foreground window may be another program's, which a
    // box would disable.
    const ModalLoopScope box;
    platform::ShowMessageBox(nullptr, text.c_str(), L"orlo", MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
  }
  report.showing = false;
  return 0;
}

LRESULT HandleEscapedException(HWND window, UINT message) noexcept {
  try {
    try {
      throw;
    } catch (const common::LoadError& error) {
      EndRun(error.text());
    } catch (const std::exception& error) {
      ReportFailure(window, FromUtf8(error.what()));
    } catch (...) {
      ReportFailure(window, kUnknownFailure);
    }
  } catch (...) {
    // Reporting failed as well (no memory left): the window goes on all
    // the same.
  }
  // A paint left undone would be asked for again at once.
  if (message == WM_PAINT) ValidateRect(window, nullptr);
  return 0;
}

namespace {

// The small dialogs of common/ run as the bar's own do: as one of its modal
// loops, never owned by another program's window, behind this boundary.
INT_PTR RunBarDialog(int templateId, HWND owner, DLGPROC procedure, LPARAM parameter) {
  const ModalLoopScope dialog;
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), OwnWindowOrNone(owner), procedure,
                         parameter);
}

INT_PTR DispatchBarDialog(DLGPROC procedure, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == FailureReportMessage()) return ShowReportedFailure();
    return procedure(dialog, message, wParam, lParam);
  } catch (...) {
    return HandleEscapedException(dialog, message);
  }
}

std::wstring BarText(int number) { return common::GetLangTable().GetText(number); }

// Every window procedure of the bar is guarded from this file, so it is
// linked wherever a bar dialog can open, and the host is set before main.
const bool kDialogHostSet = (common::dialogs::SetDialogHost({RunBarDialog, DispatchBarDialog, BarText}), true);

}  // namespace

}  // namespace orlo
