// What the window shows of the keyboard focus, grabbed from the screen (the
// window's backing store, as painted by the events that came): at each Tab
// stop only the focused control shows a focus mark, and the screen shows
// what a fresh paint of each control would, so that no mark is left behind. The Repeat box
// shows its indicator whole.

#include "FormFixture.h"

#include <QScreen>
#include <QtTest>

#include <map>
#include <vector>

using ui::test::FormFixture;

namespace {

// The window's pixels under `control`, as they are on the screen now.
QImage onScreen(QWidget& window, const QWidget& control)
{
    const QRect area(control.mapTo(&window, QPoint(0, 0)), control.size());
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Every posted paint delivered, as the event loop does between inputs.
void deliverPaints()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace

class FocusMarkTest : public QObject {
    Q_OBJECT
private slots:
    void onlyTheFocusedControlShowsAMark();
    void repeatIndicatorIsWhole();
};

void FocusMarkTest::onlyTheFocusedControlShowsAMark()
{
    FormFixture f;
    ui::TForm1& w = f.form();
    w.resize(503, 300);  // the grid in view, its current cell at slot 1
    w.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Title));
    const std::vector<QWidget*> stops{w.Title, w.sc_Track, w.cbRepeat, w.scTime};

    // Round the Tab stops twice: the second round starts from marks left by
    // the first, if any were.
    std::map<QWidget*, std::map<QWidget*, QImage>> fresh;  // by focused control, then control
    for (int round = 0; round < 2; ++round) {
        for (QWidget* focused : stops) {
            QCOMPARE(QApplication::focusWidget(), focused);
            deliverPaints();
            std::map<QWidget*, QImage> shown;
            for (QWidget* c : stops) shown[c] = onScreen(w, *c);
            for (QWidget* c : stops) {
                fresh[focused][c] = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
                QVERIFY2(
                    shown[c] == fresh[focused][c],
                    qPrintable(QString("%1 with the focus on %2: the screen is not what a fresh paint shows")
                                   .arg(c->accessibleName(), focused->accessibleName())));
            }
            QTest::keyClick(focused, Qt::Key_Tab);
        }
    }
    for (QWidget* c : stops) {
        std::vector<QWidget*> others;
        for (QWidget* o : stops)
            if (o != c) others.push_back(o);
        for (QWidget* o : others)
            QVERIFY2(fresh[o][c] == fresh[others.front()][c],
                     qPrintable(c->accessibleName() + ": unfocused, not the same whoever has the focus"));
        QVERIFY2(fresh[c][c] != fresh[others.front()][c],
                 qPrintable(c->accessibleName() + ": no focus mark while it has the focus"));
    }
}

// The indicator's frame is closed: below its top edge comes a bottom edge
// as long, inside the control's 13 pixels.
void FocusMarkTest::repeatIndicatorIsWhole()
{
    FormFixture f;
    ui::TForm1& w = f.form();
    QCOMPARE(w.cbRepeat->height(), 13);
    const QImage box = w.cbRepeat->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = box.pixel(box.width() - 1, 0);
    constexpr int kIndicatorReach = 16;  // the caption starts further right
    QPoint corner(-1, -1);
    for (int y = 0; y < box.height() && corner.y() < 0; ++y)
        for (int x = 0; x < kIndicatorReach && corner.y() < 0; ++x)
            if (box.pixel(x, y) != face) corner = QPoint(x, y);
    QVERIFY(corner.y() >= 0);
    // The left edge's colour; the corners are blended.
    const QRgb frame = box.pixel(corner.x(), box.height() / 2);
    const auto frameRun = [&](int y) {
        int run = 0;
        for (int x = 0; x < kIndicatorReach; ++x) run += box.pixel(x, y) == frame;
        return run;
    };
    const int edge = frameRun(corner.y());
    QVERIFY(edge > 2);
    int bottom = -1;
    for (int y = corner.y() + 1; y < box.height(); ++y)
        if (frameRun(y) == edge) bottom = y;
    QVERIFY2(bottom > corner.y(),
             qPrintable(QString("the indicator's frame has a top edge of %1 pixels at row "
                                "%2 and no bottom edge in the control's %3 rows")
                            .arg(edge)
                            .arg(corner.y())
                            .arg(box.height())));
}

QTEST_MAIN(FocusMarkTest)
#include "FocusMarkTest.moc"
