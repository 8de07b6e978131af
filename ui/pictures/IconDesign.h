#pragma once
// The application icon's design: a loudspeaker on a three-legged stand, its
// face to the left with two sound waves before it, as shapes in the units of
// the 64 x 64 picture. The PNG pictures and the SVG are both made from it.

#include "ui/pictures/IconShapes.h"

#include <vector>

namespace pictures::icon {

// The shapes in painting order, later ones over earlier ones.
std::vector<PaintedShape> iconDesign();

}  // namespace pictures::icon
