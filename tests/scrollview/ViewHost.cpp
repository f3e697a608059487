// Tests of the scrollable list view: the host window, the manual clock, the
// test skin and the test list.
#include "ViewHost.h"

#include <gtest/gtest.h>

#include <utility>

#include "bar/popup/KineticScroller.h"
#include "platform/Dib.h"

namespace scrollview_test {

namespace {
// Posted input passes through Dispatch, which moves the shared clock for a motion step or a
// delayed release just before the window procedure sees the message. Proc then forwards it to the
// hosted content. Settle and RunMotion both feed Dispatch but differ over the host's timer
// messages: Settle drops them and RunMotion lets them through and counts them. Painting goes
// through PaintInto for the window and for Render alike, so a test's bitmap shows what the window
// would.
DWORD g_now = 1000000;
constexpr wchar_t kHostClass[] = L"ScrollViewTestHost";
}  // namespace

// Time starts at the same value for each test, whatever an earlier one added, and is set before
// the view can ask for it.
ManualClock::ManualClock() {
  g_now = 1000000;
  orlo::SetMotionClock(&ManualClock::Now);
}
ManualClock::~ManualClock() { orlo::SetMotionClock(nullptr); }
DWORD ManualClock::Now() { return g_now; }
void ManualClock::Advance(DWORD ms) { g_now += ms; }

// The brushes and pens are made once and owned by the skin. The getters lend the handles, so the
// skin must outlive the lists and hosts that paint with it.
TestSkin::TestSkin()
    : background_(CreateSolidBrush(kBackground)),
      selection_(CreateSolidBrush(kSelection)),
      textPen_(CreatePen(PS_SOLID, 1, kText)),
      selectedPen_(CreatePen(PS_SOLID, 1, kSelectedText)),
      indicatorPen_(CreatePen(PS_SOLID, 1, kIndicator)) {}

TestList::TestList(int count, int rowHeight, common::Skin* skin, int timerId) : ScrollView(skin), timerId_(timerId) {
  for (int i = 0; i < count; ++i) {
    auto entry = std::make_unique<orlo::MenuEntry>(nullptr, L"Row " + std::to_wstring(i + 1));
    // A fixed height bypasses the font, which lets tests compute pixel positions: row n starts at
    // n * rowHeight.
    if (rowHeight > 0) {
      entry->width = 80;
      entry->height = rowHeight;
    } else {
      orlo::MeasureRow(*entry);
    }
    AddRow(std::move(entry));
  }
}

// The returned reference stays valid while more rows are added, since the vector moves the
// pointers and not the entries.
orlo::MenuEntry& TestList::AddRow(std::unique_ptr<orlo::MenuEntry> entry) {
  // The height is read before the next line moves the entry away.
  contentHeight += entry->height;
  rows.push_back(std::move(entry));
  return *rows.back();
}

orlo::MenuEntry* TestList::GetRow(int index) {
  return index >= 0 && index < GetRowCount() ? rows[index].get() : nullptr;
}

void TestList::OnEnterForward() {
  ++enteredForward;
  selection = 0;
}

// The last row is selected; with no rows this gives -1, no selection.
void TestList::OnEnterBackward() {
  ++enteredBackward;
  selection = GetRowCount() - 1;
}

void TestList::OnTimer(UINT_PTR id) {
  // Asked before the base class runs the step, because the last step may stop the motion and would
  // then go unnoted.
  bool ours = id == static_cast<UINT_PTR>(scroller.timerId) && scroller.Running();
  ScrollView::OnTimer(id);
  if (ours) steps.push_back({ManualClock::Now(), offsetY});
}

// The content is held by reference and must outlive the host. Creating the window already sends
// messages to Proc, so the other members are initialised before the body runs.
ViewHost::ViewHost(orlo::PopupContent& content, SIZE client, POINT at, common::Skin* skin)
    : content_(content), skin_(skin), client_(client) {
  // The class is registered once per process, as a second registration under the same name would
  // fail. Later hosts reuse the stored result.
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszClassName = kHostClass;
    return RegisterClassW(&wc);
  }();
  EXPECT_NE(atom, 0);
  // WM_CREATE attaches the content inside this call, while get() still answers null. Proc
  // therefore passes on its own window argument.
  window_.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kHostClass, nullptr, WS_POPUP | WS_VISIBLE, at.x,
                                at.y, client.cx, client.cy, nullptr, nullptr, GetModuleHandleW(nullptr), this));
  EXPECT_TRUE(window_) << "no host window";
  SetForegroundWindow(window_.get());
  UpdateWindow(window_.get());
  // Creation and activation leave messages in the queue; they are handled here so that a test
  // starts with its own input.
  Settle();
}

