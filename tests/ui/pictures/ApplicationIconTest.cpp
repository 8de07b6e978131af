// The application icon checked for what its description says, at each size
// painted from the design: 16 colours on a transparent ground, an upright
// maroon oval face, a silver and grey cone pointing right, two teal arcs to
// the left of the face, three legs; the SVG showing the same shapes.

#include "ui/pictures/Pictures.h"

#include <QPainter>
#include <QRect>
#include <QSvgRenderer>
#include <QtTest>

namespace {

constexpr QRgb kMaroon = 0xff800000;
constexpr QRgb kSilver = 0xffc0c0c0;
constexpr QRgb kTeal = 0xff008080;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kGrey = 0xff808080;

// The sizes painted from the design rather than reduced from it.
constexpr int kPaintedSizes[] = {64, 128, 256};

void paintedSizes()
{
    QTest::addColumn<int>("size");
    for (const int size : kPaintedSizes) { QTest::addRow("%d", size) << size; }
}

// The pixels of one colour in a picture.
QList<QPoint> pixelsOf(const QImage& icon, QRgb colour)
{
    QList<QPoint> points;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (icon.pixel(x, y) == colour) { points.append({x, y}); }
        }
    }
    return points;
}

QRect boundsOf(const QList<QPoint>& points)
{
    QRect bounds;
    for (const QPoint& p : points) { bounds |= QRect(p, QSize(1, 1)); }
    return bounds;
}

// Separate runs of a colour along row y.
int runsInRow(const QImage& icon, int y, QRgb colour)
{
    int runs = 0;
    for (int x = 0; x < icon.width(); ++x) {
        if (icon.pixel(x, y) == colour && (x == 0 || icon.pixel(x - 1, y) != colour)) { ++runs; }
    }
    return runs;
}

int countInColumn(const QImage& icon, int x, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < icon.height(); ++y) { count += icon.pixel(x, y) == colour; }
    return count;
}

}  // namespace

