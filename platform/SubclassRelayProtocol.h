// The messages between a window's owner and a process that subclassed the
// window through a relay (see WindowSubclass.h). Both sides include this.
#pragma once
#include <windows.h>

#include <cstdint>

namespace platform::relay {

// Sent to the subclassed window: wParam = the relay window (0 removes the
// relay), lParam = the subscriber's process id. Answers 1 when accepted.
inline UINT RegisterMessage() { return RegisterWindowMessageW(L"OrloSubclassRelay.Register"); }

// WM_COPYDATA kinds: owner -> subscriber, a message to handle; subscriber ->
// owner, a message for the owner's own handling. The answer is the result.
inline constexpr ULONG_PTR kForward = 0x4F524C46;   // "ORLF"
inline constexpr ULONG_PTR kOwnHandling = 0x4F524C42;  // "ORLB"

struct RelayedMessage {
  uint64_t window;
  uint32_t message;
  uint32_t reserved;
  uint64_t wParam;
  int64_t lParam;
};

// The messages whose parameters are plain values and so can cross.
inline bool IsRelayed(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_CANCELMODE ||
         message == WM_INITMENUPOPUP || message == WM_TIMER || message == WM_COMMAND ||
         (message >= WM_USER && message < 0x8000);
}

// How long the owner waits for the subscriber (it may be running a
// tap-and-hold recogniser) before handling the message itself.
inline constexpr UINT kForwardTimeoutMs = 10000;

}  // namespace platform::relay
