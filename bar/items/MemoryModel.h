// orlo: the memory gauge's model. Its level is the free program memory as a
// share of the total, or of a full-scale value from the settings
// (MemoryAs100Percent, kilobytes) when that is set: free memory beyond it
// shows as a full bar.
#pragma once
#include <functional>

#include "bar/items/IndicatorModel.h"

namespace orlo {

// Total and available physical memory in bytes, as the platform reports them.
struct MemoryReading {
  unsigned long long totalBytes = 0;
  unsigned long long freeBytes = 0;
};
using MemoryReader = std::function<MemoryReading()>;

// The device's memory status (platform/MemoryStatus.h).
MemoryReading ReadPlatformMemory();

class MemoryModel : public IndicatorModel {
 public:
  explicit MemoryModel(MemoryReader reader = ReadPlatformMemory) : reader_(std::move(reader)) {}

  bool Update(bool tick) override;
  // Free megabytes with one decimal, "8.0M".
  std::wstring ValueText() const override;

  // Kilobytes; 0 (or less) uses the real total.
  void SetFullScale(int kilobytes) { fullScale_ = kilobytes > 0 ? static_cast<DWORD>(kilobytes) : 0; }
  DWORD fullScaleKilobytes() const { return fullScale_; }
  DWORD totalKilobytes() const { return total_; }
  DWORD freeKilobytes() const { return free_; }

 private:
  MemoryReader reader_;
  DWORD total_ = 0;      // kilobytes
  DWORD free_ = 0;       // kilobytes
  DWORD fullScale_ = 0;  // kilobytes, 0: the real total
};

}  // namespace orlo
