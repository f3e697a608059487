// orlo: the task panel (see TaskPanel.h).
#include "bar/items/TaskPanel.h"

#include <algorithm>
#include <string>

#include "bar/commands/ActionExecutor.h"
#include "bar/core/AppState.h"
#include "bar/core/ModalLoop.h"
#include "bar/gesture/ActionChooser.h"
#include "bar/items/NewMessages.h"
#include "bar/taskpopup/TaskPopup.h"
#include "bar/notify/NotifyButtons.h"
#include "bar/tasks/ExceptionList.h"
#include "bar/popup/PopupHost.h"
#include "bar/tasks/TaskClose.h"
#include "common/settings/BarButton.h"
#include "common/BarMessages.h"
#include "common/image/Image.h"
#include "common/image/ImageLoader.h"
#include "common/settings/Settings.h"
#include "common/appearance/ShadowText.h"
#include "common/appearance/Skin.h"
#include "platform/OtherWindow.h"
#include "platform/TapAndHold.h"
#include "platform/MessagePoint.h"
#include "platform/SystemWindows.h"

namespace orlo {

namespace {

// A button's point may lie this far below the panel and still hit it.
constexpr int kButtonBelowTolerance = 2;

int SmallIconSide() { return GetSystemMetrics(SM_CYSMICON); }
int NarrowSlotWidth() { return SmallIconSide() + 4; }

uint32_t PanelOptions() {
  const auto& bar = common::GetSettings().barOptions;
  return bar ? bar->taskPanel.options : 0;
}

SIZE ButtonSize(const common::BarButton& button) {
  if (!button.image) return {GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CXSMICON)};
  SIZE size = button.image->GetSize();
  if (button.identifier == common::kNotificationButtonId) size.cx /= kNotificationFrames;
  return size;
}

// The right group holds the buttons whose stored flag is set.
std::vector<const common::BarButton*> VisibleButtons(bool rightGroup) {
  std::vector<const common::BarButton*> group;
  for (const auto& button : common::GetSettings().barButtons)
    if (button->visible && button->rightGroup == rightGroup) group.push_back(button.get());
  return group;
}

void PlaceGroup(const std::vector<const common::BarButton*>& group, int x, int height, ButtonLayout& layout) {
  for (const common::BarButton* button : group) {
    SIZE size = ButtonSize(*button);
    int y = (height - size.cy) / 2;
    layout.buttons.push_back({button, {x, y, x + size.cx, y + size.cy}});
    x += size.cx;
  }
}

int GroupWidth(const std::vector<const common::BarButton*>& group) {
  int width = 0;
  for (const common::BarButton* button : group) width += ButtonSize(*button).cx;
  return width;
}

// The messaging program's windows never share a slot.
bool NeverShares(const TaskEntry& entry) { return IsMessagingTask(entry); }

// A task has a slot when it has an icon and its program's exception (if
// any) lets it show on the panel.
bool ShownOnPanel(const TaskEntry& entry) {
  return PanelIcon(entry) && (TaskFlags(entry.command.value_or(L"")) & EXC_SHOW_IN_PANEL);
}

void Repaint(HWND window) {
  if (window) InvalidateRect(window, nullptr, FALSE);
}

// The built-in notification and download buttons act by their own state,
// not by the action kinds (which they leave at 0).
bool ActsByActionKinds(const common::BarButton& button) { return button.IsUserButton(); }

}  // namespace

HICON PanelIcon(const TaskEntry& entry) { return entry.smallIcon ? entry.smallIcon.get() : entry.icon.get(); }

TaskPanel::TaskPanel() { InstallNotifyButtons(); }

TaskPanel::~TaskPanel() {
  DropTaskPopup();
  if (window_ && timer_) KillTimer(window(), kTaskPanelTimer);
  tasks_.panelWindow = nullptr;
}

bool TaskPanel::Create(HINSTANCE instance, bool show, const RECT& rect) {
  if (!BarItem::Create(instance, show, rect)) return false;
  tasks_.panelWindow = window();
  return true;
}

void TaskPanel::AttachSkin(common::Skin* skin) {
  BarItem::AttachSkin(skin);
  if (window_) notifications_.Attach(window());
  if (window_) timer_ = SetTimer(window(), kTaskPanelTimer, kTaskPanelTimerMs, nullptr);
  BuildCommandList();
}

void TaskPanel::BuildCommandList() {
  // The old buttons hold their pictures until the new ones have theirs, so
  // a skin file that is unchanged is not decoded again.
  CommandButtonList old = std::move(commandButtons_);
  commandButtons_.clear();
  if (!skin_ || !window_) return;
  commandButtons_ = BuildCommandButtons(window(), PanelOptions());
  // Every image now, shown or hidden: what the panel holds stays the same
  // from one opening of the task manager and one reload to the next.
  const auto& options = common::GetSettings().barOptions;
  const bool big = options && (options->Options & kOptionBigMenuIcons);
  for (const auto& button : commandButtons_) button->EnsureImage(*skin_, big);
}

