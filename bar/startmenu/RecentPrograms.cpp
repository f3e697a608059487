// orlo: the recent-programs buttons.
#include "bar/startmenu/RecentPrograms.h"

#include <shellapi.h>

#include "platform/DeviceState.h"
#include "platform/Registry.h"
#include "platform/ShellRun.h"

namespace orlo {

namespace {

constexpr UINT kIconAndNameBig = SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_OVERLAYINDEX;  // 0x340
constexpr UINT kIconAndNameSmall = kIconAndNameBig | SHGFI_SMALLICON;                  // 0x341
constexpr size_t kPathWidth = 260;

// Takes the button out of the old list, so a path that stands twice in the registry cannot get the
// same button twice: the second one finds nothing and a new button is made. Paths that differ only
// in case count as different.
std::unique_ptr<CommandButton> TakeButtonFor(CommandButtonList& old, const std::wstring& path) {
  for (auto it = old.begin(); it != old.end(); ++it) {
    auto* button = dynamic_cast<RecentProgramButton*>(it->get());
    if (!button || button->program != path) continue;
    // Moved out before the erase, which would otherwise destroy the button along with its slot.
    std::unique_ptr<CommandButton> taken = std::move(*it);
    old.erase(it);
    return taken;
  }
  return nullptr;
}

}  // namespace

RecentProgramButton::RecentProgramButton(std::wstring path, bool bigIcons)
    : CommandButton(L"", 0, 0), program(std::move(path)), big_(bigIcons) {
  visible = true;
  SHFILEINFOW info{};
  // One call fetches both icon and name. The caller owns an icon got with SHGFI_ICON, so icon_
  // takes it over. On failure the caption stays empty and the icon null.
  if (SHGetFileInfoW(program.c_str(), 0, &info, sizeof(info), bigIcons ? kIconAndNameBig : kIconAndNameSmall)) {
    icon_.reset(info.hIcon);
    caption = info.szDisplayName;
  }
}

void RecentProgramButton::Act() { platform::ShellRun(program); }

// Comes from the system metrics and not from the icon, so a button without an icon takes up the
// same room as the others.
SIZE RecentProgramButton::GetSize() const {
  return big_ ? SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}
              : SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
}

void RecentProgramButton::Draw(HDC dc, int x, int y) {
  if (!icon_) return;
  const SIZE size = GetSize();
  DrawIconEx(dc, x, y, icon_.get(), size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

std::wstring RecentProgramButton::LabelText() const { return caption; }

// With old buttons A, B, C and registry values "0"=C, "1" empty, "2"=A, "3"=D, the list becomes C,
// A, D. C and A are the old objects, D is new, and B goes with the parameter.
CommandButtonList BuildRecentPrograms(CommandButtonList old, bool bigIcons) {
  CommandButtonList list;
  for (int i = 0; i < platform::state::kTaskSwitchEntries; ++i) {
    const std::optional<std::wstring> path = platform::RegReadString(
        HKEY_CURRENT_USER, platform::state::kTaskSwitch, std::to_wstring(i).c_str(), kPathWidth);
    // A gap is skipped and does not end the list; later values still count.
    if (!path || path->empty()) continue;
    std::unique_ptr<CommandButton> button = TakeButtonFor(old, *path);
    // The size reaches new buttons only; those taken over keep the one they were made with. To
    // change it for all of them the old list must be emptied first, as MarkRecentStale does with
    // drop while the menu is closed.
    if (!button) button = std::make_unique<RecentProgramButton>(*path, bigIcons);
    list.push_back(std::move(button));
  }
  return list;
}

}  // namespace orlo
