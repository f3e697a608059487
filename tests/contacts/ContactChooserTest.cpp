// The contact chooser on the booted device: a modal full-screen dialog over
// the window passed, listing by name the contacts with the property asked
// for, driven here with stylus messages to its list and buttons and with the
// taskbar's "ok"; it returns the chosen contact's identifier, or false and
// leaves the identifier alone.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "contacts/ContactTesting.h"
#include "platform/HostileImages.h"
#include "platform/ContactChooser.h"
#include "platform/DisplayOrientation.h"
#include "platform/PimStore.h"
#include "support/DeviceHarness.h"

namespace {

namespace pim = platform::pim;
using namespace std::chrono_literals;
using namespace testing_contacts;
using testing_device::WaitUntil;

// Put into the identifier before each call, so that a chooser which returns false can be shown to
// have left it alone.
constexpr uint32_t kUntouched = 777;

// ChooseContact run on a thread of its own, over an owner window made on
// that thread, as the shell's foreground window.
class ChooserRun {
 public:
  // ChooseContact blocks until its dialog closes, so it gets its own thread and the test's thread
  // stays free to drive it. The constructor returns once the owner has been made, so owner() can
  // be used from then on.
  explicit ChooserRun(uint32_t tag) {
    thread_ = std::thread([this, tag] {
      // A window belongs to the thread that creates it, so the owner is made here, where the
      // chooser's modal loop also serves its messages.
      owner_ = CreateWindowExW(0, L"STATIC", L"Chooser owner", WS_POPUP | WS_VISIBLE, 0, 100, 60, 60, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
      // Set after owner_ is written: the waiting thread reads that plain member once it sees this
      // flag.
      ownerMade_ = true;
      uint32_t oid = kUntouched;
      result_ = pim::ChooseContact(owner_, tag, oid);
      oid_ = oid;
      DestroyWindow(owner_);
      // Set last, when the result and identifier are in place and the owner is destroyed. After
      // Finished, owner() is therefore the handle of a window that is gone.
      done_ = true;
    });
    WaitUntil([this] { return ownerMade_.load(); });
  }
  ~ChooserRun() {
    // A test that stopped at a failed assertion leaves its chooser open. Cancelling it lets
    // ChooseContact return; without that the join would wait forever.
    if (HWND d = dialog()) PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    if (thread_.joinable()) thread_.join();
  }

  HWND owner() const { return owner_; }
  // The chooser's dialog of this process, once it shows.
  HWND dialog() const {
    // The class is the system's class for dialogs, which other programs use too, so the process is
    // compared as well as the title.
    HWND d = FindWindowW(L"#32770", pim::kChooserTitle);
    DWORD pid = 0;
    GetWindowThreadProcessId(d, &pid);
    return d && pid == GetCurrentProcessId() && IsWindowVisible(d) ? d : nullptr;
  }
  HWND WaitForDialog() const {
    // Also ends when ChooseContact has already returned without a dialog, so that such a failure
    // gives null without waiting out the time limit.
    WaitUntil([this] { return dialog() != nullptr || done_; });
    HWND d = dialog();
    if (d) testing_device::Settle(d);
    return d;
  }
  // Waits for ChooseContact to return.
  bool Finished() {
    // On a timeout the thread is left running for the destructor to cancel and join. Once this
    // returns true, the join guarantees that result() and oid() hold the final values.
    if (!WaitUntil([this] { return done_.load(); }, 10s)) return false;
    thread_.join();
    return true;
  }
  bool result() const { return result_; }
  uint32_t oid() const { return oid_; }

 private:
  std::thread thread_;
  HWND owner_ = nullptr;
  std::atomic<bool> ownerMade_{false}, done_{false};
  bool result_ = false;
  uint32_t oid_ = 0;
};

HWND ListOf(HWND dialog) { return GetDlgItem(dialog, pim::kChooserListId); }

std::vector<std::wstring> Rows(HWND dialog) {
  std::vector<std::wstring> rows;
  HWND list = ListOf(dialog);
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[300] = {};
    // LB_GETTEXT takes no buffer size, so the length is asked first. A row of 300 characters or
    // more comes back empty but keeps its place, and the indexes still match the list's rows.
    if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 300) SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

POINT RowCentre(HWND dialog, int row) {
  RECT r{};
  // The rectangle is in the list's client coordinates, which Tap expects for a tap on the list;
  // the row has to be scrolled into view.
  SendMessageW(ListOf(dialog), LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT Centre(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  // A client rectangle starts at 0, 0, so half its right and bottom edges is the middle.
  return {r.right / 2, r.bottom / 2};
}

// A stylus tap on a window, in its client coordinates.
void Tap(HWND window, POINT p) {
  // The messages are posted, so this returns before the window has handled them, and callers wait
  // for the effect.
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(p));
  PostMessageW(window, WM_LBUTTONUP, 0, At(p));
}

void DoubleTap(HWND window, POINT p) {
  Tap(window, p);
  // Windows reports the second press of a double click as WM_LBUTTONDBLCLK in place of another
  // button-down, and the release follows as usual.
  PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, At(p));
  PostMessageW(window, WM_LBUTTONUP, 0, At(p));
}

int RowOf(HWND dialog, const std::wstring& name) {
  auto rows = Rows(dialog);
  auto it = std::find(rows.begin(), rows.end(), name);
  // The comparison is exact, case included; -1 means that no row has the name.
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// Taps the contact's row and waits for the selection to show on OK.
bool Select(HWND dialog, const std::wstring& name) {
  const int row = RowOf(dialog, name);
  if (row < 0) return false;
  Tap(ListOf(dialog), RowCentre(dialog, row));
  return WaitUntil([&] {
    // Both are needed: a disabled OK would ignore the next tap, and on a second selection OK is
    // already enabled, so only the index shows that the tap arrived.
    return SendMessageW(ListOf(dialog), LB_GETCURSEL, 0, 0) == row && IsWindowEnabled(GetDlgItem(dialog, IDOK));
  });
}

class ContactChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    // Contacts left by an earlier test would turn up as extra rows.
    ClearStore();
    device = std::make_unique<testing_device::BootedDevice>();
    ASSERT_TRUE(device->ok()) << "the device shell did not boot";
    // Zoe has a mobile number, adam a work number, Carl a home number and a picture, and Bob none
    // of these. They are added out of order, and adam in lower case, so that the order of the rows
    // says something about the sorting.
    zoe = Add(L"Zoe", L"111");
    adam = Add(L"adam", nullptr, L"222");
    bob = Add(L"Bob");  // no number
    carl = Add(L"Carl", nullptr, nullptr, L"333", hostile_images::SmallGif());
    // An identifier of 0 means that the contact was not added.
    ASSERT_TRUE(zoe && adam && bob && carl);
  }
  void TearDown() override { ClearStore(); }

