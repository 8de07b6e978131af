// The window's bounds through the settings file on a real X server, with a
// window manager that frames and maximises it (openbox) and without one:
// what the close writes is the outer bounds, frame included, and the next
// start, which restores them while the window is being shown, opens it at
// exactly those bounds; also after a close while maximised. A stored size
// beyond the window's limits opens within them, and that is what the close
// writes back. On a scaled screen (QT_SCALE_FACTOR) all of it holds in
// logical pixels.

#include "AwaitFrame.h"
#include "ShellFolder.h"
#include "ShellWindow.h"
#include "ui/platform/WindowBounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <string>

using ui::test::awaitFrame;
using ui::test::frameExpected;
using ui::test::ShellFolder;
using ui::test::Window;

namespace {

QRect storedBounds(const ShellFolder& folder)
{
    const auto value = [&](const char* key) { return std::stoi(folder.setting("Position", key)); };
    return {value("Left"), value("Top"), value("Width"), value("Height")};
}

void storeBounds(const ShellFolder& folder, const QRect& bounds)
{
    folder.writeSettings("[Position]\r\nWidth=" + std::to_string(bounds.width()) + "\r\nHeight=" +
                         std::to_string(bounds.height()) + "\r\nTop=" + std::to_string(bounds.top()) +
                         "\r\nLeft=" + std::to_string(bounds.left()) + "\r\n");
}

}  // namespace

class SettingsOnX11Test : public QObject {
    Q_OBJECT
private slots:
    void boundsNeitherGrowNorWanderFromRunToRun();
    void storedBoundsOpenAsTheyAre_data();
    void storedBoundsOpenAsTheyAre();
    void maximisedBoundsComeBackAsOrdinaryOnes();
    void storedSizesAreKeptWithinTheLimits_data();
    void storedSizesAreKeptWithinTheLimits();
};

// First start, a move and resize by the program, then two runs that only
// restore and close: every close writes what the window showed.
void SettingsOnX11Test::boundsNeitherGrowNorWanderFromRunToRun()
{
    ShellFolder folder;
    QRect expected(194, 136, 503, 95);  // the first start's
    for (int run = 0; run < 4; ++run) {
        Window f;
        awaitFrame(f.form());
        QTRY_COMPARE(ui::outerBounds(f.form()), expected);
        if (run == 0) {
            expected = QRect(220, 150, 603, 300);
            ui::setOuterBounds(f.form(), expected);
            QTRY_COMPARE(ui::outerBounds(f.form()), expected);
        }
        QVERIFY(f.form().close());
        QCOMPARE(storedBounds(folder), expected);
    }
}

void SettingsOnX11Test::storedBoundsOpenAsTheyAre_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::newRow("larger than the design") << QRect(220, 150, 603, 300);
    QTest::newRow("the design's") << QRect(194, 136, 503, 95);
    QTest::newRow("at the screen's corner") << QRect(0, 0, 400, 200);
}

// A settings file written by hand (or by another desktop) opens the window
// at its bounds at once, and an untouched close writes the same four values.
void SettingsOnX11Test::storedBoundsOpenAsTheyAre()
{
    QFETCH(QRect, stored);
    ShellFolder folder;
    storeBounds(folder, stored);
    for (int run = 0; run < 3; ++run) {
        Window f;
        awaitFrame(f.form());
        QTRY_COMPARE(ui::outerBounds(f.form()), stored);
        QVERIFY(f.form().close());
        QCOMPARE(storedBounds(folder), stored);
    }
}

void SettingsOnX11Test::maximisedBoundsComeBackAsOrdinaryOnes()
{
    if (!frameExpected()) QSKIP("without a window manager nothing maximises the window");
    ShellFolder folder;
    QRect maximised;
    {
        Window f;
        awaitFrame(f.form());
        f.form().showMaximized();
        QTRY_VERIFY(f.form().isMaximized());
        QTRY_VERIFY(ui::outerBounds(f.form()).width() > 1000);
        maximised = ui::outerBounds(f.form());
        QVERIFY(f.form().close());
    }
    QCOMPARE(storedBounds(folder), maximised);

    Window f;
    awaitFrame(f.form());
    QTRY_COMPARE(ui::outerBounds(f.form()), maximised);
    QVERIFY(!f.form().isMaximized());
}

void SettingsOnX11Test::storedSizesAreKeptWithinTheLimits_data()
{
    // Xvfb's one screen is the whole desktop.
    const QSize desktop = QGuiApplication::primaryScreen()->geometry().size();
    QTest::addColumn<std::string>("width");
    QTest::addColumn<std::string>("height");
    QTest::addColumn<QSize>("applied");
    QTest::newRow("height 0") << std::string("503") << std::string("0") << QSize(503, 39);
    QTest::newRow("width 2") << std::string("2") << std::string("95") << QSize(136, 95);
    QTest::newRow("height 25") << std::string("503") << std::string("25") << QSize(503, 39);
    QTest::newRow("width -5") << std::string("-5") << std::string("95") << QSize(136, 95);
    QTest::newRow("width $FFFFFFFF") << std::string("$FFFFFFFF") << std::string("95") << QSize(136, 95);
    QTest::newRow("both 16777215") << std::string("16777215") << std::string("16777215") << desktop;
    QTest::newRow("the least size") << std::string("136") << std::string("39") << QSize(136, 39);
    QTest::newRow("the design's") << std::string("503") << std::string("95") << QSize(503, 95);
    QTest::newRow("a larger one") << std::string("603") << std::string("300") << QSize(603, 300);
}

// The window opens within the limits at the stored place, the close writes
// what it showed, and the next start opens it the same way.
void SettingsOnX11Test::storedSizesAreKeptWithinTheLimits()
{
    QFETCH(std::string, width);
    QFETCH(std::string, height);
    QFETCH(QSize, applied);
    ShellFolder folder;
    folder.writeSettings("[Position]\r\nWidth=" + width + "\r\nHeight=" + height + "\r\nTop=0\r\nLeft=0\r\n");
    const QRect expected(QPoint(0, 0), applied);
    for (int run = 0; run < 2; ++run) {
        Window f;
        awaitFrame(f.form());
        QTRY_COMPARE(ui::outerBounds(f.form()), expected);
        QVERIFY(f.form().close());
        QCOMPARE(storedBounds(folder), expected);
    }
}

QTEST_MAIN(SettingsOnX11Test)
#include "SettingsOnX11Test.moc"
