// The scroll bar: the code and the clamped new position each action hands
// its handler before the bar takes it, for keys, arrow and page clicks, a
// thumb drag, the wheel; setting from code raises nothing.

#include "ui/controls/ScrollBar.h"

#include <QStyleOptionSlider>
#include <QtTest>

#include <memory>

using ui::ScrollBar;
using ui::ScrollCode;

namespace {

// One report: the code, ScrollPos, and the bar's position during the handler.
struct Report {
    // The ScrollCode as a number. In the rows below, 0 and 1 are line steps, 2 and 3 page steps, 4
    // the thumb's release, 5 its movement, 6 and 7 the two ends of the range, and 8 closes an
    // action.
    int code;
    int scrollPos;
    // Still the old position in the report of a step, and already the new one in the closing
    // report.
    int positionDuring;
    bool operator==(const Report&) const = default;
};

using Reports = QList<Report>;

// The track selector's settings: 0 to 49, steps of 1.
class TrackSelector : public ScrollBar {
public:
    TrackSelector()
    {
        setRange(0, 49);
        setSingleStep(1);
        // Page and line steps are the same size, so only the code in a report tells them apart.
        setPageStep(1);
        setGeometry(3, 30, 107, 13);
    }

    // Gives the rectangle of one part in the bar's own coordinates. The option is filled from the
    // bar's present state, so the thumb's place is right only if this is called after
    // setPosition().
    QRect partRect(QStyle::SubControl part)
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
    }
};

// Delivers one left-button event straight to the widget, before returning. `at` is in the widget's
// coordinates and may lie outside it; `held` is the buttons down after the event, so a release
// passes none.
void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, to->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

}  // namespace

Q_DECLARE_METATYPE(Reports)

namespace QTest {
// Lets a failed QCOMPARE print both reports. Qt Test frees the result with delete[], hence
// qstrdup.
template <>
char* toString(const Report& report)
{
    return qstrdup(QString("(code %1, pos %2, during %3)")
                       .arg(report.code)
                       .arg(report.scrollPos)
                       .arg(report.positionDuring)
                       .toUtf8());
}
}  // namespace QTest

// Each test sets a start position, acts on a new bar and compares what the handler recorded.
// Setting the position raises no report, so the list holds only what the action caused.
class ScrollBarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TrackSelector> bar_;
    Reports reports_;

