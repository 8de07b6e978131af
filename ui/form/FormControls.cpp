// The window's controls as designed: place and size in logical pixels
// (relative to the client area; the desktop's scale multiplies them), fonts
// by character height in logical pixels, colours, and each control's
// settings. Created in the window's creation order, so that a later control
// is painted over an earlier one.

#include "ui/ApplicationTitle.h"
#include "ui/form/Player1.h"
#include "ui/pictures/Colours.h"
#include "ui/pictures/Pictures.h"

#include <QFont>
#include <QPalette>

namespace ui {

using namespace pictures::colours;
namespace {

// The faces the window names; app/ maps them to installed ones.
const char* const kPGothic = "ＭＳ Ｐゴシック";

QFont pixelFont(const char* face, int height, bool bold = false, bool italic = false)
{
    QFont f(QString::fromUtf8(face));
    f.setPixelSize(height);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

TextLabel* label(QWidget* parent, QRect bounds, const QFont& face, QColor colour)
{
    auto* l = new TextLabel(parent);
    l->setGeometry(bounds);
    l->setFont(face);
    l->setFontColor(colour);
    return l;
}

SpeedButton* speedButton(QWidget* parent, QRect bounds, const char* caption)
{
    auto* b = new SpeedButton(parent);
    b->setGeometry(bounds);
    b->setCaption(QString::fromUtf8(caption));
    b->setFont(pixelFont("Arial", 19, false, true));
    b->setFontColor(clMaroon);
    return b;
}

// Range 0 to max, position 0, line and page steps 1.
ScrollBar* scrollBar(QWidget* parent, QRect bounds, int max)
{
    auto* s = new ScrollBar(parent);
    s->setGeometry(bounds);
    s->setMin(0);
    s->setMax(max);
    s->setPosition(0);
    s->setSingleStep(1);
    s->setPageStep(1);
    return s;
}

}  // namespace

void TForm1::createControls(media::OutputFactory outputFactory)
{
    lbTitle = label(this, {113, 3, 380, 17}, pixelFont(kPGothic, 15, true), clLime);
    lbTitle->setColor(clBlack);
    lbTrack = label(this, {2, 3, 109, 25}, pixelFont("MS Sans Serif", 19), clLime);
    lbTrack->setColor(clBlack);
    Bevel1 = new Bevel(Bevel::Shape::LoweredBox, this);
    Bevel1->setGeometry(2, 3, 109, 25);
    Bevel2 = new Bevel(Bevel::Shape::LoweredBox, this);
    Bevel2->setGeometry(113, 3, 380, 17);

    btPlay = speedButton(this, {268, 20, 69, 25}, "Play");
    btPlay->setPictures(pictures::playStrip());
    btPlay->setGroupIndex(1);
    btPlay->setAllowAllUp(true);
    btOpen = speedButton(this, {196, 20, 65, 25}, "Open");
    btSave = speedButton(this, {4, 68, 65, 25}, "Save");
    btAdd = speedButton(this, {68, 68, 69, 25}, "Add");

    // Grows to the left: its right edge stays at x 489.
    lbTime = label(this, {482, 3, 7, 15}, pixelFont(kPGothic, 15, true), clYellow);
    lbTime->setTransparent(true);
    lbTime->setAlignment(Qt::AlignRight);
    lbTime->setAutoSize(true);

    btStop = speedButton(this, {336, 20, 69, 25}, "Stop");
    btStop->setPictures(pictures::stopStrip());
    btPause = speedButton(this, {404, 20, 89, 25}, "Pause");
    btPause->setPictures(pictures::pauseStrip());
    btPause->setGroupIndex(1);
    btPause->setAllowAllUp(true);

    Bevel3 = new Bevel(Bevel::Shape::RaisedTopLine, this);
    Bevel3->setGeometry(8, 56, 481, 9);
    // Opaque in the button face: it covers the line under it like a caption.
    lCopyright = label(this, {24, 50, 169, 15}, font(), clNavy);  // the window's font
    lCopyright->setCaption(QStringLiteral("(C) Tonvale Player"));
    lCopyright->setAlignment(Qt::AlignHCenter);
    lCopyright->setEnabled(false);

    Player = new mediacontrol::Player(std::move(outputFactory), this);
    Player->setAutoRewind(true);

    Title = new TitleGrid(this);
    Title->setFont(pixelFont(kPGothic, 13));

    sc_Track = scrollBar(this, {3, 30, 107, 13}, 49);

    cbRepeat = new CheckBox(QStringLiteral("Repeat"), this);
    cbRepeat->setGeometry(121, 27, 65, 13);
    cbRepeat->setAutoFillBackground(true);
    QPalette navyText = cbRepeat->palette();
    navyText.setColor(QPalette::WindowText, clNavy);
    cbRepeat->setPalette(navyText);

    scTime = scrollBar(this, {206, 74, 283, 14}, 100);

    AddFile = dialogs_.makeAddFile(this);
    datOpen = dialogs_.makeListOpen(this);
    datSave = dialogs_.makeListSave(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->start();

    setTabOrder(Title, sc_Track);
    setTabOrder(sc_Track, cbRepeat);
    setTabOrder(cbRepeat, scTime);
}

void TForm1::createMenu()
{
    Popup = new QMenu(this);
    pOpen = Popup->addAction(QString::fromUtf8("曲名リストを開く..."));
    pSave = Popup->addAction(QString::fromUtf8("曲名リストを保存する..."));
    N1 = Popup->addSeparator();
    pAdd = Popup->addAction(QString::fromUtf8("曲の追加..."));
    N2 = Popup->addSeparator();
    // "&&" shows one ampersand.
    exit = Popup->addAction(QString::fromUtf8("Dari && DIZU Roriruの終了"));
}

}  // namespace ui
