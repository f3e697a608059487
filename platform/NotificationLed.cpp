#include "NotificationLed.h"

#include <string>

#include "DeviceState.h"
#include "Registry.h"

namespace platform {

namespace {

using namespace state;

// A blinking LED with a cycle adjustment of 1000 (its times are set in
// steps of a millisecond), then two vibrators.
const std::vector<LONG> kDefaultEntries = {1000, kLedCycleAdjustVibrator, kLedCycleAdjustVibrator};
constexpr DWORD kMaxEntries = 32;

std::wstring EntryKey(UINT led) { return std::wstring(kDeviceLed) + L"\\" + std::to_wstring(led); }

bool Fail() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

}  // namespace

std::vector<LONG> LedEntries() {
  auto count = RegReadDword(HKEY_LOCAL_MACHINE, kDeviceLed, kLedCount);
  if (!count || *count > kMaxEntries) return kDefaultEntries;
  std::vector<LONG> entries;
  for (UINT i = 0; i < *count; ++i) {
    auto adjust = RegReadDword(HKEY_LOCAL_MACHINE, EntryKey(i).c_str(), kLedCycleAdjust);
    entries.push_back(adjust ? static_cast<LONG>(*adjust) : 0);
  }
  return entries;
}

bool StoreLedEntries(const std::vector<LONG>& cycleAdjusts) {
  if (cycleAdjusts.size() > kMaxEntries) return false;
  bool ok = true;
  for (UINT i = 0; i < cycleAdjusts.size(); ++i)
    ok = RegWriteDword(HKEY_LOCAL_MACHINE, EntryKey(i).c_str(), kLedCycleAdjust,
                       static_cast<DWORD>(cycleAdjusts[i])) &&
         ok;
  return RegWriteDword(HKEY_LOCAL_MACHINE, kDeviceLed, kLedCount, static_cast<DWORD>(cycleAdjusts.size())) && ok;
}

DWORD LedOnCount(UINT led) {
  return RegReadDword(HKEY_LOCAL_MACHINE, EntryKey(led).c_str(), kLedOnCount).value_or(0);
}

bool GetLedDeviceInfo(int infoId, void* output) {
  if (!output) return Fail();
  std::vector<LONG> entries = LedEntries();
  switch (infoId) {
    case kLedCountInfoId:
      static_cast<LedCountInfo*>(output)->cLeds = static_cast<UINT>(entries.size());
      return true;
    case kLedSupportsInfoId: {
      auto* info = static_cast<LedSupportsInfo*>(output);
      if (info->LedNum >= entries.size()) return Fail();
      LONG adjust = entries[info->LedNum];
      bool led = adjust != kLedCycleAdjustVibrator;
      *info = LedSupportsInfo{info->LedNum, adjust, led, led, led, FALSE, FALSE};
      return true;
    }
    case kLedSettingsInfoId: {
      auto* info = static_cast<LedSettingsInfo*>(output);
      if (info->LedNum >= entries.size()) return Fail();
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
  if (info->LedNum >= LedEntries().size()) return Fail();
  if (info->OffOnBlink < kLedOff || info->OffOnBlink > kLedBlink) return Fail();
  std::wstring key = EntryKey(info->LedNum);
  if (!RegWriteDword(HKEY_LOCAL_MACHINE, key.c_str(), kLedOffOnBlink, static_cast<DWORD>(info->OffOnBlink)))
    return false;
  if (info->OffOnBlink != kLedOff)
    RegWriteDword(HKEY_LOCAL_MACHINE, key.c_str(), kLedOnCount, LedOnCount(info->LedNum) + 1);
  return true;
}

}  // namespace platform