  std::unique_ptr<testing_device::BootedDevice> device;
  uint32_t zoe = 0, adam = 0, bob = 0, carl = 0;
};

TEST_F(ContactChooser, FillsTheScreenBelowTheTaskbarOverItsDisabledOwner) {
  ChooserRun run(pim::kTagAnyNumber);
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(dialog, nullptr) << testing_device::DescribeWindows();
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), run.owner());
  EXPECT_FALSE(IsWindowEnabled(run.owner())) << "modal";

  RECT bar{}, r{};
  GetWindowRect(device->taskbar(), &bar);
  GetWindowRect(dialog, &r);
  EXPECT_EQ(r.left, 0);
  // The dialog begins where the taskbar ends and reaches the other three screen edges.
  EXPECT_EQ(r.top, bar.bottom);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_TRUE(WaitUntil([&] { return device->ShownTitle() == pim::kChooserTitle; }, 5s)) << "the title shows in the taskbar";

  // The list above the two buttons, all inside the dialog.
  RECT client{}, list{}, ok{}, cancel{};
  GetClientRect(dialog, &client);
  // Leaves the control's rectangle in dialog coordinates for the comparisons below and checks that
  // it is visible, not empty and within the client area.
  auto inDialog = [&](int id, RECT& rect) {
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, id))) << id;
    EXPECT_GE(rect.left, 0);
    EXPECT_GE(rect.top, 0);
    EXPECT_LE(rect.right, client.right);
    EXPECT_LE(rect.bottom, client.bottom);
    EXPECT_GT(rect.right - rect.left, 0);
    EXPECT_GT(rect.bottom - rect.top, 0);
  };
  inDialog(pim::kChooserListId, list);
  inDialog(IDOK, ok);
  inDialog(IDCANCEL, cancel);
  // Touching edges are allowed, overlapping ones are not: list above OK, OK to the left of Cancel.
  EXPECT_LE(list.bottom, ok.top);
  EXPECT_LE(ok.right, cancel.left);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK))) << "nothing selected yet";
  ASSERT_TRUE(Select(dialog, L"Carl"));
  testing_device::SaveScreenshot("contact-chooser");

  Tap(GetDlgItem(dialog, IDCANCEL), Centre(GetDlgItem(dialog, IDCANCEL)));
  ASSERT_TRUE(run.Finished());
  EXPECT_FALSE(run.result());
}