class ApplicationIconTest : public QObject {
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : pictures::kIconSizes) { QTest::addRow("%d", size) << size; }
    }

    // Every size square, its corners transparent, something drawn in the
    // middle.
    void sizes()
    {
        QFETCH(int, size);
        const QImage icon = pictures::iconImage(size);
        QCOMPARE(icon.size(), QSize(size, size));
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
            QCOMPARE(qAlpha(icon.pixel(corner)), 0);
        }
        int opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) { opaque += qAlpha(icon.pixel(x, y)) == 255; }
        }
        QVERIFY(opaque > size * size / 8);
    }

    // The window's icon offers the sizes it should carry.
    void windowIconSizes()
    {
        const QList<QSize> offered = pictures::applicationIcon().availableSizes();
        for (const int size : pictures::kWindowIconSizes) { QVERIFY(offered.contains(QSize(size, size))); }
    }

    // A painted picture: each pixel fully transparent or one of the classic
    // 16 colours, fully opaque.
    void sixteenColours_data() { paintedSizes(); }
    void sixteenColours()
    {
        QFETCH(int, size);
        const QList<QRgb> palette{0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                                  0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                                  0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
        const QImage icon = pictures::iconImage(size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                QVERIFY2(qAlpha(pixel) == 0 || palette.contains(pixel),
                         qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(pixel, 8, 16)));
            }
        }
    }

    // The maroon face is an upright oval: taller than wide, maroon at its
    // centre, widest across the middle and narrowing to its top and bottom,
    // the corners of its bounds left out.
    void faceIsAMaroonOval_data() { paintedSizes(); }
    void faceIsAMaroonOval()
    {
        QFETCH(int, size);
        const QImage icon = pictures::iconImage(size);
        const QRect bounds = boundsOf(pixelsOf(icon, kMaroon));
        QVERIFY(bounds.height() > 2 * bounds.width());
        QCOMPARE(icon.pixel(bounds.center()), kMaroon);
        const auto widthInRow = [&](int y) {
            int width = 0;
            for (int x = bounds.left(); x <= bounds.right(); ++x) { width += icon.pixel(x, y) == kMaroon; }
            return width;
        };
        QCOMPARE(widthInRow(bounds.center().y()), bounds.width());
        QVERIFY(widthInRow(bounds.top()) < bounds.width() / 2 + 1);
        QVERIFY(widthInRow(bounds.bottom()) < bounds.width() / 2 + 1);
        for (const QPoint corner :
             {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()}) {
            QVERIFY(icon.pixel(corner) != kMaroon);
        }
    }

    // Silver and grey lie to the right of the face, and the cone narrows to
    // the right: its silver covers more rows a quarter of its length from the
    // face than a quarter from its end.
    void conePointsRight_data() { paintedSizes(); }
    void conePointsRight()
    {
        QFETCH(int, size);
        const QImage icon = pictures::iconImage(size);
        const QRect face = boundsOf(pixelsOf(icon, kMaroon));
        const QRect silver = boundsOf(pixelsOf(icon, kSilver));
        const QRect grey = boundsOf(pixelsOf(icon, 0xff808080));
        QVERIFY(silver.left() > face.center().x());
        QVERIFY(grey.left() > face.center().x());
        const int quarter = silver.width() / 4;
        QVERIFY(countInColumn(icon, silver.left() + quarter, kSilver) >
                countInColumn(icon, silver.right() - quarter, kSilver));
    }

    // Two teal arcs, both left of the face, each bulging away from it: the
    // row through the face's centre crosses two teal runs, further left than
    // the arcs' ends.
    void twoSoundWavesLeftOfTheFace_data() { paintedSizes(); }
    void twoSoundWavesLeftOfTheFace()
    {
        QFETCH(int, size);
        const QImage icon = pictures::iconImage(size);
        const QRect face = boundsOf(pixelsOf(icon, kMaroon));
        const QList<QPoint> teal = pixelsOf(icon, kTeal);
        const QRect waves = boundsOf(teal);
        QVERIFY(!teal.isEmpty());
        QVERIFY(waves.right() < face.left());
        const int middle = face.center().y();
        QCOMPARE(runsInRow(icon, middle, kTeal), 2);
        int leftmostInMiddle = size;
        int leftmostAtTop = size;
        for (const QPoint& p : teal) {
            if (p.y() == middle) { leftmostInMiddle = std::min(leftmostInMiddle, p.x()); }
            if (p.y() == waves.top()) { leftmostAtTop = std::min(leftmostAtTop, p.x()); }
        }
        QVERIFY(leftmostInMiddle < leftmostAtTop);
    }

    // Under the speaker some row crosses three black legs.
    void standHasThreeLegs_data() { paintedSizes(); }
    void standHasThreeLegs()
    {
        QFETCH(int, size);
        const QImage icon = pictures::iconImage(size);
        const QRect face = boundsOf(pixelsOf(icon, kMaroon));
        bool threeLegs = false;
        for (int y = face.bottom() + 1; y < size && !threeLegs; ++y) {
            threeLegs = runsInRow(icon, y, kBlack) == 3;
        }
        QVERIFY(threeLegs);
    }

    void samePointsAtEverySize_data() { paintedSizes(); }

    // Points of the design, in units of the 64 picture, have the same colour
    // at every painted size.
    void samePointsAtEverySize()
    {
        QFETCH(int, size);
        const int scale = size / 64;
        const QImage icon = pictures::iconImage(size);
        const struct {
            QPointF at;
            QRgb colour;
        } points[] = {
            {{26.0, 25.0}, kMaroon}, {{38.0, 20.0}, kSilver}, {{38.0, 29.0}, kGrey}, {{48.5, 25.0}, kGrey},
            {{13.5, 25.0}, kTeal},   {{7.0, 25.0}, kTeal},    {{10.25, 25.0}, 0},    {{36.0, 42.0}, kBlack},
            {{36.0, 49.0}, kGrey},   {{58.0, 5.0}, 0},        {{2.0, 60.0}, 0},
        };
        for (const auto& point : points) {
            const QPoint pixel(int(point.at.x() * scale), int(point.at.y() * scale));
            const QRgb found = qAlpha(icon.pixel(pixel)) == 0 ? 0 : icon.pixel(pixel);
            QVERIFY2(found == point.colour,
                     qPrintable(
                         QStringLiteral("%1,%2: %3").arg(point.at.x()).arg(point.at.y()).arg(found, 8, 16)));
        }
    }

    // The SVG drawn at 256 pixels matches the 256 picture wherever the
    // picture's pixel and its eight neighbours share one colour (the edges
    // between shapes are smoothed in one and stepped in the other). Where two
    // shapes of one colour meet, the smoothing may leave a pixel a little
    // translucent, hence the looser opacity.
    void svgShowsThePaintedShapes()
    {
        QSvgRenderer svg(pictures::iconSvg());
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 64, 64));
        const QImage painted = pictures::iconImage(256);
        QImage drawn(256, 256, QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            svg.render(&painter, QRectF(0, 0, 256, 256));
        }
        const auto sameAround = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (painted.pixel(x + dx, y + dy) != painted.pixel(x, y)) { return false; }
                }
            }
            return true;
        };
        const auto close = [](QRgb a, QRgb b) {
            if (qAlpha(a) == 0 && qAlpha(b) == 0) { return true; }
            return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
                   std::abs(qBlue(a) - qBlue(b)) <= 2 && std::abs(qAlpha(a) - qAlpha(b)) <= 16;
        };
        int compared = 0;
        for (int y = 1; y < 255; ++y) {
            for (int x = 1; x < 255; ++x) {
                if (!sameAround(x, y)) { continue; }
                ++compared;
                QVERIFY2(close(drawn.pixel(x, y), painted.pixel(x, y)),
                         qPrintable(QStringLiteral("%1,%2: SVG %3, picture %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(drawn.pixel(x, y), 8, 16)
                                        .arg(painted.pixel(x, y), 8, 16)));
            }
        }
        QVERIFY(compared > 256 * 256 * 3 / 4);
    }
};

QTEST_MAIN(ApplicationIconTest)
#include "ApplicationIconTest.moc"
