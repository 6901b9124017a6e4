#include "qt/controls.h"

#include "ui/look.h"

#include <QAccessible>
#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace qt {

namespace {

// Black or white, whichever reads better on the given background.
QColor contrastingInk(ui::Long background)
{
    return toQColor(ui::look::inkFor(background));
}

} // namespace

QColor toQColor(ui::Long color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// --- CommandButton --------------------------------------------------------

CommandButton::CommandButton(const ui::layout::Control &entry, QWidget *parent)
    : QAbstractButton(parent), ui::CommandButton(entry)
{
}

void CommandButton::showBackColor(ui::Long)
{
    update();
}

void CommandButton::showEnabled(bool enabled)
{
    QAbstractButton::setEnabled(enabled);
}

void CommandButton::showAccessibleName(const std::string &name)
{
    setAccessibleName(QString::fromStdString(name));
}

void CommandButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QBrush face(toQColor(BackColor()));
    qDrawWinButton(&painter, rect(), palette(), isDown(), &face);

    constexpr int kBevel = 2;
    const QRect inside = rect().adjusted(kBevel, kBevel, -kBevel, -kBevel);
    const QColor ink = contrastingInk(BackColor());
    if (!text().isEmpty()) {
        const int shift = isDown() ? 1 : 0;
        painter.setPen(ink);
        painter.drawText(inside.translated(shift, shift), Qt::AlignCenter, text());
    } else if (!isEnabled()) {
        painter.setPen(ink);
        painter.drawLine(inside.topLeft(), inside.bottomRight());
        painter.drawLine(inside.topRight(), inside.bottomLeft());
    }
    if (hasFocus()) {
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inside.adjusted(1, 1, -2, -2));
    }
}

namespace {

// The last key let go, and when. On X11 a held key repeats as a release and
// a press at one instant, which the toolkit marks as a repeat only where the
// press has already arrived when it reads the release; on a busy machine it
// may not have.
struct KeyRelease
{
    int key = 0;
    quint64 time = 0;
} lastRelease;

bool repeats(const QKeyEvent *press)
{
    // Events made by the program itself (a test's) carry no time at all.
    return press->isAutoRepeat() || (press->key() == lastRelease.key && press->timestamp() != 0 &&
                                     press->timestamp() == lastRelease.time);
}

} // namespace

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // Once, however long the key is held: a repeat is no new press. A
    // focused button is pressed with Enter as well as with Space.
    event->accept();
    if (repeats(event))
        return;
    if (key == Qt::Key_Space)
        QAbstractButton::keyPressEvent(event);
    else
        click();
}

void CommandButton::keyReleaseEvent(QKeyEvent *event)
{
    lastRelease = {event->key(), event->timestamp()};
    QAbstractButton::keyReleaseEvent(event);
}

// --- Label ----------------------------------------------------------------

Label::Label(const ui::layout::Control &entry, QWidget *parent) : QLabel(parent), ui::Label(entry)
{
    setWordWrap(true);
}

void Label::showBackColor(ui::Long color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(color));
    pal.setColor(QPalette::WindowText, contrastingInk(color));
    setPalette(pal);
    setAutoFillBackground(true);
}

void Label::showAccessibleName(const std::string &name)
{
    setAccessibleName(QString::fromStdString(name));
}

void Label::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit Click();
}

// --- ListBox --------------------------------------------------------------

ListBox::ListBox(const ui::layout::Control &entry, QWidget *parent)
    : QListWidget(parent), ui::ListBox(entry)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
}

void ListBox::clearItems()
{
    clear();
}

void ListBox::appendItem(const std::string &text, const std::string &spoken)
{
    auto *item = new QListWidgetItem(QString::fromStdString(text));
    if (!spoken.empty())
        item->setData(Qt::AccessibleTextRole, QString::fromStdString(spoken));
    addItem(item);
}

void ListBox::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The list view tells assistive technology that focus moved to the new
    // current item, even when the list has no focus, as when the program
    // selects a month in all four lists at once. Only a list with focus
    // says so; the new selection is announced either way.
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    // With nothing selected, the first step down or up selects the item
    // in view at the top, January after a reset, rather than stepping past it.
    const bool step = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (step && event->modifiers() == Qt::NoModifier && count() > 0 &&
        selectionModel()->selectedRows().isEmpty()) {
        const QModelIndex top = indexAt(QPoint(0, 0));
        const int row = top.isValid() ? top.row() : 0;
        // Cleared first, so that the item reached is announced even when it
        // already was the current one.
        selectionModel()->clearCurrentIndex();
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // Coming back to a list from the keyboard, a screen reader hears the
    // selected value with its month, as after a step to it. AT-SPI announces
    // the list alone, once the focus has moved, so the value follows from
    // the event loop.
    const int row = ListIndex();
    if (row < 0 || event->reason() == Qt::MouseFocusReason || !QAccessible::isActive())
        return;
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            if (!hasFocus() || ListIndex() != row)
                return;
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(row);
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}

void ListBox::selectItem(int index)
{
    if (index == -1) {
        // Clearing the selection model drops both selection and current item
        // without scrolling.
        selectionModel()->clear();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index), QAbstractItemView::EnsureVisible);
}

int ListBox::selectedItem() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// --- TextBox --------------------------------------------------------------

TextBox::TextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace qt
