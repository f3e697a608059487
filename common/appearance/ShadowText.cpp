// Appearance: shadowed bar text (see ShadowText.h).
#include "common/appearance/ShadowText.h"

#include "common/image/ImageLoader.h"
#include "platform/Handles.h"

namespace common {

void DrawShadowText(HDC dc, const RECT& rect, const std::wstring& text, bool centred) {
  platform::SelectScope font(dc, BarTextFont());
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_SINGLELINE | DT_VCENTER | (centred ? DT_CENTER : 0);
  RECT area = rect;
  // Black goes first, so the white pass covers it and leaves a one-pixel edge at the right and
  // bottom. In the other order the shadow would lie over the text.
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
  OffsetRect(&area, -1, -1);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

}  // namespace common
