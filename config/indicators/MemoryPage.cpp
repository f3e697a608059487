// orlocfg: the memory page: the gauge's page with its full-scale value,
// shown in megabytes and kept in kilobytes.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "common/OptionBits.h"
#include "common/TextIds.h"
#include "config/forms/NumberField.h"
#include "config/indicators/IndicatorPage.h"
#include "config/indicators/IndicatorsIds.h"
#include "config/indicators/IndicatorsPages.h"

namespace config {

namespace {

constexpr int kLargestFullScale = 256;  // megabytes, as far as the arrows go
constexpr int kKilobytesPerMegabyte = 1024;

class MemoryPage : public IndicatorPage {
 public:
  explicit MemoryPage(ConfigApp& app)
      : IndicatorPage(app, IDD_MEMORYPAGE, common::kTextMemoryPage, kOptionMemoryIndicator) {}

 protected:
  common::IndicatorOptions& Record(common::Settings& settings) const override { return settings.barOptions->memory; }
  common::ZoneGeometry& Geometry(common::Settings& settings) const override { return settings.memoryGeometry; }

  void FillOwn(const common::Settings& settings) override {
    const int kilobytes = settings.GetMemoryAs100Percent();
    Check(window(), IDC_MEMORY_FULL_SCALE, kilobytes > 0);
    SetNumberRange(window(), IDC_MEMORY_FULL_SCALE_SPIN, 0, kLargestFullScale);
    SetUnsignedNumber(window(), IDC_MEMORY_FULL_SCALE_VALUE, static_cast<unsigned>(kilobytes / kKilobytesPerMegabyte));
  }

  // Unchecked: the real total (0), whatever the field shows. A typed number
  // too large for the setting is kept at the largest it can hold.
  void ApplyOwn(common::Settings& settings) override {
    if (!Checked(window(), IDC_MEMORY_FULL_SCALE)) {
      settings.SetMemoryAs100Percent(0);
      return;
    }
    const int64_t kilobytes =
        static_cast<int64_t>(UnsignedNumber(window(), IDC_MEMORY_FULL_SCALE_VALUE)) * kKilobytesPerMegabyte;
    settings.SetMemoryAs100Percent(static_cast<int>(std::min<int64_t>(kilobytes, INT_MAX)));
  }

  std::vector<FormLine> OwnLines() const override {
    return {{{IDC_MEMORY_FULL_SCALE, FormFit::kLabel},
             {IDC_MEMORY_FULL_SCALE_VALUE, FormFit::kNumber, IDC_MEMORY_FULL_SCALE_SPIN},
             {IDC_MEMORY_FULL_SCALE_UNIT, FormFit::kRest}}};
  }
};

}  // namespace

std::unique_ptr<ConfigPage> MakeMemoryPage(ConfigApp& app) { return std::make_unique<MemoryPage>(app); }

}  // namespace config
