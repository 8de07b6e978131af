#include "ui/pictures/IconDesign.h"

#include "ui/pictures/Colours.h"

#include <numbers>

namespace pictures::icon {
namespace {

using namespace colours;

// The speaker's face: an upright oval, the open end of the cone.
constexpr QPointF kFaceCentre{26.0, 25.0};
constexpr double kFaceRadiusX = 6.0;
constexpr double kFaceRadiusY = 16.0;

// The cone narrows to the right from the face's rim to the magnet.
constexpr double kConeBackX = 45.0;
constexpr double kConeBackHalfHeight = 5.5;

// The stand: a pole under the cone and three legs spreading from its foot,
// the middle one going back and so drawn shorter.
void addStand(std::vector<PaintedShape>& shapes)
{
    const QPointF top{36.0, 34.0};
    const QPointF foot{36.0, 50.0};
    shapes.push_back({clBlack, Bar{top, foot, 3.0}});
    shapes.push_back({clBlack, Bar{foot, {23.0, 62.0}, 2.4}});
    shapes.push_back({clBlack, Bar{foot, {49.0, 62.0}, 2.4}});
    shapes.push_back({clBlack, Bar{foot, {37.0, 59.0}, 2.4}});
    shapes.push_back({clGray, Bar{{34.0, 49.0}, {38.0, 49.0}, 3.0}});
}

// The cone from the face's rim to the magnet, lit from above: silver over
// the axis, grey under it, outlined in black; the magnet a grey block.
void addCone(std::vector<PaintedShape>& shapes)
{
    const double cy = kFaceCentre.y();
    const QPointF rimTop{kFaceCentre.x(), cy - kFaceRadiusY};
    const QPointF rimAxis{kFaceCentre.x(), cy};
    const QPointF rimBottom{kFaceCentre.x(), cy + kFaceRadiusY};
    const QPointF backTop{kConeBackX, cy - kConeBackHalfHeight};
    const QPointF backAxis{kConeBackX, cy};
    const QPointF backBottom{kConeBackX, cy + kConeBackHalfHeight};
    shapes.push_back({clSilver, Polygon{QPolygonF({rimTop, backTop, backAxis, rimAxis})}});
    shapes.push_back({clGray, Polygon{QPolygonF({rimAxis, backAxis, backBottom, rimBottom})}});
    shapes.push_back({clBlack, Bar{rimTop, backTop, 1.4}});
    shapes.push_back({clBlack, Bar{rimBottom, backBottom, 1.4}});

    const QPointF magnetTop{kConeBackX + 3.5, cy - kConeBackHalfHeight - 1.0};
    const QPointF magnetBottom{kConeBackX + 3.5, cy + kConeBackHalfHeight + 1.0};
    shapes.push_back({clBlack, Bar{magnetTop, magnetBottom, 8.0}});
    shapes.push_back({clGray, Bar{magnetTop, magnetBottom, 5.0}});
}

// The face: a maroon oval with a black rim.
void addFace(std::vector<PaintedShape>& shapes)
{
    shapes.push_back({clBlack, Oval{kFaceCentre, kFaceRadiusX + 0.8, kFaceRadiusY + 0.8}});
    shapes.push_back({clMaroon, Oval{kFaceCentre, kFaceRadiusX - 0.6, kFaceRadiusY - 0.6}});
}

// Two arcs about the face's centre on its left, 80 degrees wide.
void addSoundWaves(std::vector<PaintedShape>& shapes)
{
    constexpr double halfAngle = 40.0 * std::numbers::pi / 180.0;
    for (const double radius : {12.5, 19.0}) {
        shapes.push_back({clTeal, LeftArc{kFaceCentre, radius, 2.8, halfAngle}});
    }
}

}  // namespace

std::vector<PaintedShape> iconDesign()
{
    std::vector<PaintedShape> shapes;
    addStand(shapes);
    addCone(shapes);
    addFace(shapes);
    addSoundWaves(shapes);
    return shapes;
}

}  // namespace pictures::icon
