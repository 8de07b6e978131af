// Text labels (the accelerator mark, sizing to the text with an edge held,
// clicks, transparency) and bevels.

#include "ui/controls/TextLabel.h"
#include "ui/controls/Bevel.h"

#include <QtTest>

#include <memory>

using ui::Bevel;
using ui::TextLabel;

// Places labels and bevels in a window and reads the outcome from their geometry, their click
// handler or the pixels they draw. init and cleanup give each test, and each data row, a new
// window.
class TextLabelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;

    // The label is shown at once, so with auto-size on it fits as soon as its caption is set;
    // aHiddenLabelFitsOnTheNextTurnOfTheEventLoop covers the other path. window_ owns the result.
    TextLabel* label(QRect geometry)
    {
        auto* made = new TextLabel(window_.get());
        made->setGeometry(geometry);
        made->show();
        return made;
    }

private slots:
    void init()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(503, 95);
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup() { window_.reset(); }

    void accelerator_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mark hidden") << "&Track"
                                     << "Track";
        QTest::newRow("doubled shows one") << "Dari && DIZU"
                                           << "Dari & DIZU";
        QTest::newRow("no mark") << "Playing: 3"
                                 << "Playing: 3";
    }

    // An auto-sized label is as wide as the text it shows; the plain text,
    // with no mark, measures as itself.
    void accelerator()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        TextLabel* marked = label({10, 3, 7, 15});
        TextLabel* plain = label({10, 30, 7, 15});
        marked->setAutoSize(true);
        plain->setAutoSize(true);
        marked->setCaption(caption);
        // The plain label parses marks too, so each & must be doubled to appear as itself: "Dari &
        // DIZU" goes in as "Dari && DIZU". In that row both labels get the same caption, and the
        // comparison with the measured text below does the deciding.
        plain->setCaption(QString(shown).replace("&", "&&"));
        QCOMPARE(marked->width(), plain->width());
        QVERIFY(qAbs(plain->width() - plain->fontMetrics().horizontalAdvance(shown)) <= 1);
    }

    void anAcceleratorMarkUnderlinesTheNextCharacter()
    {
        TextLabel* marked = label({0, 0, 80, 20});
        TextLabel* plain = label({0, 30, 80, 20});
        // With the colours and the size alike, the underline is all that can set the two images
        // apart.
        for (TextLabel* each : {marked, plain}) {
            each->setColor(Qt::white);
            each->setFontColor(Qt::black);
        }
        marked->setCaption("&T");
        plain->setCaption("T");
        QVERIFY(marked->grab().toImage() != plain->grab().toImage());
        plain->setCaption("&&");
        marked->setCaption("&&&&");
        QCOMPARE(marked->grab().toImage().width(), plain->grab().toImage().width());
    }

    void autoSizeHoldsTheRightEdgeOfARightAlignedLabel()
    {
        TextLabel* time = label({482, 3, 7, 15});
        time->setAlignment(Qt::AlignRight);
        time->setAutoSize(true);
        time->setCaption("00:03:05");
        // The label starts at 482 with width 7, so its right edge is 489 and must stay there while
        // the left edge moves out for the wider text. right() is the last column inside, hence the
        // + 1.
        QCOMPARE(time->geometry().right() + 1, 489);
        QVERIFY(qAbs(time->width() - time->fontMetrics().horizontalAdvance("00:03:05")) <= 1);
        time->setCaption("--:--:--");
        QCOMPARE(time->geometry().right() + 1, 489);
        QCOMPARE(time->height(), 15);
    }

    // Measuring loads the font, so a label not yet shown fits when the event
    // loop next runs.
    void aHiddenLabelFitsOnTheNextTurnOfTheEventLoop()
    {
        QWidget hidden;
        auto* time = new TextLabel(&hidden);
        time->setGeometry(482, 3, 7, 15);
        time->setAlignment(Qt::AlignRight);
        time->setAutoSize(true);
        time->setCaption("00:03:05");
        QCOMPARE(time->width(), 7);
        // The width is still 7 straight after setCaption, as the fit is put off; running the loop
        // once applies it, with the same right edge held.
        QCoreApplication::processEvents();
        QCOMPARE(time->geometry().right() + 1, 489);
        QVERIFY(qAbs(time->width() - time->fontMetrics().horizontalAdvance("00:03:05")) <= 1);
    }

    void aFixedSizeLabelKeepsItsSize()
    {
        TextLabel* track = label({2, 3, 109, 25});
        track->setCaption("Track no: 12345678901234567890");
        QCOMPARE(track->geometry(), QRect(2, 3, 109, 25));
    }

    // A caption of a mebibyte shows as its start does; marks and all.
    void aLongCaptionShowsItsStart()
    {
        TextLabel* title = label({113, 3, 380, 17});
        const QString start = QString("1:&Title 曲名 &&").repeated(200);
        title->setCaption(start);
        const QImage shown = title->grab().toImage();
        // start is 14 characters times 200, 2800 in all and far wider than the 380-pixel label.
        // The integer division gives 374 repeats, about a million characters, and the picture must
        // not change.
        title->setCaption(start.repeated((1 << 20) / start.size()));
        QCOMPARE(title->grab().toImage(), shown);
    }

    void opaqueOrTransparent()
    {
        window_->setAutoFillBackground(true);
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, Qt::blue);
        window_->setPalette(palette);
        TextLabel* opaque = label({0, 0, 40, 15});
        opaque->setColor(Qt::black);
        TextLabel* transparent = label({50, 0, 40, 15});
        transparent->setTransparent(true);
        // The whole window is grabbed, not the labels, so the blue parent can show through.
        // Neither label has a caption, and both samples lie 35,12 into their label, so background
        // is all they can hit.
        const QImage shot = window_->grab().toImage();
        QCOMPARE(QColor(shot.pixel(35, 12)), QColor(Qt::black));
        QCOMPARE(QColor(shot.pixel(85, 12)), QColor(Qt::blue));
    }

    void clickIsAPressAndReleaseOverTheLabel()
    {
        TextLabel* time = label({400, 3, 80, 15});
        int clicks = 0;
        time->OnClick = [&](QObject* sender) {
            QCOMPARE(sender, time);
            ++clicks;
        };
        QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);
        // y 40 is below the 15-pixel label, so this release ends a press without a click; the
        // right click adds none either, and the count stays at 1.
        QTest::mousePress(time, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(time, Qt::LeftButton, {}, QPoint(5, 40));
        QTest::mouseClick(time, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 1);
    }

    void bevelShades_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QPoint>("darkPixel");
        QTest::addColumn<QPoint>("lightPixel");
        // The bevel is 109 by 25, so 108,24 is its last pixel: a lowered box is dark at the top
        // left and light at the bottom right. The raised line takes two rows, light in row 0 and
        // dark in row 1.
        QTest::newRow("lowered box") << int(Bevel::Shape::LoweredBox) << QPoint(0, 0) << QPoint(108, 24);
        QTest::newRow("lowered box, sides")
            << int(Bevel::Shape::LoweredBox) << QPoint(0, 12) << QPoint(108, 12);
        QTest::newRow("raised top line")
            << int(Bevel::Shape::RaisedTopLine) << QPoint(50, 1) << QPoint(50, 0);
    }

    void bevelShades()
    {
        QFETCH(int, shape);
        QFETCH(QPoint, darkPixel);
        QFETCH(QPoint, lightPixel);
        auto* bevel = new Bevel(Bevel::Shape(shape), window_.get());
        bevel->setGeometry(2, 3, 109, 25);
        bevel->show();
        const QImage shot = bevel->grab().toImage();
        QCOMPARE(shot.pixel(darkPixel), bevel->palette().color(QPalette::Dark).rgb());
        QCOMPARE(shot.pixel(lightPixel), bevel->palette().color(QPalette::Light).rgb());
    }
};

QTEST_MAIN(TextLabelTest)
#include "TextLabelTest.moc"
