// Bar items on the device: real child windows of the device shell's system
// taskbar, painted over their slice of the skin's bar background (so two
// neighbours look like one), taking taps (or closing an open popup
// instead), moved and removed.
#include <gtest/gtest.h>

#include <vector>

#include "bar/items/BarItem.h"
#include "bar/popup/PopupHost.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/Skin.h"
#include "platform/Handles.h"
#include "support/DeviceHarness.h"
#include "common/WindowNames.h"

namespace {

using testing_device::BootedDevice;
using testing_device::WaitUntil;

// Records instead of acting: tests read the number of paints and the tapped points straight from
// the public fields.
class TestItem : public orlo::BarItem {
 public:
  void DrawContent(HDC dc, const RECT&) override {
    ++draws;
    // Without the mark the item adds nothing to the bar's background, which the comparison of two
    // neighbours relies on.
    if (!mark) return;
    // FillRect leaves out the right and bottom edges, so the square covers pixels 2 to 5 each way
    // and a probe at 3,3 falls inside it.
    RECT box{2, 2, 6, 6};
    platform::UniqueBrush brush(CreateSolidBrush(RGB(255, 0, 0)));
    FillRect(dc, &box, brush.get());
  }
  void Tap(HWND, int x, int y) override { taps.push_back({x, y}); }

