// The system taskbar's side of subclassing across processes: a process that
// subclasses the taskbar registers a relay window; from then on each relayed
// message goes to that process first, and what it hands back to the
// taskbar's "previous procedure" comes back here for the taskbar's own
// handling. When the relay is removed, or its process dies, the taskbar
// handles everything itself again, exactly as before. Only the relay's own
// records are taken: sent by the relay window, with the token it registered.
// After the taskbar was moved, raised, shown, hidden or repainted, the
// subscriber is told by a posted notice, which the taskbar never waits for.
#pragma once
#include <windows.h>

#include <functional>

#include "platform/SubclassRelayProtocol.h"

namespace devshell {

class TaskbarRelay {
 public:
  using OwnHandling = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;

  // Takes the message when the relay protocol or the subscriber handles it;
  // false means the taskbar handles it itself.
  bool Intercept(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const OwnHandling& own,
                 LRESULT* result);
  bool active() const { return relay_ != nullptr; }

 private:
  LRESULT Register(HWND window, HWND relayWindow, platform::relay::Token token);
  bool FromRelay(HWND window, WPARAM sender, const platform::relay::RelayedMessage& record) const;
  bool RelayAlive() const;
  // Tells the subscriber, by a post, that the window was moved, raised,
  // shown, hidden or repainted.
  void Notify(HWND window, UINT message);
  void Drop(HWND window);

  HWND relay_ = nullptr;
  DWORD subscriber_ = 0;  // the relay window's process
  platform::relay::Token token_ = 0;
};

}  // namespace devshell
