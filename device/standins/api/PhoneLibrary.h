// The phone library "phone.dll" of the device: placing a call and showing the
// call log. Callers load the library, look the functions up by name and call
// them; both return at once and leave the phone program's window on screen,
// so the library may be unloaded right after the call.
#pragma once
#include <windows.h>

#include <cstddef>

namespace phone {

// What PhoneMakeCall is asked to call. size is the size the caller filled
// in: 24 on the 32-bit device (six 4-byte fields), sizeof(MakeCallInfo) on
// 64-bit builds; the library reads no field that lies beyond it.
struct MakeCallInfo {
  DWORD size;
  DWORD flags;               // kMakeCallPrompt, or 0 to dial at once
  const wchar_t* number;     // the destination address, required
  const wchar_t* appName;    // may be null
  const wchar_t* calledParty;  // shown with the number when given; may be null
  const wchar_t* comment;    // may be null
};

inline constexpr DWORD kMakeCallPrompt = 0x1;

// The smallest size that still holds the number.
inline constexpr DWORD kMakeCallInfoMinSize =
    static_cast<DWORD>(offsetof(MakeCallInfo, number) + sizeof(const wchar_t*));

// The lists the call log shows.
enum CallLogView : DWORD {
  kCallLogAll = 0,
  kCallLogMissed = 1,
  kCallLogOutgoing = 2,
  kCallLogIncoming = 3,
};

// LONG PhoneMakeCall(MakeCallInfo*): 0 when the phone program was asked to
// place the call, otherwise a Win32 error code (ERROR_INVALID_PARAMETER for
// a missing record or number).
using MakeCallProc = LONG(WINAPI*)(MakeCallInfo* info);
// HRESULT PhoneShowCallLog(CallLogView): S_OK when the call log was asked to
// show, E_INVALIDARG for an unknown view.
using ShowCallLogProc = HRESULT(WINAPI*)(DWORD view);

inline constexpr char kMakeCallExport[] = "PhoneMakeCall";
inline constexpr char kShowCallLogExport[] = "PhoneShowCallLog";

}  // namespace phone
