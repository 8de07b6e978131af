#pragma once

namespace ui {

// The task bar's text and the caption of the window and of every message box.
inline constexpr const char* kApplicationTitle = "Tonvale Player Ver.2.01";

}  // namespace ui
