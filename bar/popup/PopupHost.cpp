#include "bar/popup/PopupHost.h"

#include "bar/core/GuardedProc.h"
#include "common/lang/LangTable.h"
#include "common/appearance/Skin.h"
#include "platform/FirstPicture.h"
#include "platform/Handles.h"

namespace orlo {

namespace {

// The popup state of the process: the window shown now and the content
// opened last (kept after its window is gone).
struct PopupState {
  platform::UniqueWindow window;
  PopupContent* content = nullptr;
};

PopupState& State() {
  static PopupState state;
  return state;
}

std::unique_ptr<PopupHost>& HostHolder() {
  static std::unique_ptr<PopupHost> host;
  return host;
}

HINSTANCE Instance() { return common::GetLangTable().instance; }

// The popup window of this process, if there is one. Another program's
// window of the same class is not ours to close.
HWND FindOwnPopup() {
  HWND window = FindWindowW(kPopupWindowClass, nullptr);
  if (!window) return nullptr;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId() ? window : nullptr;
}

// A bordered window without caption. The device's window manager gives
// every top-level window that; the desktop one adds a caption (and a
// minimum width) to a top-level window that is not a popup. Made hidden,
// then shown (platform::ShowNewWindow).
constexpr DWORD kPopupStyle = WS_POPUP | WS_BORDER;

void FillWithText(HDC dc, const RECT& client, const wchar_t* text) {
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT area = client;
  DrawTextW(dc, text, -1, &area, 0);
}

// The part of the skin's screen-sized background under the window, so the
// popup continues the bar's look; black without a skin.
void PaintBackground(HDC dc, const RECT& client, HWND window) {
  if (common::Skin* skin = common::FindSkin())
    skin->FillFromBackground(dc, client, window);
  else
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Into a back buffer the size of the client area, clipped to what needs
// painting, then copied in one BitBlt so the list never flickers.
void Paint(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  platform::PaintScope paint(window);
  platform::UniqueMemoryDc memory(CreateCompatibleDC(paint.dc()));
  if (!memory) {
    FillWithText(paint.dc(), client, L"Error. CreateCompatibleDC");
    return;
  }
  platform::UniqueBitmap buffer(CreateCompatibleBitmap(paint.dc(), client.right, client.bottom));
  if (!buffer) {
    FillWithText(paint.dc(), client, L"Error. CreateCompatibleBitmap");
    return;
  }
  platform::SelectScope selected(memory.get(), buffer.get());
  const RECT& area = paint.area();
  platform::UniqueRegion clip(CreateRectRgn(area.left, area.top, area.right, area.bottom));
  SelectClipRgn(memory.get(), clip.get());
  if (PopupContent* content = State().content) {
    PaintBackground(memory.get(), client, window);
    content->Paint(memory.get());
  }
  BitBlt(paint.dc(), 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
}

}  // namespace

PopupHost::~PopupHost() {
  CloseOpenPopup();
  if (classRegistered_) UnregisterClassW(kPopupWindowClass, Instance());
  Replace(startMenu_, nullptr);
  Replace(tabbedPanel_, nullptr);
}

void PopupHost::SetStartMenuContent(std::unique_ptr<PopupContent> content) {
  Replace(startMenu_, std::move(content));
}

void PopupHost::SetTabbedPanelContent(std::unique_ptr<PopupContent> content) {
  Replace(tabbedPanel_, std::move(content));
}

void PopupHost::Replace(std::unique_ptr<PopupContent>& slot, std::unique_ptr<PopupContent> content) {
  if (slot) ForgetPopupContent(slot.get());
  slot = std::move(content);
}

bool PopupHost::EnsureClassRegistered() {
  if (classRegistered_) return true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = GuardedProc<PopupWindowProc>;
  wc.hInstance = Instance();
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = kPopupWindowClass;
  classRegistered_ = RegisterClassW(&wc) != 0;
  return classRegistered_;
}

PopupHost& GetPopupHost() {
  auto& host = HostHolder();
  if (!host) host = std::make_unique<PopupHost>();
  return *host;
}

PopupHost* FindPopupHost() { return HostHolder().get(); }

void DestroyPopupHost() { HostHolder().reset(); }

bool CloseOpenPopup() {
  PopupState& state = State();
  // Destroying the window deactivates it, which comes back here.
  static bool closing = false;
  if (closing) return false;
  HWND window = FindOwnPopup();
  if (!window) {
    state.window.reset();  // gone already (closed by the system)
    return false;
  }
  if (!IsWindowVisible(window)) return false;
  // The popup found is the one ShowPopup made; it goes through the owner.
  if (state.window.get() != window) state.window.reset(window);
  closing = true;
  state.window.reset();
  closing = false;
  if (state.content) state.content->OnClosed();
  return true;
}

bool ShowPopup(PopupHost& host, PopupContent* content, int x, int y) {
  if (!content) return false;
  if (!host.EnsureClassRegistered()) return false;
  if (CloseOpenPopup()) return false;
  const SIZE size = content->GetPreferredSize();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  if (x + size.cx > screenWidth) x = screenWidth - size.cx;
  PopupState& state = State();
  state.content = content;
  state.window.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupWindowClass, nullptr, kPopupStyle, x, y,
                                     size.cx, size.cy, nullptr, nullptr, Instance(), &host));
  HWND window = state.window.get();
  if (!window) return false;
  platform::ShowNewWindow(window);
  SetForegroundWindow(window);
  return true;
}

HWND CurrentPopupWindow() { return State().window.get(); }

PopupContent* CurrentPopupContent() { return State().content; }

void ForgetPopupContent(PopupContent* content) {
  PopupState& state = State();
  if (!content || state.content != content) return;
  CloseOpenPopup();
  state.content = nullptr;
}

LRESULT CALLBACK PopupWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PopupContent* content = State().content;
  switch (message) {
    case WM_CREATE: {
      RECT client{};
      GetClientRect(window, &client);
      if (content) content->Attach(window, client);
      return 1;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) CloseOpenPopup();
      break;
    case WM_PAINT:
      Paint(window);
      break;
    case WM_KEYDOWN:
      if (content) return content->KeyDown(window, wParam, lParam);
      break;
    case kPopupCloseMessage:
      CloseOpenPopup();
      return 1;
  }
  // A deactivation may have closed the popup above.
  if (!IsWindow(window)) return 0;
  if (PopupContent* current = State().content) {
    if (LRESULT result = current->HandleMessage(window, message, wParam, lParam)) return result;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace orlo
