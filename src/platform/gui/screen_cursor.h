#pragma once

// The cursor the application shows over all its windows while it is busy. It is one value, not
// a stack: code that shows the hourglass remembers the shape it replaced and sets that again.

namespace plat {

enum class CursorShape { Default, HourGlass };

CursorShape ScreenCursor();
// Takes effect on every window of the application; without a GUI application only the value
// is kept.
void SetScreenCursor(CursorShape shape);

}  // namespace plat
