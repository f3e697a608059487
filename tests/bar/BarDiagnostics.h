// Looking at a running bar from another process, for the tests and the
// benchmarks: what it answers to BARMSG_DIAGNOSTIC (the objects it holds,
// whether work is waiting), the soak's random messages, and how a process
// ended.
#pragma once
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "common/BarMessages.h"
#include "platform/ObjectCounts.h"
#include "platform/PostMessageAnywhere.h"

namespace bar_diagnostics {

// The bar's answer to a diagnostic question; none when it did not answer
// within 5 s.
inline std::optional<long> Ask(HWND bar, unsigned question) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(bar, BARMSG_DIAGNOSTIC, question, 0, SMTO_ABORTIFHUNG, 5000, &answer)) return std::nullopt;
  return static_cast<long>(static_cast<LRESULT>(answer));
}

// The USER and GDI objects the bar holds, by kind.
struct ObjectCounts {
  bool answered = false;
  long held[platform::kObjectKindCount] = {};

  long user() const { return Sum(platform::ObjectKind::kWindow, platform::ObjectKind::kIcon); }
  long gdi() const { return Sum(platform::ObjectKind::kBitmap, platform::ObjectKind::kMemoryDc); }

 private:
  long Sum(platform::ObjectKind first, platform::ObjectKind last) const {
    long total = 0;
    for (int k = static_cast<int>(first); k <= static_cast<int>(last); ++k) total += held[k];
    return total;
  }
};

inline ObjectCounts CountObjects(HWND bar) {
  ObjectCounts counts;
  for (int k = 0; k < platform::kObjectKindCount; ++k) {
    std::optional<long> held = Ask(bar, DIAG_OBJECTS_OF_KIND + k);
    if (!held || *held < 0) return counts;
    counts.held[k] = *held;
  }
  counts.answered = true;
  return counts;
}

// The kinds whose counts differ, one line each ("brush: 4 before, 5
// after"); empty when every count is the same.
inline std::string Differences(const ObjectCounts& before, const ObjectCounts& after) {
  if (!before.answered || !after.answered) return "the bar did not answer\n";
  std::string lines;
  for (int k = 0; k < platform::kObjectKindCount; ++k) {
    if (before.held[k] == after.held[k]) continue;
    char line[120];
    std::snprintf(line, sizeof(line), "%s: %ld before, %ld after\n",
                  platform::ObjectKindName(static_cast<platform::ObjectKind>(k)), before.held[k], after.held[k]);
    lines += line;
  }
  return lines;
}

inline std::string Describe(const ObjectCounts& counts) {
  if (!counts.answered) return "no answer";
  std::string text = std::to_string(counts.user()) + " USER objects, " + std::to_string(counts.gdi()) + " GDI objects (";
  for (int k = 0; k < platform::kObjectKindCount; ++k) {
    if (k) text += ", ";
    text += std::to_string(counts.held[k]) + " " + platform::ObjectKindName(static_cast<platform::ObjectKind>(k));
  }
  return text + ")";
}

// Waits until the bar has handled everything queued so far, pictures and
// background rebuilds included. False when it stopped answering, or when
// work waited and the bar handled no message for `stall` (a bar that is
// stuck, not one still working through a long queue on a slow machine),
// or after three minutes in all.
// Asks every millisecond at first, then every 10 ms, so that asking does
// not slow down a long drain.
inline bool WaitUntilQuiet(HWND bar, std::chrono::milliseconds stall = std::chrono::seconds(30)) {
  using namespace std::chrono_literals;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto lastProgress = start;
  std::optional<long> handled = Ask(bar, DIAG_MESSAGES_HANDLED);
  for (;;) {
    std::optional<long> busy = Ask(bar, DIAG_BUSY);
    if (!busy) return false;
    if (*busy == 0) return true;
    const auto now = Clock::now();
    if (std::optional<long> nowHandled = Ask(bar, DIAG_MESSAGES_HANDLED); nowHandled != handled) {
      handled = nowHandled;
      lastProgress = now;
    }
    if (now - lastProgress >= stall || now - start >= 180s) return false;
    std::this_thread::sleep_for(now - start < 100ms ? 1ms : 10ms);
  }
}

