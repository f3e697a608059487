#include "platform/PhoneCall.h"

#include <windows.h>

#include "platform/Handles.h"

namespace platform {

namespace {

// The record the call takes: its own size, flags (0: dial at once), the
// destination address and three optional texts left empty.
struct MakeCallInfo {
  DWORD size;
  DWORD flags;
  const wchar_t* number;
  const wchar_t* appName;
  const wchar_t* calledParty;
  const wchar_t* comment;
};

using MakeCallProc = LONG(WINAPI*)(MakeCallInfo* info);

}  // namespace

bool PhoneMakeCall(const std::wstring& number) {
  UniqueLibrary library(LoadLibraryW(L"phone.dll"));
  if (!library) return false;
  auto call = reinterpret_cast<MakeCallProc>(GetProcAddress(library.get(), "PhoneMakeCall"));
  if (!call) return false;
  MakeCallInfo info{sizeof(MakeCallInfo), 0, number.c_str(), nullptr, nullptr, nullptr};
  return call(&info) == 0;
}

}  // namespace platform