private slots:
    void init()
    {
        bar_ = std::make_unique<TrackSelector>();
        // The handler leaves scrollPos as it was, so the bar takes the position it proposed.
        bar_->OnScroll = [this](QObject* sender, ScrollCode code, int& scrollPos) {
            QCOMPARE(sender, bar_.get());
            reports_.append({int(code), scrollPos, bar_->position()});
        };
        bar_->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar_.get()));
        reports_.clear();
    }

    void cleanup() { bar_.reset(); }

    void keysStepThenEnd_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<Reports>("expected");
        // From 10, the step reports 9 while the bar is still at 10; the closing report, code 8,
        // finds the bar at 9.
        QTest::newRow("Left") << 10 << int(Qt::Key_Left) << Reports{{0, 9, 10}, {8, 9, 9}};
        QTest::newRow("Up") << 10 << int(Qt::Key_Up) << Reports{{0, 9, 10}, {8, 9, 9}};
        QTest::newRow("Right") << 10 << int(Qt::Key_Right) << Reports{{1, 11, 10}, {8, 11, 11}};
        QTest::newRow("Down") << 10 << int(Qt::Key_Down) << Reports{{1, 11, 10}, {8, 11, 11}};
        QTest::newRow("PageUp") << 10 << int(Qt::Key_PageUp) << Reports{{2, 9, 10}, {8, 9, 9}};
        QTest::newRow("PageDown") << 10 << int(Qt::Key_PageDown) << Reports{{3, 11, 10}, {8, 11, 11}};
        QTest::newRow("Home") << 10 << int(Qt::Key_Home) << Reports{{6, 0, 10}, {8, 0, 0}};
        QTest::newRow("End") << 10 << int(Qt::Key_End) << Reports{{7, 49, 10}, {8, 49, 49}};
        // At a limit both reports still come, with the position unchanged.
        QTest::newRow("Left at 0 clamps") << 0 << int(Qt::Key_Left) << Reports{{0, 0, 0}, {8, 0, 0}};
        QTest::newRow("Right at 49 clamps") << 49 << int(Qt::Key_Right) << Reports{{1, 49, 49}, {8, 49, 49}};
    }

    void keysStepThenEnd()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(Reports, expected);
        bar_->setPosition(start);
        QTest::keyClick(bar_.get(), Qt::Key(key));
        QCOMPARE(reports_, expected);
        QCOMPARE(bar_->position(), expected.last().scrollPos);
    }

    void arrowAndPageClicksStepThenEnd_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<Reports>("expected");
        QTest::newRow("left arrow") << int(QStyle::SC_ScrollBarSubLine) << Reports{{0, 9, 10}, {8, 9, 9}};
        QTest::newRow("right arrow") << int(QStyle::SC_ScrollBarAddLine) << Reports{{1, 11, 10}, {8, 11, 11}};
        QTest::newRow("page left") << int(QStyle::SC_ScrollBarSubPage) << Reports{{2, 9, 10}, {8, 9, 9}};
        QTest::newRow("page right") << int(QStyle::SC_ScrollBarAddPage) << Reports{{3, 11, 10}, {8, 11, 11}};
    }

    void arrowAndPageClicksStepThenEnd()
    {
        QFETCH(int, part);
        QFETCH(Reports, expected);
        bar_->setPosition(10);
        const QRect rect = bar_->partRect(QStyle::SubControl(part));
        // A style may leave out a part; the centre of an empty rectangle would then click
        // somewhere else.
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(bar_.get(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(reports_, expected);
        QCOMPARE(bar_->position(), expected.last().scrollPos);
    }

    // Each movement of the thumb is a track report; the release reports the
    // thumb's place, then the end.
    void thumbDragTracksThenReportsPositionAndEnd()
    {
        bar_->setPosition(10);
        const QPoint grip = bar_->partRect(QStyle::SC_ScrollBarSlider).center();
        const QRect groove = bar_->partRect(QStyle::SC_ScrollBarGroove);
        sendMouse(bar_.get(), QEvent::MouseButtonPress, grip, Qt::LeftButton);
        sendMouse(bar_.get(), QEvent::MouseMove, grip + QPoint(10, 0), Qt::LeftButton);
        // 40 pixels past the groove's end, so the proposed position must be clamped to 49.
        sendMouse(bar_.get(), QEvent::MouseMove, QPoint(groove.right() + 40, grip.y()), Qt::LeftButton);
        sendMouse(bar_.get(), QEvent::MouseButtonRelease, QPoint(groove.right() + 40, grip.y()),
                  Qt::NoButton);

        QCOMPARE(reports_.size(), 4);
        QCOMPARE(reports_[0].code, 5);
        // How far ten pixels move the thumb depends on the style, so only the direction is
        // checked.
        QVERIFY(reports_[0].scrollPos > 10);
        QCOMPARE(reports_[0].positionDuring, 10);
        // The bar's position here is the one the first report proposed, so each movement is taken
        // before the next is reported. The outer parentheses keep the macro from splitting the
        // braces at their commas.
        QCOMPARE(reports_[1], (Report{5, 49, reports_[0].scrollPos}));  // pulled into the range
        QCOMPARE(reports_[2], (Report{4, 49, 49}));
        QCOMPARE(reports_[3], (Report{8, 49, 49}));
        QCOMPARE(bar_->position(), 49);
    }

    void wheelStepsAreLineStepsEachEnded_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<Reports>("expected");
        // Qt counts 120 per wheel notch, positive when turned away from the user: 120 gives one
        // step, from 10 to 9.
        QTest::newRow("one notch away") << 120 << Reports{{0, 9, 10}, {8, 9, 9}};
        // Each notch is a whole action of its own: 10 to 11 and its end, then 11 to 12 and its
        // end.
        QTest::newRow("two notches back")
            << -240 << Reports{{1, 11, 10}, {8, 11, 11}, {1, 12, 11}, {8, 12, 12}};
        // 60 is less than a notch, so nothing is reported.
        QTest::newRow("half a notch") << 60 << Reports{};
    }

    void wheelStepsAreLineStepsEachEnded()
    {
        QFETCH(int, delta);
        QFETCH(Reports, expected);
        bar_->setPosition(10);
        const QPoint at = bar_->rect().center();
        QWheelEvent wheel(at, bar_->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar_.get(), &wheel);
        QCOMPARE(reports_, expected);
    }

    // What the handler leaves in ScrollPos is what the bar takes.
    void theBarTakesThePositionTheHandlerLeaves()
    {
        bar_->setPosition(10);
        // Replaces the recording handler from init(). The key proposes 11, and the handler
        // overwrites it with 30 in every report.
        bar_->OnScroll = [](QObject*, ScrollCode, int& scrollPos) { scrollPos = 30; };
        QTest::keyClick(bar_.get(), Qt::Key_Right);
        QCOMPARE(bar_->position(), 30);
    }

    void settingFromCodeClampsAndRaisesNothing()
    {
        bar_->setPosition(80);
        QCOMPARE(bar_->position(), 49);
        bar_->setMax(100);
        bar_->setPosition(60);
        // Lowering the maximum below the position pulls the position along, from 60 to 20.
        bar_->setMax(20);
        QCOMPARE(bar_->position(), 20);
        bar_->setPosition(-3);
        QCOMPARE(bar_->position(), 0);
        QVERIFY(reports_.isEmpty());
    }

    void rightButtonDoesNothing()
    {
        bar_->setPosition(10);
        // A left click at this point would be a page step.
        QTest::mouseClick(bar_.get(), Qt::RightButton, {},
                          bar_->partRect(QStyle::SC_ScrollBarAddPage).center());
        // The context-menu event is sent by hand, to show that the bar opens no menu of its own
        // even when asked for one.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), bar_->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(bar_.get(), &menu);
        QVERIFY(reports_.isEmpty());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }
};

QTEST_MAIN(ScrollBarTest)
#include "ScrollBarTest.moc"
