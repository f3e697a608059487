// The device's sound settings as the shell keeps them: the wave-out master
// volume, the registry values in which the system stores the speaker and
// ring volumes and the sound mode, the system library's call that applies
// those values, and the system taskbar's private sound message.
//
// The simulated device has no sound hardware (Wine offers no wave-out
// device here), so the wave-out mapper's volume is device state
// (platform/DeviceState.h, "Sound"): every process sees the same value.
#pragma once
#include <windows.h>

namespace platform::sound {

// HKEY_CURRENT_USER, all REG_DWORD.
inline constexpr wchar_t kVolumeKey[] = L"ControlPanel\\Volume";
inline constexpr wchar_t kVolumeValue[] = L"Volume";  // the speaker, both 16-bit halves
inline constexpr wchar_t kRingerValue[] = L"Ringer";  // the ring volume, 0..65535
inline constexpr wchar_t kRingKey[] = L"ControlPanel\\SoundCategories\\Ring";
inline constexpr wchar_t kInitVolValue[] = L"InitVol";  // the ring volume in steps 0..5
inline constexpr wchar_t kShellOverridesKey[] = L"ControlPanel\\Notifications\\ShellOverrides";
inline constexpr wchar_t kModeValue[] = L"Mode";  // 0 normal, 1 silent, 2 vibrate

// The sound modes as "Mode" holds them.
inline constexpr DWORD kModeNormal = 0;
inline constexpr DWORD kModeSilent = 1;
inline constexpr DWORD kModeVibrate = 2;

// Sent to the system taskbar ("HHTaskBar"), lParam 0. wParam 0: back to the
// normal mode (sent before every volume change); 2: silent; 3: vibrate.
inline constexpr UINT kTaskbarSoundMessage = 0x484;
inline constexpr WPARAM kSoundNormal = 0;
inline constexpr WPARAM kSoundSilent = 2;
inline constexpr WPARAM kSoundVibrate = 3;
// The "Mode" value a wParam of that message sets; false for other wParams.
bool ModeForSoundMessage(WPARAM wParam, DWORD& mode);

// The wave-out mapper's volume: left channel in the low 16 bits, right in
// the high 16 bits. 0 when it was never set or cannot be read.
DWORD WaveOutGetVolume();
// False when the volume could not be kept.
bool WaveOutSetVolume(DWORD volume);

// Asks the audio system to apply the registry's sound values: loads the
// system library "coredll.dll" and calls its "AudioUpdateFromRegistry".
// False when the library or the call is missing (nothing else happens).
bool AudioUpdateFromRegistry();
inline constexpr wchar_t kSystemLibrary[] = L"coredll.dll";
inline constexpr char kAudioUpdateExport[] = "AudioUpdateFromRegistry";

}  // namespace platform::sound
