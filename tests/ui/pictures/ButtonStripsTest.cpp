// The button strips sampled at the points their description names: the
// triangle's point, sides and slopes, the square's edges and checkerboard,
// the bars' edges, and the transparent colour around every shape.

#include "ui/pictures/Pictures.h"

#include <QRect>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

constexpr QRgb kSilver = 0xffc0c0c0;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;

enum State { Up, Disabled, Pressed, Down };

struct StripCase {
    const char* name;
    std::function<QImage()> draw;
    int pictures;
    QRgb transparent;
    QList<QRect> shapes;  // where the drawn shapes lie within a picture
};

const QList<StripCase>& strips()
{
    static const QList<StripCase> cases{
        {"play", pictures::playStrip, 4, kSilver, {QRect(QPoint(1, 2), QPoint(15, 14))}},
        {"stop", pictures::stopStrip, 3, kBlack, {QRect(QPoint(1, 2), QPoint(15, 14))}},
        {"pause",
         pictures::pauseStrip,
         4,
         kSilver,
         {QRect(QPoint(2, 3), QPoint(6, 13)), QRect(QPoint(9, 3), QPoint(13, 13))}},
    };
    return cases;
}

QRgb pixelOf(const QImage& strip, int state, int x, int y)
{
    return strip.pixel(state * pictures::kPictureSize + x, y);
}

QString hex(QRgb colour) { return QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0')); }

}  // namespace

Q_DECLARE_METATYPE(std::function<QImage()>)

