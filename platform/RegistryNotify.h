// Registry change notification to a window: the shell library's watch on one
// registry value, delivered as a posted window message.
//
// Each registration has a worker thread that waits on real registry change
// notifications (RegNotifyChangeKeyValue), reads the value again when one
// fires and posts the message only when the value itself changed: a change of
// another value in the same key posts nothing. The key need not exist: until
// it does, the nearest existing parent key is watched (its whole subtree, for
// names) and the watch moves down as the missing keys are created; when the
// key is deleted the watch moves back up. A value that is missing counts as a
// value of its own, so its appearance and its removal are changes too.
//
// The posted message: wParam is the value's new DWORD data (0 when the value
// is missing or not a DWORD), lParam is the registration's handle.
#pragma once
#include <windows.h>

#include "platform/Handles.h"

namespace platform {

// How the value is compared before a message is posted.
enum class RegistryCompare : DWORD {
  // The value, read as a DWORD (missing or another type reads as 0) and
  // masked, differs from the masked value seen last time.
  AnyChange = 0,
};

// The optional condition of a registration: with it, only a change of the
// bits under mask posts the message.
struct RegistryChangeCondition {
  RegistryCompare kind = RegistryCompare::AnyChange;
  DWORD mask = 0xFFFFFFFF;
};

struct RegistryNotification;
using RegistryNotifyHandle = RegistryNotification*;

// Watches value (null or empty: the key's default value) of root\key and
// posts message to window whenever it changes; condition null means every
// change. When the call returns the watch is armed: a change made after it
// is reported. On failure returns false and *handle is null.
bool RegistryNotifyWindow(HKEY root, const wchar_t* key, const wchar_t* value, HWND window,
                          UINT message, const RegistryChangeCondition* condition,
                          RegistryNotifyHandle* handle);

// Ends the watch: once this returns no message of the registration is posted,
// and when the window belongs to the calling thread those already posted but
// not yet retrieved are taken out of its queue. A null handle is ignored.
void RegistryNotifyClose(RegistryNotifyHandle handle);

struct RegistryNotifyTraits {
  using Type = RegistryNotifyHandle;
  static Type Invalid() { return nullptr; }
  static void Close(Type h) { RegistryNotifyClose(h); }
};
using UniqueRegistryNotify = UniqueResource<RegistryNotifyTraits>;

}  // namespace platform
