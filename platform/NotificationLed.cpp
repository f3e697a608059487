/*
 * Answers the LED driver's questions from the device registry and keeps no state in memory, so
 * each call sees what was stored last. A valid stored count decides how many entries exist;
 * without one the built-in list supplies count and cycle adjustments. Settings and switch-on
 * counts are kept under each entry's own key in both cases.
 */
#include "NotificationLed.h"

#include <optional>
#include <string>

#include "DeviceState.h"
#include "Registry.h"

namespace platform {

namespace {

using namespace state;

// A blinking LED with a cycle adjustment of 1000 (its times are set in
// steps of a millisecond), then two vibrators.
const std::vector<LONG> kDefaultEntries = {1000, kLedCycleAdjustVibrator, kLedCycleAdjustVibrator};
// A stored count above this is treated as no count at all: 33 brings back the three built-in
// entries, while 0 is valid and means a device without LEDs.
constexpr DWORD kMaxEntries = 32;

std::wstring EntryKey(UINT led) { return std::wstring(kDeviceLed) + L"\\" + std::to_wstring(led); }

bool Fail() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

// The count the LED store holds, or none when it holds no valid one and
// the built-in entries serve. The driver's questions each read only what
// they need: a probe asks about every entry in turn.
std::optional<DWORD> StoredCount() {
  auto count = RegReadDword(HKEY_LOCAL_MACHINE, kDeviceLed, kLedCount);
  if (!count || *count > kMaxEntries) return std::nullopt;
  return count;
}

UINT EntryCount(const std::optional<DWORD>& stored) {
  return stored ? static_cast<UINT>(*stored) : static_cast<UINT>(kDefaultEntries.size());
}

// led must be below EntryCount(stored), because the built-in list is indexed unchecked. A stored
// entry without an adjustment reads as 0 and so counts as an LED, not a vibrator.
LONG EntryAdjust(const std::optional<DWORD>& stored, UINT led) {
  if (!stored) return kDefaultEntries[led];
  auto adjust = RegReadDword(HKEY_LOCAL_MACHINE, EntryKey(led).c_str(), kLedCycleAdjust);
  return adjust ? static_cast<LONG>(*adjust) : 0;
}

}  // namespace

std::vector<LONG> LedEntries() {
  const std::optional<DWORD> stored = StoredCount();
  std::vector<LONG> entries;
  for (UINT i = 0; i < EntryCount(stored); ++i) entries.push_back(EntryAdjust(stored, i));
  return entries;
}

bool StoreLedEntries(const std::vector<LONG>& cycleAdjusts) {
  if (cycleAdjusts.size() > kMaxEntries) return false;
  bool ok = true;
  // A failed write does not stop the loop, but it makes the result false. An adjustment of -1 is
  // stored as 0xFFFFFFFF and becomes -1 again when EntryAdjust casts it back.
  for (UINT i = 0; i < cycleAdjusts.size(); ++i)
    ok = RegWriteDword(HKEY_LOCAL_MACHINE, EntryKey(i).c_str(), kLedCycleAdjust,
                       static_cast<DWORD>(cycleAdjusts[i])) &&
         ok;
  // The count goes last, so a longer list is announced after its entries are written. Entries left
  // over from a longer list stay in the registry, hidden by the smaller count.
  return RegWriteDword(HKEY_LOCAL_MACHINE, kDeviceLed, kLedCount, static_cast<DWORD>(cycleAdjusts.size())) && ok;
}

DWORD LedOnCount(UINT led) {
  return RegReadDword(HKEY_LOCAL_MACHINE, EntryKey(led).c_str(), kLedOnCount).value_or(0);
}

bool GetLedDeviceInfo(int infoId, void* output) {
  if (!output) return Fail();
  const std::optional<DWORD> stored = StoredCount();
  switch (infoId) {
    case kLedCountInfoId:
      static_cast<LedCountInfo*>(output)->cLeds = EntryCount(stored);
      return true;
    case kLedSupportsInfoId: {
      auto* info = static_cast<LedSupportsInfo*>(output);
      if (info->LedNum >= EntryCount(stored)) return Fail();
      LONG adjust = EntryAdjust(stored, info->LedNum);
      // Everything but a vibrator reports its total, on and off times as adjustable.
      bool led = adjust != kLedCycleAdjustVibrator;
      *info = LedSupportsInfo{info->LedNum, adjust, led, led, led, FALSE, FALSE};
      return true;
    }
    case kLedSettingsInfoId: {
      auto* info = static_cast<LedSettingsInfo*>(output);
      if (info->LedNum >= EntryCount(stored)) return Fail();
      // Saved first, because the reset below clears LedNum too. The times stay 0: the setting is
      // the one field read back from the registry.
      UINT led = info->LedNum;
      *info = LedSettingsInfo{};
      info->LedNum = led;
      info->OffOnBlink =
          static_cast<INT>(RegReadDword(HKEY_LOCAL_MACHINE, EntryKey(led).c_str(), kLedOffOnBlink).value_or(kLedOff));
      return true;
    }
  }
  return Fail();
}

bool SetLedDevice(int infoId, const void* input) {
  if (infoId != kLedSettingsInfoId || !input) return Fail();
  const auto* info = static_cast<const LedSettingsInfo*>(input);
  // The entry and the setting are both checked before anything is written, so a refused request
  // leaves the registry as it was.
  if (info->LedNum >= EntryCount(StoredCount())) return Fail();
  if (info->OffOnBlink < kLedOff || info->OffOnBlink > kLedBlink) return Fail();
  std::wstring key = EntryKey(info->LedNum);
  if (!RegWriteDword(HKEY_LOCAL_MACHINE, key.c_str(), kLedOffOnBlink, static_cast<DWORD>(info->OffOnBlink)))
    return false;
  // Counts requests, not changes: on followed by blink adds 2, and off adds nothing.
  if (info->OffOnBlink != kLedOff)
    RegWriteDword(HKEY_LOCAL_MACHINE, key.c_str(), kLedOnCount, LedOnCount(info->LedNum) + 1);
  return true;
}

}  // namespace platform