  bool mark = false;
  int draws = 0;
  std::vector<POINT> taps;
};

// The least a popup needs to open: a size. Everything else is ignored, so a test sees only how the
// host and the item behave.
class NothingContent : public orlo::PopupContent {
 public:
  void Attach(HWND, const RECT&) override {}
  void OnClosed() override {}
  void Paint(HDC) override {}
  LRESULT HandleMessage(HWND, UINT, WPARAM, LPARAM) override { return 0; }
  SIZE GetPreferredSize() override { return {100, 100}; }
  LRESULT KeyDown(HWND, WPARAM, LPARAM) override { return 0; }
};

// What the screen shows along one row of the taskbar.
std::vector<COLORREF> TaskbarRow(HWND taskbar, int y) {
  RECT client{};
  GetClientRect(taskbar, &client);
  // y is a row of the taskbar's client area. One conversion to screen coordinates is enough, as x
  // then only adds to the origin.
  POINT origin{0, y};
  ClientToScreen(taskbar, &origin);
  platform::WindowDc screen(nullptr);
  std::vector<COLORREF> row;
  for (int x = 0; x < client.right; ++x) row.push_back(GetPixel(screen.get(), origin.x + x, origin.y));
  return row;
}

// Windows of this process laid into the taskbar.
int ItemWindowsOf(HWND taskbar) {
  // GetParent also names the owner of a top-level popup, so the first loop finds item windows
  // merely owned by the taskbar and the second counts its real children, whatever their class.
  // Zero therefore means that neither kind is left.
  int count = 0;
  HWND w = nullptr;
  while ((w = FindWindowExW(nullptr, w, kBarItemWindowClass, nullptr)) != nullptr) count += GetParent(w) == taskbar;
  for (HWND c = GetWindow(taskbar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++count;
  return count;
}

class BarItems : public ::testing::Test {
 protected:
  void SetUp() override {
    common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
    common::GetLangTable().instance = GetModuleHandleW(nullptr);
    device = std::make_unique<BootedDevice>();
    // A fatal failure here skips the test body but not TearDown, which therefore uses neither the
    // device nor the skin pointer.
    ASSERT_TRUE(device->ok());
    GetClientRect(device->taskbar(), &bar);
    skin = &common::GetSkin();
    skin->LoadTheme(L"default.csm");
    skin->ResetBackgrounds();
    skin->BuildBackgrounds();
  }
  // The items are locals of the test bodies, so they are gone before the skin they were attached
  // to is destroyed.
  void TearDown() override {
    orlo::DestroyPopupHost();
    common::DestroySkin();
  }

  std::unique_ptr<TestItem> Make(const RECT& rect) {
    auto item = std::make_unique<TestItem>();
    // The skin is attached before the window exists, so a paint during creation already has a
    // background to draw from.
    item->AttachSkin(skin);
    EXPECT_TRUE(item->Create(GetModuleHandleW(nullptr), true, rect));
    return item;
  }

  // Paints what is due, then serves messages a while longer as orlo's loop
  // would: a new window's first picture can be lost before the display has
  // mapped it, and the display then asks for another.
  void Flush(const TestItem& item) {
    UpdateWindow(item.window());
    testing_device::Settle(device->taskbar());
    // draws counts from the item's creation. For an item painted before, this wait ends at once
    // and the next one, whose condition never holds, gives the repaint its half second.
    WaitUntil([&] { return item.draws > 0; }, std::chrono::seconds(2));
    WaitUntil([] { return false; }, std::chrono::milliseconds(500));
  }

  std::unique_ptr<BootedDevice> device;
  RECT bar{};
  common::Skin* skin = nullptr;
};

TEST_F(BarItems, AnItemIsAChildOfTheSystemTaskbarAtItsRectangle) {
  const RECT rect{10, 0, 60, bar.bottom};
  auto item = Make(rect);
  ASSERT_NE(item->window(), nullptr);
  EXPECT_EQ(GetParent(item->window()), device->taskbar());
  EXPECT_EQ(testing_device::ClassOf(item->window()), kBarItemWindowClass);
  EXPECT_TRUE(IsWindowVisible(item->window()));
  // The window may already have been painted without the mark, so it has to be invalidated to show
  // it.
  item->mark = true;
  InvalidateRect(item->window(), nullptr, FALSE);
  Flush(*item);
  // The item starts at 10,0 in the taskbar, so its own point 3,3 is the taskbar's 13,3.
  POINT mark{rect.left + 3, 3};
  ClientToScreen(device->taskbar(), &mark);
  EXPECT_TRUE(WaitUntil([&] { return GetPixel(platform::WindowDc(nullptr).get(), mark.x, mark.y) == RGB(255, 0, 0); },
                        std::chrono::seconds(5)))
      << "the item's content shows";
  RECT placed{};
  GetWindowRect(item->window(), &placed);
  // The count of 2 maps the rectangle as two corner points, from the screen to the taskbar's
  // client area.
  MapWindowPoints(nullptr, device->taskbar(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_TRUE(EqualRect(&placed, &rect));

  const RECT moved{20, 2, 90, bar.bottom - 2};
  item->Move(moved, true);
  GetWindowRect(item->window(), &placed);
  MapWindowPoints(nullptr, device->taskbar(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_TRUE(EqualRect(&placed, &moved));
  EXPECT_TRUE(EqualRect(&item->rect(), &moved));
  // The same rectangle with false hides the window.
  item->Move(moved, false);
  EXPECT_FALSE(IsWindowVisible(item->window()));

  // The handle is copied first because the item cannot be asked once it is gone.
  HWND window = item->window();
  item.reset();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(ItemWindowsOf(device->taskbar()), 0) << "nothing of the item is left in the taskbar";
}

TEST_F(BarItems, TwoNeighboursShowOneContinuousBackground) {
  const int split = bar.right / 2, y = bar.bottom / 2;
  std::vector<COLORREF> whole;
  {
    // The block ends the wide item's life before the halves are made; otherwise its window could
    // still supply the pixels being compared.
    auto item = Make({0, 0, bar.right, bar.bottom});
    Flush(*item);
    whole = TaskbarRow(device->taskbar(), y);
  }
  // The right edge is exclusive: on a bar 240 wide the left item covers 0 to 119 and the right one
  // 120 to 239, with no gap or overlap.
  auto left = Make({0, 0, split, bar.bottom});
  auto right = Make({split, 0, bar.right, bar.bottom});
  Flush(*left);
  Flush(*right);
  std::vector<COLORREF> joined = TaskbarRow(device->taskbar(), y);
  ASSERT_EQ(joined.size(), whole.size());
  int differing = 0;
  for (size_t x = 0; x < whole.size(); ++x) differing += joined[x] != whole[x];
  EXPECT_EQ(differing, 0) << "the halves do not continue each other's background";
  EXPECT_TRUE(testing_device::SaveScreenshot("bar-background"));
}

TEST_F(BarItems, TheStylusTapsTheItemUnlessItClosesAPopup) {
  auto item = Make({0, 0, 80, bar.bottom});
  // SendMessage returns after the window has handled the press, so the tap can be read without
  // waiting. The press alone makes the tap; no release is sent.
  SendMessageW(item->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
  ASSERT_EQ(item->taps.size(), 1u);
  EXPECT_EQ(item->taps[0].x, 5);
  EXPECT_EQ(item->taps[0].y, 7);

  NothingContent content;
  ASSERT_TRUE(orlo::ShowPopup(orlo::GetPopupHost(), &content, 0, bar.bottom));
  SendMessageW(item->window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
  EXPECT_EQ(item->taps.size(), 1u) << "the tap only closed the popup";
  EXPECT_EQ(FindWindowW(kPopupWindowClass, nullptr), nullptr);
  // The content is a local, so the host has to let go of it before the test returns.
  orlo::ForgetPopupContent(&content);
}

TEST_F(BarItems, TapAtPostsATapOnlyInsideTheRectangle) {
  auto item = Make({30, 0, 80, bar.bottom});
  // The point is in the taskbar's coordinates: 10 is left of the item's 30 to 79, while 40 is
  // inside.
  EXPECT_FALSE(item->TapAt({10, 5}));
  EXPECT_TRUE(item->TapAt({40, 5}));
  ASSERT_TRUE(WaitUntil([&] { return !item->taps.empty(); }));
  // The posted tap carries the fixed point 1,1, not the 10,5 that 40,5 would be within the item.
  EXPECT_EQ(item->taps[0].x, 1);
  EXPECT_EQ(item->taps[0].y, 1);
}

TEST_F(BarItems, AMessageForAWindowWithoutItsItemIsAnsweredZero) {
  auto item = Make({0, 0, 40, bar.bottom});
  HWND window = item->window();
  // The window finds its item through this pointer. Clearing it gives the state of a message that
  // arrives when no item is attached.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 1, 0), 0);
  EXPECT_EQ(SendMessageW(window, WM_LBUTTONDOWN, 0, 0), 0);
  EXPECT_TRUE(item->taps.empty());
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(item.get()));
  // With the pointer back the same message is answered 1, so the zero above came from the missing
  // item and not from the message.
  EXPECT_EQ(SendMessageW(window, WM_COMMAND, 1, 0), 1);
}

}  // namespace
