// One control-panel file (.cpl) loaded the standard way: LoadLibrary, its
// CPlApplet entry, CPL_INIT and CPL_GETCOUNT when opened, CPL_NEWINQUIRE (or
// CPL_INQUIRE) per applet, CPL_DBLCLK to start one, and CPL_STOP for every
// applet, CPL_EXIT and FreeLibrary when it goes.
#pragma once
#include <windows.h>

#include <cpl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Handles.h"

namespace ctlpnl {

enum class OpenError { None, NotFound, NotLoadable, NoEntry, InitRefused };

struct AppletInfo {
  std::wstring name;
  std::wstring info;
  LONG_PTR data = 0;           // the applet's own value, handed back on start
  platform::UniqueIcon icon;   // a copy, valid after the file is unloaded
};

class AppletFile {
 public:
  // A name without a folder is looked up in the Windows folder first.
  static std::wstring ResolvePath(const std::wstring& file);
  static std::unique_ptr<AppletFile> Open(const std::wstring& path, HWND window, OpenError& error);
  ~AppletFile();
  AppletFile(const AppletFile&) = delete;
  AppletFile& operator=(const AppletFile&) = delete;

  int count() const { return count_; }
  // False when the applet does not answer.
  bool Inquire(int index, AppletInfo& info) const;
  // CPL_DBLCLK; returns when the applet's window has closed. False when the
  // applet refused.
  bool Start(int index, LONG_PTR data) const;

 private:
  AppletFile() = default;
  platform::UniqueLibrary library_;
  APPLET_PROC entry_ = nullptr;
  HWND window_ = nullptr;
  int count_ = 0;
};

// The applets of every control-panel file in the Windows folder, with the
// file's path and index, sorted by name.
struct ListedApplet {
  std::wstring path;
  int index = 0;
  AppletInfo info;
};
std::vector<ListedApplet> ListDeviceApplets(HWND window);

}  // namespace ctlpnl
