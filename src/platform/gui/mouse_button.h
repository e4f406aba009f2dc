#pragma once

namespace plat {

// The mouse buttons that input events name.
enum class MouseButton { Left, Right, Middle };

}  // namespace plat