void TaskPanel::LayOut() {
  // The grid refers to the gesture map of the settings that are gone.
  gestureGrid_.Close();
  DropTaskPopup();
  BuildCommandList();
  pressed_ = nullptr;
  notifications_.Relayout();
  Repaint(window());
}

SIZE TaskPanel::ClientSize() const {
  RECT client{};
  if (window_) GetClientRect(window(), &client);
  else client = {0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top};
  return {client.right, client.bottom};
}

ButtonLayout TaskPanel::Buttons() const {
  const SIZE client = ClientSize();
  const auto left = VisibleButtons(false), right = VisibleButtons(true);
  ButtonLayout layout;
  layout.leftWidth = GroupWidth(left);
  layout.rightWidth = GroupWidth(right);
  PlaceGroup(left, 0, client.cy, layout);
  PlaceGroup(right, client.cx - layout.rightWidth, client.cy, layout);
  return layout;
}

std::vector<TaskSlot> TaskPanel::Slots() const {
  const TaskList& list = tasks_.tasks();
  std::vector<TaskSlot> slots;
  for (size_t i = 0; i < list.size(); ++i) {
    const TaskEntry& entry = list[i];
    if (!ShownOnPanel(entry)) continue;
    if (!NeverShares(entry)) {
      auto same = std::find_if(slots.begin(), slots.end(),
                               [&](const TaskSlot& slot) { return slot.shared && slot.processId == entry.processId; });
      if (same != slots.end()) {
        ++same->windows;
        continue;
      }
    }
    slots.push_back({i, entry.processId, 1, !NeverShares(entry), 0, 0});
  }

  const SIZE client = ClientSize();
  const ButtonLayout buttons = Buttons();
  int width = NarrowSlotWidth();
  if (!(PanelOptions() & kTaskOptionFixedSlots) && !slots.empty())
    width = std::max(width, static_cast<int>(client.cx - buttons.leftWidth - buttons.rightWidth) /
                                static_cast<int>(slots.size()));
  for (size_t i = 0; i < slots.size(); ++i) {
    slots[i].x = buttons.leftWidth + static_cast<int>(i) * width;
    slots[i].width = width;
  }
  // Slots that would end beyond the panel are neither drawn nor hit.
  auto beyond = std::find_if(slots.begin(), slots.end(),
                             [&](const TaskSlot& slot) { return slot.x + slot.width > client.cx; });
  slots.erase(beyond, slots.end());
  return slots;
}

const common::BarButton* TaskPanel::ButtonAt(POINT point) const {
  const SIZE client = ClientSize();
  if (point.y > client.cy + kButtonBelowTolerance) return nullptr;
  const ButtonLayout layout = Buttons();
  const bool inRight = point.x >= client.cx - layout.rightWidth;
  for (const PlacedButton& placed : layout.buttons)
    if (placed.button->rightGroup == inRight && point.x >= placed.rect.left && point.x < placed.rect.right)
      return placed.button;
  return nullptr;
}

const TaskSlot* TaskPanel::SlotAt(const std::vector<TaskSlot>& slots, POINT point) const {
  if (slots.empty() || point.x < slots.front().x) return nullptr;
  const size_t index = static_cast<size_t>((point.x - slots.front().x) / slots.front().width);
  return index < slots.size() ? &slots[index] : nullptr;
}

TaskEntry* TaskPanel::TaskAt(POINT point) {
  const auto slots = Slots();
  const TaskSlot* slot = SlotAt(slots, point);
  return slot ? &tasks_.tasks()[slot->entry] : nullptr;
}

const common::BarButton* TaskPanel::Pressed() const {
  if (!pressed_) return nullptr;
  for (const auto& button : common::GetSettings().barButtons)
    if (button.get() == pressed_) return pressed_;
  return nullptr;
}

void TaskPanel::DrawButtons(HDC dc, const ButtonLayout& layout, int height) const {
  const common::BarButton* pressed = Pressed();
  for (const PlacedButton& placed : layout.buttons) {
    const common::BarButton& button = *placed.button;
    if (!button.image) continue;  // it keeps its width all the same
    if (&button == pressed && skin_) {
      RECT column{placed.rect.left, 0, placed.rect.right, height};
      FillRect(dc, &column, skin_->TaskBackgroundBrush());
    }
    // The notification button shows the state of its strip that says what
    // is pending.
    if (button.identifier == common::kNotificationButtonId) {
      const int frame = ButtonFrame(button);
      if (frame >= 0) button.image->DrawFrames(dc, placed.rect.left, placed.rect.top, frame, kNotificationFrames);
    } else
      button.image->Draw(dc, placed.rect.left, placed.rect.top);
  }
}

