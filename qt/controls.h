#pragma once

// The window's controls as Qt widgets, each showing what the logic does to
// it through the control operations it implements. Colours are Longs of
// the form 0x00BBGGRR.

#include "ui/controls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace qt {

QColor toQColor(ui::Long color);

// A graphical command button: its face is a flat fill of BackColor inside a
// raised bevel, with an optional centred caption. A disabled button keeps its
// face colour and is crossed out, so a used palette colour stays recognisable.
class CommandButton : public QAbstractButton, public ui::CommandButton
{
    Q_OBJECT
public:
    CommandButton(const ui::layout::Control &entry, QWidget *parent);

    // The logic's Enabled, which the button shows; QWidget's is hidden.
    using ui::CommandButton::setEnabled;

protected:
    void showBackColor(ui::Long color) override;
    void showEnabled(bool enabled) override;
    void showAccessibleName(const std::string &name) override;

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

// A label with an opaque background; press and release inside it is a Click.
class Label : public QLabel, public ui::Label
{
    Q_OBJECT
public:
    Label(const ui::layout::Control &entry, QWidget *parent);

    // A screen reader's press, which clicks the label.
    void press() { emit Click(); }

signals:
    void Click();

protected:
    void showBackColor(ui::Long color) override;
    void showAccessibleName(const std::string &name) override;
    // The press is offered by the label's accessibility interface, which
    // asks isPressable() each time.
    void showPressable(bool) override {}

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool pressed_ = false;
};

// A plain single-selection, unsorted list box.
class ListBox : public QListWidget, public ui::ListBox
{
    Q_OBJECT
public:
    ListBox(const ui::layout::Control &entry, QWidget *parent);

protected:
    void clearItems() override;
    void appendItem(const std::string &text, const std::string &spoken) override;
    void selectItem(int index) override;
    int selectedItem() const override;

    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};

// A multi-line, word-wrapping text box with a vertical scroll bar.
class TextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
};

} // namespace qt
