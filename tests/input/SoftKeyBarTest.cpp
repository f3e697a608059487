// The soft-key bar, built from the test's menu resources on a real owner
// window: where it lies, which commands its keys send, relabelling, and the
// popup of a key with a submenu.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "InputTestIds.h"
#include "platform/Handles.h"
#include "platform/SoftKeyBar.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::WaitUntil;

// The bar height in pixels that the placement test expects: 52 under a 192 dpi profile, 26 under
// any other.
int DeviceBarHeight() { return testing_device::CurrentProfile().dpi == 192 ? 52 : 26; }

// A top-level owner that notes the commands and popup notices it receives.
class Owner {
 public:
  Owner() {
    // A window class name can be registered only once per process, so the static runs the
    // registration for the first Owner and later ones reuse the class.
    static const ATOM atom = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
      wc.lpszClassName = L"SoftKeyTestOwner";
      return RegisterClassW(&wc);
    }();
    EXPECT_NE(atom, 0);
    // Passing this as the creation parameter lets Proc tie the window to its object while
    // CreateWindowExW is still running.
    window_.reset(CreateWindowExW(0, L"SoftKeyTestOwner", L"Owner", WS_POPUP | WS_VISIBLE, 0, 0,
                                  GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this));
    SetForegroundWindow(window_.get());
  }
  HWND get() const { return window_.get(); }
  const std::vector<std::pair<WPARAM, LPARAM>>& commands() const { return commands_; }
  int popupsInitialised() const { return popups_; }

  // The caller gets a plain handle and does not close it: the bar hangs on this owner's window,
  // and Windows destroys it together with that window.
  HWND MakeBar(UINT menu) const {
    platform::SoftKeyBarRequest request{sizeof(request), window_.get(), platform::kSoftKeyBarFromMenu, menu,
                                        GetModuleHandleW(nullptr)};
    return platform::CreateSoftKeyBar(request);
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object pointer arrives with WM_NCCREATE and is kept in the window's user data. A message
    // that comes before it finds null there, hence the checks of self below.
    if (message == WM_NCCREATE)
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_COMMAND) {
      // Both parameters are kept whole, so a test can check the notification code and the control
      // handle as well as the command id.
      self->commands_.emplace_back(wParam, lParam);
      return 0;
    }
    // Only counted here; the message still goes on to DefWindowProcW.
    if (self && message == WM_INITMENUPOPUP) ++self->popups_;
    return DefWindowProcW(window, message, wParam, lParam);
  }

  platform::UniqueWindow window_;
  std::vector<std::pair<WPARAM, LPARAM>> commands_;
  int popups_ = 0;
};

