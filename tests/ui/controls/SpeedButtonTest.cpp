// Speed buttons: the order of mouse-up, latch and click; presses released off
// the button; Down set from code; the latching group; other mouse buttons;
// the picture each state shows.

#include "ui/controls/SpeedButton.h"

#include <QLineEdit>
#include <QPainter>
#include <QtTest>

#include <memory>

using ui::ShiftState;
using ui::SpeedButton;

namespace {

// A strip of four pictures, each a distinct colour on a silver ground whose
// lower-left pixel makes silver the transparent colour.
QImage testStrip(int pictures)
{
    // Colour i fills picture i, so picture 0 is red and picture 3 is yellow, the order
    // eachStateShowsItsPicture_data relies on for up, disabled, pressed and down. A strip can have
    // at most four pictures, the length of this array.
    static const QColor colours[] = {Qt::red, Qt::blue, Qt::green, Qt::yellow};
    QImage strip(16 * pictures, 16, QImage::Format_RGB32);
    strip.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&strip);
    // Each block is 8 by 8, inset by 4 within its 16-pixel picture: picture 2 is green from x 36
    // to 43. The centre of a picture is therefore coloured while its corners, the lower-left one
    // included, stay silver.
    for (int i = 0; i < pictures; ++i) painter.fillRect(16 * i + 4, 4, 8, 8, colours[i]);
    return strip;
}

}  // namespace

// Checks real buttons by sending them mouse input and, for the order of events, comparing the log
// their handlers leave in events_. Qt Test runs init and cleanup around each test function and
// each data row, so the buttons are new each time, while the test object and its fields last for
// the whole run.
class SpeedButtonTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // Play and Pause share group 1 and can latch; Stop, in group 0, acts as a push button. All
    // three belong to window_ and dangle once cleanup has run, until init assigns them again.
    SpeedButton* play_ = nullptr;
    SpeedButton* pause_ = nullptr;
    SpeedButton* stop_ = nullptr;
    QStringList events_;

    // Needs window_ to exist: it becomes the parent and so the owner of the button. Two handlers
    // capture the button by raw pointer, which holds because they are stored in that same button.
    SpeedButton* make(const QString& caption, int left, int group)
    {
        auto* button = new SpeedButton(window_.get());
        button->setCaption(caption);
        button->setGeometry(left, 20, 69, 25);
        button->setGroupIndex(group);
        button->setAllowAllUp(true);
        button->OnMouseDown = [this, caption](QObject*, Qt::MouseButton, ShiftState, int, int) {
            events_ << caption + " down";
        };
        button->OnMouseUp = [this, caption, button](QObject*, Qt::MouseButton, ShiftState, int, int) {
            // down() is read while the event runs, not afterwards, so the log tells on which side
            // of the event the latch changed: 0 here and 1 in the click means it latched between
            // the two.
            events_ << QString("%1 up latched=%2").arg(caption).arg(button->down());
        };
        button->OnClick = [this, caption, button](QObject*) {
            events_ << QString("%1 click latched=%2").arg(caption).arg(button->down());
        };
        return button;
    }

