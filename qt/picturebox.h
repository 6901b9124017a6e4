#pragma once

#include "ui/controls.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace qt {

// The chart surface: a sunken frame whose inside is the drawing area. Drawing
// goes to an image kept in device pixels, so pen widths are device pixels and
// nothing is blurred by scaling. With AutoRedraw the image is persistent and
// repaints itself; without it a drawing lasts only until the next repaint.
// While it has focus the frame shows the focus colour; the arrow keys, Home
// and End go to the logic as KeyDown.
class PictureBox : public QWidget, public ui::PictureBox
{
    Q_OBJECT
public:
    // The frame's width in logical pixels; in device pixels it is this times
    // the pixel ratio, rounded, and the drawing area starts right inside it.
    static constexpr int kBorderPixels = 2;

    // heightTwips: the outer height the layout gives; on screen it is
    // rounded to whole pixels.
    PictureBox(std::string name, int heightTwips, QWidget *parent);

    QColor backColor() const { return backColor_; }
    // The drawing as it stands, in device pixels.
    const QImage &image();
    // The frame's width in device pixels at a pixel ratio.
    static int borderDevicePixels(qreal ratio);

    // A screen reader's press on a part, which the logic hears as PartPress.
    void pressAccessiblePart(int index);

signals:
    void KeyDown(ui::Key key);
    void PartPress(int index);

protected:
    void clear() override;
    void drawLine(const ui::Stroke &stroke) override;
    void showAccessibleDescription(const std::string &text) override;
    // Each part is a child of the picture for a screen reader: parts whose
    // name changes say so; while the picture has focus, the part reached is
    // announced as the focus.
    void showAccessibleParts(const std::vector<std::string> &before) override;

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ensureImage(qreal ratio);
    void paintStroke(const ui::Stroke &stroke);
    void drawFrame(QPainter &painter, const QRect &outer, const QRect &area) const;

    QColor backColor_;
    QImage image_;
    // Every line since the last Cls, so that the drawing can be redone
    // sharply when the window moves to a screen of another pixel ratio.
    std::vector<ui::Stroke> strokes_;
};

} // namespace qt
