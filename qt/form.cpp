#include "qt/form.h"

#include "qt/accessible.h"
#include "qt/look.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QIcon>
#include <QPixmap>

#include <string_view>

namespace qt {

namespace {

// The window's 32 x 32 icon, compiled in: an XPM array is read directly,
// where an image file would first have Qt look through its image plugins.
#include "qt/vendrola.xpm"

QFont fontFor(const ui::layout::Font &entry)
{
    // Ask for the designed family; fontconfig fills in a metric-compatible
    // substitute (Liberation Serif for Times New Roman) where it is missing.
    QFont font(QString::fromLatin1(entry.family));
    font.setPointSizeF(entry.pointSize);
    font.setWeight(QFont::Normal);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

Qt::Alignment alignmentFor(ui::layout::Align align)
{
    const Qt::Alignment horizontal =
        align == ui::layout::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    return horizontal | Qt::AlignTop;
}

} // namespace

QRect pixelRect(const ui::layout::Control &entry)
{
    const ui::PixelRect r = ui::twipsToPixelRect(entry.left, entry.top, entry.width, entry.height);
    return QRect(r.left, r.top, r.width, r.height);
}

QFont Form::windowFont()
{
    return fontFor(ui::layout::kWindowFont);
}

Form::Form(QWidget *parent) : QWidget(parent)
{
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("Vendrola"));
    // A fixed size, and no maximise button or resize handle where the
    // window manager honours these hints.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8(ui::layout::kWindow.caption));
    setWindowIcon(QIcon(QPixmap(vendrola_xpm)));
    setFont(windowFont());
    setFixedSize(ui::twipsToPixels(ui::layout::kWindow.clientWidth),
                 ui::twipsToPixels(ui::layout::kWindow.clientHeight));
    // The designed look whatever the desktop's style and colour scheme:
    // every control is drawn in it, so the layout's colours keep their
    // contrast and the lists their row height.
    setStyle(designedStyle());
    QPalette pal = designedPalette();
    pal.setColor(QPalette::Window, toQColor(ui::layout::kWindow.background));
    setPalette(pal);
    setAutoFillBackground(true);

    // Made in reading order, which is the order the Tab key follows; the
    // first control that takes the focus has it.
    ui::buildForm(controls_, *this);
    QWidget *first = nextInFocusChain();
    while (first != this && first->focusPolicy() == Qt::NoFocus)
        first = first->nextInFocusChain();
    first->setFocus();
}

ui::Label &Form::makeLabel(const ui::layout::Control &entry)
{
    auto *label = new Label(entry, this);
    label->setText(QString::fromUtf8(entry.text));
    label->setAlignment(alignmentFor(entry.align));
    connect(label, &Label::Click, this,
            [this, &entry] { controls_.raiseClick(entry.array, entry.index); });
    place(label, entry);
    return *label;
}

ui::CommandButton &Form::makeButton(const ui::layout::Control &entry)
{
    auto *button = new CommandButton(entry, this);
    button->setText(QString::fromUtf8(entry.text));
    connect(button, &QAbstractButton::clicked, this,
            [this, &entry] { controls_.raiseClick(entry.array, entry.index); });
    place(button, entry);
    return *button;
}

ui::ListBox &Form::makeList(const ui::layout::Control &entry)
{
    auto *list = new ListBox(entry, this);
    place(list, entry);
    return *list;
}

ui::PictureBox &Form::makePicture(const ui::layout::Control &entry)
{
    Picture1 = new PictureBox(entry, this);
    connect(Picture1, &PictureBox::KeyDown, this,
            [this](ui::Key key) { controls_.raiseKeyDown(key); });
    connect(Picture1, &PictureBox::PartPress, this,
            [this](int part) { controls_.raisePartPress(part); });
    place(Picture1, entry);
    return *Picture1;
}

void Form::makeTextBox(const ui::layout::Control &entry)
{
    Text1 = new TextBox(this);
    // The text box keeps lines, not line-end characters: a CR would
    // otherwise start a block of its own and double every break.
    Text1->setPlainText(QString::fromStdString(ui::layout::taskStatement())
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    place(Text1, entry);
}

void Form::place(QWidget *widget, const ui::layout::Control &entry)
{
    namespace layout = ui::layout;
    // A style set on a widget does not reach the parts it is made of,
    // such as a list's scroll bars.
    widget->setStyle(designedStyle());
    for (QWidget *part : widget->findChildren<QWidget *>())
        part->setStyle(designedStyle());
    widget->setObjectName(QString::fromStdString(layout::controlName(entry)));
    if (const QString name = QString::fromUtf8(layout::accessibleName(entry)); !name.isEmpty())
        widget->setAccessibleName(name);
    if (std::string_view(entry.font.family) != layout::kWindowFont.family ||
        entry.font.pointSize != layout::kWindowFont.pointSize)
        widget->setFont(fontFor(entry.font));
    widget->setGeometry(pixelRect(entry));
}

void Form::setVisible(bool visible)
{
    if (visible)
        controls_.raiseLoad();
    QWidget::setVisible(visible);
}

} // namespace qt
