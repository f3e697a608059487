#include "RegistryNotify.h"

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

namespace {

// What was last seen of the watched value.
struct ValueState {
  bool present = false;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;

  // The value as a DWORD: missing or another type reads as 0.
  DWORD AsDword() const {
    DWORD result = 0;
    if (present && type == REG_DWORD && data.size() == sizeof(DWORD))
      memcpy(&result, data.data(), sizeof(DWORD));
    return result;
  }
  bool operator==(const ValueState&) const = default;
};

ValueState ReadValue(HKEY key, const wchar_t* value) {
  ValueState state;
  if (!key) return state;
  // A value may be rewritten between the two queries; try again then.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, value, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    std::vector<BYTE> data(size);
    DWORD got = size;
    LONG rc = RegQueryValueExW(key, value, nullptr, &type, data.empty() ? nullptr : data.data(), &got);
    if (rc == ERROR_MORE_DATA) continue;
    if (rc != ERROR_SUCCESS) return {};
    data.resize(got);
    state.present = true;
    state.type = type;
    state.data = std::move(data);
    return state;
  }
  return {};
}

std::vector<std::wstring> SplitKeyPath(const wchar_t* key) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (const wchar_t* p = key ? key : L""; *p; ++p) {
    if (*p == L'\\') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += *p;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

}  // namespace

struct RegistryNotification {
  HKEY root = nullptr;
  std::vector<std::wstring> path;  // the key's components below root
  std::wstring value;
  HWND window = nullptr;
  UINT message = 0;
  std::optional<RegistryChangeCondition> condition;

  UniqueHandle stop;
  UniqueHandle ready;
  std::atomic<bool> started{false};  // set by the worker before it signals ready
  std::thread worker;

  // The key made of the first depth components (0: root itself).
  std::wstring KeyAt(size_t depth) const {
    std::wstring key;
    for (size_t i = 0; i < depth; ++i) {
      if (i) key += L'\\';
      key += path[i];
    }
    return key;
  }

  UniqueKey Open(size_t depth) const {
    UniqueKey key;
    if (RegOpenKeyExW(root, KeyAt(depth).c_str(), 0, KEY_NOTIFY | KEY_QUERY_VALUE, key.put()) !=
        ERROR_SUCCESS)
      key.release();
    return key;
  }

  bool Changed(const ValueState& before, const ValueState& now) const {
    if (condition) return (before.AsDword() & condition->mask) != (now.AsDword() & condition->mask);
    return !(before == now);
  }

  void Run();
};

void RegistryNotification::Run() {
  UniqueHandle keyChanged(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  UniqueHandle parentChanged(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (!keyChanged || !parentChanged) {
    SetEvent(ready.get());
    return;
  }
  ValueState last;
  bool first = true;
  bool wasAtKey = false;
  for (;;) {
    // Watch the key itself when it exists, else its nearest existing
    // ancestor, whose subtree reports the creation of the missing keys.
    size_t depth = path.size();
    UniqueKey watched = Open(depth);
    while (!watched && depth > 0) watched = Open(--depth);
    const bool atKey = watched && depth == path.size();

    bool armed = watched && RegNotifyChangeKeyValue(
                                watched.get(), atKey ? FALSE : TRUE,
                                atKey ? (REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET)
                                      : REG_NOTIFY_CHANGE_NAME,
                                keyChanged.get(), TRUE) == ERROR_SUCCESS;
    // The parent's names report the key's own deletion (and a deletion
    // followed at once by a new key of the same name).
    UniqueKey parent;
    if (armed && atKey && depth > 0) {
      parent = Open(depth - 1);
      if (parent)
        RegNotifyChangeKeyValue(parent.get(), FALSE, REG_NOTIFY_CHANGE_NAME, parentChanged.get(),
                                TRUE);
    }

    // Read only after arming, so a change between the read and the wait is
    // not lost.
    ValueState now = atKey ? ReadValue(watched.get(), value.c_str()) : ValueState{};
    if (first) {
      first = false;
      started = armed;
      SetEvent(ready.get());
      if (!armed) return;
    } else if (Changed(last, now)) {
      PostMessageW(window, message, static_cast<WPARAM>(now.AsDword()),
                   reinterpret_cast<LPARAM>(this));
    }
    last = std::move(now);

    // While an ancestor stands in for the key, and just after the watch
    // moved down to the key, the wait also ends after a short while: keys
    // and values made by another process in quick succession can fall
    // between closing one watch and arming the next, and the look that
    // follows finds them.
    const bool settling = !atKey || !wasAtKey;
    wasAtKey = atKey;
    HANDLE waits[] = {stop.get(), keyChanged.get(), parentChanged.get()};
    DWORD woke = armed ? WaitForMultipleObjects(3, waits, FALSE, settling ? 250 : INFINITE)
                       // The key could not be watched (it went away between
                       // opening and arming): look again shortly.
                       : WaitForSingleObject(stop.get(), 200);
    if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) return;
  }
}

bool RegistryNotifyWindow(HKEY root, const wchar_t* key, const wchar_t* value, HWND window,
                          UINT message, const RegistryChangeCondition* condition,
                          RegistryNotifyHandle* handle) {
  if (handle) *handle = nullptr;
  if (!root || !handle) return false;

  auto notification = new RegistryNotification;
  notification->root = root;
  notification->path = SplitKeyPath(key);
  notification->value = value ? value : L"";
  notification->window = window;
  notification->message = message;
  if (condition) notification->condition = *condition;
  notification->stop.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  notification->ready.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!notification->stop || !notification->ready) {
    delete notification;
    return false;
  }
  // The worker arms the first watch before the call returns; a notification
  // belongs to the thread that asked for it, so the worker asks.
  notification->worker = std::thread([notification] { notification->Run(); });
  WaitForSingleObject(notification->ready.get(), INFINITE);
  if (!notification->started) {
    notification->worker.join();
    delete notification;
    return false;
  }
  *handle = notification;
  return true;
}

void RegistryNotifyClose(RegistryNotifyHandle handle) {
  if (!handle) return;
  SetEvent(handle->stop.get());
  handle->worker.join();

  // Messages already posted by the registration and still queued for a
  // window of this thread are taken out; others of the same number are put
  // back in their order.
  if (handle->message != 0 && IsWindow(handle->window) &&
      GetWindowThreadProcessId(handle->window, nullptr) == GetCurrentThreadId()) {
    std::vector<MSG> others;
    MSG msg;
    while (PeekMessageW(&msg, handle->window, handle->message, handle->message,
                        PM_REMOVE | PM_NOYIELD)) {
      if (msg.lParam != reinterpret_cast<LPARAM>(handle)) others.push_back(msg);
    }
    for (const MSG& m : others) PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
  }
  delete handle;
}

}  // namespace platform
