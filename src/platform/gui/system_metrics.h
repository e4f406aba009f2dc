#pragma once

// Sizes of the system's own window parts that controls leave room for.

namespace plat {

// The width of a vertical scroll bar, in pixels. Needs the application.
int VerticalScrollBarWidth();

}  // namespace plat
