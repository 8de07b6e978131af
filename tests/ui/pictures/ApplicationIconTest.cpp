// The application icon checked for what its description says: 16 colours on
// a transparent ground, an upright maroon oval face, a silver and grey cone
// pointing right, two teal arcs to the left of the face, three legs.

#include "ui/pictures/Pictures.h"

#include <QRect>
#include <QtTest>

namespace {

constexpr QRgb kMaroon = 0xff800000;
constexpr QRgb kSilver = 0xffc0c0c0;
constexpr QRgb kTeal = 0xff008080;
constexpr QRgb kBlack = 0xff000000;

// The pixels of one colour in the 64 picture.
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
    // middle; the icon offers each of them.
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
        QVERIFY(pictures::applicationIcon().availableSizes().contains(QSize(size, size)));
    }

    // The drawn picture: each pixel fully transparent or one of the classic
    // 16 colours, fully opaque.
    void sixteenColours()
    {
        const QList<QRgb> palette{0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                                  0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                                  0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
        const QImage icon = pictures::iconImage(64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                QVERIFY2(qAlpha(pixel) == 0 || palette.contains(pixel),
                         qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(pixel, 8, 16)));
            }
        }
    }

    // The maroon face is an upright oval: taller than wide, maroon at its
    // centre, widest across the middle and narrowing to its top and bottom,
    // the corners of its bounds left out.
    void faceIsAMaroonOval()
    {
        const QImage icon = pictures::iconImage(64);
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
    // the right: its silver covers more rows near the face than at its end.
    void conePointsRight()
    {
        const QImage icon = pictures::iconImage(64);
        const QRect face = boundsOf(pixelsOf(icon, kMaroon));
        const QRect silver = boundsOf(pixelsOf(icon, kSilver));
        const QRect grey = boundsOf(pixelsOf(icon, 0xff808080));
        QVERIFY(silver.left() > face.center().x());
        QVERIFY(grey.left() > face.center().x());
        QVERIFY(countInColumn(icon, silver.left() + 1, kSilver) >
                countInColumn(icon, silver.right() - 1, kSilver));
    }

    // Two teal arcs, both left of the face, each bulging away from it: the
    // row through the face's centre crosses two teal runs, further left than
    // the arcs' ends.
    void twoSoundWavesLeftOfTheFace()
    {
        const QImage icon = pictures::iconImage(64);
        const QRect face = boundsOf(pixelsOf(icon, kMaroon));
        const QList<QPoint> teal = pixelsOf(icon, kTeal);
        const QRect waves = boundsOf(teal);
        QVERIFY(!teal.isEmpty());
        QVERIFY(waves.right() < face.left());
        const int middle = face.center().y();
        QCOMPARE(runsInRow(icon, middle, kTeal), 2);
        int leftmostInMiddle = 64;
        int leftmostAtTop = 64;
        for (const QPoint& p : teal) {
            if (p.y() == middle) { leftmostInMiddle = std::min(leftmostInMiddle, p.x()); }
            if (p.y() == waves.top()) { leftmostAtTop = std::min(leftmostAtTop, p.x()); }
        }
        QVERIFY(leftmostInMiddle < leftmostAtTop);
    }

    // Under the speaker some row crosses three black legs.
    void standHasThreeLegs()
    {
        const QImage icon = pictures::iconImage(64);
        const QRect face = boundsOf(pixelsOf(icon, kMaroon));
        bool threeLegs = false;
        for (int y = face.bottom() + 1; y < 64 && !threeLegs; ++y) {
            threeLegs = runsInRow(icon, y, kBlack) == 3;
        }
        QVERIFY(threeLegs);
    }
};

QTEST_MAIN(ApplicationIconTest)
#include "ApplicationIconTest.moc"
