// The keyboard's media keys on the window act as the desktop's media
// controls: Play starts or resumes (never stops), Pause pauses what plays,
// Play/Pause toggles, Stop stops; not while a box is open, and no other key
// touches the transport.

#include "ui/MediaKeys.h"
#include "FormFixture.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QtTest>

using ui::Transport;
using ui::test::FormFixture;

namespace {

// Media key presses are sent to a window with slot 1 filled, and the transport state and the Play
// button are then compared with what the key should give. The table test first clicks the window
// into its starting state, so each row is one start, one key and one outcome. The other test
// presses Play under an open modal box and expects the player to stay closed.
enum class Start { Idle, Playing, Paused };

// A press and release of a key without text, as the keyboard sends a media key.
void pressKey(QWidget* focused, int key)
{
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and callers can check the result at once.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(focused, &event);
    }
}

}  // namespace

class MediaKeysTest : public QObject {
    Q_OBJECT

private slots:
    void keysActAsTheMediaControls_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<Transport>("after");
        // True in exactly the rows that end in Playing: the button stays down while a track plays
        // and is up when paused or stopped.
        QTest::addColumn<bool>("playDown");
        // The cast is needed because a streamed value must have its column's type, here int.
        QTest::newRow("Play starts") << Start::Idle << int(Qt::Key_MediaPlay) << Transport::Playing << true;
        // Together with the Play/Pause row from the same start, this tells the two keys apart: one
        // stays Playing, the other ends Paused.
        QTest::newRow("Play while playing goes on")
            << Start::Playing << int(Qt::Key_MediaPlay) << Transport::Playing << true;
        QTest::newRow("Play resumes")
            << Start::Paused << int(Qt::Key_MediaPlay) << Transport::Playing << true;
        QTest::newRow("Pause pauses")
            << Start::Playing << int(Qt::Key_MediaPause) << Transport::Paused << false;
        QTest::newRow("Pause while idle latches nothing")
            << Start::Idle << int(Qt::Key_MediaPause) << Transport::Stopped << false;
        QTest::newRow("Play/Pause pauses")
            << Start::Playing << int(Qt::Key_MediaTogglePlayPause) << Transport::Paused << false;
        QTest::newRow("Play/Pause resumes")
            << Start::Paused << int(Qt::Key_MediaTogglePlayPause) << Transport::Playing << true;
        QTest::newRow("Play/Pause starts")
            << Start::Idle << int(Qt::Key_MediaTogglePlayPause) << Transport::Playing << true;
        QTest::newRow("Stop stops") << Start::Playing << int(Qt::Key_MediaStop) << Transport::Stopped
                                    << false;
        QTest::newRow("Next is no transport key")
            << Start::Playing << int(Qt::Key_MediaNext) << Transport::Playing << true;
        QTest::newRow("Space is no transport key")
            << Start::Playing << int(Qt::Key_Space) << Transport::Playing << true;
    }
    void keysActAsTheMediaControls()
    {
        QFETCH(Start, start);
        QFETCH(int, key);
        QFETCH(Transport, after);
        QFETCH(bool, playDown);
        FormFixture w;
        // Declared after the fixture, so it is destroyed before the form it refers to.
        const ui::MediaKeys keys(w.form());
        w.fill(1, w.media.wav("one.wav", 5'000), "one");
        // A Paused start passes both conditions: Play is clicked first, then Pause.
        if (start != Start::Idle) FormFixture::click(w.form().btPlay);
        if (start == Start::Paused) FormFixture::click(w.form().btPause);

        pressKey(w.form().Title, key);
        QCOMPARE(w.gestures().state().transport, after);
        QCOMPARE(w.form().btPlay->down(), playDown);
    }

    void noKeyActsWhileABoxIsOpen()
    {
        FormFixture w;
        const ui::MediaKeys keys(w.form());
        w.fill(1, w.media.wav("one.wav", 5'000), "one");
        QDialog box(&w.form());
        // Modality has to be set before show() to take effect; show(), unlike exec(), returns at
        // once so the key can be pressed.
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        pressKey(w.form().Title, Qt::Key_MediaPlay);
        QVERIFY(!w.form().Player->DeviceOpen());
        QVERIFY(!w.form().btPlay->down());
    }
};

QTEST_MAIN(MediaKeysTest)
#include "MediaKeysTest.moc"
