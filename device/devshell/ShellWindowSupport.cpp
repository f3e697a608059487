/*
 * Holds the class registration and the buffered painting that the shell's windows share.
 */
#include "ShellWindowSupport.h"

#include "platform/Handles.h"

namespace devshell {

bool RegisterShellClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style) {
  WNDCLASSW wc{};
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return RegisterClassW(&wc) != 0;
}

// The finished picture reaches the screen in one BitBlt. The order of the locals matters: they are
// destroyed in reverse, so the selection ends before the bitmap and the memory DC are released.
void PaintBuffered(HWND window, const std::function<void(HDC dc, const RECT& client)>& paint) {
  platform::PaintScope scope(window);
  RECT client;
  GetClientRect(window, &client);
  platform::UniqueMemoryDc memory(CreateCompatibleDC(scope.dc()));
  platform::UniqueBitmap bitmap(CreateCompatibleBitmap(scope.dc(), client.right, client.bottom));
  platform::SelectScope select(memory.get(), bitmap.get());
  paint(memory.get(), client);
  BitBlt(scope.dc(), 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
}

}  // namespace devshell
