#pragma once
// A text label: one line of plain text in which '&' marks an accelerator (it
// is not shown and the next character is underlined; "&&" shows one '&'),
// opaque in its colour or transparent, of fixed size or sizing its width to
// its text with the edge of its alignment held (the right edge when
// right-aligned, the left edge otherwise). A disabled label draws its text
// greyed and takes no mouse input: its clicks go to the control below.
// UI thread only.

#include "ui/controls/ControlEvents.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace ui {

class TextLabel : public QWidget {
    Q_OBJECT
public:
    explicit TextLabel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    // A new caption is told to assistive tools as a change of the name;
    // setting the caption it has does nothing.
    void setCaption(const QString& caption);

    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& colour);

    // The background colour of an opaque label; the button face until set.
    QColor color() const;
    void setColor(const QColor& colour);
    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent);

    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight; the text sits at the top.
    void setAlignment(Qt::Alignment alignment);
    void setAutoSize(bool autoSize);

    // A left press and release over the label.
    NotifyEvent OnClick;

    // A number the program keeps with the label (the time label's display mode).
    int Tag = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitWidth();
    void fitWidthNow();

    QString caption_;
    QColor fontColor_ = Qt::black;
    std::optional<QColor> color_;
    bool transparent_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool autoSize_ = false;
    bool fitPending_ = false;
    bool clicking_ = false;
};

}  // namespace ui
