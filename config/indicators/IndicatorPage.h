// orlocfg: what the battery and memory pages share: a page that edits one
// gauge of the bar: whether the bar makes it ("Hide", which greys every
// other control while checked), how it draws, its grid and zone percents,
// and through "Size" its zone on the bar.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "common/settings/Settings.h"
#include "config/forms/FormLayout.h"
#include "config/frame/ConfigPage.h"

namespace config {

class IndicatorPage : public ConfigPage {
 public:
  // createBit: the general option bit with which the bar makes the gauge.
  IndicatorPage(ConfigApp& app, int dialogId, int titleTextId, uint32_t createBit);

 protected:
  virtual common::IndicatorOptions& Record(common::Settings& settings) const = 0;
  virtual common::ZoneGeometry& Geometry(common::Settings& settings) const = 0;
  // The page's own controls after the shared ones: filled, written, laid
  // out (a block of lines before the "Size" button).
  virtual void FillOwn(const common::Settings& settings) { (void)settings; }
  virtual void ApplyOwn(common::Settings& settings) { (void)settings; }
  virtual std::vector<FormLine> OwnLines() const { return {}; }

  void OnSize(int width, int height) override;
  BOOL OnInitDialog() override;
  bool OnCommand(WORD id, WORD code, HWND control) override;
  void Apply() override;

 private:
  void EnableForHide() const;
  void EditSize();
  void LayOut() const;

  uint32_t createBit_;
};

}  // namespace config
