#pragma once
// What the settings file keeps of the window: its outer bounds (frame and
// caption included, in screen coordinates) in section "Position", and the
// Repeat check box in section "Settings". UI thread.

#include "settings/IniFile.h"

class QWidget;

namespace ui {

inline constexpr const char* kPositionSection = "Position";
inline constexpr const char* kWidthKey = "Width";
inline constexpr const char* kHeightKey = "Height";
inline constexpr const char* kTopKey = "Top";
inline constexpr const char* kLeftKey = "Left";
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kRepeatKey = "Repeat";

// Sets the window's outer bounds from Width, Height, Top and Left, read in
// this order, each with the window's current value as its default. The size
// is kept within the window's limits (outerSizeWithinLimits), the place
// within the toolkit's range, and a place that lies wholly outside every
// screen (one since unplugged) is moved onto the primary screen, as near to
// where it was as fits.
void restoreOuterBounds(QWidget& window, const settings::IniFile& ini);

// Sets Width, Height, Top and Left from the window's outer bounds, as they
// are, maximised ones included, for `ini`'s next save. Where the platform
// tells a program nothing of its window's place (`placeKnown` false), Top and
// Left are not set, so that the stored place stays.
void storeOuterBounds(const QWidget& window, settings::IniFile& ini, bool placeKnown);

// False on Wayland, where a window's place on the screen is the compositor's
// and a program reads it as 0, 0.
bool platformTellsWindowPlace();

}  // namespace ui
