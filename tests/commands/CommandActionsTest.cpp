// The task panel's command buttons on the device: which are shown for the
// TaskManager options and in what order, and what each one does: the Today
// screen, close all and exit posted to the given window, the soft reset
// question, the three rotations of the screen, and the configuration
// program started from the program folder.
#include <gtest/gtest.h>

#include "CommandRecorder.h"

#include <chrono>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <thread>
#include <vector>

#include "bar/commands/CommandButton.h"
#include "bar/items/TaskPanel.h"
#include "common/BarMessages.h"
#include "common/settings/ProgramFolder.h"
#include "common/TextIds.h"
#include "platform/DeviceState.h"
#include "platform/ProcessImage.h"
#include "platform/Registry.h"
#include "state/Devctl.h"
#include "support/DeviceHarness.h"

namespace {

using namespace std::chrono_literals;
using testing_device::BootedDevice;
using testing_device::WaitUntil;

// One button as the list should hold it; mask is the bit of the options that shows it.
struct Expected {
  const wchar_t* image;
  int label;
  uint32_t mask;
};

// The list's fixed order.
constexpr Expected kOrder[] = {
    {L"today.png", common::kTextToday, 0x1},          {L"close_all.png", common::kTextCloseAll, 0x4},
    {L"softreset.png", common::kTextSoftReset, 0x8},  {L"rotate_left.png", common::kTextRotateLeft, 0x40},
    {L"rotate_0.png", common::kTextRotatePortrait, 0x10}, {L"rotate_right.png", common::kTextRotateRight, 0x20},
    {L"options.png", common::kTextOptions, 0x80},     {L"exit.png", common::kTextExit, 0x100},
};

// Keeps the list's order, so comparing the result checks both which buttons are shown and how they
// are arranged.
std::vector<std::wstring> VisibleImages(const orlo::CommandButtonList& list) {
  std::vector<std::wstring> names;
  for (const auto& button : list)
    if (button->IsVisible()) names.push_back(button->imageName);
  return names;
}

TEST(CommandList, HoldsTheEightCommandsInTheirOrder) {
  // No button is carried out here, so there is no target window. Hidden buttons stay in the list
  // too: the options decide visibility, not membership.
  const orlo::CommandButtonList list = orlo::BuildCommandButtons(nullptr, 0x1FF);
  ASSERT_EQ(list.size(), std::size(kOrder));
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]->imageName, kOrder[i].image) << i;
    EXPECT_EQ(list[i]->label, kOrder[i].label) << i;
    EXPECT_EQ(list[i]->mask, kOrder[i].mask) << i;
    EXPECT_EQ(list[i]->image, nullptr) << "images come from the skin when first drawn";
  }
}

TEST(CommandList, EachButtonIsShownByItsOptionBit) {
  // Order comes from the list and not from the bits: 0x60 is 0x20 (right) plus 0x40 (left), yet
  // the left rotation is expected first.
  struct Case {
    uint32_t options;
    std::vector<std::wstring> shown;
  } cases[] = {
      // The default: everything but Today (and the notification entries' bits).
      {0x1FC,
       {L"close_all.png", L"softreset.png", L"rotate_left.png", L"rotate_0.png", L"rotate_right.png", L"options.png",
        L"exit.png"}},
      {0x0, {}},
      {0x101, {L"today.png", L"exit.png"}},
      {0x2, {}},  // a bit no button has
      {0x60, {L"rotate_left.png", L"rotate_right.png"}},
      {0xFFFFFFFF,
       {L"today.png", L"close_all.png", L"softreset.png", L"rotate_left.png", L"rotate_0.png", L"rotate_right.png",
        L"options.png", L"exit.png"}},
  };
  for (const Case& c : cases) {
    orlo::CommandButtonList list = orlo::BuildCommandButtons(nullptr, c.options);
    EXPECT_EQ(VisibleImages(list), c.shown) << std::hex << c.options;
    // A relayout with other options applies them again.
    orlo::ApplyCommandButtonMasks(list, ~c.options);
    // The complement turns each button round. After 0x1FC, for example, only Today's bit 0x1 is
    // set among the buttons' bits, so Today alone is visible.
    for (const auto& button : list) EXPECT_EQ(button->IsVisible(), (c.options & button->mask) == 0);
  }
}

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
  }
  // The reference points into the list, which must outlive it and must not be empty. A missing
  // name is recorded as a failure and the first button is returned, because a reference has to
  // refer to something.
  orlo::CommandButton& Button(const orlo::CommandButtonList& list, const wchar_t* image) {
    for (const auto& button : list)
      if (button->imageName == image) return *button;
    ADD_FAILURE() << "no button";
    return *list.front();
  }
  std::unique_ptr<BootedDevice> device;
};

