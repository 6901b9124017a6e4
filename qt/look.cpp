#include "qt/look.h"

#include "qt/controls.h"
#include "ui/look.h"

#include <QStyle>
#include <QStyleFactory>

namespace qt {

namespace {

ui::Long toLong(const QColor &colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

} // namespace

QStyle *designedStyle()
{
    // One instance for the life of the program, as the application's own
    // style would be; widgets that use it never own it.
    static QStyle *const style = QStyleFactory::create(QStringLiteral("Fusion"));
    return style;
}

QPalette designedPalette()
{
    // Made from fixed colours: a style's standard palette follows the
    // desktop's colour scheme where a platform theme provides one. Qt derives
    // the bevel's shades from the face as the designed look has them.
    static const QPalette palette = [] {
        QPalette light(toQColor(ui::look::kFace));
        // For every colour group; the disabled texts are greyed below.
        light.setColor(QPalette::Highlight, toQColor(ui::look::kHighlight));
        light.setColor(QPalette::HighlightedText, toQColor(ui::look::kHighlightedText));
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            light.setColor(QPalette::Disabled, role, QColor(0x78, 0x78, 0x78));
        return light;
    }();
    return palette;
}

double contrastRatio(const QColor &a, const QColor &b)
{
    return ui::look::contrastRatio(toLong(a), toLong(b));
}

QColor inkFor(const QColor &background)
{
    return toQColor(ui::look::inkFor(toLong(background)));
}

} // namespace qt
