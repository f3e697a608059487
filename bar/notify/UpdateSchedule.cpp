// orlo: the automatic update check (see UpdateSchedule.h).
#include "bar/notify/UpdateSchedule.h"

#include <atomic>

#include "common/BarMessages.h"
#include "common/settings/Settings.h"
#include "common/update/DayNumber.h"
#include "common/update/UpdateAddress.h"
#include "common/update/UpdateCheck.h"

namespace orlo {

namespace {

constexpr int kCheckNever = 0;
constexpr int kCheckDaily = 1;

}  // namespace

// One check: made and started by the scheduler, finished by the worker.
// The busy event is set before the thread starts and reset by the worker
// when it is done with the result; both keep the check alive, so neither
// side ever sees the event closed under it.
struct UpdateScheduler::Check {
  platform::UniqueHandle busy{CreateEventW(nullptr, TRUE, TRUE, nullptr)};
  std::wstring address;
  HWND notify = nullptr;
  common::UpdateResult result;
  std::atomic<bool> answered{false};
  bool taken = false;  // main thread only
};

UpdateScheduler::~UpdateScheduler() {
  if (thread_ && Running()) WaitForSingleObject(thread_.get(), kUpdateCheckStopWaitMs);
}

bool UpdateScheduler::Running() const {
  return check_ && check_->busy && WaitForSingleObject(check_->busy.get(), 0) == WAIT_OBJECT_0;
}

void UpdateScheduler::Tick(unsigned periodMs, HWND notify, const common::UpdateResult& current) {
  elapsed_ += periodMs;
  if (elapsed_ <= kUpdateCheckInterval) return;
  const common::Settings& settings = common::GetSettings();
  if (settings.checkUpdate == kCheckNever || Running()) return;
  elapsed_ = 0;
  if (settings.checkUpdate == kCheckDaily && common::TodayDayNumber() != settings.dayUpdate) Start(notify, current);
}

void UpdateScheduler::Start(HWND notify, const common::UpdateResult& current) {
  auto check = std::make_shared<Check>();
  if (!check->busy) return;
  check->address = common::UpdateAddress();
  check->notify = notify;
  check->result = current;
  check->result.statusWindow = nullptr;
  auto* handedOver = new std::shared_ptr<Check>(check);
  HANDLE thread = CreateThread(nullptr, 0, Work, handedOver, 0, nullptr);
  if (!thread) {
    delete handedOver;
    return;
  }
  thread_.reset(thread);
  check_ = std::move(check);
}

DWORD WINAPI UpdateScheduler::Work(void* parameter) {
  std::unique_ptr<std::shared_ptr<Check>> owned(static_cast<std::shared_ptr<Check>*>(parameter));
  Check& check = **owned;
  const bool answered = common::CheckForUpdate(check.result, check.address, L"", L"") == 1 && check.result.found;
  check.answered = answered;
  // The result is final before the main thread can see the check as done.
  ResetEvent(check.busy.get());
  if (answered) PostMessageW(check.notify, PANELMSG_UPDATE_FOUND, 0, 0);
  return 0;
}

std::optional<common::UpdateResult> UpdateScheduler::TakeFinished() {
  if (!check_ || Running() || check_->taken || !check_->answered) return std::nullopt;
  check_->taken = true;
  return check_->result;
}

}  // namespace orlo