// The middle of a key in the bar's client coordinates, as mouse messages need it. A key spanning 0
// to 120 across and 0 to 26 down gives (60, 13). For an index without a key, the rectangle of a
// default record is used.
POINT CentreOf(HWND bar, int key) {
  RECT r = platform::SoftKeyAt(bar, key).value_or(platform::SoftKeyInfo{}).rect;
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Posting returns before the bar has handled anything, so the caller must serve messages
// afterwards. The release goes to the bar even when its point lies outside, as it would for a
// window holding the mouse capture.
void PostPress(HWND bar, POINT down, POINT up) {
  PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
  PostMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

// The condition is never true, so this serves messages for the whole time given.
void Pump(std::chrono::milliseconds time) { WaitUntil([] { return false; }, time); }

TEST(SoftKeyBar, LiesAlongTheBottomOfItsOwnerWithOneKeyPerItem) {
  Owner owner;
  HWND bar = owner.MakeBar(IDM_OK_CANCEL);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetParent(bar), owner.get());
  EXPECT_TRUE(IsWindowVisible(bar));

  auto placed = [&] {
    RECT client{}, r{};
    GetClientRect(owner.get(), &client);
    GetWindowRect(bar, &r);
    // A RECT is two POINTs in memory, so a count of 2 converts both corners from screen to owner
    // client coordinates.
    MapWindowPoints(nullptr, owner.get(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, client.right);
    EXPECT_EQ(r.bottom, client.bottom);
    EXPECT_EQ(r.bottom - r.top, DeviceBarHeight());
  };
  placed();

  ASSERT_EQ(platform::SoftKeyCount(bar), 2);
  auto ok = platform::SoftKeyAt(bar, 0), cancel = platform::SoftKeyAt(bar, 1);
  ASSERT_TRUE(ok && cancel);
  EXPECT_EQ(ok->text, L"OK");
  EXPECT_EQ(ok->command, static_cast<UINT>(IDOK));
  EXPECT_EQ(cancel->text, L"Cancel");
  EXPECT_EQ(cancel->command, static_cast<UINT>(IDCANCEL));
  RECT client{};
  GetClientRect(bar, &client);
  EXPECT_EQ(ok->rect.left, 0);
  EXPECT_EQ(ok->rect.right, cancel->rect.left) << "the keys share the bar";
  EXPECT_EQ(cancel->rect.right, client.right);

  // The popup-style owner has no frame, so its client area becomes 200 by 150 and a 26 pixel bar
  // must now span 124 to 150. Owner's Proc does nothing about resizing, so the bar has to follow
  // without its help.
  SetWindowPos(owner.get(), nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOMOVE);
  SCOPED_TRACE("after the owner shrank");
  placed();
}

struct TapCase {
  const char* name;
  UINT menu;
  // Key indexes leave separators out: in IDM_GREYED the key behind the separator is number 1.
  int pressKey;
  int releaseKey;  // -1: off the bar, above it
  WORD expected;   // 0: no command
};

TEST(SoftKeyBar, TappingAKeySendsItsCommandToTheOwner) {
  const TapCase cases[] = {
      {"OK", IDM_OK_CANCEL, 0, 0, IDOK},
      {"Cancel", IDM_OK_CANCEL, 1, 1, IDCANCEL},
      {"pressed on OK, released on Cancel", IDM_OK_CANCEL, 0, 1, 0},
      {"pressed on Cancel, released above the bar", IDM_OK_CANCEL, 1, -1, 0},
      {"the plain key beside a popup key", IDM_WITH_POPUP, 1, 1, IDOK},
      {"a greyed key", IDM_GREYED, 0, 0, 0},
      {"the key after a separator", IDM_GREYED, 1, 1, IDC_ON},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Owner owner;
    HWND bar = owner.MakeBar(c.menu);
    ASSERT_NE(bar, nullptr);
    POINT down = CentreOf(bar, c.pressKey);
    // The -20 survives the packing into 16 bits, because mouse coordinates are read back as signed
    // values.
    POINT up = c.releaseKey < 0 ? POINT{down.x, -20} : CentreOf(bar, c.releaseKey);
    PostPress(bar, down, up);
    if (c.expected) {
      ASSERT_TRUE(WaitUntil([&] { return !owner.commands().empty(); }, 3s));
      ASSERT_EQ(owner.commands().size(), 1u);
      // A high word of 0 with a zero lParam marks a menu command; a control would put its window
      // handle in lParam.
      EXPECT_EQ(owner.commands()[0].first, MAKEWPARAM(c.expected, 0)) << "a command as from a menu";
      EXPECT_EQ(owner.commands()[0].second, 0);
    } else {
      // That no command comes can only be shown by waiting, so the queue is served for a fixed
      // time before the check.
      Pump(300ms);
      EXPECT_TRUE(owner.commands().empty());
    }
  }
}

TEST(SoftKeyBar, TheKeyOfCommandTwoCanBeRelabelled) {
  Owner owner;
  HWND bar = owner.MakeBar(IDM_OK_CANCEL);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(platform::SetSoftKeyText(bar, IDCANCEL, L"Back"));
  EXPECT_EQ(platform::SoftKeyAt(bar, 1)->text, L"Back");
  EXPECT_EQ(platform::SoftKeyAt(bar, 0)->text, L"OK");

  // The toolbar way, by command and by index.
  std::wstring undo = L"Undo";
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_TEXT;
  info.pszText = undo.data();
  // Without TBIF_BYINDEX in the mask, wParam is a command id; in the second call below the flag
  // makes it the key's position, 0.
  EXPECT_TRUE(SendMessageW(bar, TB_SETBUTTONINFOW, IDCANCEL, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(platform::SoftKeyAt(bar, 1)->text, L"Undo");
  std::wstring yes = L"Yes";
  info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
  info.pszText = yes.data();
  EXPECT_TRUE(SendMessageW(bar, TB_SETBUTTONINFOW, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(platform::SoftKeyAt(bar, 0)->text, L"Yes");

  EXPECT_FALSE(platform::SetSoftKeyText(bar, 77, L"Nothing")) << "no key of that command";
  EXPECT_FALSE(platform::SetSoftKeyText(owner.get(), IDCANCEL, L"Back")) << "not a bar";

  // Relabelled, the key still sends its command.
  PostPress(bar, CentreOf(bar, 1), CentreOf(bar, 1));
  ASSERT_TRUE(WaitUntil([&] { return !owner.commands().empty(); }, 3s));
  EXPECT_EQ(LOWORD(owner.commands()[0].first), IDCANCEL);
}

// The popup of a key with a submenu: a helper thread finds the menu window
// while this thread is in the menu's loop, checks it, and picks its second
// item with the keyboard.
TEST(SoftKeyBar, AKeyWithASubmenuOpensThatPopup) {
  Owner owner;
  HWND bar = owner.MakeBar(IDM_WITH_POPUP);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(platform::SoftKeyCount(bar), 2);
  auto menuKey = platform::SoftKeyAt(bar, 0);
  ASSERT_TRUE(menuKey);
  EXPECT_TRUE(menuKey->opensPopup);
  EXPECT_EQ(menuKey->text, L"Menu");

  struct Found {
    HWND window = nullptr;
    int items = -1;
    UINT firstId = 0;
    RECT rect{};
  };
  Found found;
  // Set last by the helper, once it has finished with found and the menu, whether or not it saw a
  // popup.
  std::atomic<bool> looked{false};
  const DWORD pid = GetCurrentProcessId();
  std::thread helper([&] {
    // At most 300 tries of 10 ms, about 3 s, so the helper gives up well within the 6 s this
    // thread waits.
    for (int i = 0; i < 300 && !found.window; ++i) {
      std::this_thread::sleep_for(10ms);
      // "#32768" is the system's class for menu windows. Other processes may have menus open too,
      // so the process id decides which one is ours.
      for (HWND w = FindWindowW(L"#32768", nullptr); w; w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
        DWORD owningPid = 0;
        GetWindowThreadProcessId(w, &owningPid);
        if (owningPid == pid && IsWindowVisible(w)) {
          found.window = w;
          break;
        }
      }
    }
    if (found.window) {
      auto menu = reinterpret_cast<HMENU>(SendMessageW(found.window, MN_GETHMENU, 0, 0));
      found.items = GetMenuItemCount(menu);
      found.firstId = GetMenuItemID(menu, 0);
      GetWindowRect(found.window, &found.rect);
      // The first Down selects the first item, the second Down moves to IDC_BETA, and Return
      // chooses it. The pause after each key gives the menu's loop time to act.
      for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
        PostMessageW(found.window, WM_KEYDOWN, key, 0);
        // Bits 30 and 31 mark a key that was down and is now released, as in a real WM_KEYUP.
        PostMessageW(found.window, WM_KEYUP, key, 0xC0000000);
        std::this_thread::sleep_for(50ms);
      }
    }
    looked = true;
  });
  PostPress(bar, CentreOf(bar, 0), CentreOf(bar, 0));
  bool chosen = WaitUntil([&] { return looked && !owner.commands().empty(); }, 6s);
  if (!looked) {
    // Close the menu so the helper's end is not waited for in vain.
    PostMessageW(owner.get(), WM_CANCELMODE, 0, 0);
  }
  // The join must precede the ASSERT lines: a failed one returns from the test, and destroying a
  // thread that is still joinable ends the process. It also makes found final before it is read.
  helper.join();
  ASSERT_NE(found.window, nullptr) << "no popup menu opened\n" << testing_device::DescribeWindows();
  EXPECT_EQ(found.items, 2);
  EXPECT_EQ(found.firstId, static_cast<UINT>(IDC_ALPHA));
  RECT barRect{};
  GetWindowRect(bar, &barRect);
  EXPECT_LE(found.rect.bottom, barRect.top) << "the popup opens above its key";
  EXPECT_GE(owner.popupsInitialised(), 1) << "the owner may prepare the popup";
  // Must hold before the next line, since back() on an empty list is undefined.
  ASSERT_TRUE(chosen) << "choosing from the popup sent no command";
  EXPECT_EQ(owner.commands().back().first, MAKEWPARAM(IDC_BETA, 0));
}

TEST(SoftKeyBar, RefusesWhatIsNoMenuBar) {
  Owner owner;
  const HINSTANCE module = GetModuleHandleW(nullptr);
  struct Bad {
    const char* name;
    platform::SoftKeyBarRequest request;
  };
  // Each request is valid but for the one field its name tells of, so a refusal can be put down to
  // that field.
  const Bad cases[] = {
      {"without the menu flag", {sizeof(platform::SoftKeyBarRequest), owner.get(), 0, IDM_OK_CANCEL, module}},
      {"a menu that is not there", {sizeof(platform::SoftKeyBarRequest), owner.get(), platform::kSoftKeyBarFromMenu,
                                    IDM_MISSING, module}},
      {"no owner", {sizeof(platform::SoftKeyBarRequest), nullptr, platform::kSoftKeyBarFromMenu, IDM_OK_CANCEL, module}},
      {"a wrong record size", {0, owner.get(), platform::kSoftKeyBarFromMenu, IDM_OK_CANCEL, module}},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::CreateSoftKeyBar(c.request), nullptr);
  }
  // Looked at after the whole loop, so a child window left by any of the refused requests would
  // show up here.
  EXPECT_EQ(GetWindow(owner.get(), GW_CHILD), nullptr) << "nothing was left behind";
}

}  // namespace
