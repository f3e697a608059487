/*
 * Turns a command line into one bar message by comparing the whole string, so "3" gives
 * BARMSG_START_MENU, while "33" or "3 x" matches no entry and falls back to the task manager.
 */
#include "bar/app/CommandLine.h"

#include <windows.h>

#include "common/BarMessages.h"

namespace orlo {

unsigned ForwardedMessage(const wchar_t* commandLine) {
  static constexpr struct {
    const wchar_t* text;
    unsigned message;
  } kCommands[] = {
      {L"1", BARMSG_TASK_MANAGER}, {L"2", BARMSG_CLOSE_FOREGROUND}, {L"3", BARMSG_START_MENU},
      {L"4", BARMSG_TABBED_PANEL}, {L"5", BARMSG_CLOSE_ALL},
  };
  for (const auto& command : kCommands)
    if (commandLine && lstrcmpiW(commandLine, command.text) == 0) return command.message;
  return BARMSG_TASK_MANAGER;
}

}  // namespace orlo
