// The tabbed panel: a lock cell locks the device. The Today screen is
// brought forward and the lock key pressed; the shell locks on that key.
// Its picture is the skin's "lock.png".
#pragma once
#include "bar/panel/Cell.h"

namespace orlo {

// The virtual key the shell locks the device on.
inline constexpr BYTE kLockKey = 0x85;

class LockCell : public Cell {
 public:
  void Run(HWND window, int x, int y) override;
  int Kind() const override { return kLockCellKind; }
  // "lock" = "column,row".
  std::unique_ptr<common::IniNode> ToEntry() const override;
};

// The bar message cell of the gesture map: posts one of the bar's own
// messages to the bar window found when the cell was made.
class BarMessageCell : public Cell {
 public:
  explicit BarMessageCell(UINT message);
  void Run(HWND window, int x, int y) override;
  int Kind() const override { return kBarMessageCellKind; }
  UINT Message() const { return message_; }

 private:
  UINT message_;
  HWND target_;
};

}  // namespace orlo
