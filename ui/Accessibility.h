#pragma once
// What a screen reader learns of the window: the window a frame, a name and
// a description on every control, the speed buttons as buttons it can press
// (they take no keyboard focus, so this is how such a user works them, or
// with the media keys, MediaKeys.h), the text labels as static text reading
// what they show, each change told (TextLabel.h). UI thread only.

namespace ui {

class TForm1;

// Called once, when the window has made its controls.
void describeForAccessibility(TForm1& form);

}  // namespace ui