class ButtonStripsTest : public QObject {
    Q_OBJECT

private:
    void addSample(const char* strip, const char* what, State state, QPoint at, QRgb colour)
    {
        static const char* const stateNames[] = {"up", "disabled", "pressed", "down"};
        const auto c = std::find_if(strips().begin(), strips().end(),
                                    [&](const StripCase& c) { return QByteArray(c.name) == strip; });
        QTest::addRow("%s %s %s (%d,%d)", strip, stateNames[state], what, at.x(), at.y())
            << c->draw << int(state) << at << colour;
    }

private slots:
    void stripLayout_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < strips().size(); ++i) { QTest::newRow(strips()[i].name) << i; }
    }

    // One 16 x 16 picture per state side by side, opaque, the lower-left
    // pixel holding the transparent colour.
    void stripLayout()
    {
        QFETCH(int, index);
        const StripCase& c = strips()[index];
        const QImage strip = c.draw();
        QCOMPARE(strip.size(), QSize(c.pictures * 16, 16));
        QVERIFY(!strip.hasAlphaChannel());
        QCOMPARE(hex(strip.pixel(0, 15)), hex(c.transparent));
        QCOMPARE(hex(pictures::transparentColour(strip)), hex(c.transparent));
    }

    // Every pixel outside the shapes is the transparent colour, in every
    // picture; inside them the shapes cover their full extent (each shape's
    // outermost rows and columns hold a drawn pixel).
    void onlyShapesDrawn_data() { stripLayout_data(); }
    void onlyShapesDrawn()
    {
        QFETCH(int, index);
        const StripCase& c = strips()[index];
        const QImage strip = c.draw();
        for (int state = 0; state < c.pictures; ++state) {
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const bool inShape = std::any_of(c.shapes.begin(), c.shapes.end(),
                                                     [&](const QRect& r) { return r.contains(x, y); });
                    if (!inShape) {
                        QVERIFY2(pixelOf(strip, state, x, y) == c.transparent,
                                 qPrintable(QStringLiteral("state %1 at %2,%3").arg(state).arg(x).arg(y)));
                    }
                }
            }
            for (const QRect& r : c.shapes) {
                const auto drawnOnLine = [&](QPoint from, QPoint step) {
                    for (QPoint p = from; r.contains(p); p += step) {
                        if (pixelOf(strip, state, p.x(), p.y()) != c.transparent) { return true; }
                    }
                    return false;
                };
                QVERIFY(drawnOnLine(r.topLeft(), {1, 0}));
                QVERIFY(drawnOnLine(r.bottomLeft(), {1, 0}));
                QVERIFY(drawnOnLine(r.topLeft(), {0, 1}));
                QVERIFY(drawnOnLine(r.topRight(), {0, 1}));
            }
        }
    }

    void samples_data()
    {
        QTest::addColumn<std::function<QImage()>>("draw");
        QTest::addColumn<int>("state");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");

        // A state's fill (silver where it has none) and edge colour.
        struct Look {
            State state;
            QRgb fill, edge;
        };

        // Play: (8,5) and (8,11) lie exactly on the upper and lower slopes,
        // (7,8) well inside.
        for (const Look& l : {Look{Up, 0xff008000, 0xff004000}, Look{Disabled, kSilver, 0xff808080},
                              Look{Pressed, 0xff0000ff, 0xff000080}, Look{Down, 0xff00ff00, 0xff008000}}) {
            addSample("play", "point", l.state, {15, 8}, l.edge);
            addSample("play", "left side", l.state, {1, 8}, l.edge);
            addSample("play", "left side top", l.state, {1, 2}, l.edge);
            addSample("play", "upper slope", l.state, {8, 5}, l.edge);
            addSample("play", "lower slope", l.state, {8, 11}, kWhite);
            addSample("play", "fill", l.state, {7, 8}, l.fill);
            addSample("play", "above the point", l.state, {15, 7}, kSilver);
            addSample("play", "below the point", l.state, {15, 9}, kSilver);
        }

        // Stop: top and left edges in the edge colour, bottom and right white,
        // the black border and top rows around them.
        for (const Look& l : {Look{Up, 0, 0xff800000}, Look{Disabled, kSilver, 0xff808080},
                              Look{Pressed, 0xffff0000, 0xff800000}}) {
            addSample("stop", "top edge", l.state, {8, 2}, l.edge);
            addSample("stop", "left edge", l.state, {1, 8}, l.edge);
            addSample("stop", "bottom edge", l.state, {8, 14}, kWhite);
            addSample("stop", "right edge", l.state, {15, 8}, kWhite);
            addSample("stop", "top row", l.state, {8, 0}, kBlack);
            addSample("stop", "second row", l.state, {8, 1}, kBlack);
            addSample("stop", "left border", l.state, {0, 8}, kBlack);
            addSample("stop", "bottom border", l.state, {8, 15}, kBlack);
            if (l.state != Up) {  // up's inside: stopCheckerboard
                addSample("stop", "inside", l.state, {8, 8}, l.fill);
                addSample("stop", "inside corner", l.state, {2, 3}, l.fill);
                addSample("stop", "inside corner", l.state, {14, 13}, l.fill);
            }
        }

        // Pause: both bars, left and top edges in the edge colour, right and
        // bottom white, filled between them.
        for (const Look& l : {Look{Up, 0xff808000, 0xff404000}, Look{Disabled, kSilver, 0xff808080},
                              Look{Pressed, 0xff0000ff, 0xff000080}, Look{Down, 0xffffff00, 0xff808000}}) {
            for (const int left : {2, 9}) {
                addSample("pause", "left edge", l.state, {left, 8}, l.edge);
                addSample("pause", "top edge", l.state, {left + 2, 3}, l.edge);
                addSample("pause", "right edge", l.state, {left + 4, 8}, kWhite);
                addSample("pause", "bottom edge", l.state, {left + 2, 13}, kWhite);
                addSample("pause", "fill", l.state, {left + 2, 8}, l.fill);
            }
            addSample("pause", "between the bars", l.state, {7, 8}, kSilver);
        }
    }

    void samples()
    {
        QFETCH(std::function<QImage()>, draw);
        QFETCH(int, state);
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        QCOMPARE(hex(pixelOf(draw(), state, at.x(), at.y())), hex(colour));
    }

    // The up picture of Stop: red and maroon alternate along every row and
    // every column of the inside.
    void stopCheckerboard()
    {
        const QImage strip = pictures::stopStrip();
        const QRgb red = 0xffff0000;
        const QRgb maroon = 0xff800000;
        for (int y = 3; y <= 13; ++y) {
            for (int x = 2; x <= 14; ++x) {
                const QRgb here = pixelOf(strip, Up, x, y);
                QVERIFY2(here == red || here == maroon, qPrintable(hex(here)));
                if (x < 14) { QVERIFY(pixelOf(strip, Up, x + 1, y) != here); }
                if (y < 13) { QVERIFY(pixelOf(strip, Up, x, y + 1) != here); }
            }
        }
    }

    // The triangle narrows to its point: column 15 holds only the point, and
    // each column from the left side on covers no more rows than the one
    // before it.
    void triangleNarrowsToItsPoint()
    {
        const QImage strip = pictures::playStrip();
        for (int state = 0; state < 4; ++state) {
            int previousRows = 13;
            for (int x = 1; x <= 15; ++x) {
                QList<int> rows;
                for (int y = 0; y < 16; ++y) {
                    if (pixelOf(strip, state, x, y) != kSilver) { rows.append(y); }
                }
                QVERIFY(!rows.isEmpty());
                const int span = rows.last() - rows.first() + 1;
                QVERIFY(span <= previousRows);
                QCOMPARE(rows.first() + rows.last(), 16);  // centred on row 8
                previousRows = span;
            }
            QCOMPARE(previousRows, 1);
        }
    }

    // The pixmaps painted over a button face: the transparent colour masked
    // out, every other colour opaque (Stop's silver inside included, since
    // its transparent colour is black).
    void statePixmaps_data()
    {
        QTest::addColumn<std::function<QImage()>>("draw");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("state");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("opaque");
        const std::function<QImage()> play = pictures::playStrip;
        const std::function<QImage()> stop = pictures::stopStrip;
        const std::function<QImage()> pause = pictures::pauseStrip;
        QTest::newRow("play up lower-left") << play << 4 << 0 << QPoint(0, 15) << false;
        QTest::newRow("play up fill") << play << 4 << 0 << QPoint(7, 8) << true;
        QTest::newRow("play disabled inside shows the face") << play << 4 << 1 << QPoint(7, 8) << false;
        QTest::newRow("play down point") << play << 4 << 3 << QPoint(15, 8) << true;
        QTest::newRow("stop top rows") << stop << 3 << 2 << QPoint(8, 1) << false;
        QTest::newRow("stop disabled silver inside") << stop << 3 << 1 << QPoint(8, 8) << true;
        QTest::newRow("pause between the bars") << pause << 4 << 3 << QPoint(7, 8) << false;
        QTest::newRow("pause down fill") << pause << 4 << 3 << QPoint(4, 8) << true;
    }

    void statePixmaps()
    {
        QFETCH(std::function<QImage()>, draw);
        QFETCH(int, count);
        QFETCH(int, state);
        QFETCH(QPoint, at);
        QFETCH(bool, opaque);
        const QList<QPixmap> pixmaps = pictures::statePixmaps(draw());
        QCOMPARE(pixmaps.size(), count);
        const QImage picture = pixmaps[state].toImage();
        QCOMPARE(picture.size(), QSize(16, 16));
        QCOMPARE(qAlpha(picture.pixel(at)), opaque ? 255 : 0);
    }
};

QTEST_MAIN(ButtonStripsTest)
#include "ButtonStripsTest.moc"
