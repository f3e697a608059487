#include "TaskbarRelay.h"

#include <cstring>

#include "platform/SubclassRelayProtocol.h"

namespace devshell {

namespace relay = platform::relay;

void TaskbarRelay::Drop(HWND window) {
  relay_ = nullptr;
  subscriber_ = 0;
  InvalidateRect(window, nullptr, TRUE);
}

bool TaskbarRelay::Intercept(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const OwnHandling& own,
                             LRESULT* result) {
  static const UINT registerMessage = relay::RegisterMessage();
  if (message == registerMessage) {
    HWND relayWindow = reinterpret_cast<HWND>(wParam);
    *result = 1;
    if (!relayWindow) {
      Drop(window);
    } else if (IsWindow(relayWindow)) {
      relay_ = relayWindow;
      subscriber_ = static_cast<DWORD>(lParam);
    } else {
      *result = 0;
    }
    return true;
  }

  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!data || data->dwData != relay::kOwnHandling) return false;
    if (data->cbData != sizeof(relay::RelayedMessage)) {
      *result = 0;
      return true;
    }
    relay::RelayedMessage record;
    std::memcpy(&record, data->lpData, sizeof(record));
    *result = own(record.message, static_cast<WPARAM>(record.wParam), static_cast<LPARAM>(record.lParam));
    return true;
  }

  if (!relay_ || !relay::IsRelayed(message)) return false;
  if (!IsWindow(relay_)) {  // the subscriber is gone
    Drop(window);
    return false;
  }
  relay::RelayedMessage record{reinterpret_cast<uint64_t>(window), message, 0, static_cast<uint64_t>(wParam),
                               static_cast<int64_t>(lParam)};
  COPYDATASTRUCT data{relay::kForward, sizeof(record), &record};
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(relay_, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&data),
                           SMTO_NORMAL, relay::kForwardTimeoutMs, &answer)) {
    Drop(window);  // dead or hung: the taskbar carries on by itself
    return false;
  }
  *result = static_cast<LRESULT>(answer);
  return true;
}

}  // namespace devshell
