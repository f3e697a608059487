// The messages between a window's owner and a process that subclassed the
// window through a relay (see WindowSubclass.h). Both sides include this.
//
// Any program can send WM_COPYDATA to either side, so every record carries
// the subscription's token: a random number the subscriber makes for each
// subscription and hands the owner when it registers. Each side takes a
// record only from the other side of its subscription (the sender window in
// wParam), for the subscribed window, with that token, and only for a
// message whose parameters are plain values.
#pragma once
#include <windows.h>

#include <cstdint>

namespace platform::relay {

// Sent to the subclassed window: wParam = the relay window, lParam = the
// subscription's token (never 0). Answers 1 when accepted; a relay
// registered later takes the place of the earlier one. wParam 0 removes the
// relay whose token lParam carries; another token is refused (answers 0).
inline UINT RegisterMessage() { return RegisterWindowMessageW(L"OrloSubclassRelay.Register"); }

// WM_COPYDATA kinds: owner -> subscriber, a message to handle; subscriber ->
// owner, a message for the owner's own handling. wParam is the sending side's
// window: the subscribed window, or the relay window. The answer is the
// result; a record that is not taken answers 0.
inline constexpr ULONG_PTR kForward = 0x4F524C46;   // "ORLF"
inline constexpr ULONG_PTR kOwnHandling = 0x4F524C42;  // "ORLB"

using Token = uint64_t;
static_assert(sizeof(LPARAM) >= sizeof(Token), "the token travels in the registration's lParam");

struct RelayedMessage {
  uint64_t window;  // the subscribed window
  uint32_t message;
  uint32_t reserved;
  uint64_t wParam;
  int64_t lParam;
  Token token;
};

// The messages whose parameters are plain values and so can cross.
inline bool IsRelayed(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_CANCELMODE ||
         message == WM_INITMENUPOPUP || message == WM_TIMER || message == WM_COMMAND ||
         (message >= WM_USER && message < 0x8000);
}

// Posted by the owner to the relay window after the subclassed window
// handled one of the notices below (IsNotice): wParam = the message, lParam
// = the subscription's token. The subscriber's procedure then sees the
// message as the window's own procedure would (WM_WINDOWPOSCHANGED with
// the window's position and visibility as they are now), and handing it
// back to the owner does nothing: the owner has handled it already. A post,
// so the owner never waits for the subscriber to follow its window.
inline UINT NoticeMessage() { return RegisterWindowMessageW(L"OrloSubclassRelay.Notice"); }

// The changes of the subclassed window the subscriber hears of: moved,
// raised, shown or hidden, and repainted.
inline bool IsNotice(UINT message) {
  return message == WM_WINDOWPOSCHANGED || message == WM_SHOWWINDOW || message == WM_PAINT;
}

// The record, when the data is one of the given kind.
inline bool ReadRecord(const COPYDATASTRUCT* data, ULONG_PTR kind, RelayedMessage& record) {
  if (!data || data->dwData != kind || data->cbData != sizeof(RelayedMessage) || !data->lpData) return false;
  memcpy(&record, data->lpData, sizeof(record));
  return true;
}

// How long the owner waits for the subscriber (it may be running a
// tap-and-hold recogniser) before handling the message itself.
inline constexpr UINT kForwardTimeoutMs = 10000;

}  // namespace platform::relay
