// The window's outer bounds on a real X server, with a window manager that
// frames it (openbox) and without one: the bounds asked for are the bounds
// it gets, frame included, and bounds read and restored stay the same.
// TONVALE_EXPECT_FRAME=1 says that a window manager runs.

#include "ui/WindowBounds.h"
#include "AwaitFrame.h"
#include "FormFixture.h"

#include <QtTest>

using ui::test::awaitFrame;
using ui::test::FormFixture;

class WindowBoundsTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartBoundsIncludeTheFrame();
    void restoredBoundsNeitherGrowNorWander();
    void boundsSetOnAShownWindow();
};

void WindowBoundsTest::firstStartBoundsIncludeTheFrame()
{
    FormFixture f;
    awaitFrame(f.form());
    QTRY_COMPARE(ui::outerBounds(f.form()), QRect(194, 136, 503, 95));
    QCOMPARE(f.form().Title->height(), 0);
}

void WindowBoundsTest::restoredBoundsNeitherGrowNorWander()
{
    QRect saved(220, 150, 603, 300);
    for (int run = 0; run < 3; ++run) {
        QWidget window;
        ui::setOuterBounds(window, saved);
        window.show();
        awaitFrame(window);
        QTRY_COMPARE(ui::outerBounds(window), saved);
        saved = ui::outerBounds(window);
    }
}

void WindowBoundsTest::boundsSetOnAShownWindow()
{
    QWidget window;
    ui::setOuterBounds(window, QRect(100, 100, 400, 200));
    window.show();
    awaitFrame(window);
    ui::setOuterBounds(window, QRect(300, 250, 500, 320));
    QTRY_COMPARE(ui::outerBounds(window), QRect(300, 250, 500, 320));
}

QTEST_MAIN(WindowBoundsTest)
#include "WindowBoundsTest.moc"