TEST_F(ContactChooser, ListsByNameTheContactsWithThePropertyAskedFor) {
  struct Case {
    uint32_t tag;
    std::vector<std::wstring> rows;
  };
  // Adam comes before Carl although lower case letters have higher codes, so the order ignores
  // case. Bob is missing wherever a number is asked for, and tag 0 lists the same four contacts as
  // the display name.
  const Case cases[] = {
      {pim::kTagAnyNumber, {L"adam", L"Carl", L"Zoe"}},
      {pim::kTagMobileNumber, {L"Zoe"}},
      {pim::kTagWorkNumber, {L"adam"}},
      {pim::kTagHomeNumber, {L"Carl"}},
      {pim::kTagPicture, {L"Carl"}},
      {pim::kTagDisplayName, {L"adam", L"Bob", L"Carl", L"Zoe"}},
      {0, {L"adam", L"Bob", L"Carl", L"Zoe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "tag 0x" << c.tag);
    // One chooser per round: it goes out of scope at the end of the round, so the next search by
    // title cannot find this one.
    ChooserRun run(c.tag);
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Rows(dialog), c.rows);
    EXPECT_TRUE(IsWindowVisible(ListOf(dialog)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, pim::kChooserEmptyNoteId)));
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(run.Finished());
    EXPECT_FALSE(run.result());
    EXPECT_EQ(run.oid(), kUntouched);
  }
}

TEST_F(ContactChooser, TapOnARowThenOkReturnsThatContact) {
  ChooserRun run(pim::kTagAnyNumber);
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Select(dialog, L"Zoe"));
  ASSERT_TRUE(Select(dialog, L"Carl")) << "a second tap moves the selection";
  HWND ok = GetDlgItem(dialog, IDOK);
  Tap(ok, Centre(ok));
  ASSERT_TRUE(run.Finished());
  EXPECT_TRUE(run.result());
  EXPECT_EQ(run.oid(), carl);
  // The owner is destroyed before Finished returns, so either a window that is enabled again or no
  // window at all passes.
  EXPECT_TRUE(IsWindowEnabled(run.owner()) || !IsWindow(run.owner()));
}

TEST_F(ContactChooser, DoubleTapOnARowReturnsThatContact) {
  ChooserRun run(pim::kTagAnyNumber);
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  const int row = RowOf(dialog, L"adam");
  ASSERT_GE(row, 0);
  // The row is not selected beforehand: the double tap alone has to select it and accept it.
  DoubleTap(ListOf(dialog), RowCentre(dialog, row));
  ASSERT_TRUE(run.Finished());
  EXPECT_TRUE(run.result());
  EXPECT_EQ(run.oid(), adam);
}

TEST_F(ContactChooser, TheTaskbarOkChoosesTheSelectedRowAndCancelsWithoutOne) {
  RECT client{};
  GetClientRect(device->taskbar(), &client);
  // The middle of a square at the taskbar's right end, as wide as the bar is high: a bar of 240 by
  // 26 gives the point 227, 13.
  const POINT okSquare{client.right - client.bottom / 2, client.bottom / 2};
  {
    ChooserRun run(pim::kTagAnyNumber);
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // The tap goes to the taskbar and not to the dialog, so the dialog has to be the foreground
    // window first.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }, 5s));
    ASSERT_TRUE(Select(dialog, L"Zoe"));
    testing_device::BootedDevice::Tap(device->taskbar(), okSquare);
    ASSERT_TRUE(run.Finished());
    EXPECT_TRUE(run.result());
    EXPECT_EQ(run.oid(), zoe);
  }
  {
    ChooserRun run(pim::kTagAnyNumber);
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }, 5s));
    // The same tap with no row selected has to end the chooser as a cancel.
    testing_device::BootedDevice::Tap(device->taskbar(), okSquare);
    ASSERT_TRUE(run.Finished());
    EXPECT_FALSE(run.result());
    EXPECT_EQ(run.oid(), kUntouched);
  }
}

