#pragma once

#include "ui/controls.h"

#include <QImage>
#include <QWidget>

namespace qt {

// The chart surface, as the boundary's picture draws it: the drawing is kept
// in an image of the drawing area in device pixels, so pen widths are
// device pixels and nothing is blurred by scaling, and it is drawn again
// from the picture's lines when the pixel ratio changes. While it has focus
// the frame shows the focus colour; the arrow keys, Home and End go to the
// logic as KeyDown.
class PictureBox : public QWidget, public ui::PictureBox
{
    Q_OBJECT
public:
    PictureBox(const ui::layout::Control &entry, QWidget *parent);

    QColor backColor() const;
    // The drawing as it stands, in device pixels.
    const QImage &image();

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

    QImage image_;
};

} // namespace qt
