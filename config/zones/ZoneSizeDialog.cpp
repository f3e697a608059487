// orlocfg: the "Sizes" dialog.
#include "config/zones/ZoneSizeDialog.h"

#include "common/TextIds.h"
#include "common/dialogs/DialogFrame.h"
#include "common/dialogs/DialogIds.h"
#include "config/forms/FormLayout.h"
#include "config/forms/NumberField.h"
#include "config/frame/ConfigDialog.h"
#include "config/zones/ZonesIds.h"
#include "platform/SystemWindows.h"

namespace config {

namespace {

// The dock options as the four check boxes show them.
struct DockBox {
  // The check box's control id.
  int id;
  // Its bit in dockOptions; left and top ticked together give 1 | 4 = 5.
  int bit;
};
constexpr DockBox kDockBoxes[] = {
    {IDC_SIZES_DOCK_LEFT, 1}, {IDC_SIZES_DOCK_RIGHT, 2}, {IDC_SIZES_DOCK_TOP, 4}, {IDC_SIZES_DOCK_BOTTOM, 8}};

// The three controls that make up one number: the field, its arrows and its label. The table
// drives the ranges and the layout, while OnInitDialog and OnOk address each field by its id, so a
// new row needs code there too.
struct NumberBox {
  int edit;
  int upDown;
  int label;
};
constexpr NumberBox kNumbers[] = {{IDC_SIZES_X, IDC_SIZES_X_SPIN, IDC_SIZES_X_LABEL},
                                  {IDC_SIZES_Y, IDC_SIZES_Y_SPIN, IDC_SIZES_Y_LABEL},
                                  {IDC_SIZES_WIDTH, IDC_SIZES_WIDTH_SPIN, IDC_SIZES_WIDTH_LABEL},
                                  {IDC_SIZES_HEIGHT, IDC_SIZES_HEIGHT_SPIN, IDC_SIZES_HEIGHT_LABEL}};

// Works directly on the caller's geometry instead of a copy: OnInitDialog only reads it and OnOk
// is the one place that writes it, which is what keeps it unchanged on Cancel.
class ZoneSizeDialog : public ConfigDialog {
 public:
  ZoneSizeDialog(ConfigApp& app, common::ZoneGeometry& geometry)
      : ConfigDialog(app, IDD_SIZES, IDM_OK_CANCEL), geometry_(geometry) {}

 protected:
  void OnSize(int, int) override { LayOut(); }

  BOOL OnInitDialog() override {
    ConfigDialog::OnInitDialog();
    // The client width of the system taskbar is the upper limit of the arrows for all four
    // numbers, the vertical ones included.
    const int widest = platform::SystemTaskbarClientWidth();
    for (const NumberBox& number : kNumbers) SetNumberRange(window(), number.upDown, 0, widest);
    SetSignedNumber(window(), IDC_SIZES_X, geometry_.left);
    SetSignedNumber(window(), IDC_SIZES_Y, geometry_.top);
    // The rectangle is stored as edges but edited as a size: left 20 and right 120 show as X 20
    // and width 100, and OnOk adds them up to 120 again.
    SetSignedNumber(window(), IDC_SIZES_WIDTH, geometry_.right - geometry_.left);
    SetSignedNumber(window(), IDC_SIZES_HEIGHT, geometry_.bottom - geometry_.top);
    for (const DockBox& box : kDockBoxes) Check(window(), box.id, (geometry_.dockOptions & box.bit) != 0);
    SetLabel(IDC_SIZES_WIDTH_LABEL, common::kTextWidth);
    SetLabel(IDC_SIZES_HEIGHT_LABEL, common::kTextHeight);
    SetLabel(IDC_SIZES_DOCK_LEFT, common::kTextDockLeft);
    SetLabel(IDC_SIZES_DOCK_RIGHT, common::kTextDockRight);
    LayOut();
    return TRUE;
  }

  bool OnOk() override {
    // The position is read first because the right and bottom edges are computed from it. Moving X
    // from 20 to 30 with width 100 therefore shifts the right edge to 130 and keeps the size.
    const int x = SignedNumber(window(), IDC_SIZES_X);
    const int y = SignedNumber(window(), IDC_SIZES_Y);
    geometry_.left = x;
    geometry_.top = y;
    geometry_.right = x + SignedNumber(window(), IDC_SIZES_WIDTH);
    geometry_.bottom = y + SignedNumber(window(), IDC_SIZES_HEIGHT);
    // The zone is now designed for the screen of this moment.
    geometry_.referenceWidth = GetSystemMetrics(SM_CXSCREEN);
    geometry_.referenceHeight = GetSystemMetrics(SM_CYSCREEN);
    geometry_.referenceTaskbarHeight = platform::SystemTaskbarClientHeight();
    // Built up from zero, so the result holds only bits listed in kDockBoxes; a stored 17 would
    // come back as 1.
    int dock = 0;
    for (const DockBox& box : kDockBoxes)
      if (Checked(window(), box.id)) dock |= box.bit;
    geometry_.dockOptions = dock;
    return true;
  }

 private:
  void LayOut() const {
    std::vector<FormBlock> blocks(2);
    // Table order is screen order: a line for each number, then a line for each dock box in the
    // second block.
    for (const NumberBox& number : kNumbers)
      blocks[0].lines.push_back({{number.label, FormFit::kLabel}, {number.edit, FormFit::kNumber, number.upDown}});
    for (const DockBox& box : kDockBoxes) blocks[1].lines.push_back({{box.id, FormFit::kRest}});
    LayOutForm(window(), common::dialogs::ContentArea(window()), blocks);
  }

  // Refers to the caller's object, which must outlive the dialog.
  common::ZoneGeometry& geometry_;
};

}  // namespace

// When this returns true, OnOk has already filled in the geometry, so nothing is copied back here.
bool EditZone(ConfigApp& app, HWND owner, common::ZoneGeometry& geometry) {
  ZoneSizeDialog dialog(app, geometry);
  return dialog.Run(owner);
}

}  // namespace config
