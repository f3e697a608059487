// orlocfg: the page of a gauge.
#include "config/indicators/IndicatorPage.h"

#include "common/OptionBits.h"
#include "common/TextIds.h"
#include "config/forms/NumberField.h"
#include "config/indicators/IndicatorsIds.h"
#include "config/zones/ZoneSizeDialog.h"

namespace config {

namespace {

// Moves one gauge's settings between the shared settings object and the dialog's controls. Opening
// the page fills the controls from the record the derived page names, and Apply writes them back;
// in both, the derived page's own controls come after the shared ones. The zone's size takes a
// separate path: its dialog edits a copy, which goes into the settings without waiting for Apply.
// The "Hide" box holds the opposite of the bit that makes the gauge, and its state decides whether
// the other controls are enabled.
constexpr int kPercentLimit = 100;

// The gauge's option bits and their check boxes, in the order they are
// written back (a box the page lacks is left out).
struct OptionBox {
  int id;
  uint32_t bit;
};
// Filling and applying both walk this table, so a new option with a plain check box needs an entry
// here, besides its label and its place in the layout.
constexpr OptionBox kOptionBoxes[] = {{IDC_INDICATOR_GRID, kIndicatorGrid},
                                      {IDC_INDICATOR_ANIMATE_CHARGING, kIndicatorAnimateCharging},
                                      {IDC_INDICATOR_NUMBERS_ONLY, kIndicatorNumbersOnly},
                                      {IDC_INDICATOR_ALL_ZONES, kIndicatorAllZones}};

constexpr int kPercentSpins[] = {IDC_INDICATOR_GRID_SPIN, IDC_INDICATOR_RED_SPIN, IDC_INDICATOR_YELLOW_SPIN};

}  // namespace

// The bit is only stored here. Record and Geometry are virtual and must not be called from this
// constructor, as the derived part does not exist yet.
IndicatorPage::IndicatorPage(ConfigApp& app, int dialogId, int titleTextId, uint32_t createBit)
    : ConfigPage(app, dialogId, titleTextId), createBit_(createBit) {}

void IndicatorPage::OnSize(int, int) { LayOut(); }

BOOL IndicatorPage::OnInitDialog() {
  common::Settings& settings = common::GetSettings();
  const common::IndicatorOptions& record = Record(settings);
  // Inverted: the box is checked when the bit is clear. Apply inverts it again when writing.
  Check(window(), IDC_INDICATOR_HIDE, !(settings.barOptions->Options & createBit_));
  for (const OptionBox& box : kOptionBoxes) Check(window(), box.id, (record.options & box.bit) != 0);
  for (int spin : kPercentSpins) SetNumberRange(window(), spin, 0, kPercentLimit);
  SetUnsignedNumber(window(), IDC_INDICATOR_GRID_PERCENT, static_cast<unsigned>(record.gridPercent));
  SetUnsignedNumber(window(), IDC_INDICATOR_RED, static_cast<unsigned>(record.zonePercent1));
  SetUnsignedNumber(window(), IDC_INDICATOR_YELLOW, static_cast<unsigned>(record.zonePercent2));
  // The derived page's controls are filled before EnableForHide, so they are greyed with the rest
  // when the gauge is hidden.
  FillOwn(settings);
  SetLabel(IDC_INDICATOR_HIDE, common::kTextHideIndicator);
  SetLabel(IDC_INDICATOR_NUMBERS_ONLY, common::kTextOnlyNumbers);
  SetLabel(IDC_INDICATOR_GRID, common::kTextGrid);
  SetLabel(IDC_INDICATOR_ANIMATE_CHARGING, common::kTextDynamicAtCharging);
  SetLabel(IDC_INDICATOR_ALL_ZONES, common::kTextShowAllZones);
  SetLabel(IDC_INDICATOR_RED_LABEL, common::kTextRedZone);
  SetLabel(IDC_INDICATOR_YELLOW_LABEL, common::kTextYellowZone);
  SetLabel(IDC_INDICATOR_SIZE, common::kTextSize);
  // Needs the "Hide" box already set, since it reads the box and not the settings.
  EnableForHide();
  LayOut();
  return TRUE;
}

bool IndicatorPage::OnCommand(WORD id, WORD code, HWND control) {
  // Notifications other than clicks, such as edits in the number fields, go to the base class.
  if (code != BN_CLICKED) return ConfigPage::OnCommand(id, code, control);
  switch (id) {
    case IDC_INDICATOR_HIDE:
      EnableForHide();
      return true;
    case IDC_INDICATOR_SIZE:
      EditSize();
      return true;
    default:
      return ConfigPage::OnCommand(id, code, control);
  }
}

void IndicatorPage::Apply() {
  common::Settings& settings = common::GetSettings();
  common::BarOptions& bar = *settings.barOptions;
  // Changes only this gauge's bit; the general options also hold the bits of other features, which
  // must survive.
  bar.Options = WithBits(bar.Options, createBit_, !Checked(window(), IDC_INDICATOR_HIDE));
  common::IndicatorOptions& record = Record(settings);
  // A box the page lacks has no state to read, so its bit keeps the stored value instead of being
  // cleared.
  for (const OptionBox& box : kOptionBoxes)
    if (Item(box.id)) record.options = WithBits(record.options, box.bit, Checked(window(), box.id));
  // The values are read even while "Hide" is checked: greyed controls keep their contents, so
  // hiding a gauge does not lose its percents.
  record.gridPercent = static_cast<int>(UnsignedNumber(window(), IDC_INDICATOR_GRID_PERCENT));
  record.zonePercent1 = static_cast<int>(UnsignedNumber(window(), IDC_INDICATOR_RED));
  record.zonePercent2 = static_cast<int>(UnsignedNumber(window(), IDC_INDICATOR_YELLOW));
  ApplyOwn(settings);
}

// While "Hide" is checked everything else on the page is greyed.
void IndicatorPage::EnableForHide() const {
  // This box is left out of the loop below. If it were greyed too, the user could not uncheck it
  // again.
  HWND hide = Item(IDC_INDICATOR_HIDE);
  const bool shown = !Checked(window(), IDC_INDICATOR_HIDE);
  for (HWND child = GetWindow(window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (child != hide) EnableWindow(child, shown);
}

// The Sizes dialog on a copy; the settings get it at once on OK.
void IndicatorPage::EditSize() {
  common::Settings& settings = common::GetSettings();
  // Working on a copy leaves the settings untouched when the dialog is cancelled. After OK the new
  // zone stays even if the page itself is never applied.
  common::ZoneGeometry copy = Geometry(settings);
  if (EditZone(app(), window(), copy)) Geometry(settings) = copy;
}

void IndicatorPage::LayOut() const {
  std::vector<FormBlock> blocks(4);
  blocks[0].lines = {{{IDC_INDICATOR_HIDE, FormFit::kRest}}};
  blocks[1].lines = {
      {{IDC_INDICATOR_NUMBERS_ONLY, FormFit::kRest}},
      {{IDC_INDICATOR_GRID, FormFit::kLabel},
       {IDC_INDICATOR_GRID_PERCENT, FormFit::kNumber, IDC_INDICATOR_GRID_SPIN},
       {IDC_INDICATOR_GRID_UNIT, FormFit::kText}},
      {{IDC_INDICATOR_ANIMATE_CHARGING, FormFit::kRest}},
      {{IDC_INDICATOR_ALL_ZONES, FormFit::kRest}}};
  blocks[2].lines = {{{IDC_INDICATOR_RED_LABEL, FormFit::kLabel},
                      {IDC_INDICATOR_RED, FormFit::kNumber, IDC_INDICATOR_RED_SPIN},
                      {IDC_INDICATOR_RED_UNIT, FormFit::kText}},
                     {{IDC_INDICATOR_YELLOW_LABEL, FormFit::kLabel},
                      {IDC_INDICATOR_YELLOW, FormFit::kNumber, IDC_INDICATOR_YELLOW_SPIN},
                      {IDC_INDICATOR_YELLOW_UNIT, FormFit::kText}}};
  // Own lines join the block of the zone percents: the memory page's single line makes it three
  // lines long, while the battery page, which adds none, keeps two. The returned vector is a
  // temporary that lives through the loop, so its lines can be moved out.
  for (FormLine& line : OwnLines()) blocks[2].lines.push_back(std::move(line));
  blocks[3].lines = {{{IDC_INDICATOR_SIZE, FormFit::kText}}};
  LayOutForm(window(), VisiblePageArea(window()), blocks);
}

}  // namespace config
