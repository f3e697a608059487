// Tests of the scrollable list view: a small top-level window of the test
// that hosts a popup content the way the bar's popup does (attach at
// creation, a back-buffered paint, keys and every other message handed
// over), a clock the tests move by hand, and the stylus as posted messages.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "bar/popup/MenuEntry.h"
#include "bar/popup/PopupContent.h"
#include "bar/popup/ScrollView.h"
#include "common/appearance/Skin.h"
#include "platform/Handles.h"

namespace scrollview_test {

// The motion clock of the view while a test runs: it stands still unless
// the test or a motion step moves it.
class ManualClock {
 public:
  ManualClock();
  ~ManualClock();
  static DWORD Now();
  static void Advance(DWORD ms);
};

// A skin with colours that are easy to tell apart in a bitmap.
class TestSkin : public common::Skin {
 public:
  static constexpr COLORREF kBackground = RGB(185, 195, 212);
  static constexpr COLORREF kSelection = RGB(30, 60, 200);
  static constexpr COLORREF kText = RGB(20, 20, 20);
  static constexpr COLORREF kSelectedText = RGB(255, 255, 255);
  static constexpr COLORREF kIndicator = RGB(200, 30, 30);

  TestSkin();
  HBRUSH MenuBackgroundBrush() override { return background_.get(); }
  HBRUSH MenuSelectedBackgroundBrush() override { return selection_.get(); }
  COLORREF MenuTextColor() override { return kText; }
  COLORREF MenuSelectedTextColor() override { return kSelectedText; }
  HPEN MenuTextPen() override { return textPen_.get(); }
  HPEN SelectedTextPen() override { return selectedPen_.get(); }
  HPEN SeparatorPen() override { return indicatorPen_.get(); }

 private:
  platform::UniqueBrush background_;
  platform::UniqueBrush selection_;
  platform::UniquePen textPen_;
  platform::UniquePen selectedPen_;
  platform::UniquePen indicatorPen_;
};

// A list of plain rows that notes what the view asks of it.
class TestList : public orlo::ScrollView {
 public:
  // Rows of one height, or measured rows when rowHeight is 0.
  TestList(int rows, int rowHeight = 20, common::Skin* skin = nullptr, int timerId = 200);

  int GetRowCount() override { return static_cast<int>(rows.size()); }
  orlo::MenuEntry* GetRow(int index) override;
  void Activate() override { activated.push_back(selection); }
  void ShowContextMenu(int x, int y) override { contextMenus.push_back({x, y}); }
  void OnEnterForward() override;
  void OnEnterBackward() override;
  int GetTimerId() override { return timerId_; }
  void OnMeasureItem(HWND, LPARAM) override { ++measureItems; }
  void OnDrawItem(HWND, LPARAM) override { ++drawItems; }
  // Notes the offset after every motion step.
  void OnTimer(UINT_PTR id) override;

  // Appends a row and keeps the content height.
  orlo::MenuEntry& AddRow(std::unique_ptr<orlo::MenuEntry> entry);

  std::vector<std::unique_ptr<orlo::MenuEntry>> rows;
  std::vector<int> activated;
  std::vector<POINT> contextMenus;
  int measureItems = 0;
  int drawItems = 0;
  int enteredForward = 0;
  int enteredBackward = 0;
  // The offset after each step, with the clock at that step.
  struct Step {
    DWORD tick;
    int offsetY;
  };
  std::vector<Step> steps;

 private:
  int timerId_;
};

// The host window. Its client area is the view's area, as in a popup.
class ViewHost {
 public:
  ViewHost(orlo::PopupContent& content, SIZE client, POINT at = {0, 40}, common::Skin* skin = nullptr);
  HWND get() const { return window_.get(); }

  // The stylus: messages are posted, then Settle hands them over. A press
  // is followed by the tap-and-hold recogniser while it is handled, so post
  // what follows the press (a release, a move away) before settling.
  void Down(int x, int y);
  void Move(int x, int y);
  // The clock moves afterMs on when the release is handled, so a tap can
  // last a chosen time although its release is queued with its press.
  void Up(int x, int y, DWORD afterMs = 0);
  void Key(UINT virtualKey);
  // Handles everything queued now except motion steps, which only
  // RunMotion runs.
  void Settle();
  // Runs motion steps until the view's timer stops (or maxSteps); the clock
  // moves stepMs per step. Returns the number of steps.
  int RunMotion(orlo::ScrollView& view, int maxSteps = 2000);
  int stepMs = 10;

  // Paints the content as the popup does into a bitmap of the client size
  // and reads a pixel of it.
  std::vector<COLORREF> Render();
  COLORREF Pixel(const std::vector<COLORREF>& image, int x, int y) const;
  SIZE client() const { return client_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PaintInto(HDC dc);
  void Dispatch(const MSG& msg);

  DWORD upDelayMs_ = 0;
  orlo::PopupContent& content_;
  common::Skin* skin_;
  SIZE client_;
  platform::UniqueWindow window_;
};

}  // namespace scrollview_test
