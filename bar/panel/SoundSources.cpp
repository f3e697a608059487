/*
 * Converts between percentages and 16-bit device volumes, and applies them through the wave-out
 * device, the registry and the taskbar's sound message. Both setters first leave silent or vibrate
 * mode and then store the level, so that the getters and the next start of the audio system find
 * it.
 */
#include "bar/panel/SoundSources.h"

#include "platform/OtherWindow.h"
#include "platform/Registry.h"
#include "platform/Sound.h"
#include "platform/SystemWindows.h"

namespace orlo {

namespace sound = platform::sound;

DWORD VolumeOfPercent(int percent) {
  // A percentage from a hand-edited file may lie outside 0..100: beyond 100
  // the value would spill into the other channel's half.
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  // 50 percent gives 32767.5, cut to 32767.
  return static_cast<DWORD>(percent * 655.35);
}

// Dividing by 655 instead of 655.35 makes up for that cut: 32767 / 655 is 50 again. IsCurrentStep
// compares for equality and relies on this round trip.
int PercentOfVolume(DWORD volume) { return static_cast<int>((volume & 0xFFFF) / 655); }

void SendTaskbarSoundMessage(WPARAM wParam) {
  if (HWND taskbar = platform::FindSystemTaskbar())
    platform::SendUnlessHung(taskbar, sound::kTaskbarSoundMessage, wParam, 0);
}

void SpeakerVolumeSource::SetPercent(int percent) {
  SendTaskbarSoundMessage(sound::kSoundNormal);
  // Copies the value into both halves: 0x7FFF becomes 0x7FFF7FFF. It cannot overflow, since the
  // value is at most 0xFFFF.
  const DWORD both = VolumeOfPercent(percent) * 0x10001;
  sound::WaveOutSetVolume(both);
  platform::RegWriteDword(HKEY_CURRENT_USER, sound::kVolumeKey, sound::kVolumeValue, both);
}

int SpeakerVolumeSource::GetPercent() { return PercentOfVolume(sound::WaveOutGetVolume()); }

void RingerVolumeSource::SetPercent(int percent) {
  SendTaskbarSoundMessage(sound::kSoundNormal);
  platform::RegWriteDword(HKEY_CURRENT_USER, sound::kRingKey, sound::kInitVolValue, static_cast<DWORD>(percent / 20));
  platform::RegWriteDword(HKEY_CURRENT_USER, sound::kVolumeKey, sound::kRingerValue, VolumeOfPercent(percent));
  // Has to follow both writes, as it makes the audio system read them.
  sound::AudioUpdateFromRegistry();
}

int RingerVolumeSource::GetPercent() {
  return PercentOfVolume(
      platform::RegReadDword(HKEY_CURRENT_USER, sound::kVolumeKey, sound::kRingerValue).value_or(0));
}

int ReadSoundMode() {
  const DWORD mode =
      platform::RegReadDword(HKEY_CURRENT_USER, sound::kShellOverridesKey, sound::kModeValue).value_or(0);
  if (mode == sound::kModeSilent) return 2;
  if (mode == sound::kModeVibrate) return 1;
  return 0;
}

}  // namespace orlo
