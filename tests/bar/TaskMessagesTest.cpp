// The bar window's task messages on the device, posted to a running orlo as
// the launchers post them: close the foreground program (never an untitled
// window), close everything that may be closed while the system's own
// windows are only pushed back, step through the programs; and the step
// through a task panel's list, which ends on the Today screen.
#include <gtest/gtest.h>

#include "bar/tasks/TaskList.h"
#include "bar/tasks/TaskMessages.h"
#include "common/BarMessages.h"
#include "common/settings/ProgramFolder.h"
#include "support/DeviceHarness.h"

namespace {

using testing_device::kOrloProgram;
using testing_device::BootedDevice;
using testing_device::DeviceProcess;
using testing_device::Settle;
using testing_device::WaitUntil;


// The next visible window below this one in the z-order.
HWND VisibleBelow(HWND window) {
  HWND below = GetWindow(window, GW_HWNDNEXT);
  while (below && !IsWindowVisible(below)) below = GetWindow(below, GW_HWNDNEXT);
  return below;
}

class TaskMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    device = std::make_unique<BootedDevice>();
    ASSERT_TRUE(device->ok());
    orlo = DeviceProcess::Start(kOrloProgram);
    ASSERT_TRUE(WaitUntil([&] { return (bar = FindWindowW(kBarWindowClass, nullptr)) != nullptr; }));
  }

  // A sample program in front, its window settled.
  HWND Forward(DeviceProcess& program) {
    HWND window = program.WaitForWindow();
    return window && testing_device::BringForward(window) ? window : nullptr;
  }

  bool OrloAnswers() const {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(bar, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
  }

  std::unique_ptr<BootedDevice> device;
  DeviceProcess orlo;
  HWND bar = nullptr;
};

TEST_F(TaskMessages, CloseForegroundClosesATitledProgramAndLeavesAnUntitledWindowAlone) {
  DeviceProcess untitled = device->StartSample(L"notes", L"--title \"\"");
  ASSERT_NE(Forward(untitled), nullptr);
  PostMessageW(bar, BARMSG_CLOSE_FOREGROUND, 0, 0);
  ASSERT_TRUE(OrloAnswers());
  EXPECT_FALSE(untitled.WaitForExit(std::chrono::milliseconds(800))) << "a window without a title is left alone";

  DeviceProcess titled = device->StartSample(L"tasks");
  ASSERT_NE(Forward(titled), nullptr);
  PostMessageW(bar, BARMSG_CLOSE_FOREGROUND, 0, 0);
  EXPECT_TRUE(titled.WaitForExit());
  EXPECT_TRUE(untitled.running());
}

TEST_F(TaskMessages, CloseAllClosesTheProgramsAndNeverTheTodayScreen) {
  DeviceProcess notes = device->StartSample(L"notes");
  DeviceProcess tasks = device->StartSample(L"tasks");
  ASSERT_NE(Forward(notes), nullptr);
  ASSERT_NE(Forward(tasks), nullptr);
  ASSERT_TRUE(testing_device::BringForward(device->today()));
  PostMessageW(bar, BARMSG_CLOSE_ALL, 0, 0);
  EXPECT_TRUE(notes.WaitForExit());
  EXPECT_TRUE(tasks.WaitForExit());
  EXPECT_TRUE(IsWindow(device->today()) && IsWindowVisible(device->today())) << "the Today screen is never closed";
}

TEST_F(TaskMessages, WithoutAPanelNextTaskStepsThroughTheProgramsInZOrder) {
  DeviceProcess notes = device->StartSample(L"notes");
  HWND notesWindow = Forward(notes);
  DeviceProcess tasks = device->StartSample(L"tasks");
  HWND tasksWindow = Forward(tasks);
  ASSERT_TRUE(notesWindow && tasksWindow);
  ASSERT_EQ(VisibleBelow(tasksWindow), notesWindow) << testing_device::DescribeWindows();
  orlo::SwitchToNextTask(nullptr);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == notesWindow; })) << testing_device::DescribeWindows();
  // Whether and when the activation raises notes above tasks is up to the
  // window manager, which may do it after the activation has been seen; the
  // test puts notes on top itself, so the z-order the next press walks is
  // known: the next program below notes is tasks.
  SetWindowPos(notesWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Settle(notesWindow);
  ASSERT_TRUE(WaitUntil([&] { return VisibleBelow(notesWindow) == tasksWindow; })) << testing_device::DescribeWindows();
  orlo::SwitchToNextTask(nullptr);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == tasksWindow; })) << testing_device::DescribeWindows();
}

TEST_F(TaskMessages, NextTaskStepsThroughOrlosTaskListToTheTodayScreen) {
  // The panel's list keeps the order in which it first saw the programs
  // (each refresh appends what is new): notes, then tasks.
  DeviceProcess notes = device->StartSample(L"notes");
  HWND notesWindow = Forward(notes);
  SendMessageW(bar, BARMSG_REFRESH_TASKS, 0, 0);
  DeviceProcess tasks = device->StartSample(L"tasks");
  HWND tasksWindow = Forward(tasks);
  ASSERT_TRUE(notesWindow && tasksWindow);
  SendMessageW(bar, BARMSG_REFRESH_TASKS, 0, 0);
  ASSERT_TRUE(testing_device::BringForward(notesWindow));
  PostMessageW(bar, BARMSG_NEXT_TASK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == tasksWindow; })) << testing_device::DescribeWindows();
  Settle(tasksWindow);
  PostMessageW(bar, BARMSG_NEXT_TASK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == device->today(); }))
      << "after the last task comes the Today screen\n" << testing_device::DescribeWindows();
}

TEST_F(TaskMessages, NextTaskThroughThePanelsListEndsOnTheTodayScreen) {
  common::SetProgramFolder(L"C:\\Program Files\\ZovoDad\\");
  DeviceProcess notes = device->StartSample(L"notes");
  DeviceProcess tasks = device->StartSample(L"tasks");
  ASSERT_TRUE(Forward(notes) && Forward(tasks));
  orlo::TaskTracker tracker;
  const orlo::TaskList& list = tracker.tasks();
  ASSERT_EQ(list.size(), 2u);
  // From the last task of the list to the Today screen, not round to the first.
  ASSERT_TRUE(testing_device::BringForward(list[1].window));
  orlo::SwitchToNextTask(&tracker);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == device->today(); }));
  Settle(device->today());
  // A foreground window that is not a task: the first task.
  orlo::SwitchToNextTask(&tracker);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == list[0].window; }));
  Settle(list[0].window);
  orlo::SwitchToNextTask(&tracker);
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == list[1].window; }));
}

}  // namespace
