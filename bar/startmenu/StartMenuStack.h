// orlo: what the start menu's popup shows: the row of recent programs on
// top (while the options ask for it) and the start menu's list below. The
// popup host keeps one for the life of the program, so the tree and the
// folders listed so far stay between openings.
#pragma once
#include <windows.h>

#include "bar/commands/CommandButton.h"
#include "bar/commands/CommandButtonRow.h"
#include "bar/popup/ViewStack.h"
#include "bar/startmenu/StartMenuView.h"

namespace orlo {

class StartMenuStack : public ViewStack {
 public:
  StartMenuStack();
  ~StartMenuStack() override;

  // Called before the popup opens: the appearance, the recent row (made
  // again from the registry when stale) and the list at the root.
  void OpenStartMenu(common::Skin* skin);
  // The tree again (see StartMenuView::Rebuild); an open popup is closed
  // first.
  void Rebuild();
  // The recent programs are read again at the next opening. The list is
  // dropped too when drop is set and no popup shows it.
  void MarkRecentStale(bool drop = false);

  StartMenuView& View() const { return *view_; }
  CommandButtonRow* RecentRow() const { return static_cast<CommandButtonRow*>(Child(kTop)); }
  const CommandButtonList& RecentButtons() const { return recentButtons_; }
  bool RecentStale() const { return recentStale_; }

 private:
  bool Shown() const;

  StartMenuView* view_;
  CommandButtonList recentButtons_;
  bool recentStale_ = true;
};

// The start menu's content of the popup host, made on first use.
StartMenuStack& GetStartMenu();
// The content if it was made, else null.
StartMenuStack* FindStartMenu();

}  // namespace orlo
