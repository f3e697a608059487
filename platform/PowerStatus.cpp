/*
 * Keeps the battery and mains status in the device's registry, where separate processes can share
 * it. QueryPowerStatus builds a status from the single values, and StorePowerStatus writes them
 * back, then refreshes one packed summary value made by BatteryMainValue for those who watch for
 * changes. Nothing is cached here, so each query reads the registry again.
 */
#include "PowerStatus.h"

#include "DeviceState.h"
#include "Registry.h"

namespace platform {

namespace {

using state::kDevicePower;

constexpr wchar_t kAcLine[] = L"ACLineStatus";
constexpr wchar_t kFlag[] = L"BatteryFlag";
constexpr wchar_t kPercent[] = L"BatteryLifePercent";
constexpr wchar_t kLife[] = L"BatteryLifeTime";
constexpr wchar_t kFullLife[] = L"BatteryFullLifeTime";
constexpr wchar_t kBackupFlag[] = L"BackupBatteryFlag";
constexpr wchar_t kBackupPercent[] = L"BackupBatteryLifePercent";
constexpr wchar_t kBackupLife[] = L"BackupBatteryLifeTime";
constexpr wchar_t kBackupFullLife[] = L"BackupBatteryFullLifeTime";

// Only the low byte of a stored DWORD counts: 0x164 reads as 0x64, that is 100. The fallback
// applies only when no value could be read.
BYTE ReadByte(const wchar_t* value, BYTE fallback) {
  auto v = RegReadDword(HKEY_LOCAL_MACHINE, kDevicePower, value);
  return v ? static_cast<BYTE>(*v & 0xFF) : fallback;
}

DWORD ReadDword(const wchar_t* value, DWORD fallback) {
  return RegReadDword(HKEY_LOCAL_MACHINE, kDevicePower, value).value_or(fallback);
}

}  // namespace

bool QueryPowerStatus(PowerStatus* status, bool /*update*/) {
  if (!status) return false;
  // A default-constructed status supplies the fallback for each value that cannot be read, so a
  // missing value does not make the query fail.
  const PowerStatus d;
  PowerStatus s;
  s.ACLineStatus = ReadByte(kAcLine, d.ACLineStatus);
  s.BatteryFlag = ReadByte(kFlag, d.BatteryFlag);
  s.BatteryLifePercent = ReadByte(kPercent, d.BatteryLifePercent);
  s.BatteryLifeTime = ReadDword(kLife, d.BatteryLifeTime);
  s.BatteryFullLifeTime = ReadDword(kFullLife, d.BatteryFullLifeTime);
  s.BackupBatteryFlag = ReadByte(kBackupFlag, d.BackupBatteryFlag);
  s.BackupBatteryLifePercent = ReadByte(kBackupPercent, d.BackupBatteryLifePercent);
  s.BackupBatteryLifeTime = ReadDword(kBackupLife, d.BackupBatteryLifeTime);
  s.BackupBatteryFullLifeTime = ReadDword(kBackupFullLife, d.BackupBatteryFullLifeTime);
  *status = s;
  return true;
}

// The flag fills the low bits unshifted. The casts make the shifts unsigned, as a BYTE would
// otherwise be promoted to a signed int.
DWORD BatteryMainValue(const PowerStatus& s) {
  return (static_cast<DWORD>(s.BatteryLifePercent) << state::kMainPercentShift) |
         (static_cast<DWORD>(s.ACLineStatus) << state::kMainAcLineShift) | s.BatteryFlag;
}

bool StorePowerStatus(const PowerStatus& s) {
  const HKEY m = HKEY_LOCAL_MACHINE;
  // The chain stops at the first failed write, leaving the later values as they were.
  bool ok = RegWriteDword(m, kDevicePower, kAcLine, s.ACLineStatus) &&
            RegWriteDword(m, kDevicePower, kFlag, s.BatteryFlag) &&
            RegWriteDword(m, kDevicePower, kPercent, s.BatteryLifePercent) &&
            RegWriteDword(m, kDevicePower, kLife, s.BatteryLifeTime) &&
            RegWriteDword(m, kDevicePower, kFullLife, s.BatteryFullLifeTime) &&
            RegWriteDword(m, kDevicePower, kBackupFlag, s.BackupBatteryFlag) &&
            RegWriteDword(m, kDevicePower, kBackupPercent, s.BackupBatteryLifePercent) &&
            RegWriteDword(m, kDevicePower, kBackupLife, s.BackupBatteryLifeTime) &&
            RegWriteDword(m, kDevicePower, kBackupFullLife, s.BackupBatteryFullLifeTime);
  // "Main" last: whoever watches it reads the status and finds it complete.
  // It is written only when it changes, so a watch sees real changes only.
  DWORD main = BatteryMainValue(s);
  // A missing value reads as an empty optional, which differs from any number, so the first store
  // writes it. The trailing "&& ok" keeps an earlier failure in the result.
  if (RegReadDword(m, state::kBattery, state::kBatteryMain) != main)
    ok = RegWriteDword(m, state::kBattery, state::kBatteryMain, main) && ok;
  return ok;
}

bool IsOnAc() {
  PowerStatus s;
  return QueryPowerStatus(&s, true) && s.ACLineStatus == kAcLineOnline;
}

}  // namespace platform
