// orlo: the automatic update check, driven by the task panel's timer.
//
// Every tick adds the timer's period to a counter; once more than an hour
// has gathered and no check is running, the counter starts again and, when
// the checkUpdate setting is 1 and today's day number is not the dayUpdate
// setting, a check starts on a worker thread. The worker asks the server
// (which may take as long as the server likes; the bar's thread never
// waits for it) and, when the server answered, posts
// PANELMSG_UPDATE_FOUND to the panel's window.
//
// What the worker writes belongs to the check alone, shared with the
// scheduler: the scheduler can go (the bar ends) while the worker still
// waits on a server, and the worker then finishes with its own copy.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "common/update/UpdateResult.h"
#include "platform/Handles.h"

namespace orlo {

inline constexpr unsigned kUpdateCheckInterval = 3600000;  // ms gathered before the next attempt
inline constexpr DWORD kUpdateCheckStopWaitMs = 1000;

class UpdateScheduler {
 public:
  UpdateScheduler() = default;
  UpdateScheduler(const UpdateScheduler&) = delete;
  UpdateScheduler& operator=(const UpdateScheduler&) = delete;
  // Waits up to a second for a running check; one that still runs then is
  // left to finish alone.
  ~UpdateScheduler();

  // One tick of the panel's timer (periodMs since the last). A check that
  // starts works on a copy of current, so fields the answer lacks keep
  // their values.
  void Tick(unsigned periodMs, HWND notify, const common::UpdateResult& current);
  bool Running() const;
  // The result of the check that has finished, once.
  std::optional<common::UpdateResult> TakeFinished();

  unsigned elapsed() const { return elapsed_; }

 private:
  struct Check;
  static DWORD WINAPI Work(void* parameter);
  void Start(HWND notify, const common::UpdateResult& current);

  unsigned elapsed_ = 0;
  std::shared_ptr<Check> check_;
  platform::UniqueHandle thread_;
};

}  // namespace orlo
