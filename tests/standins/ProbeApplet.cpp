// probe.cpl, a control-panel file for the tests of ctlpnl.exe: it writes
// every CPlApplet message it receives to HKCU\Software\OrloTests\ProbeApplet
// "Log" ("INIT;GETCOUNT;NEWINQUIRE 1;..."), answers as the values of that key
// ask ("RefuseInit", "NoNewInquire", "RefuseStart", DWORDs), and starts its
// applets without a window. Applet i is named by string 100 + i.
#include <windows.h>

#include <cpl.h>

#include <string>

namespace {

// Records the CPlApplet messages it handles in the registry and answers from settings read afresh
// from the same key, so a test in another process can steer the applets and read back the order of
// calls. The entry is logged before Setting is consulted, which means a refused message still
// shows in the log. DllMain keeps the module handle that the applet names are later loaded from.
constexpr wchar_t kKey[] = L"Software\\OrloTests\\ProbeApplet";
constexpr int kCount = 2;
constexpr LONG_PTR kDataBase = 1000;

HINSTANCE g_module = nullptr;

DWORD Setting(const wchar_t* name) {
  DWORD value = 0, size = sizeof(value);
  // A missing value leaves the zero in place, so each switch is off until a test sets it.
  RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size);
  return value;
}

void Log(const std::wstring& entry) {
  wchar_t text[2048] = {};
  // The last character is held back and stays zero, so the text ends within the buffer.
  DWORD size = sizeof(text) - sizeof(wchar_t);
  RegGetValueW(HKEY_CURRENT_USER, kKey, L"Log", RRF_RT_REG_SZ, nullptr, text, &size);
  std::wstring log = text;
  if (!log.empty()) log += L";";
  log += entry;
  // The size is in bytes and counts the closing null: "INIT" alone is stored as (4 + 1) * 2 = 10.
  RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Log", REG_SZ, log.c_str(),
                  static_cast<DWORD>((log.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  return TRUE;
}

extern "C" __declspec(dllexport) LONG APIENTRY CPlApplet(HWND, UINT message, LPARAM lParam1, LPARAM lParam2) {
  const std::wstring index = std::to_wstring(lParam1);
  switch (message) {
    case CPL_INIT:
      Log(L"INIT");
      return Setting(L"RefuseInit") ? 0 : 1;
    case CPL_GETCOUNT:
      Log(L"GETCOUNT");
      return kCount;
    case CPL_NEWINQUIRE: {
      Log(L"NEWINQUIRE " + index);
      // Checked before lParam2 is used, so an index other than 0 or 1 leaves the caller's record
      // untouched.
      if (Setting(L"NoNewInquire") || lParam1 < 0 || lParam1 >= kCount) return 1;
      auto* info = reinterpret_cast<NEWCPLINFOW*>(lParam2);
      info->dwSize = sizeof(*info);
      info->lData = kDataBase + lParam1;
      info->hIcon = nullptr;
      LoadStringW(g_module, static_cast<UINT>(100 + lParam1), info->szName, 32);
      return 0;
    }
    case CPL_INQUIRE: {
      Log(L"INQUIRE " + index);
      if (lParam1 < 0 || lParam1 >= kCount) return 1;
      auto* info = reinterpret_cast<CPLINFO*>(lParam2);
      info->idIcon = 0;
      info->idName = static_cast<int>(100 + lParam1);
      info->idInfo = 0;
      // Applet 1 gets 1011 here but 1001 from CPL_NEWINQUIRE, so the number logged with DBLCLK
      // tells which inquiry the caller took its data from.
      info->lData = kDataBase + 10 + lParam1;
      return 0;
    }
    case CPL_DBLCLK:
      Log(L"DBLCLK " + index + L" " + std::to_wstring(lParam2));
      return Setting(L"RefuseStart") ? 1 : 0;
    case CPL_STOP:
      Log(L"STOP " + index);
      return 0;
    case CPL_EXIT:
      Log(L"EXIT");
      return 0;
  }
  return 0;
}
