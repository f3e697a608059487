// The platform's message box: the buttons of each MB_ type, the default
// button, what Escape answers, and a long text on a small screen. A second
// thread finds the box and answers it as a user would, while the test's
// thread runs the box.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/MessageBox.h"
#include "support/DeviceHarness.h"

namespace {

using testing_device::ClassOf;
using testing_device::WindowText;

// Called from the helper thread with the test thread's id. Returning FALSE ends the enumeration at
// the first visible dialog; null means that the box is not up yet.
HWND FindBox(DWORD thread) {
  struct Search {
    HWND found = nullptr;
  } search;
  EnumThreadWindows(
      thread,
      [](HWND w, LPARAM p) -> BOOL {
        if (ClassOf(w) != L"#32770" || !IsWindowVisible(w)) return TRUE;
        reinterpret_cast<Search*>(p)->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Filled by the helper thread and read by the test only after join(), so it needs no lock.
struct Seen {
  std::vector<std::wstring> buttons;
  std::wstring focused;
  RECT rect{};
};

// Shows the box; the helper thread records it and then runs answer(box).
int ShowAndAnswer(const wchar_t* text, UINT type, const std::function<void(HWND)>& answer, Seen& seen) {
  // Taken here because inside the lambda the same call would give the helper's own id.
  const DWORD self = GetCurrentThreadId();
  std::thread user([&] {
    HWND box = nullptr;
    // The helper may start before the box exists, so it looks up to 500 times, 10 ms apart: about
    // 5 seconds.
    for (int i = 0; i < 500 && !box; ++i) {
      box = FindBox(self);
      if (!box) Sleep(10);
    }
    if (!box) return;
    // A visible box need not have its focus set yet; the pause gives it time before the focus is
    // read.
    Sleep(50);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (ClassOf(child) == L"Button") seen.buttons.push_back(WindowText(child));
    GUITHREADINFO info{sizeof(info)};
    // Focus belongs to a thread's input queue, so GetFocus would not see the box from here;
    // GetGUIThreadInfo can ask about another thread.
    if (GetGUIThreadInfo(self, &info) && info.hwndFocus) seen.focused = WindowText(info.hwndFocus);
    // Measured before the answer, which may close the box.
    GetWindowRect(box, &seen.rect);
    answer(box);
  });
  // Runs the box's modal loop on the test's thread and returns only once the helper's answer has
  // ended it.
  const int result = platform::ShowMessageBox(nullptr, text, L"", type);
  user.join();
  return result;
}

// Posts the command that a clicked button sends to its dialog. Posting returns at once, without
// waiting for the box to act on it.
void Press(HWND box, int id) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
// The dialog manager turns the Escape key into an IDCANCEL command, so that command stands in for
// the key, whether or not the box has such a button.
void Escape(HWND box) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

TEST(MessageBox, EachTypeHasItsButtonsAndDefault) {
  struct Case {
    UINT type;
    std::vector<std::wstring> buttons;
    std::wstring focused;
    // In five of the seven cases this is not the default button, so a box that merely returned its
    // default would fail.
    int pressed;
  } cases[] = {
      {MB_OK, {L"OK"}, L"OK", IDOK},
      {MB_OKCANCEL, {L"OK", L"Cancel"}, L"OK", IDCANCEL},
      {MB_YESNO, {L"Yes", L"No"}, L"Yes", IDNO},
      {MB_YESNO | MB_DEFBUTTON2, {L"Yes", L"No"}, L"No", IDYES},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {L"Yes", L"No", L"Cancel"}, L"Yes", IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONHAND, {L"Retry", L"Cancel"}, L"Retry", IDRETRY},
      {MB_ABORTRETRYIGNORE, {L"Abort", L"Retry", L"Ignore"}, L"Abort", IDIGNORE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.type);
    // A new one for each case, because the helper appends to `buttons` without clearing it.
    Seen seen;
    EXPECT_EQ(ShowAndAnswer(L"Question?", c.type, [&](HWND box) { Press(box, c.pressed); }, seen), c.pressed);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.focused, c.focused);
  }
}

TEST(MessageBox, EscapeAnswersCancelOrTheOnlyButtonAndIsIgnoredByYesNo) {
  Seen seen;
  // IDCANCEL goes in, yet IDOK must come out: with a single button, Escape counts as pressing it.
  EXPECT_EQ(ShowAndAnswer(L"Done.", MB_OK, Escape, seen), IDOK);
  EXPECT_EQ(ShowAndAnswer(L"Go on?", MB_OKCANCEL, Escape, seen), IDCANCEL);
  // Yes or No needs an answer: Escape leaves the box up, Yes then ends it.
  EXPECT_EQ(ShowAndAnswer(L"Soft reset?", MB_YESNO,
                          [](HWND box) {
                            Escape(box);
                            // Gives the box time to handle the Escape. Had that closed it, Yes
                            // would not be posted and the result would not be IDYES.
                            Sleep(200);
                            if (IsWindowVisible(box)) Press(box, IDYES);
                          },
                          seen),
            IDYES);
}

TEST(MessageBox, ALongTextStaysInsideTheScreen) {
  std::wstring text = L"Invalid file: C:\\Program Files\\ZovoDad\\settings\\";
  // Adds 20 x 17 = 340 characters without a space, so the text offers no ordinary place to break a
  // line.
  for (int i = 0; i < 20; ++i) text += L"a-very-long-name-";
  text += L".csm";
  Seen seen;
  EXPECT_EQ(ShowAndAnswer(text.c_str(), MB_OK | MB_ICONHAND, [](HWND box) { Press(box, IDOK); }, seen), IDOK);
  // Window rectangles are in screen coordinates, and right and bottom lie one past the last pixel,
  // so they may equal the screen's size.
  EXPECT_GE(seen.rect.left, 0);
  EXPECT_GE(seen.rect.top, 0);
  EXPECT_LE(seen.rect.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(seen.rect.bottom, GetSystemMetrics(SM_CYSCREEN));
}

}  // namespace
