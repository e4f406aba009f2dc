#pragma once

namespace plat {

// Logical pixels per inch of the primary screen; 96 when there is no screen (no application
// yet, or a tool). With Qt's scaling of the whole window this is 96 on most desktops.
int ScreenDpi();

// Makes ScreenDpi answer the given value, for tests; 0 or below returns to the real screen.
void SetScreenDpiOverride(int dpi);

}  // namespace plat