TEST_F(Commands, CloseAllAndExitArePostedToTheGivenWindow) {
  commands_test::CommandRecorder target;
  const orlo::CommandButtonList list = orlo::BuildCommandButtons(target.get(), 0x1FC);
  Button(list, L"close_all.png").Act();
  Button(list, L"exit.png").Act();
  // Both commands are posted, so they arrive only while the queue is served. Recorded only reads
  // what has come in; posted messages keep their order, which makes the indexes below reliable.
  ASSERT_TRUE(WaitUntil([&] { return target.Recorded().size() == 2; }));
  EXPECT_EQ(target.Recorded()[0], WPARAM(orlo::kCommandCloseAll));
  EXPECT_EQ(target.Recorded()[1], WPARAM(CMD_EXIT)) << "exit goes to the panel's window, not the bar window";
}

TEST_F(Commands, TodayBringsTheTodayScreenForward) {
  testing_device::DeviceProcess notes;
  HWND window = device->StartSampleWindow(notes, L"notes", L"", true);
  ASSERT_NE(window, nullptr);
  // Another window must be in front first, or the wait below would succeed without the button
  // doing anything.
  ASSERT_NE(GetForegroundWindow(), device->today());
  const orlo::CommandButtonList list = orlo::BuildCommandButtons(nullptr, 0x1);
  Button(list, L"today.png").Act();
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == device->today(); }))
      << testing_device::DescribeWindows();
}

TEST_F(Commands, TheRotationsTurnTheScreen) {
  const testing_device::Profile profile = testing_device::CurrentProfile();
  const SIZE portrait{profile.width, profile.height};
  // A turned screen has the profile's sides swapped: 240 by 320 becomes 320 by 240.
  const SIZE landscape{profile.height, profile.width};
  const orlo::CommandButtonList list = orlo::BuildCommandButtons(nullptr, 0x70);
  // Each side is reached from upright and left again through the portrait button, so that button
  // is tested from both sides and the screen ends upright.
  struct Step {
    const wchar_t* image;
    SIZE screen;
    int degrees;
  } steps[] = {
      {L"rotate_left.png", landscape, 270},
      {L"rotate_0.png", portrait, 0},
      {L"rotate_right.png", landscape, 90},
      {L"rotate_0.png", portrait, 0},
  };
  for (const Step& step : steps) {
    Button(list, step.image).Act();
    const SIZE seen = testing_device::ScreenOfNewProcess();
    // Copies the name character by character into a narrow string, which works because the names
    // are plain ASCII.
    EXPECT_EQ(seen.cx, step.screen.cx) << "after " << std::string(step.image, step.image + wcslen(step.image));
    EXPECT_EQ(seen.cy, step.screen.cy);
    // Both side rotations give the same screen size, so only the reported angle tells 270 from 90.
    testing_device::DevctlResult orientation = testing_device::RunDevctl(L"orientation");
    EXPECT_EQ(std::atoi(orientation.out.c_str()), step.degrees) << orientation.out;
  }
}

