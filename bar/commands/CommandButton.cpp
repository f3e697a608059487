// orlo: the command buttons of the system commands and the task panel's
// list of them.
#include "bar/commands/CommandButton.h"

#include "bar/commands/ActionExecutor.h"
#include "bar/core/ModalLoop.h"
#include "bar/commands/PanelCommands.h"
#include "common/BarMessages.h"
#include "common/lang/LangTable.h"
#include "common/settings/ProgramFolder.h"
#include "common/appearance/Skin.h"
#include "common/TextIds.h"
#include "platform/DisplayOrientation.h"
#include "platform/MessageBox.h"
#include "platform/PowerRequests.h"
#include "platform/ShellRun.h"

namespace orlo {

CommandButton::CommandButton(std::wstring imageName, int label, uint32_t mask)
    : imageName(std::move(imageName)), label(label), mask(mask) {}

CommandButton::~CommandButton() = default;

bool CommandButton::IsVisible() const { return visible; }

// Until an image is loaded the button takes a square of the system's small icon width, so a layout
// still gets a usable size.
SIZE CommandButton::GetSize() const {
  if (image) return image->GetSize();
  int side = GetSystemMetrics(SM_CXSMICON);
  return {side, side};
}

SIZE CommandButton::GetStoredSize() const { return {storedWidth, storedHeight}; }

void CommandButton::Draw(HDC dc, int x, int y) {
  if (image) image->Draw(dc, x, y);
}

// Looked up on each call rather than stored, so the label follows a language loaded later.
std::wstring CommandButton::LabelText() const { return common::GetLangTable().GetText(label); }

// Loads at most one image: once it is set, a later call with another bigIcons value changes
// nothing. For "today.png" the big variant is the file "big_today.png".
void CommandButton::EnsureImage(common::Skin& skin, bool bigIcons) {
  if (image || imageName.empty()) return;
  image = skin.LoadSkinImage(bigIcons ? L"big_" + imageName : imageName);
}

TodayButton::TodayButton() : CommandButton(L"today.png", common::kTextToday, kCommandMaskToday) {}

void TodayButton::Act() { BringTodayForward(); }

WindowCommandButton::WindowCommandButton(std::wstring imageName, int label, uint32_t mask, HWND target, WORD command)
    : CommandButton(std::move(imageName), label, mask), target(target), command(command) {}

// The command is posted, so Act returns before the target has handled it. The null check matters
// because PostMessageW with a null window posts to the calling thread's own queue, where the
// message loop would take CMD_EXIT as its order to end.
void WindowCommandButton::Act() {
  if (target) PostMessageW(target, WM_COMMAND, command, 0);
}

SoftResetButton::SoftResetButton() : CommandButton(L"softreset.png", common::kTextSoftReset, kCommandMaskSoftReset) {}

void SoftResetButton::Act() {
  // Lives until Act returns, so a settings reload that arrives while the box is open is put off
  // instead of freeing objects still in use around it.
  const ModalLoopScope box;
  // Only an explicit Yes goes on to the reboot; No, or a box that could not be shown, leaves here.
  if (platform::ShowMessageBox(nullptr, L"Soft reset?", L"", MB_YESNO) != IDYES) return;
  platform::KernelControl(platform::kIoctlHalReboot, nullptr, 0, nullptr, 0, nullptr);
}

RotationButton::RotationButton(std::wstring imageName, int label, uint32_t mask, DWORD orientation)
    : CommandButton(std::move(imageName), label, mask), orientation(orientation) {}

void RotationButton::Act() {
  // The device's short record: only the orientation field is read.
  DEVMODEW mode{};
  mode.dmSize = kDeviceDevModeSize;
  // dmFields names the members that count, so the zeroed width, height and colour depth are not
  // taken as a requested mode.
  mode.dmFields = platform::kFieldDisplayOrientation;
  mode.dmDisplayOrientation = orientation;
  platform::ChangeDisplayMode(nullptr, &mode, nullptr, 0, nullptr);
}

LaunchButton::LaunchButton(std::wstring imageName, int label, uint32_t mask, std::wstring program,
                           std::wstring parameters)
    : CommandButton(std::move(imageName), label, mask),
      program(std::move(program)),
      parameters(std::move(parameters)) {}

void LaunchButton::Act() { LaunchProgram(program, parameters); }

// A program that is missing is not reported: no dialog may stop the bar.
bool LaunchProgram(const std::wstring& program, const std::wstring& parameters) {
  // The result goes back to the caller; LaunchButton::Act drops it, so a failed start passes
  // silently there.
  return platform::ShellRun(program, parameters, SW_SHOWNORMAL);
}

// The list owns its buttons, and their order here is their order in the list. taskPanelWindow is
// copied into the close-all and exit buttons, so the list has to be built again if that window is
// replaced; with a null window those two do nothing when pressed.
CommandButtonList BuildCommandButtons(HWND taskPanelWindow, uint32_t taskManagerOptions) {
  using namespace common;
  CommandButtonList buttons;
  buttons.push_back(std::make_unique<TodayButton>());
  buttons.push_back(std::make_unique<WindowCommandButton>(L"close_all.png", kTextCloseAll, kCommandMaskCloseAll,
                                                          taskPanelWindow, kCommandCloseAll));
  buttons.push_back(std::make_unique<SoftResetButton>());
  buttons.push_back(std::make_unique<RotationButton>(L"rotate_left.png", kTextRotateLeft, kCommandMaskRotateLeft,
                                                     platform::kOrientation270));
  buttons.push_back(std::make_unique<RotationButton>(L"rotate_0.png", kTextRotatePortrait, kCommandMaskRotate0,
                                                     platform::kOrientation0));
  buttons.push_back(std::make_unique<RotationButton>(L"rotate_right.png", kTextRotateRight, kCommandMaskRotateRight,
                                                     platform::kOrientation90));
  // The folder and file name are joined without a separator, which relies on the program folder
  // ending in a backslash, as the entry point sets it.
  buttons.push_back(std::make_unique<LaunchButton>(L"options.png", kTextOptions, kCommandMaskOptions,
                                                   ProgramFolder() + L"orlocfg.exe"));
  // CMD_EXIT is addressed to the task panel, but the main message loop catches it before dispatch,
  // releases the system hooks and quits.
  buttons.push_back(std::make_unique<WindowCommandButton>(L"exit.png", kTextExit, kCommandMaskExit, taskPanelWindow,
                                                          static_cast<WORD>(CMD_EXIT)));
  ApplyCommandButtonMasks(buttons, taskManagerOptions);
  return buttons;
}

void ApplyCommandButtonMasks(CommandButtonList& buttons, uint32_t taskManagerOptions) {
  // Every bit of a button's mask must be set in the options: a mask of 6 with options 4 hides the
  // button, with options 7 it shows. The flag is written both ways, so calling this again with new
  // options also brings hidden buttons back.
  for (auto& button : buttons) button->visible = (taskManagerOptions & button->mask) == button->mask;
}

}  // namespace orlo
