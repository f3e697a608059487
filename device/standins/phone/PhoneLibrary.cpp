// "phone.dll", the device's phone library. Its calls hand the work to the
// phone program "cprog.exe" beside it, started as a process of its own: the
// caller (the bar, a test) usually unloads the library right after the call
// and may end at any time, and the call's window has to stay on screen
// regardless, so nothing of it may live in the caller's process.
#include <windows.h>

#include <string>

#include "api/PhoneLibrary.h"
#include "common/CommandLine.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"

namespace {

std::wstring PhoneProgramPath() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&PhoneProgramPath), &self);
  wchar_t path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return L"cprog.exe";
  std::wstring folder(path);
  size_t slash = folder.find_last_of(L"\\/");
  return (slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1)) + L"cprog.exe";
}

// 0 when the phone program started, otherwise the error.
LONG StartPhoneProgram(const std::wstring& arguments) {
  std::wstring program = PhoneProgramPath();
  std::wstring commandLine = standins::QuoteArgument(program) + L" " + arguments;
  STARTUPINFOW startup{sizeof(startup)};
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return static_cast<LONG>(GetLastError());
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

// Notes the view the call log was asked for, for scripts and tests.
void RecordCall(DWORD view) {
  const std::wstring key = std::wstring(platform::state::kDeviceStarted) + L"\\" + platform::state::kPhoneLibraryName;
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, key.c_str(), platform::state::kShowCallLogView, view);
  const DWORD calls =
      platform::RegReadDword(HKEY_LOCAL_MACHINE, key.c_str(), platform::state::kPhoneLibraryCalls).value_or(0);
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, key.c_str(), platform::state::kPhoneLibraryCalls, calls + 1);
}

// Whether the size the caller gave covers a field at that offset.
bool Covers(const phone::MakeCallInfo* info, size_t offset) { return info->size >= offset + sizeof(void*); }

}  // namespace

extern "C" __declspec(dllexport) LONG WINAPI PhoneMakeCall(phone::MakeCallInfo* info) {
  if (!info || info->size < phone::kMakeCallInfoMinSize) return ERROR_INVALID_PARAMETER;
  const wchar_t* number = info->number;
  if (!number || !*number) return ERROR_INVALID_PARAMETER;
  std::wstring arguments = L"-call " + standins::QuoteArgument(number);
  const wchar_t* party = Covers(info, offsetof(phone::MakeCallInfo, calledParty)) ? info->calledParty : nullptr;
  if (party && *party) arguments += L" -name " + standins::QuoteArgument(party);
  return StartPhoneProgram(arguments);
}

extern "C" __declspec(dllexport) HRESULT WINAPI PhoneShowCallLog(DWORD view) {
  RecordCall(view);
  const wchar_t* name = nullptr;
  switch (view) {
    case phone::kCallLogAll: name = L"all"; break;
    case phone::kCallLogMissed: name = L"missed"; break;
    case phone::kCallLogOutgoing: name = L"outgoing"; break;
    case phone::kCallLogIncoming: name = L"incoming"; break;
    default: return E_INVALIDARG;
  }
  LONG error = StartPhoneProgram(std::wstring(L"-calllog ") + name);
  return error == 0 ? S_OK : HRESULT_FROM_WIN32(static_cast<DWORD>(error));
}