// A dialog box of the thread (a message box), or null.
HWND DialogOfThread(DWORD threadId) {
  HWND found = nullptr;
  // The callback has no captures, so the result travels through the LPARAM. Returning FALSE stops
  // at the first match, and found stays null when there is none.
  EnumThreadWindows(
      threadId,
      [](HWND window, LPARAM out) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        // #32770 is the system's class for dialog boxes, message boxes included. A class name too
        // long for the buffer is cut and simply does not match.
        if (std::wstring(name) != L"#32770") return TRUE;
        *reinterpret_cast<HWND*>(out) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The box the thread asks with, once it shows.
HWND WaitForQuestion(DWORD threadId) {
  HWND box = nullptr;
  // At most 200 rounds of 25 ms, about five seconds; after that the caller gets null.
  for (int i = 0; i < 200 && !box; ++i) {
    box = DialogOfThread(threadId);
    if (!box) std::this_thread::sleep_for(25ms);
  }
  return box;
}

DWORD Resets() {
  // A device without the value counts as never reset, so its first reset still reads as one more
  // than before.
  return platform::RegReadDword(HKEY_LOCAL_MACHINE, platform::state::kDevicePower, platform::state::kResets)
      .value_or(0);
}

TEST_F(Commands, SoftResetAsksFirstAndResetsOnlyOnYes) {
  const orlo::CommandButtonList list = orlo::BuildCommandButtons(nullptr, 0x8);
  orlo::CommandButton& reset = Button(list, L"softreset.png");
  // No comes first, so the count is shown to stay before it is shown to rise.
  for (int answer : {IDNO, IDYES}) {
    const DWORD before = Resets();
    std::wstring question;
    // Taken here because inside the lambda the call would name the answering thread, while the box
    // belongs to this one.
    const DWORD self = GetCurrentThreadId();
    // The question box is modal: Act does not return until it is answered, so the answer has to
    // come from another thread.
    std::thread answering([&] {
      HWND box = WaitForQuestion(self);
      // Without a box the thread ends and the question stays empty, which the comparison after the
      // join reports.
      if (!box) return;
      // The box's text is filled in a moment after the box is made.
      for (int i = 0; i < 200 && question.empty(); ++i) {
        wchar_t text[64] = {};
        // 0xFFFF is the identifier of the text control in a system message box.
        GetDlgItemTextW(box, 0xFFFF, text, 64);
        question = text;
        if (question.empty()) std::this_thread::sleep_for(10ms);
      }
      // A WM_COMMAND with the button's identifier ends the box as a press on that button would.
      PostMessageW(box, WM_COMMAND, answer, 0);
    });
    reset.Act();
    // The other thread writes the question without a lock, so it is read only after the join.
    answering.join();
    EXPECT_EQ(question, L"Soft reset?");
    if (answer == IDYES) {
      EXPECT_TRUE(WaitUntil([&] { return Resets() == before + 1; })) << "the device was reset";
    } else {
      // The condition never holds, so this waits the full half second and gives an unwanted reset
      // time to show up in the count.
      WaitUntil([] { return false; }, 500ms);
      EXPECT_EQ(Resets(), before) << "No leaves the device alone";
    }
  }
}

bool EndsWithNoCase(const std::wstring& text, const std::wstring& end) {
  // Sizes are unsigned: without this check the subtraction below would wrap round for a text
  // shorter than the ending.
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i)
    if (std::towlower(text[text.size() - end.size() + i]) != std::towlower(end[i])) return false;
  return true;
}

// A top-level window of a process whose program file ends with name.
HWND WindowOfProgram(const std::wstring& name) {
  // Takes the first visible match in enumeration order; null means that no such window is up yet,
  // so callers can poll it.
  for (HWND window : testing_device::EnumerationOrder())
    if (IsWindowVisible(window) && EndsWithNoCase(platform::WindowProcessImagePath(window), name)) return window;
  return nullptr;
}

// Gives each test a program folder of its own, in which the configuration program can be present
// or missing at will.
class OptionsCommand : public Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    folder = L"C:\\orlo commands test\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    // A copy left by an interrupted run would spoil the test that needs the program to be missing.
    DeleteFileW((folder + L"orlocfg.exe").c_str());
    saved = common::ProgramFolder();
    common::SetProgramFolder(folder);
  }
  void TearDown() override {
    common::SetProgramFolder(saved);
    // RemoveDirectory takes only an empty folder, so the file goes first.
    DeleteFileW((folder + L"orlocfg.exe").c_str());
    RemoveDirectoryW(folder.c_str());
  }
  std::wstring folder;
  std::wstring saved;
};

TEST_F(OptionsCommand, StartsTheConfigurationProgramOfTheProgramFolder) {
  // A sample program stands in for the configuration program.
  ASSERT_TRUE(CopyFileW(L"C:\\Program Files\\Samples\\notes.exe", (folder + L"orlocfg.exe").c_str(), FALSE));
  // The button holds the program's full path before it is carried out, so the program folder has
  // to be set before the list is built.
  const orlo::CommandButtonList list = orlo::BuildCommandButtons(nullptr, 0x80);
  // The cast is unchecked and relies on the options entry being a LaunchButton.
  auto& options = static_cast<orlo::LaunchButton&>(Button(list, L"options.png"));
  EXPECT_EQ(options.program, folder + L"orlocfg.exe");
  EXPECT_TRUE(options.parameters.empty());
  options.Act();
  HWND started = nullptr;
  // The leading backslash makes the whole file name match; without it a program called
  // myorlocfg.exe would match too.
  ASSERT_TRUE(WaitUntil([&] { return (started = WindowOfProgram(L"\\orlocfg.exe")) != nullptr; }))
      << testing_device::DescribeWindows();
  DWORD processId = 0;
  GetWindowThreadProcessId(started, &processId);
  platform::UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
  ASSERT_TRUE(process);
  TerminateProcess(process.get(), 0);
  // The program file cannot be deleted while the process runs from it, so TearDown depends on this
  // wait.
  WaitForSingleObject(process.get(), 5000);
}

TEST_F(OptionsCommand, AMissingConfigurationProgramIsNotReported) {
  const orlo::CommandButtonList list = orlo::BuildCommandButtons(nullptr, 0x80);
  orlo::CommandButton& options = Button(list, L"options.png");
  // On a thread of its own, so that a message box could not hold the test.
  platform::UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  // Written before the command starts, so that after a timeout the box can be looked up by the
  // thread that shows it.
  DWORD actingThread = 0;
  std::thread acting([&] {
    actingThread = GetCurrentThreadId();
    options.Act();
    SetEvent(done.get());
  });
  // A command that returns sets the event. After ten seconds without it, a box is taken to be
  // holding the thread and is closed, so that the join below can finish.
  const bool returned = WaitForSingleObject(done.get(), 10000) == WAIT_OBJECT_0;
  if (!returned)
    if (HWND box = DialogOfThread(actingThread)) PostMessageW(box, WM_CLOSE, 0, 0);
  acting.join();
  EXPECT_TRUE(returned) << "a dialog stopped the command";
  // The failure is still told to the caller through the return value; it just raises no box.
  EXPECT_FALSE(orlo::LaunchProgram(folder + L"orlocfg.exe", L""));
}

}  // namespace
