// orlo: the start menu's popup content.
#include "bar/startmenu/StartMenuStack.h"

#include "bar/popup/PopupHost.h"
#include "bar/startmenu/RecentPrograms.h"
#include "common/OptionBits.h"
#include "common/settings/Settings.h"

namespace orlo {

StartMenuStack::StartMenuStack() {
  wrap = false;
  auto view = std::make_unique<StartMenuView>();
  // Kept as a plain pointer before the move; the middle slot owns the view from then on.
  view_ = view.get();
  view_->container = this;
  SetChild(kMiddle, std::move(view));
}

StartMenuStack::~StartMenuStack() {
  // The row refers to the buttons: it goes first.
  SetChild(kTop, nullptr);
}

// The popup window may be open with other content, so both are checked.
bool StartMenuStack::Shown() const { return CurrentPopupWindow() && CurrentPopupContent() == this; }

void StartMenuStack::OpenStartMenu(common::Skin* skin) {
  offsetX = 0;
  offsetY = 0;
  appearance = skin;
  maxWidth = common::GetSettings().maxWidthStartMenu;
  const uint32_t options = StartMenuOptions();
  if (options & SMO_RECENT) {
    if (recentStale_) {
      // The row refers to the buttons, and BuildRecentPrograms destroys those it does not take
      // over, so the row must go first. The view's pointer to it is set again below, before
      // ShowRoot.
      SetChild(kTop, nullptr);
      recentButtons_ = BuildRecentPrograms(std::move(recentButtons_), BigMenuIcons());
      recentStale_ = false;
    }
    if (!Child(kTop)) SetChild(kTop, std::make_unique<CommandButtonRow>(skin));
    RecentRow()->SetItems(skin, &recentButtons_);
    view_->recentRow = RecentRow();
  } else {
    // The view holds a plain pointer to the row, so it is cleared whenever the row goes.
    SetChild(kTop, nullptr);
    view_->recentRow = nullptr;
  }
  view_->appearance = skin;
  view_->ShowRoot();
}

void StartMenuStack::Rebuild() {
  if (Shown()) CloseOpenPopup();
  view_->Rebuild();
}

// Reads nothing itself; the next OpenStartMenu with the option on builds the list again. While the
// menu is shown the buttons are kept even with drop, because the row on view still uses them.
void StartMenuStack::MarkRecentStale(bool drop) {
  recentStale_ = true;
  if (drop && !Shown()) {
    SetChild(kTop, nullptr);
    view_->recentRow = nullptr;
    recentButtons_.clear();
  }
}

StartMenuStack* FindStartMenu() {
  PopupHost* host = FindPopupHost();
  return host ? dynamic_cast<StartMenuStack*>(host->StartMenuContent()) : nullptr;
}

StartMenuStack& GetStartMenu() {
  if (StartMenuStack* menu = FindStartMenu()) return *menu;
  auto menu = std::make_unique<StartMenuStack>();
  // Taken before the move, since menu is null afterwards; the object itself stays where it is and
  // now belongs to the popup host.
  StartMenuStack& made = *menu;
  GetPopupHost().SetStartMenuContent(std::move(menu));
  return made;
}

}  // namespace orlo