private slots:
    void init()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(503, 95);
        // The buttons are 69 wide and 68 apart, so neighbours overlap by one pixel column (Play
        // ends at 336, where Stop begins); presses at x 30 stay clear of it.
        play_ = make("Play", 268, 1);
        stop_ = make("Stop", 336, 0);
        pause_ = make("Pause", 404, 1);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // The log outlives the buttons, since one test object serves all the rows, so it must be
        // emptied before a test compares it whole.
        events_.clear();
    }

    void cleanup() { window_.reset(); }

    void clickRaisesMouseUpThenLatchThenClick_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("downBefore");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("downAfter");
        QTest::newRow("Play up") << "Play" << false
                                 << QStringList{"Play down", "Play up latched=0", "Play click latched=1"}
                                 << true;
        QTest::newRow("Play down (all up allowed)")
            << "Play" << true << QStringList{"Play down", "Play up latched=1", "Play click latched=0"}
            << false;
        QTest::newRow("Stop never stays down")
            << "Stop" << false << QStringList{"Stop down", "Stop up latched=0", "Stop click latched=0"}
            << false;
    }

    void clickRaisesMouseUpThenLatchThenClick()
    {
        QFETCH(QString, button);
        QFETCH(bool, downBefore);
        QFETCH(QStringList, events);
        QFETCH(bool, downAfter);
        SpeedButton* target = button == "Play" ? play_ : stop_;
        target->setDown(downBefore);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(30, 12));
        QCOMPARE(events_, events);
        QCOMPARE(target->down(), downAfter);
    }

    void releaseOffTheButtonRaisesOnlyMouseUp()
    {
        QTest::mousePress(play_, Qt::LeftButton, {}, QPoint(30, 12));
        QCOMPARE(play_->state(), SpeedButton::State::Pressed);
        // The press captured the mouse: the release reaches Play off it.
        QTest::mouseMove(play_, QPoint(30, 60));
        QCOMPARE(play_->state(), SpeedButton::State::Up);
        QTest::mouseRelease(play_, Qt::LeftButton, {}, QPoint(30, 60));
        QCOMPARE(events_, (QStringList{"Play down", "Play up latched=0"}));
        QVERIFY(!play_->down());
    }

    void downFromCodeRaisesNothingAndReleasesTheGroupSilently()
    {
        play_->setDown(true);
        // Pause is in Play's group, so latching it releases Play. The empty log at the end covers
        // both the button set and the one released.
        pause_->setDown(true);
        QVERIFY(!play_->down());
        QVERIFY(pause_->down());
        pause_->setDown(true);  // the value it has: nothing
        stop_->setDown(true);   // a push button stays up
        QVERIFY(!stop_->down());
        QVERIFY(pause_->down());
        QVERIFY(events_.isEmpty());
    }

    void clickLatchingReleasesTheOtherOfTheGroup()
    {
        play_->setDown(true);
        QTest::mouseClick(pause_, Qt::LeftButton, {}, QPoint(30, 12));
        QVERIFY(pause_->down());
        QVERIFY(!play_->down());
        QCOMPARE(events_, (QStringList{"Pause down", "Pause up latched=0", "Pause click latched=1"}));
    }

    void withoutAllUpTheDownButtonStaysDown()
    {
        play_->setAllowAllUp(false);
        play_->setDown(true);
        QTest::mouseClick(play_, Qt::LeftButton, {}, QPoint(30, 12));
        QVERIFY(play_->down());
        QCOMPARE(events_.last(), QString("Play click latched=1"));
    }

    void otherButtonsRaiseMouseEventsOnly_data()
    {
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    // The form recolours the caption on these events: red on the press,
    // maroon on the release; the button itself is not pressed.
    void otherButtonsRaiseMouseEventsOnly()
    {
        QFETCH(Qt::MouseButton, mouseButton);
        // These replace the logging handlers from make for mouse-down and mouse-up; OnClick still
        // logs, so the empty log at the end proves that no click came.
        stop_->OnMouseDown = [this](QObject* sender, Qt::MouseButton, ShiftState, int, int) {
            static_cast<SpeedButton*>(sender)->setFontColor(Qt::red);
        };
        stop_->OnMouseUp = [this](QObject* sender, Qt::MouseButton, ShiftState, int, int) {
            static_cast<SpeedButton*>(sender)->setFontColor(QColor(0x80, 0, 0));
        };
        QTest::mousePress(stop_, mouseButton, {}, QPoint(30, 12));
        QCOMPARE(stop_->fontColor(), QColor(Qt::red));
        QCOMPARE(stop_->state(), SpeedButton::State::Up);
        QTest::mouseRelease(stop_, mouseButton, {}, QPoint(30, 12));
        QCOMPARE(stop_->fontColor(), QColor(0x80, 0, 0));
        QVERIFY(events_.isEmpty());  // no click
    }

    void mouseEventsCarryTheirParameters()
    {
        QObject* sender = nullptr;
        Qt::MouseButton button = Qt::NoButton;
        ShiftState shift{};
        QPoint at;
        // The handler holds references to the locals above and stays installed after this function
        // returns; cleanup destroys the button before another press can reach it.
        play_->OnMouseDown = [&](QObject* s, Qt::MouseButton b, ShiftState sh, int x, int y) {
            sender = s;
            button = b;
            shift = sh;
            at = QPoint(x, y);
        };
        QTest::mousePress(play_, Qt::RightButton, Qt::ShiftModifier, QPoint(7, 9));
        QCOMPARE(sender, play_);
        QCOMPARE(button, Qt::RightButton);
        QCOMPARE(shift.keys, Qt::KeyboardModifiers(Qt::ShiftModifier));
        QCOMPARE(at, QPoint(7, 9));
        QTest::mouseRelease(play_, Qt::RightButton, Qt::ShiftModifier, QPoint(7, 9));
    }

    void aClickLeavesTheFocusWhereItWas()
    {
        auto* edit = new QLineEdit(window_.get());
        edit->setGeometry(0, 60, 100, 20);
        edit->show();
        edit->setFocus();
        QTest::mouseClick(play_, Qt::LeftButton, {}, QPoint(30, 12));
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    void eachStateShowsItsPicture_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("up") << 4 << int(SpeedButton::State::Up) << QColor(Qt::red);
        QTest::newRow("disabled") << 4 << int(SpeedButton::State::Disabled) << QColor(Qt::blue);
        QTest::newRow("pressed") << 4 << int(SpeedButton::State::Pressed) << QColor(Qt::green);
        QTest::newRow("down") << 4 << int(SpeedButton::State::Down) << QColor(Qt::yellow);
        // A strip of three has no picture for down, so the button falls back to the first, red.
        QTest::newRow("down without its picture") << 3 << int(SpeedButton::State::Down) << QColor(Qt::red);
    }

    void eachStateShowsItsPicture()
    {
        QFETCH(int, pictures);
        QFETCH(int, state);
        QFETCH(QColor, shown);
        play_->setPictures(testStrip(pictures));
        switch (SpeedButton::State(state)) {
        case SpeedButton::State::Disabled: play_->setEnabled(false); break;
        case SpeedButton::State::Pressed: QTest::mousePress(play_, Qt::LeftButton, {}, QPoint(30, 12)); break;
        case SpeedButton::State::Down: play_->setDown(true); break;
        case SpeedButton::State::Up: break;
        }
        QCOMPARE(int(play_->state()), state);
        const QImage drawn = play_->grab().toImage();
        const QRect picture = play_->pictureRect();
        // In a 16-pixel picture the centre is at offset 7, inside the block that spans 4 to 11;
        // the offset 1,1 used below lies in the silver border.
        QCOMPARE(QColor(drawn.pixel(picture.center())), shown);
        // The strip's silver is transparent: the button face shows.
        QCOMPARE(QColor(drawn.pixel(picture.topLeft() + QPoint(1, 1))),
                 play_->palette().color(QPalette::Button));
        // The pressed row held the button down for the grab; letting go here ends the mouse
        // capture before cleanup destroys the button.
        if (SpeedButton::State(state) == SpeedButton::State::Pressed)
            QTest::mouseRelease(play_, Qt::LeftButton, {}, QPoint(30, 12));
    }

    // The picture and the caption, 4 pixels apart, are centred together.
    void pictureAndCaptionAreCentred()
    {
        play_->setPictures(testStrip(4));
        const int captionWidth = play_->fontMetrics().horizontalAdvance("Play");
        const QRect picture = play_->pictureRect();
        // QRect::right() is the last column inside, hence the + 1. An odd remainder cannot be
        // split evenly, hence the tolerance of 1: a caption 26 wide leaves 69 - 46 = 23, which
        // falls as 11 and 12.
        const int rightMargin = play_->width() - (picture.right() + 1 + 4 + captionWidth);
        QVERIFY(qAbs(picture.left() - rightMargin) <= 1);
    }
};

QTEST_MAIN(SpeedButtonTest)
#include "SpeedButtonTest.moc"
