/*
 * Turns the stored gesture actions into cells that can draw and run, and caches them by map index.
 * CellOf compares the action's stored form with the one its cached cell was made from, and calls
 * MakeActionCell when they differ. MakeActionCell picks the cell class by the action's kind.
 * Contact photos are added separately by MakeContactPhotos, since they depend on the grid's cell
 * size.
 */
#include "bar/gesture/GestureActions.h"

#include <algorithm>

#include "bar/panel/ContactCell.h"
#include "bar/panel/LockCell.h"
#include "bar/panel/ShortcutCell.h"
#include "common/appearance/ContactPicture.h"
#include "common/image/ImageLoader.h"
#include "common/settings/BarButton.h"

namespace orlo {

namespace {

// A colon anywhere or a leading backslash makes a path. A name such as "set\a.png" has neither and
// is looked up under the skins folder.
bool IsPath(const std::wstring& name) {
  return name.find(L':') != std::wstring::npos || (!name.empty() && name.front() == L'\\');
}

// The image file of the name, decoded; null when there is no such file.
common::Image* LoadActionImage(const std::wstring& imageName) {
  if (imageName.empty()) return nullptr;
  const std::wstring path = ActionImagePath(imageName);
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  // Ownership leaves the smart pointer here; the callers pass the raw pointer straight to
  // SetImage.
  return common::GetImageLoader().Load(path).release();
}

std::unique_ptr<Cell> MakeShortcut(const common::GestureAction& action, bool withImage) {
  auto cell = std::make_unique<ShortcutCell>(action.path, std::wstring());
  // The shortcut cell shows the file's icon of its own accord.
  if (!withImage) cell->SetImage(nullptr);
  else if (!action.ShowsFileIcon()) cell->SetImage(LoadActionImage(action.imageName));
  return cell;
}

std::unique_ptr<Cell> MakeContact(const common::GestureAction& action) {
  auto cell = std::make_unique<ContactCell>(true);
  cell->SetOid(action.contactId);
  return cell;
}

std::unique_ptr<Cell> MakeBarMessage(const common::GestureAction& action, bool withImage) {
  auto cell = std::make_unique<BarMessageCell>(static_cast<UINT>(action.message));
  if (withImage) cell->SetImage(LoadActionImage(action.imageName));
  return cell;
}

}  // namespace

std::wstring ActionImagePath(const std::wstring& imageName) {
  return IsPath(imageName) ? imageName : common::SkinImagePath(imageName);
}

std::unique_ptr<Cell> MakeActionCell(const common::GestureAction& action, bool withImage) {
  switch (action.kind) {
    case common::kGestureShortcut:
      return MakeShortcut(action, withImage);
    case common::kGestureContact:
      return MakeContact(action);
    case common::kGestureBarMessage:
      return MakeBarMessage(action, withImage);
    default:
      return nullptr;
  }
}

void RunCell(Cell& cell, HWND window, int x, int y) { cell.Run(window, x, y); }

Cell* GestureActions::CellOf(const common::GestureMap& map, int index) {
  // The checked index is what keeps made_ and map.cells from being read out of bounds.
  if (index < 0 || index >= common::kGestureCellCount) return nullptr;
  Made& made = made_[index];
  const auto& action = map.cells[index].action;
  if (!action) {
    // Drops the old cell as well, so an action that was removed cannot run from the cache.
    made = {};
    return nullptr;
  }
  // The suffix makes a change of hideIcons count as a new form, so the cell is rebuilt with or
  // without its picture even when the action is the same.
  std::wstring form = common::FormatGesture(index, *action) + (map.hideIcons ? L"|bare" : L"|pictured");
  if (!made.cell || made.form != form) {
    made.cell = MakeActionCell(*action, !map.hideIcons);
    made.form = std::move(form);
  }
  // The cache keeps ownership: the pointer holds until the cell is remade, its action is removed
  // or Clear is called.
  return made.cell.get();
}

void GestureActions::MakeContactPhotos(const common::GestureMap& map, SIZE cellSize) {
  for (int i = 0; i < common::kGestureCellCount; ++i) {
    const auto& action = map.cells[i].action;
    if (!action || action->kind != common::kGestureContact) continue;
    // The cast relies on MakeActionCell giving a ContactCell for this kind, which was tested just
    // above.
    auto* contact = static_cast<ContactCell*>(CellOf(map, i));
    if (!contact || contact->GetImage()) continue;
    const int inset = map.cells[i].inset;
    // A cell of 80 by 90 with an inset of 5 gives 70 by 80; an inset too large for the cell gives
    // 1, not zero or less.
    const int width = std::max<int>(cellSize.cx - 2 * inset, 1), height = std::max<int>(cellSize.cy - 2 * inset, 1);
    if (std::unique_ptr<common::Image> photo = common::ContactPicture(contact->Oid(), width, height))
      contact->SetImage(photo.release());
    else
      contact->MakePhoto(std::min(width, height));  // the skin's "nophoto.png", with the name
  }
}

void GestureActions::Clear() {
  for (Made& made : made_) made = {};
}

}  // namespace orlo
