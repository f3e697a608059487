#include "WindowSubclass.h"

#include "Handles.h"
#include "SubclassRelayProtocol.h"

namespace platform {

namespace {

constexpr wchar_t kRelayClass[] = L"OrloSubclassRelay";

struct RelayState {
  HWND target = nullptr;       // the subclassed window of the other process
  WNDPROC procedure = nullptr;  // the procedure installed on it
  UniqueWindow relay;          // our window the owner forwards to
};
RelayState g_relay;

bool OwnedByThisProcess(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid == GetCurrentProcessId();
}

LRESULT SendRelayed(HWND to, HWND from, ULONG_PTR kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* delivered) {
  relay::RelayedMessage record{reinterpret_cast<uint64_t>(window), message, 0, static_cast<uint64_t>(wParam),
                               static_cast<int64_t>(lParam)};
  COPYDATASTRUCT data{kind, sizeof(record), &record};
  DWORD_PTR result = 0;
  bool ok = SendMessageTimeoutW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&data),
                                SMTO_NORMAL, relay::kForwardTimeoutMs, &result) != 0;
  if (delivered) *delivered = ok;
  return static_cast<LRESULT>(result);
}

// The "previous procedure" of a relayed window: the owner's own handling.
LRESULT CALLBACK OwnerHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendRelayed(window, g_relay.relay.get(), relay::kOwnHandling, window, message, wParam, lParam, nullptr);
}

LRESULT CALLBACK RelayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data && data->dwData == relay::kForward && data->cbData == sizeof(relay::RelayedMessage) &&
        g_relay.procedure) {
      relay::RelayedMessage record;
      memcpy(&record, data->lpData, sizeof(record));
      return CallWindowProcW(g_relay.procedure, reinterpret_cast<HWND>(record.window), record.message,
                             static_cast<WPARAM>(record.wParam), static_cast<LPARAM>(record.lParam));
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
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

bool AskOwner(HWND target, HWND relayWindow) {
  DWORD_PTR accepted = 0;
  return SendMessageTimeoutW(target, relay::RegisterMessage(), reinterpret_cast<WPARAM>(relayWindow),
                             static_cast<LPARAM>(GetCurrentProcessId()), SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000,
                             &accepted) != 0 &&
         accepted == 1;
}

void RemoveRelay() {
  if (g_relay.target && IsWindow(g_relay.target)) AskOwner(g_relay.target, nullptr);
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
  UniqueWindow relayWindow = CreateRelayWindow();
  if (!relayWindow) return nullptr;
  const HWND relay = relayWindow.get();
  g_relay = {target, procedure, std::move(relayWindow)};
  if (!AskOwner(target, relay)) {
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
