/*
 * Maps taskbar sound messages to modes, keeps the master volume in the registry, and asks the
 * system library to apply the registry's sound settings, holding no state in memory.
 */
#include "platform/Sound.h"

#include "platform/DeviceState.h"
#include "platform/Handles.h"
#include "platform/Registry.h"

namespace platform::sound {

bool ModeForSoundMessage(WPARAM wParam, DWORD& mode) {
  // Message and mode numbers differ: 2 gives mode 1, 3 gives mode 2, and 1 is refused with mode
  // left untouched.
  switch (wParam) {
    case kSoundNormal: mode = kModeNormal; return true;
    case kSoundSilent: mode = kModeSilent; return true;
    case kSoundVibrate: mode = kModeVibrate; return true;
    default: return false;
  }
}

DWORD WaveOutGetVolume() {
  return RegReadDword(HKEY_LOCAL_MACHINE, state::kDeviceSound, state::kSoundMaster).value_or(0);
}

bool WaveOutSetVolume(DWORD volume) {
  return RegWriteDword(HKEY_LOCAL_MACHINE, state::kDeviceSound, state::kSoundMaster, volume);
}

bool AudioUpdateFromRegistry() {
  UniqueLibrary library(LoadLibraryW(kSystemLibrary));
  if (!library) return false;
  using UpdateProc = void(WINAPI*)();
  auto update = reinterpret_cast<UpdateProc>(GetProcAddress(library.get(), kAudioUpdateExport));
  if (!update) return false;
  update();
  return true;
}

}  // namespace platform::sound
