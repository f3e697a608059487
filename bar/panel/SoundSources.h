// The tabbed panel: the speaker and ringer volumes as level sources, and
// the sound mode the volume cell shows. They work straight on the wave-out
// volume, the system's sound registry values and the system taskbar's sound
// message, and keep nothing of their own.
#pragma once
#include <windows.h>

#include <string>

#include "bar/panel/LevelSource.h"

namespace orlo {

// The device value of a percentage: percent x 655.35 truncated (0..65535);
// percentages outside 0..100 count as the nearest end.
DWORD VolumeOfPercent(int percent);
// The percentage of a device value: its low 16 bits / 655.
int PercentOfVolume(DWORD volume);

// Sends the system taskbar its sound message with wParam (lParam 0); the
// message goes nowhere without a taskbar, and a taskbar that does not
// answer is not waited for.
void SendTaskbarSoundMessage(WPARAM wParam);

class SpeakerVolumeSource : public LevelSource {
 public:
  // Back to the normal mode, then the wave-out volume and "Volume", both
  // with the value in both halves.
  void SetPercent(int percent) override;
  // The wave-out volume's low half.
  int GetPercent() override;
  bool IsOnAc() override { return false; }
  std::wstring KindName() const override { return L"speaker"; }
  bool IsCurrentStep(int percent) override { return GetPercent() == percent; }
};

class RingerVolumeSource : public LevelSource {
 public:
  // Back to the normal mode, then "InitVol" and "Ringer", and the audio
  // system is asked to apply them.
  void SetPercent(int percent) override;
  // From "Ringer"; 0 without it.
  int GetPercent() override;
  bool IsOnAc() override { return false; }
  std::wstring KindName() const override { return L"phone"; }
  bool IsCurrentStep(int percent) override { return GetPercent() == percent; }
};

// The frame of the volume cell for the system's sound mode: 0 normal (also
// for a missing or unknown mode), 1 vibrate, 2 silent.
int ReadSoundMode();

}  // namespace orlo