// One message of the soak: any of the protocol's messages, a few numbers
// around it and standard messages the bar handles, with random parameters
// except where a sender could only mean one value.
struct PostedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline PostedMessage RandomBarMessage(std::mt19937_64& random, int index) {
  static const UINT kMessages[] = {BARMSG_TASK_MANAGER,       BARMSG_START_MENU,   BARMSG_TABBED_PANEL,
                                   BARMSG_NEXT_TASK,          BARMSG_REFRESH_TASKS, 11030,
                                   11032,                     11033,               BARMSG_WALLPAPER_CHANGED,
                                   BARMSG_TASKSWITCH_CHANGED, BARMSG_FILE_CHANGED, WM_SIZE,
                                   WM_SYSCOLORCHANGE,         WM_SETTINGCHANGE,    WM_COMMAND,
                                   WM_USER + 7,               0x7FFF,              BARMSG_GO_TODAY};
  PostedMessage m{kMessages[random() % std::size(kMessages)], static_cast<WPARAM>(random()),
                  static_cast<LPARAM>(random())};
  if (m.message == WM_COMMAND && LOWORD(m.wParam) == CMD_EXIT) m.wParam = 0;  // would end orlo, by design
  // WM_SETTINGCHANGE's lParam is a text, which a send across processes
  // copies: only null is a value a sender can mean.
  if (m.message == WM_SETTINGCHANGE) m.lParam = 0;
  if (m.message == WM_SETTINGCHANGE && index % 3 == 0) m.wParam = RELOAD_SETTINGS;
  if (m.message == BARMSG_FILE_CHANGED && index % 2 == 0) m.lParam = 0;
  return m;
}

// Posts the messages first .. first + count - 1 of the soak of this seed
// as fast as the bar's queue takes them; between(i) runs before message i
// and stops the soak by returning false. Returns how many were posted:
// fewer when the process ended or between stopped it.
inline int PostSoak(HWND bar, HANDLE process, std::mt19937_64& random, int first, int count,
                    const std::function<bool(int)>& between = {}) {
  for (int i = first; i < first + count; ++i) {
    if (between && !between(i)) return i - first;
    const PostedMessage m = RandomBarMessage(random, i);
    while (!platform::PostMessageAnywhere(bar, m.message, m.wParam, m.lParam)) {  // a full queue: let it drain
      if (WaitForSingleObject(process, 0) != WAIT_TIMEOUT) return i - first;
      Sleep(1);
    }
  }
  return count;
}

// Brings the bar to the state every count is taken in: the settings read
// again (which drops what was made from them), the Today screen in front,
// and nothing left to do.
inline bool SettleForCounting(HWND bar) {
  // The reload is sent, not posted (see PostMessageAnywhere): it would
  // overtake messages still queued, whose work (a start menu opened, with
  // its recent programs) would then outlast it.
  if (!WaitUntilQuiet(bar)) return false;
  if (!platform::PostMessageAnywhere(bar, WM_SETTINGCHANGE, RELOAD_SETTINGS, 0)) return false;
  if (!PostMessageW(bar, BARMSG_GO_TODAY, 0, 0)) return false;
  return WaitUntilQuiet(bar);
}

// The kinds whose counts differ from before, as Differences says, once the
// bar has settled for counting; what it keeps making and dropping (paints,
// lazily loaded pictures) gets 5 s to come back to the same counts.
inline std::string DifferencesOnceSettled(HWND bar, const ObjectCounts& before) {
  using namespace std::chrono_literals;
  if (!SettleForCounting(bar)) return "the bar did not settle\n";
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  for (;;) {
    const std::string differences = Differences(before, CountObjects(bar));
    if (differences.empty() || std::chrono::steady_clock::now() >= deadline) return differences;
    std::this_thread::sleep_for(20ms);
  }
}

// How a process ended: "exit code 0", "exit code 0xc0000005" (a crash) or
// "still running".
inline std::string HowItEnded(HANDLE process) {
  DWORD code = 0;
  if (!GetExitCodeProcess(process, &code)) return "unknown";
  if (code == STILL_ACTIVE && WaitForSingleObject(process, 0) == WAIT_TIMEOUT) return "still running";
  char text[40];
  std::snprintf(text, sizeof(text), code < 0x10000 ? "exit code %lu" : "exit code 0x%lx", code);
  return text;
}

}  // namespace bar_diagnostics
