// orlo: the close mark, an X in the square at the right end of a row or an
// item: the task manager draws it on the rows of tasks that may be closed.
#pragma once
#include <windows.h>

namespace orlo {

// The X in the square of side rect's height at its right end, inset by 30%
// of that height (25% with big system icons), with a pen 2 pixels wide (4
// with big system icons) in the colour.
void DrawCloseMark(HDC dc, const RECT& rect, COLORREF colour);

}  // namespace orlo
