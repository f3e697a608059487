#include "DisplayOrientation.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <string>

#include "DeviceState.h"
#include "Registry.h"

namespace platform {

namespace {

// Wine's virtual desktop: the desktop's boot size, and the value whose size
// Wine adds to the display modes it offers (it offers only the standard
// sizes up to the host screen, so a portrait screen needs to be named).
constexpr wchar_t kWineDesktops[] = L"Software\\Wine\\Explorer\\Desktops";
constexpr wchar_t kWineDeviceDesktop[] = L"Device";
constexpr wchar_t kWineListedSize[] = L"Default";

constexpr size_t kOrientationEnd = offsetof(DEVMODEW, dmDisplayOrientation) + sizeof(DWORD);

bool IsCode(DWORD code) {
  return code == kOrientation0 || code == kOrientation90 || code == kOrientation180 || code == kOrientation270;
}

bool Swaps(DWORD code) { return code == kOrientation90 || code == kOrientation270; }

std::optional<SIZE> ParseSize(const std::wstring& text) {
  int w = 0, h = 0;
  wchar_t x = 0, tail = 0;
  if (swscanf(text.c_str(), L"%d%lc%d%lc", &w, &x, &h, &tail) != 3 || (x != L'x' && x != L'X') || w <= 0 || h <= 0)
    return std::nullopt;
  return SIZE{w, h};
}

SIZE CurrentScreen() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

bool ModeListed(SIZE size) {
  DEVMODEW m{};
  m.dmSize = sizeof(m);
  for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &m); ++i)
    if (static_cast<LONG>(m.dmPelsWidth) == size.cx && static_cast<LONG>(m.dmPelsHeight) == size.cy) return true;
  return false;
}

LONG ApplySize(SIZE size) {
  DEVMODEW m{};
  m.dmSize = sizeof(m);
  m.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  m.dmPelsWidth = static_cast<DWORD>(size.cx);
  m.dmPelsHeight = static_cast<DWORD>(size.cy);
  return ChangeDisplaySettingsExW(nullptr, &m, nullptr, 0, nullptr);
}

LONG ResizeScreen(SIZE target) {
  SIZE natural = NaturalScreenSize();
  // Wine lists the named size once it re-reads its modes, which it does
  // after every mode change: name the portrait size, and if the target is
  // not offered yet, apply the current size first to have the list re-read.
  SIZE portrait{std::min(natural.cx, natural.cy), std::max(natural.cx, natural.cy)};
  RegWriteString(HKEY_CURRENT_USER, kWineDesktops, kWineListedSize,
                 std::to_wstring(portrait.cx) + L"x" + std::to_wstring(portrait.cy));
  if (!ModeListed(target)) ApplySize(CurrentScreen());
  return ApplySize(target);
}

}  // namespace

std::optional<DWORD> OrientationFromDegrees(int degrees) {
  switch (degrees) {
    case 0: return kOrientation0;
    case 90: return kOrientation90;
    case 180: return kOrientation180;
    case 270: return kOrientation270;
  }
  return std::nullopt;
}

std::optional<int> DegreesOfOrientation(DWORD code) {
  switch (code) {
    case kOrientation0: return 0;
    case kOrientation90: return 90;
    case kOrientation180: return 180;
    case kOrientation270: return 270;
  }
  return std::nullopt;
}

SIZE NaturalScreenSize() {
  if (auto text = RegReadString(HKEY_CURRENT_USER, kWineDesktops, kWineDeviceDesktop, 64))
    if (auto size = ParseSize(*text)) return *size;
  // No boot size: the current screen, turned back by the stored orientation.
  SIZE now = CurrentScreen();
  DWORD stored = RegReadDword(HKEY_LOCAL_MACHINE, state::kDeviceDisplay, state::kOrientation).value_or(0);
  return Swaps(stored) ? SIZE{now.cy, now.cx} : now;
}

DWORD CurrentOrientation() {
  DWORD stored = RegReadDword(HKEY_LOCAL_MACHINE, state::kDeviceDisplay, state::kOrientation).value_or(0);
  if (!IsCode(stored)) stored = kOrientation0;
  SIZE natural = NaturalScreenSize();
  SIZE now = CurrentScreen();
  if (natural.cx == natural.cy) return stored;
  bool turned = now.cx == natural.cy && now.cy == natural.cx;
  // A screen changed behind our back: its shape decides.
  if (turned != Swaps(stored)) return turned ? kOrientation90 : kOrientation0;
  return stored;
}

LONG SetOrientation(DWORD code) {
  if (!IsCode(code)) return DISP_CHANGE_BADPARAM;
  SIZE before = CurrentScreen();
  SIZE natural = NaturalScreenSize();
  SIZE target = Swaps(code) ? SIZE{natural.cy, natural.cx} : natural;
  LONG result = ResizeScreen(target);
  if (result != DISP_CHANGE_SUCCESSFUL) return result;
  RegWriteDword(HKEY_LOCAL_MACHINE, state::kDeviceDisplay, state::kOrientation, code);
  // The device shell re-places the windows that filled the old screen and
  // tells every window. Without a shell this call tells them itself, and
  // waits for them, as the caller may end at once.
  HWND control = FindWindowW(state::kDeviceControlClass, nullptr);
  if (!control || !PostMessageW(control, state::kMsgDisplayRotated, code, MAKELPARAM(before.cx, before.cy)))
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, kSettingChangeReset, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
  return DISP_CHANGE_SUCCESSFUL;
}

LONG ChangeDisplayMode(const wchar_t* device, DEVMODEW* mode, HWND window, DWORD flags, void* param) {
  if (device || window || param || !mode || mode->dmSize < kOrientationEnd) return DISP_CHANGE_BADPARAM;
  if (mode->dmFields != kFieldDisplayOrientation) return DISP_CHANGE_BADMODE;
  if (flags & kChangeTest) {
    mode->dmDisplayOrientation = CurrentOrientation();
    return DISP_CHANGE_SUCCESSFUL;
  }
  return SetOrientation(mode->dmDisplayOrientation);
}

}  // namespace platform
