// orlo: the one drop-down popup window (class "BrevPopup") and the host that
// owns the start menu's and the tabbed panel's contents. At most one popup
// exists; it closes as soon as another window becomes active.
#pragma once
#include <windows.h>

#include <memory>

#include "bar/popup/PopupContent.h"
#include "common/WindowNames.h"

namespace orlo {

// Sent to the popup window, closes it; contents use it to close themselves.
inline constexpr UINT kPopupCloseMessage = 2024;

class PopupHost {
 public:
  PopupHost() = default;
  PopupHost(const PopupHost&) = delete;
  PopupHost& operator=(const PopupHost&) = delete;
  // Closes an open popup, unregisters the window class and destroys both
  // contents.
  ~PopupHost();

  PopupContent* StartMenuContent() const { return startMenu_.get(); }
  PopupContent* TabbedPanelContent() const { return tabbedPanel_.get(); }
  // The start menu and the tabbed panel hand their contents over here.
  void SetStartMenuContent(std::unique_ptr<PopupContent> content);
  void SetTabbedPanelContent(std::unique_ptr<PopupContent> content);

  // Registers "BrevPopup" the first time; false when that failed.
  bool EnsureClassRegistered();

 private:
  void Replace(std::unique_ptr<PopupContent>& slot, std::unique_ptr<PopupContent> content);

  bool classRegistered_ = false;
  std::unique_ptr<PopupContent> startMenu_;
  std::unique_ptr<PopupContent> tabbedPanel_;
};

// The host, made on first use; FindPopupHost does not make one.
PopupHost& GetPopupHost();
PopupHost* FindPopupHost();
void DestroyPopupHost();

// Closes the popup if one is shown: destroys it, tells the current content
// and returns true. False when none is shown.
bool CloseOpenPopup();
// Opens a popup for the content at the screen point (moved left to fit the
// screen's width). False when it only closed a shown popup, had no content,
// or the window could not be made.
bool ShowPopup(PopupHost& host, PopupContent* content, int x, int y);

// The popup shown now, or null; and the content opened last, which stays
// current after its popup closed.
HWND CurrentPopupWindow();
PopupContent* CurrentPopupContent();
// An owner deleting a content calls this first, so nothing keeps pointing
// at it; its popup, if shown, is closed.
void ForgetPopupContent(PopupContent* content);

LRESULT CALLBACK PopupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace orlo
