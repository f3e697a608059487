#include "WindowSubclass.h"

#include <ntsecapi.h>

#include "Handles.h"
#include "SubclassRelayProtocol.h"
#include "SystemWindows.h"

namespace platform {

namespace {

constexpr wchar_t kRelayClass[] = L"OrloSubclassRelay";

struct RelayState {
  HWND target = nullptr;       // the subclassed window of the other process
  DWORD targetProcess = 0;     // its process, the one that forwards
  WNDPROC procedure = nullptr;  // the procedure installed on it
  UniqueWindow relay;          // our window the owner forwards to
  relay::Token token = 0;      // this subscription's, in every record
};
RelayState g_relay;

bool OwnedByThisProcess(HWND window) { return ProcessOf(window) == GetCurrentProcessId(); }

// Unguessable by another program: the system's random numbers, never 0.
relay::Token NewToken() {
  relay::Token token = 0;
  while (token == 0)
    if (!RtlGenRandom(&token, sizeof(token))) return 0;
  return token;
}

LRESULT SendRelayed(HWND to, HWND from, ULONG_PTR kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  relay::RelayedMessage record{reinterpret_cast<uint64_t>(window), message,
                               0,
                               static_cast<uint64_t>(wParam),
                               static_cast<int64_t>(lParam),
                               g_relay.token};
  COPYDATASTRUCT data{kind, sizeof(record), &record};
  DWORD_PTR result = 0;
  // The other side may hang: a send to it gives up at once when it has not
  // answered its messages for a while, and after the forward time-out.
  SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data),
                      SMTO_NORMAL | SMTO_ABORTIFHUNG, relay::kForwardTimeoutMs, &result);
  return static_cast<LRESULT>(result);
}

// The "previous procedure" of a relayed window: the owner's own handling.
// A notice was handled by the owner before the subscriber heard of it.
LRESULT CALLBACK OwnerHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (relay::IsNotice(message)) return 0;
  return SendRelayed(window, g_relay.relay.get(), relay::kOwnHandling, window, message, wParam, lParam);
}

// Whether a forwarded record comes from the subscription: sent by the
// subclassed window, which still belongs to the process it belonged to when
// subscribing, about that window, with the subscription's token, for a
// message the owner forwards. The installed procedure acts on what it is
// given (the bar's closes the foreground window), and any program can send
// WM_COPYDATA with any sender window it names.
bool FromSubscription(WPARAM sender, const relay::RelayedMessage& record) {
  const HWND target = g_relay.target;
  return g_relay.procedure && g_relay.token != 0 && record.token == g_relay.token &&
         reinterpret_cast<HWND>(sender) == target && record.window == reinterpret_cast<uint64_t>(target) &&
         ProcessOf(target) == g_relay.targetProcess && relay::IsRelayed(record.message);
}

// A notice of the subscription's owner, handed to the installed procedure
// with the parameters the window's own procedure got, read from the window
// as it is now (posted: by the time it arrives, this is what it was told of).
void HandNotice(UINT message) {
  const HWND target = g_relay.target;
  switch (message) {
    case WM_WINDOWPOSCHANGED: {
      RECT rect{};
      GetWindowRect(target, &rect);
      WINDOWPOS pos{target, GetWindow(target, GW_HWNDPREV), rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top,
                    static_cast<UINT>(SWP_NOACTIVATE | (IsWindowVisible(target) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW))};
      CallWindowProcW(g_relay.procedure, target, message, 0, reinterpret_cast<LPARAM>(&pos));
      return;
    }
    case WM_SHOWWINDOW:
      CallWindowProcW(g_relay.procedure, target, message, IsWindowVisible(target) ? TRUE : FALSE, 0);
      return;
    case WM_PAINT:
      CallWindowProcW(g_relay.procedure, target, message, 0, 0);
      return;
  }
}

LRESULT CALLBACK RelayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const UINT notice = relay::NoticeMessage();
  if (message == notice) {
    // Only the owner and this process know the token.
    if (g_relay.procedure && g_relay.token != 0 && static_cast<relay::Token>(lParam) == g_relay.token &&
        relay::IsNotice(static_cast<UINT>(wParam)))
      HandNotice(static_cast<UINT>(wParam));
    return 0;
  }
  if (message != WM_COPYDATA) return DefWindowProcW(window, message, wParam, lParam);
  relay::RelayedMessage record;
  if (!relay::ReadRecord(reinterpret_cast<const COPYDATASTRUCT*>(lParam), relay::kForward, record) ||
      !FromSubscription(wParam, record))
    return 0;
  return CallWindowProcW(g_relay.procedure, g_relay.target, record.message, static_cast<WPARAM>(record.wParam),
                         static_cast<LPARAM>(record.lParam));
}

UniqueWindow CreateRelayWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RelayWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kRelayClass;
    registered = RegisterClassW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }
  return UniqueWindow(CreateWindowExW(0, kRelayClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr));
}

// Registers (relayWindow) or removes (nullptr) the subscription of the token.
bool AskOwner(HWND target, HWND relayWindow, relay::Token token) {
  DWORD_PTR accepted = 0;
  return SendMessageTimeoutW(target, relay::RegisterMessage(), reinterpret_cast<WPARAM>(relayWindow),
                             static_cast<LPARAM>(token), SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000, &accepted) != 0 &&
         accepted == 1;
}

void RemoveRelay() {
  if (g_relay.target && IsWindow(g_relay.target)) AskOwner(g_relay.target, nullptr, g_relay.token);
  g_relay = {};
}

WNDPROC InstallRelay(HWND target, WNDPROC procedure) {
  if (procedure == OwnerHandling) {  // the previous procedure put back: remove
    WNDPROC installed = g_relay.procedure;
    RemoveRelay();
    return installed;
  }
  if (g_relay.target == target && g_relay.relay) {  // a new procedure on the same relay
    WNDPROC installed = g_relay.procedure;
    g_relay.procedure = procedure;
    return installed;
  }
  RemoveRelay();
  const relay::Token token = NewToken();
  if (token == 0) return nullptr;
  UniqueWindow relayWindow = CreateRelayWindow();
  if (!relayWindow) return nullptr;
  const HWND relay = relayWindow.get();
  g_relay = {target, ProcessOf(target), procedure, std::move(relayWindow), token};
  if (!AskOwner(target, relay, token)) {
    g_relay = {};
    return nullptr;
  }
  return OwnerHandling;
}

}  // namespace

WNDPROC SetWindowProcedure(HWND window, WNDPROC procedure) {
  if (!window || !IsWindow(window) || !procedure) return nullptr;
  if (OwnedByThisProcess(window))
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
  return InstallRelay(window, procedure);
}

}  // namespace platform
