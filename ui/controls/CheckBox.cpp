#include "ui/controls/CheckBox.h"

#include <QApplication>
#include <QProxyStyle>

#include <algorithm>

namespace ui {

namespace {

// The application's look with the indicator no higher than its widget.
class FittedIndicatorStyle : public QProxyStyle {
public:
    FittedIndicatorStyle() : QProxyStyle(QApplication::style()->name()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        if (widget && (metric == PM_IndicatorHeight || metric == PM_IndicatorWidth))
            return std::min(size, widget->height());
        return size;
    }
};

}  // namespace

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    // The widget's style is not owned by it: as its child, the style goes
    // with it (the widget then falls back on the application's).
    auto* style = new FittedIndicatorStyle;
    style->setParent(this);
    setStyle(style);
}

}  // namespace ui
