// orlo: the messaging and phone programs (see MessagePrograms.h).
#include "bar/notify/MessagePrograms.h"

#include <cstdint>

#include "platform/DeviceState.h"
#include "platform/Handles.h"
#include "platform/Registry.h"
#include "platform/ShellRun.h"
#include "platform/SpecialFolders.h"

namespace orlo {

namespace {

constexpr wchar_t kRaiKey[] = L"Software\\Microsoft\\Shell\\Rai\\";
constexpr size_t kRaiValueLimit = 260;
constexpr wchar_t kPhoneLibrary[] = L"phone.dll";
constexpr char kShowCallLog[] = "PhoneShowCallLog";
constexpr DWORD kCallLogMissedView = 1;

using ShowCallLogProc = HRESULT(WINAPI*)(DWORD view);

std::wstring InWindowsFolder(const std::wstring& file) {
  return platform::SpecialFolderPath(platform::kFolderWindows) + L"\\" + file;
}

}  // namespace

std::wstring LookUpProgram(const wchar_t* name, const wchar_t* fallback) {
  const std::wstring key = std::wstring(kRaiKey) + name;
  auto value = platform::RegReadString(HKEY_LOCAL_MACHINE, key.c_str(), L"1", kRaiValueLimit);
  return InWindowsFolder(value && !value->empty() ? *value : std::wstring(fallback));
}

std::wstring InboxProgram() { return LookUpProgram(kInboxName, kInboxFallback); }
std::wstring PhoneProgram() { return LookUpProgram(kPhoneName, kPhoneFallback); }

bool OpenSmsInbox() { return platform::ShellRun(InboxProgram(), kSmsInboxParameters, 0); }

void OpenCallLog() {
  platform::UniqueLibrary library(LoadLibraryW(kPhoneLibrary));
  if (library) {
    auto show = reinterpret_cast<ShowCallLogProc>(reinterpret_cast<void*>(GetProcAddress(library.get(), kShowCallLog)));
    if (show) show(kCallLogMissedView);
  }
  ClearMissedCallBit();
}

void ClearMissedCallBit() {
  using namespace platform::state;
  auto status = platform::RegReadDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus);
  if (status) platform::RegWriteDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus, *status & ~kPhoneMissedCall);
}

uint32_t ReadSmsCount() {
  using namespace platform::state;
  return platform::RegReadDword(HKEY_CURRENT_USER, kSmsUnread, kUnreadCount).value_or(0);
}

uint32_t ReadEmailCount() {
  using namespace platform::state;
  return platform::RegReadDword(HKEY_CURRENT_USER, kEmailUnread, kUnreadCount).value_or(0);
}

std::optional<bool> ReadMissedCall() {
  using namespace platform::state;
  auto status = platform::RegReadDword(HKEY_LOCAL_MACHINE, kPhone, kPhoneStatus);
  if (!status) return std::nullopt;
  return (*status & kPhoneMissedCall) != 0;
}

}  // namespace orlo
