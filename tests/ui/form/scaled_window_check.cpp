// What scaled-window.sh asks of the player's window, read from the X
// server's own pixels (this program scales nothing):
//   scaled_window_check grab WINDOW SCALE OUT.png
//     grabs the window until the Play, Stop and Pause pictures show in it,
//     each of its pixels a SCALE x SCALE square, and writes the grab;
//   scaled_window_check text ONE.png SCALED.png SCALE
//     the Play button's caption in SCALED is SCALE times as wide and high as
//     in ONE (the same window at 100 %), within the rounding of the font.

#include "ui/pictures/Pictures.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QThread>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kGiveUpMs = 30000;
constexpr int kGrabEveryMs = 50;
// The Play button's bounds in the window's client area, in logical pixels.
constexpr QRect kPlayButton(268, 20, 69, 25);

// One picture of a strip: its opaque pixels, each a scale x scale square.
struct Template {
    std::vector<std::pair<QPoint, QRgb>> pixels;
    int side;
};

Template scaledPicture(const QImage& strip, int index, int scale)
{
    const QRgb transparent = pictures::transparentColour(strip);
    Template t{{}, pictures::kPictureSize * scale};
    for (int y = 0; y < pictures::kPictureSize; ++y) {
        for (int x = 0; x < pictures::kPictureSize; ++x) {
            const QRgb colour = strip.pixel(index * pictures::kPictureSize + x, y);
            if (colour == transparent) continue;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx)
                    t.pixels.push_back({{x * scale + dx, y * scale + dy}, colour});
            }
        }
    }
    return t;
}

bool matchesAt(const QImage& grab, const Template& t, int left, int top)
{
    for (const auto& [at, colour] : t.pixels) {
        if ((grab.pixel(left + at.x(), top + at.y()) & 0xffffff) != (colour & 0xffffff)) return false;
    }
    return true;
}

// Where any picture of the strip shows whole and exact in the grab.
std::optional<QPoint> findStrip(const QImage& grab, const QImage& strip, int scale)
{
    for (int index = 0; index < strip.width() / pictures::kPictureSize; ++index) {
        const Template t = scaledPicture(strip, index, scale);
        for (int top = 0; top + t.side <= grab.height(); ++top) {
            for (int left = 0; left + t.side <= grab.width(); ++left) {
                if (matchesAt(grab, t, left, top)) return QPoint(left, top);
            }
        }
    }
    return std::nullopt;
}

struct Strips {
    const char* name;
    QImage strip;
};

std::array<Strips, 3> buttonStrips()
{
    return {{{"Play", pictures::playStrip()},
             {"Stop", pictures::stopStrip()},
             {"Pause", pictures::pauseStrip()}}};
}

int grab(WId window, int scale, const QString& out)
{
    QElapsedTimer clock;
    clock.start();
    const char* missing = nullptr;
    QImage shot;
    do {
        shot = QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(
            QImage::Format_RGB32);
        missing = nullptr;
        for (const Strips& s : buttonStrips()) {
            if (!findStrip(shot, s.strip, scale)) {
                missing = s.name;
                break;
            }
        }
        if (!missing) return shot.save(out) ? 0 : 1;
        QThread::msleep(kGrabEveryMs);
    } while (clock.elapsed() < kGiveUpMs);
    shot.save(out);
    std::fprintf(stderr, "no %s picture at %d x its pixels in the window (grab: %s)\n", missing, scale,
                 qPrintable(out));
    return 1;
}

// The bounds of the caption's ink: every pixel right of the picture, inside
// the button's edges, that is not the button's face.
QRect captionInk(const QImage& shot, int scale)
{
    const std::optional<QPoint> picture = findStrip(shot, pictures::playStrip(), scale);
    if (!picture) return {};
    const QRect button(kPlayButton.topLeft() * scale, kPlayButton.size() * scale);
    const QRect area(QPoint(picture->x() + (pictures::kPictureSize + 1) * scale, button.top() + 2 * scale),
                     QPoint(button.right() - 2 * scale, button.bottom() - 2 * scale));
    const QRgb face = shot.pixel(area.topLeft());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (shot.pixel(x, y) != face) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

int compareText(const QString& onePath, const QString& scaledPath, int scale)
{
    const QRect one = captionInk(QImage(onePath).convertToFormat(QImage::Format_RGB32), 1);
    const QRect scaled = captionInk(QImage(scaledPath).convertToFormat(QImage::Format_RGB32), scale);
    // A glyph's ink may round a pixel either way at each edge, at each scale.
    const int slack = scale + 1;
    const auto near = [slack, scale](int unscaled, int got) {
        return std::abs(unscaled * scale - got) <= slack;
    };
    if (one.isEmpty() || !near(one.width(), scaled.width()) || !near(one.height(), scaled.height())) {
        std::fprintf(stderr, "the Play caption is %d x %d pixels at 100 %% and %d x %d at %d x\n",
                     one.width(), one.height(), scaled.width(), scaled.height(), scale);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QGuiApplication application(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() == 5 && args[1] == QLatin1String("grab"))
        return grab(WId(args[2].toULongLong(nullptr, 0)), args[3].toInt(), args[4]);
    if (args.size() == 5 && args[1] == QLatin1String("text"))
        return compareText(args[2], args[3], args[4].toInt());
    std::fprintf(stderr,
                 "usage: scaled_window_check grab WINDOW SCALE OUT.png | text ONE.png SCALED.png SCALE\n");
    return 2;
}
