#include "TaskbarRelay.h"
#include "platform/SystemWindows.h"

namespace devshell {

namespace relay = platform::relay;

void TaskbarRelay::Notify(HWND window, UINT message) {
  if (!RelayAlive()) {
    Drop(window);
    return;
  }
  static const UINT notice = relay::NoticeMessage();
  PostMessageW(relay_, notice, message, static_cast<LPARAM>(token_));
}

void TaskbarRelay::Drop(HWND window) {
  relay_ = nullptr;
  subscriber_ = 0;
  token_ = 0;
  InvalidateRect(window, nullptr, TRUE);
}

LRESULT TaskbarRelay::Register(HWND window, HWND relayWindow, relay::Token token) {
  if (!relayWindow) {  // removal: only by the subscription itself
    if (!relay_ || token != token_) return 0;
    Drop(window);
    return 1;
  }
  if (token == 0 || !IsWindow(relayWindow)) return 0;
  relay_ = relayWindow;
  subscriber_ = platform::ProcessOf(relayWindow);
  token_ = token;
  return 1;
}

// The window handle still names the relay window of the subscribing process
// (a handle of a destroyed window can come back for another one).
bool TaskbarRelay::RelayAlive() const { return IsWindow(relay_) && platform::ProcessOf(relay_) == subscriber_; }

bool TaskbarRelay::FromRelay(HWND window, WPARAM sender, const relay::RelayedMessage& record) const {
  return relay_ && reinterpret_cast<HWND>(sender) == relay_ && record.token == token_ &&
         record.window == reinterpret_cast<uint64_t>(window) && relay::IsRelayed(record.message) && RelayAlive();
}

bool TaskbarRelay::Intercept(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const OwnHandling& own,
                             LRESULT* result) {
  static const UINT registerMessage = relay::RegisterMessage();
  if (message == registerMessage) {
    *result = Register(window, reinterpret_cast<HWND>(wParam), static_cast<relay::Token>(lParam));
    return true;
  }

  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!data || data->dwData != relay::kOwnHandling) return false;
    // Anything else under this kind would go round the subscriber.
    relay::RelayedMessage record;
    *result = relay::ReadRecord(data, relay::kOwnHandling, record) && FromRelay(window, wParam, record)
                  ? own(record.message, static_cast<WPARAM>(record.wParam), static_cast<LPARAM>(record.lParam))
                  : 0;
    return true;
  }

  if (relay_ && relay::IsNotice(message)) {
    Notify(window, message);
    return false;  // the taskbar handles it itself, then the subscriber hears of it
  }
  if (!relay_ || !relay::IsRelayed(message)) return false;
  if (!RelayAlive()) {  // the subscriber is gone
    Drop(window);
    return false;
  }
  relay::RelayedMessage record{reinterpret_cast<uint64_t>(window), message, 0, static_cast<uint64_t>(wParam),
                               static_cast<int64_t>(lParam), token_};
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
