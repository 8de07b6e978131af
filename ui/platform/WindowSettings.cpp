/*
 * Carries a window's outer bounds between the settings and the screen. Restoring limits the size,
 * clamps the place, moves a rectangle that no screen shows, and hands the result to
 * setOuterBounds. Storing writes what outerBounds reads, the place only when the caller says it is
 * known.
 */
#include "ui/platform/WindowSettings.h"

#include "ui/platform/WindowBounds.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {
namespace {

// A window is at most QWIDGETSIZE_MAX wide and high; places are kept within
// as much either side of the origin, so that no edge overflows an int.
int placeInRange(int place) { return std::clamp(place, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }

bool onSomeScreen(const QRect& bounds)
{
    const QRect area(bounds.topLeft(), bounds.size().expandedTo({1, 1}));
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen* screen) { return screen->geometry().intersects(area); });
}

QRect ontoAScreen(QRect bounds)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // One shared pixel is enough to leave the place alone.
    if (!primary || onSomeScreen(bounds)) return bounds;
    const QRect area = primary->availableGeometry();
    const auto nearest = [](int place, int size, int first, int last) {
        // With pixels 0 to 1919 and a width of 800, a left of 2500 becomes 1120. A window larger
        // than the area starts at its first pixel; without the max, clamp's bounds would be out of
        // order.
        return std::clamp(place, first, std::max(first, last + 1 - size));
    };
    bounds.moveLeft(nearest(bounds.left(), bounds.width(), area.left(), area.right()));
    bounds.moveTop(nearest(bounds.top(), bounds.height(), area.top(), area.bottom()));
    return bounds;
}

}  // namespace

void restoreOuterBounds(QWidget& window, const settings::IniFile& ini)
{
    const QRect current = outerBounds(window);
    const int width = ini.readInteger(kPositionSection, kWidthKey, current.width());
    const int height = ini.readInteger(kPositionSection, kHeightKey, current.height());
    const int top = placeInRange(ini.readInteger(kPositionSection, kTopKey, current.top()));
    const int left = placeInRange(ini.readInteger(kPositionSection, kLeftKey, current.left()));
    // The size is limited first, as fitting the place depends on it.
    setOuterBounds(window, ontoAScreen(QRect(QPoint(left, top), outerSizeWithinLimits({width, height}))));
}

void storeOuterBounds(const QWidget& window, settings::IniFile& ini, bool placeKnown)
{
    const QRect bounds = outerBounds(window);
    ini.setInteger(kPositionSection, kWidthKey, bounds.width());
    ini.setInteger(kPositionSection, kHeightKey, bounds.height());
    if (!placeKnown) return;
    ini.setInteger(kPositionSection, kTopKey, bounds.top());
    ini.setInteger(kPositionSection, kLeftKey, bounds.left());
}

bool platformTellsWindowPlace()
{
    // The prefix also matches variants such as wayland-egl.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace ui
