// orlo: the command buttons. Each system command of the task manager (the
// Today screen, close all, soft reset, the three rotations, the
// configuration program, exit) is one button with a skin image, a label
// from the language table and the bit of the "TaskManager" Options that
// shows it. The command-button row draws them as an icon row or as a
// labelled list; the notification entries and the recent programs are
// further buttons of the same family.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/image/Image.h"
#include "common/OptionBits.h"

namespace common {
class Skin;
}

namespace orlo {

// The record size of the display settings call on the device.
inline constexpr WORD kDeviceDevModeSize = 192;

class CommandButton {
 public:
  CommandButton(std::wstring imageName, int label, uint32_t mask);
  CommandButton(const CommandButton&) = delete;
  CommandButton& operator=(const CommandButton&) = delete;

  // 0: frees the image.
  virtual ~CommandButton();
  // 1: whether the rows show the button; here the visible flag.
  virtual bool IsVisible() const;
  // 2: carries out the command.
  virtual void Act() = 0;
  // 3: the image's size; SM_CXSMICON square without an image.
  virtual SIZE GetSize() const;
  // 4: the size the labelled list measured.
  virtual SIZE GetStoredSize() const;
  // 5: the image with its top-left corner at (x, y).
  virtual void Draw(HDC dc, int x, int y);

  // The label's text in the current language; empty when it has none.
  virtual std::wstring LabelText() const;
  // Loads the image through the skin when it has none yet: the skin's
  // "big_<name>" with big icons, else the name.
  void EnsureImage(common::Skin& skin, bool bigIcons);

  std::wstring imageName;
  std::unique_ptr<common::Image> image;
  int label;
  bool visible = false;
  uint32_t mask;
  // Filled by the labelled list's measuring; 0 until measured.
  int storedWidth = 0;
  int storedHeight = 0;
  // Kept with the record; no operation of the bar uses them.
  bool reservedFlag = false;
  int reservedWord = 0;
};

using CommandButtonList = std::vector<std::unique_ptr<CommandButton>>;

// Brings the Today screen forward.
class TodayButton : public CommandButton {
 public:
  TodayButton();
  void Act() override;
};

// Posts WM_COMMAND with its identifier to its target window (close all and
// exit go to the task panel's window).
class WindowCommandButton : public CommandButton {
 public:
  WindowCommandButton(std::wstring imageName, int label, uint32_t mask, HWND target, WORD command);
  void Act() override;

  HWND target;
  WORD command;
};

// Asks "Soft reset?" and resets the device on Yes.
class SoftResetButton : public CommandButton {
 public:
  SoftResetButton();
  void Act() override;
};

// Turns the screen to its orientation code.
class RotationButton : public CommandButton {
 public:
  RotationButton(std::wstring imageName, int label, uint32_t mask, DWORD orientation);
  void Act() override;

  DWORD orientation;
};

// Starts a program with optional parameters. A program that cannot be
// started is not reported. The notification entries (mail, missed call)
// derive from it with their own visibility, action and drawing.
class LaunchButton : public CommandButton {
 public:
  LaunchButton(std::wstring imageName, int label, uint32_t mask, std::wstring program, std::wstring parameters = {});
  void Act() override;

  std::wstring program;
  std::wstring parameters;
};

// Starts a program through the shell without any error dialog; false when
// it could not be started.
bool LaunchProgram(const std::wstring& program, const std::wstring& parameters);

// The task panel's list of system commands in their fixed order (Today,
// close all, soft reset, rotate left, portrait, rotate right, options,
// exit), close all and exit aimed at the panel's window, each visible as
// the options say.
CommandButtonList BuildCommandButtons(HWND taskPanelWindow, uint32_t taskManagerOptions);
// Each button is visible when all bits of its mask are set in the options.
void ApplyCommandButtonMasks(CommandButtonList& buttons, uint32_t taskManagerOptions);

}  // namespace orlo
