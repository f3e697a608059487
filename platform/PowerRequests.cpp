/*
 * Turns power requests into messages posted to the device shell's control window.
 * RequestPowerState first reduces a name or a set of bits to one state, then picks the message for
 * it; KernelControl takes the reset path directly. Neither waits for the outcome, so success means
 * only that the message was queued.
 */
#include "PowerRequests.h"

#include <initializer_list>

#include "DeviceState.h"

namespace platform {

namespace {

bool PostToDevice(UINT message, WPARAM wParam) {
  // Looked up on each request, so no window handle is kept that could go stale when the shell
  // restarts.
  HWND control = FindWindowW(state::kDeviceControlClass, nullptr);
  return control && PostMessageW(control, message, wParam, 0);
}

// The state named or given by bits, as the state bits; 0 when unknown.
DWORD ResolveState(const wchar_t* name, DWORD bits) {
  // A non-empty name decides alone: an unknown one gives 0 even when bits holds a valid state.
  if (name && *name) {
    struct Named {
      const wchar_t* name;
      DWORD state;
    };
    static const Named names[] = {{L"on", kPowerStateOn},
                                  {L"suspend", kPowerStateSuspend},
                                  {L"off", kPowerStateOff},
                                  {L"reset", kPowerStateReset}};
    for (const Named& n : names)
      if (_wcsicmp(name, n.name) == 0) return n.state;
    return 0;
  }
  // With several state bits the strongest one counts.
  for (DWORD s : {kPowerStateReset, kPowerStateOff, kPowerStateSuspend, kPowerStateOn})
    if (bits & s) return s;
  // No state bit was set, as with kPowerForce alone; the caller turns 0 into
  // ERROR_INVALID_PARAMETER.
  return 0;
}

}  // namespace

DWORD RequestPowerState(const wchar_t* stateName, DWORD powerState, DWORD /*options*/) {
  DWORD s = ResolveState(stateName, powerState);
  bool posted = false;
  switch (s) {
    case kPowerStateSuspend: posted = PostToDevice(state::kMsgSleep, 0); break;
    case kPowerStateOff: posted = PostToDevice(state::kMsgSleep, 1); break;
    case kPowerStateOn: posted = PostToDevice(state::kMsgWake, 0); break;
    case kPowerStateReset: posted = PostToDevice(state::kMsgReset, GetCurrentProcessId()); break;
    default: return ERROR_INVALID_PARAMETER;
  }
  return posted ? ERROR_SUCCESS : ERROR_SERVICE_NOT_ACTIVE;
}

bool KernelControl(DWORD code, const void* /*input*/, DWORD /*inputSize*/, void* /*output*/,
                   DWORD /*outputSize*/, DWORD* returned) {
  if (returned) *returned = 0;
  if (code != kIoctlHalReboot) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  if (!PostToDevice(state::kMsgReset, GetCurrentProcessId())) {
    SetLastError(ERROR_SERVICE_NOT_ACTIVE);
    return false;
  }
  return true;
}

}  // namespace platform