void TaskPanel::DrawSlot(HDC dc, const TaskSlot& slot, HWND foreground, DWORD foregroundProcess, int height) const {
  const TaskEntry& entry = tasks_.tasks()[slot.entry];
  const int icon = SmallIconSide();
  const int pad = (slot.width - icon) / 2;
  const int left = slot.x + pad;
  // A slot of several windows is its process's; a slot of one is its window's.
  const bool isForeground = slot.windows > 1 ? slot.processId == foregroundProcess : entry.window == foreground;
  if (isForeground && skin_) {
    RECT highlight{left - 2, 0, left + icon + 2, height};
    FillRect(dc, &highlight, skin_->TaskBackgroundBrush());
  }
  DrawIconEx(dc, left, ((height - icon) - 4) / 2 + 2, PanelIcon(entry), 0, 0, 0, nullptr, DI_NORMAL);
  if (slot.windows > 1) {
    common::BarTextFont();  // the text height is known once the font is built
    RECT count{left + 4, height - common::BarTextHeight() + 2, left + 2 * icon, height};
    common::DrawShadowText(dc, count, std::to_wstring(slot.windows), true);
  }
}

void TaskPanel::DrawContent(HDC dc, const RECT& rect) {
  const int height = rect.bottom - rect.top;
  DrawButtons(dc, Buttons(), height);
  HWND foreground = GetForegroundWindow();
  tasks_.paintedForeground = foreground;
  const DWORD foregroundProcess = platform::ProcessOf(foreground);
  SetBkMode(dc, TRANSPARENT);
  for (const TaskSlot& slot : Slots()) DrawSlot(dc, slot, foreground, foregroundProcess, height);
}

LRESULT TaskPanel::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PANELMSG_REFRESH_TASKS) {
    RefreshTasks(tasks_);
    return 0;
  }
  if (notifications_.Handle(message)) return 0;
  return BarItem::WindowMessage(window, message, wParam, lParam);
}

void TaskPanel::Tap(HWND, int, int) {
  RefreshTasks(tasks_);
  RECT panel{};
  if (window_) GetWindowRect(window(), &panel);
  OpenTaskPopup(AllTasks(tasks_.tasks()), {panel.right, platform::SystemTaskbarClientHeight()});
}

void TaskPanel::DropTaskPopup() {
  if (!taskPopup_) return;
  ForgetPopupContent(taskPopup_.get());
  taskPopup_->OnClosed();
  taskPopup_.reset();
}

void TaskPanel::OpenTaskPopup(TaskRows tasks, POINT at) {
  // The content in use may be on the stack below the menu or dialog.
  if (InModalLoop()) {
    if (App().barWindow) PostAfterModalLoops(App().barWindow, BARMSG_TASK_MANAGER);
    return;
  }
  DropTaskPopup();
  if (commandButtons_.empty()) BuildCommandList();
  const NewMessageRow messages = CollectNewMessages(*this);
  TaskPopupParts parts;
  parts.panelWindow = window();
  parts.skin = skin_;
  parts.commandButtons = &commandButtons_;
  parts.newMessages = messages.shown ? &messages.entries : nullptr;
  taskPopup_ = BuildTaskPopup(parts, tasks);
  ShowPopup(GetPopupHost(), taskPopup_.get(), at.x, at.y);
}

void TaskPanel::CloseAll(HWND except, bool refresh) {
  TaskList& list = tasks_.tasks();
  MarkClosableTasks(list);
  CloseClosableTasks(list, except);
  if (refresh) RefreshTasks(tasks_);
}

void TaskPanel::Command(HWND, WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kCommandCloseAll:
      CloseAll(nullptr, true);
      break;
    case kCommandCloseOthers:
      CloseAll(GetForegroundWindow(), false);
      break;
  }
}

void TaskPanel::Timer(HWND, UINT_PTR timerId, LPARAM) {
  if (timerId != kTaskPanelTimer) return;
  if (GetTickCount() - tasks_.lastRefresh > kTaskPanelTimerMs) RefreshTasks(tasks_);
  notifications_.Tick(kTaskPanelTimerMs);
}

void TaskPanel::HoldTask(HWND task) {
  CloseOrPushBack(task);
  RefreshTasks(tasks_);
}

