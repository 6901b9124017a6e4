#include "qt/picturebox.h"

#include "qt/controls.h"
#include "ui/look.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

namespace qt {

namespace {

// Paints into a QPainter in device pixels, from origin.
class PainterSink final : public ui::PixelSink
{
public:
    PainterSink(QPainter &painter, QPoint origin = {}) : painter_(painter), origin_(origin) {}
    void fill(const ui::PixelRect &r, ui::Long colour) override
    {
        painter_.fillRect(QRect(r.left - origin_.x(), r.top - origin_.y(), r.width, r.height),
                          toQColor(colour));
    }

private:
    QPainter &painter_;
    QPoint origin_;
};

} // namespace

PictureBox::PictureBox(const ui::layout::Control &entry, QWidget *parent)
    : QWidget(parent), ui::PictureBox(entry)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor PictureBox::backColor() const
{
    return toQColor(ui::look::kFace);
}

void PictureBox::showAccessibleParts(const std::vector<std::string> &before)
{
    if (!QAccessible::isActive())
        return;
    const std::vector<std::string> &names = accessibleParts();
    if (names.size() != before.size()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    } else {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == before[i])
                continue;
            QAccessibleEvent event(this, QAccessible::NameChanged);
            event.setChild(static_cast<int>(i));
            QAccessible::updateAccessibility(&event);
        }
    }
    // A focus event for the part reached, as an item view gives for its
    // current item: screen readers say what the focus reached.
    if (currentAccessiblePart() >= 0 && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(currentAccessiblePart());
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::pressAccessiblePart(int index)
{
    if (index >= 0 && index < static_cast<int>(accessibleParts().size()) && isEnabled())
        emit PartPress(index);
}

void PictureBox::clear()
{
    if (!image_.isNull())
        image_.fill(backColor());
    update();
}

void PictureBox::showAccessibleDescription(const std::string &text)
{
    QWidget::setAccessibleDescription(QString::fromStdString(text));
}

void PictureBox::drawLine(const ui::Stroke &stroke)
{
    ensureImage(devicePixelRatioF());
    const qreal ratio = image_.devicePixelRatio();
    const ui::PixelRect area = drawingArea(ratio);
    // The painter works in the image's device pixels (ratio 1 while painting).
    image_.setDevicePixelRatio(1.0);
    {
        QPainter painter(&image_);
        PainterSink sink(painter, QPoint(area.left, area.top));
        paintStroke(sink, ratio, stroke);
    }
    image_.setDevicePixelRatio(ratio);
    update();
}

const QImage &PictureBox::image()
{
    ensureImage(devicePixelRatioF());
    return image_;
}

void PictureBox::ensureImage(qreal ratio)
{
    const ui::PixelRect area = drawingArea(ratio);
    const QSize size(area.width, area.height);
    if (!image_.isNull() && image_.devicePixelRatio() == ratio && image_.size() == size)
        return;
    image_ = QImage(size, QImage::Format_RGB32);
    {
        QPainter painter(&image_);
        PainterSink sink(painter, QPoint(area.left, area.top));
        paintDrawing(sink, ratio);
    }
    image_.setDevicePixelRatio(ratio);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A change of pixel ratio (another screen, a new output scale) shows
    // here first: the image is then redrawn from the picture's lines. The
    // ratio is the painted device's, which is the screen's except when the
    // window is rendered elsewhere.
    const qreal ratio = painter.device()->devicePixelRatioF();
    ensureImage(ratio);
    // Frame and image are placed in device pixels, so that the frame ends
    // exactly where the drawing area starts and no device pixel between
    // them is left unpainted at a fractional ratio.
    painter.scale(1 / ratio, 1 / ratio);
    PainterSink sink(painter);
    paintFrame(sink, outerRect(ratio), ratio, hasFocus());
    const ui::PixelRect area = drawingArea(ratio);
    painter.drawImage(QRectF(area.left, area.top, area.width, area.height), image_,
                      QRectF(image_.rect()));
    if (shown())
        image_.fill(backColor());
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Left:
            emit KeyDown(ui::Key::Left);
            return;
        case Qt::Key_Right:
            emit KeyDown(ui::Key::Right);
            return;
        case Qt::Key_Home:
            emit KeyDown(ui::Key::Home);
            return;
        case Qt::Key_End:
            emit KeyDown(ui::Key::End);
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void PictureBox::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace qt
