// "coredll.dll", the device's system library, as far as programs look up
// its calls by name: AudioUpdateFromRegistry makes the audio system apply
// the sound values of the registry. The device's audio system keeps the
// ring volume it applied in the device state, where the remote control and
// the tests read it.
#include <windows.h>

#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "platform/Sound.h"

extern "C" __declspec(dllexport) void WINAPI AudioUpdateFromRegistry() {
  namespace sound = platform::sound;
  namespace state = platform::state;
  const DWORD ringer = platform::RegReadDword(HKEY_CURRENT_USER, sound::kVolumeKey, sound::kRingerValue).value_or(0);
  platform::RegWriteDword(HKEY_LOCAL_MACHINE, state::kDeviceSound, state::kSoundRing, ringer & 0xFFFF);
}