void TaskPanel::StylusDown(HWND window, WPARAM, LPARAM lParam) {
  GetPopupHost();
  if (CloseOpenPopup()) return;
  downPoint_ = platform::PointOf(lParam);
  gestureOpened_ = false;
  SetCapture(window);
  pressed_ = ButtonAt(downPoint_);
  taskAtDown_ = nullptr;
  if (pressed_) {
    Repaint(window);  // the recogniser paints the pressed look while it waits
  } else if (TaskEntry* task = TaskAt(downPoint_)) {
    taskAtDown_ = task->window;
  }

  const platform::TapAndHoldRequest request{sizeof(request), window, downPoint_, platform::kTapAndHoldReport};
  if (RecognizeHold(request) != platform::kTapAndHoldHeld) return;
  if (const common::BarButton* button = Pressed()) {
    if (ActsByActionKinds(*button)) RunAction(button->holdAction, button->holdParameter);
    else notifications_.Hold(*button);
    pressed_ = nullptr;
    Repaint(window);
  } else if (taskAtDown_) {
    HWND task = taskAtDown_;
    taskAtDown_ = nullptr;
    HoldTask(task);
  }
}

void TaskPanel::OpenGestures() {
  common::Settings& settings = common::GetSettings();
  common::GestureMap& map = settings.gestures;
  if (!map.hideIcons) gestureActions_.MakeContactPhotos(map, GestureGrid::CellSize(map.rows));
  common::CellPainter* painter = skin_ ? skin_->GestureImages() : common::GetSkin().GestureImages();
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window(), GWLP_HINSTANCE));
  gestureGrid_.Open(instance, painter, &map, &gestureActions_, map.rows, map.hideIcons);
}

void TaskPanel::StylusMove(HWND window, WPARAM wParam, LPARAM lParam) {
  // A move without the stylus down is the pointer passing (a window that
  // appears under it makes one too), not this press.
  if (!(wParam & MK_LBUTTON) || GetCapture() != window) return;
  POINT point = platform::PointOf(lParam);
  if (!gestureGrid_.IsOpen()) {
    // Once per press: a grid closed because another window came forward
    // stays closed.
    if (gestureOpened_ || point.y - downPoint_.y <= GetSystemMetrics(SM_CYSCREEN) / 20) return;
    gestureOpened_ = true;
    OpenGestures();
    if (!gestureGrid_.IsOpen()) return;
  }
  ClientToScreen(window, &point);
  gestureGrid_.Track(point.x, point.y);
}

void TaskPanel::ReleaseOnGesture(HWND window, int cell, POINT up) {
  common::GestureMap& map = common::GetSettings().gestures;
  if (cell < 0 || cell >= common::kGestureCellCount) return;
  common::GestureCell& chosen = map.cells[cell];
  if (!chosen.action || gestureGrid_.Held()) {
    if (ChooseAction(chosen)) common::GetSettings().SaveSettings();
    return;
  }
  if (Cell* action = gestureActions_.CellOf(map, cell)) RunCell(*action, window, up.x, up.y);
}

void TaskPanel::StylusUp(HWND window, WPARAM, LPARAM lParam) {
  ReleaseCapture();
  const POINT up = platform::PointOf(lParam);
  // The grid goes first; what it had selected decides the release.
  const bool gestures = gestureGrid_.IsOpen();
  const int gestureCell = gestureGrid_.Selected();
  if (gestures) gestureGrid_.Close();
  const common::BarButton* pressed = Pressed();
  pressed_ = nullptr;
  HWND taskAtDown = taskAtDown_;
  taskAtDown_ = nullptr;
  if (pressed && ButtonAt(up) == pressed) {
    if (ActsByActionKinds(*pressed)) RunAction(pressed->tapAction, pressed->tapParameter);
    else notifications_.Tap(*pressed);
    Repaint(window);
    return;
  }
  if (gestures || gestureOpened_ || up.y >= ClientSize().cy) {
    // A button that was pressed loses its pressed look first: the action
    // may open a dialog.
    if (pressed) Repaint(window);
    // Released on the grid's cell: its action, or the chooser. Released
    // below the bar otherwise: nothing is activated.
    if (gestures && gestureCell >= 0) ReleaseOnGesture(window, gestureCell, up);
    return;
  }
  const auto slots = Slots();
  if (const TaskSlot* slot = SlotAt(slots, up)) {
    // A slot of several windows lists them rather than activating one.
    if (slot->windows > 1) {
      RECT panel{};
      GetWindowRect(window, &panel);
      OpenTaskPopup(WindowsOfProcess(tasks_.tasks(), slot->processId), {panel.left, panel.bottom});
      return;
    }
    HWND task = tasks_.tasks()[slot->entry].window;
    if (task == taskAtDown) platform::ActivateWindow(task);
  }
  Repaint(window);
}

}  // namespace orlo
