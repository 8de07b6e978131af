// TForm1's construction and window events, and the shell's own handlers:
// the resize and column rules, the caption colour of a pressed speed button,
// and the quit item.

#include "ui/form/Player1.h"

#include "ui/Accessibility.h"
#include "ui/ApplicationTitle.h"
#include "ui/pictures/Colours.h"
#include "ui/pictures/Pictures.h"
#include "ui/platform/WindowBounds.h"

#include <QCloseEvent>
#include <QShowEvent>

#include <algorithm>

namespace ui {

using namespace pictures::colours;
namespace {

// The outer bounds at first start; the settings file may restore others.
constexpr QRect kFirstBounds{194, 136, 503, 95};

// The grid's top edge lies this far below the window's outer top.
constexpr int kTitleOuterTop = 124;
// Column 2 fills the grid's width less column 1 and this much.
constexpr int kColumnRuleSlack = 42;

}  // namespace

TForm1::TForm1(Dialogs& dialogs, media::OutputFactory outputFactory, std::vector<std::string> arguments,
               QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      guard_(dialogs, [this] { emit eventEnded(); }),
      arguments_(std::move(arguments))
{
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setWindowIcon(pictures::applicationIcon());
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPixelSize(12);
    windowFont.setItalic(true);
    setFont(windowFont);
    createControls(std::move(outputFactory));
    createMenu();
    wireEvents();
    describeForAccessibility(*this);
    setAcceptDrops(true);  // files from a file manager (DropHandlers.cpp)
    setOuterBounds(*this, kFirstBounds);
    // The grid's top depends on the frame, which may change after the resize.
    whenFrameChanges(*this, [this] { guard_.runFromQtEvent([this] { FormResize(this); }); });
}

TForm1::~TForm1()
{
    // Observers hear nothing of a window that is half destroyed.
    blockSignals(true);
    // The controls go while every member they report to is still here.
    AddFile.reset();
    datOpen.reset();
    datSave.reset();
    const QObjectList controls = children();
    qDeleteAll(controls);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_ || event->spontaneous()) return;
    shownOnce_ = true;
    guard_.runFromQtEvent([this] { FormShow(this); });
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    guard_.runFromQtEvent([this] { FormResize(this); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool CanClose = true;
    bool checked = false;
    closing_ = true;
    guard_.runFromQtEvent([&] {
        FormCloseQuery(this, CanClose);
        checked = true;
    });
    closing_ = checked && CanClose;
    event->setAccepted(closing_);
}

void TForm1::alignTitle(int height)
{
    // At zero height it stays shown, so that it can hold the focus.
    const int shown = std::max(height, 0);
    Title->setGeometry(0, this->height() - shown, width(), shown);
}

void TForm1::prepareFor(const std::string& path) { Player->prepareFor(path); }

void TForm1::FormResize(QObject*)
{
    alignTitle(outerBounds(*this).height() - kTitleOuterTop);
    TitleMouseUp(nullptr, Qt::LeftButton, {}, 0, 0);
}

void TForm1::TitleMouseUp(QObject*, Qt::MouseButton, ShiftState, int, int)
{
    Title->setColumnWidth(playlist::kPathColumn,
                          Title->width() - Title->columnWidth(playlist::kTitleColumn) - kColumnRuleSlack);
}

void TForm1::btMouseDown(QObject* Sender, Qt::MouseButton, ShiftState, int, int)
{
    static_cast<SpeedButton*>(Sender)->setFontColor(clRed);
}

void TForm1::btMouseUp(QObject* Sender, Qt::MouseButton, ShiftState, int, int)
{
    static_cast<SpeedButton*>(Sender)->setFontColor(clMaroon);
}

void TForm1::exitClick(QObject*) { close(); }

}  // namespace ui
