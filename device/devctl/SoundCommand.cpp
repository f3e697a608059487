/*
 * Shows or sets the device's sound settings: the master volume goes through the platform's sound
 * functions, while the ring volume and the sound mode are registry values. Without arguments a
 * command prints the current values; with arguments it checks them before it writes. Wrong usage
 * gives 2 and a line on stderr, a failed write gives 1.
 */
#include "SoundCommand.h"

#include <windows.h>

#include <cstdio>

#include "Arguments.h"
#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "platform/Sound.h"

namespace devctl {

namespace {

namespace sound = platform::sound;
namespace state = platform::state;

constexpr int kUsageError = 2;
constexpr int kDeviceError = 1;

struct ModeName {
  const wchar_t* name;
  DWORD mode;
};
constexpr ModeName kModes[] = {
    {L"normal", sound::kModeNormal}, {L"silent", sound::kModeSilent}, {L"vibrate", sound::kModeVibrate}};

int PrintVolume() {
  const DWORD master = sound::WaveOutGetVolume();
  // A ring value that was never written is shown as 0.
  const DWORD ring = platform::RegReadDword(HKEY_LOCAL_MACHINE, state::kDeviceSound, state::kSoundRing).value_or(0);
  std::printf("master 0x%08lX ring %lu\n", static_cast<unsigned long>(master), static_cast<unsigned long>(ring));
  return 0;
}

// Needs at least one argument, which RunVolumeCommand ensures. Both numbers are parsed before
// anything is written, so a bad RING leaves the master volume unchanged too.
int SetVolume(const std::vector<std::wstring>& args) {
  if (args.size() > 2) return kUsageError;
  const auto master = ParseNumber(args[0], 0, 0xFFFFFFFFLL);
  if (!master) return kUsageError;
  // Stays empty when no RING is given. The test below asks whether there is a value, not whether
  // it is nonzero, so a ring volume of 0 is still written.
  std::optional<long long> ring;
  if (args.size() == 2) {
    ring = ParseNumber(args[1], 0, 0xFFFF);
    if (!ring) return kUsageError;
  }
  if (!sound::WaveOutSetVolume(static_cast<DWORD>(*master))) return kDeviceError;
  if (ring && !platform::RegWriteDword(HKEY_LOCAL_MACHINE, state::kDeviceSound, state::kSoundRing,
                                       static_cast<DWORD>(*ring)))
    return kDeviceError;
  return 0;
}

}  // namespace

int RunVolumeCommand(const std::vector<std::wstring>& args) {
  if (args.empty()) return PrintVolume();
  const int result = SetVolume(args);
  if (result == kUsageError) std::fputs("devctl: volume takes MASTER (0-0xFFFFFFFF) and an optional RING (0-65535)\n", stderr);
  return result;
}

int RunModeCommand(const std::vector<std::wstring>& args) {
  if (args.empty()) {
    const DWORD mode =
        platform::RegReadDword(HKEY_CURRENT_USER, sound::kShellOverridesKey, sound::kModeValue).value_or(0);
    // Kept when the stored number matches no entry of kModes; the number printed after it still
    // tells which mode it is.
    const wchar_t* name = L"other";
    for (const ModeName& entry : kModes)
      if (entry.mode == mode) name = entry.name;
    std::printf("%ls %lu\n", name, static_cast<unsigned long>(mode));
    return 0;
  }
  // The match is exact and case-sensitive: "Silent" or a second word falls through to the usage
  // message.
  if (args.size() == 1)
    for (const ModeName& entry : kModes)
      if (args[0] == entry.name)
        return platform::RegWriteDword(HKEY_CURRENT_USER, sound::kShellOverridesKey, sound::kModeValue, entry.mode)
                   ? 0
                   : kDeviceError;
  std::fputs("devctl: mode takes normal, silent or vibrate\n", stderr);
  return kUsageError;
}

}  // namespace devctl