TEST_F(ContactChooser, CancelEscapeAndCloseChooseNothingEvenWithARowSelected) {
  enum class Way { kCancelButton, kEscape, kClose };
  for (Way way : {Way::kCancelButton, Way::kEscape, Way::kClose}) {
    SCOPED_TRACE(static_cast<int>(way));
    ChooserRun run(pim::kTagAnyNumber);
    HWND dialog = run.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // A selected row gives each way of closing something it could wrongly return.
    ASSERT_TRUE(Select(dialog, L"Zoe"));
    if (way == Way::kCancelButton) {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      Tap(cancel, Centre(cancel));
    } else if (way == Way::kEscape) {
      // The key goes to the list, where the focus would be; the dialog's message handling turns
      // Escape into Cancel.
      PostMessageW(ListOf(dialog), WM_KEYDOWN, VK_ESCAPE, 1);
      // The value describes a release: bits 30 and 31 say that the key was down and is going up,
      // and the low 1 is the repeat count.
      PostMessageW(ListOf(dialog), WM_KEYUP, VK_ESCAPE, 0xC0000001);
    } else {
      PostMessageW(dialog, WM_CLOSE, 0, 0);
    }
    ASSERT_TRUE(run.Finished());
    EXPECT_FALSE(run.result());
    EXPECT_EQ(run.oid(), kUntouched);
  }
}

TEST_F(ContactChooser, WithNoContactToOfferItSaysSoAndCancels) {
  // Carl is the only contact with a picture, so without him a chooser asking for pictures has
  // nothing to list.
  ASSERT_EQ(pim::RemoveContact(carl), pim::RemoveResult::kRemoved);
  ChooserRun run(pim::kTagPicture);
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  HWND note = GetDlgItem(dialog, pim::kChooserEmptyNoteId);
  EXPECT_TRUE(IsWindowVisible(note));
  EXPECT_EQ(testing_device::WindowText(note), pim::kChooserEmptyNote);
  EXPECT_FALSE(IsWindowVisible(ListOf(dialog)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  Tap(cancel, Centre(cancel));
  ASSERT_TRUE(run.Finished());
  EXPECT_FALSE(run.result());
  EXPECT_EQ(run.oid(), kUntouched);
}

TEST_F(ContactChooser, AContactRemovedWhileTheChooserIsOpenIsNotReturned) {
  ChooserRun run(pim::kTagAnyNumber);
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Select(dialog, L"adam"));
  // The contact goes after the list was filled, so its row can still be selected and OK is still
  // enabled. The chooser has to notice at the moment of choosing.
  ASSERT_EQ(pim::RemoveContact(adam), pim::RemoveResult::kRemoved);
  HWND ok = GetDlgItem(dialog, IDOK);
  Tap(ok, Centre(ok));
  ASSERT_TRUE(run.Finished());
  EXPECT_FALSE(run.result());
  EXPECT_EQ(run.oid(), kUntouched);
}

TEST_F(ContactChooser, ATurnedScreenIsFilledAgain) {
  ChooserRun run(pim::kTagAnyNumber);
  HWND dialog = run.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  // Taken before the turn, so its width and height are compared crosswise: a 240 by 320 screen
  // must give a dialog reaching 320 across and 240 down.
  const auto profile = testing_device::CurrentProfile();
  ASSERT_EQ(platform::SetOrientation(platform::kOrientation90), DISP_CHANGE_SUCCESSFUL);
  const bool filled = WaitUntil([&] {
    RECT bar{}, r{}, client{}, cancel{};
    GetWindowRect(device->taskbar(), &bar);
    GetWindowRect(dialog, &r);
    GetClientRect(dialog, &client);
    GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancel);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&cancel), 2);
    // Laid out again: the Cancel button ends near the new right edge.
    const int margin = client.right - cancel.right;
    return r.left == 0 && r.top == bar.bottom && r.right == profile.height && r.bottom == profile.width &&
           margin >= 0 && margin < client.right / 10 && cancel.bottom <= client.bottom;
  });
  // The screen is turned back before the result is checked, so a failure does not leave it turned
  // for later tests.
  platform::SetOrientation(platform::kOrientation0);
  EXPECT_TRUE(filled) << "the chooser and its buttons fit the turned screen";
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  ASSERT_TRUE(run.Finished());
}

TEST_F(ContactChooser, AnOwnerThatIsNoWindowShowsNoChooser) {
  uint32_t oid = kUntouched;
  HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  // The destroyed handle is not null, but no longer names a window.
  DestroyWindow(gone);
  // Called on the test's own thread, because it has to return at once without showing a dialog.
  EXPECT_FALSE(pim::ChooseContact(gone, pim::kTagAnyNumber, oid));
  EXPECT_EQ(oid, kUntouched);
}

}  // namespace