LRESULT CALLBACK ViewHost::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE)
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* self = reinterpret_cast<ViewHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Some messages arrive before WM_NCCREATE has stored the pointer, and these get the default
  // handling.
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      RECT client{};
      GetClientRect(window, &client);
      self->content_.Attach(window, client);
      return 0;
    }
    case WM_PAINT: {
      platform::PaintScope paint(window);
      platform::UniqueMemoryDc memory(CreateCompatibleDC(paint.dc()));
      platform::UniqueBitmap bitmap(CreateCompatibleBitmap(paint.dc(), self->client_.cx, self->client_.cy));
      {
        platform::SelectScope select(memory.get(), bitmap.get());
        self->PaintInto(memory.get());
        // The copy has to happen while the bitmap is still selected into the memory DC.
        BitBlt(paint.dc(), 0, 0, self->client_.cx, self->client_.cy, memory.get(), 0, 0, SRCCOPY);
      }
      return 0;
    }
    case WM_KEYDOWN:
      return self->content_.KeyDown(window, wParam, lParam);
    case WM_ERASEBKGND:
      // Claims the erase as done, because PaintInto covers the whole client area and erasing first
      // would flicker.
      return 1;
    default:
      // A nonzero result means the content handled the message. Zero passes it on to the default
      // procedure.
      if (LRESULT result = self->content_.HandleMessage(window, message, wParam, lParam)) return result;
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void ViewHost::PaintInto(HDC dc) {
  RECT client{0, 0, client_.cx, client_.cy};
  // As the popup: the skin's background under the window, else white.
  if (skin_)
    skin_->FillFromBackground(dc, client, get());
  else
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  content_.Paint(dc);
}

void ViewHost::Down(int x, int y) { PostMessageW(get(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
void ViewHost::Move(int x, int y) { PostMessageW(get(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
void ViewHost::Up(int x, int y, DWORD afterMs) {
  // There is room for one delay. A second Up posted before the first is handled would replace it,
  // so settle in between.
  upDelayMs_ = afterMs;
  PostMessageW(get(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
void ViewHost::Key(UINT virtualKey) { PostMessageW(get(), WM_KEYDOWN, virtualKey, 1); }

void ViewHost::Dispatch(const MSG& msg) {
  // The clock moves before the message is dispatched, so the step already sees the later time.
  // With stepMs at 10, three steps cover 30 ms.
  if (msg.message == WM_TIMER && msg.hwnd == get()) ManualClock::Advance(stepMs);
  // The exchange clears the delay, so it is spent on one release.
  if (msg.message == WM_LBUTTONUP && msg.hwnd == get()) ManualClock::Advance(std::exchange(upDelayMs_, 0));
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void ViewHost::Settle() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // A motion step falls due while a slow machine works through the
    // queue: it would move the view before the test looks. The timer
    // comes again, in RunMotion.
    if (msg.message == WM_TIMER && msg.hwnd == get()) continue;
    Dispatch(msg);
  }
}

int ViewHost::RunMotion(orlo::ScrollView& view, int maxSteps) {
  int steps = 0;
  DWORD started = GetTickCount();
  // Three things end the loop: the motion stops, maxSteps is reached, or 60 seconds of real time
  // pass, so a motion that never ends cannot hang the run.
  while (view.scroller.Running() && steps < maxSteps && GetTickCount() - started < 60000) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Waits up to 50 ms for input instead of spinning, then looks at the conditions again.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      continue;
    }
    if (msg.message == WM_TIMER && msg.hwnd == get()) ++steps;
    Dispatch(msg);
  }
  return steps;
}

std::vector<COLORREF> ViewHost::Render() {
  void* bits = nullptr;
  platform::WindowDc screen(nullptr);
  platform::UniqueBitmap bitmap = platform::CreateDib32(client_.cx, client_.cy, bits);
  platform::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  std::vector<COLORREF> image;
  // A failure is reported and gives an empty image, for which Pixel answers CLR_INVALID.
  if (!bitmap || !memory || !bits) {
    ADD_FAILURE() << "no bitmap to paint into";
    return image;
  }
  {
    platform::SelectScope select(memory.get(), bitmap.get());
    PaintInto(memory.get());
  }
  // GDI may still hold drawing calls in its batch; they must be carried out before the bits are
  // read directly.
  GdiFlush();
  const auto* pixels = static_cast<const DWORD*>(bits);
  image.reserve(static_cast<size_t>(client_.cx) * client_.cy);
  for (int i = 0; i < client_.cx * client_.cy; ++i) {
    // The bitmap has red in the high byte and COLORREF has it in the low one, so 0x00B9C3D4
    // becomes RGB(185, 195, 212), the test background.
    DWORD p = pixels[i];  // 0x00RRGGBB
    image.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  }
  return image;
}

COLORREF ViewHost::Pixel(const std::vector<COLORREF>& image, int x, int y) const {
  if (x < 0 || y < 0 || x >= client_.cx || y >= client_.cy || image.empty()) return CLR_INVALID;
  return image[static_cast<size_t>(y) * client_.cx + x];
}

}  // namespace scrollview_test
