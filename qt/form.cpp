#include "qt/form.h"

#include "qt/accessible.h"
#include "qt/look.h"
#include "ui/layout.h"
#include "ui/twips.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <string_view>
#include <vector>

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

    namespace layout = ui::layout;
    std::vector<std::pair<int, QWidget *>> focusOrder;
    for (const layout::Control &entry : layout::controls()) {
        const QString text = QString::fromUtf8(entry.text);
        std::string name = layout::controlName(entry);
        const auto index = entry.index;
        QWidget *widget = nullptr;
        switch (entry.array) {
        case layout::Array::Label1:
        case layout::Array::Label2: {
            auto *label = new Label(std::move(name), this);
            label->setText(text);
            label->setAlignment(alignmentFor(entry.align));
            if (entry.array == layout::Array::Label1) {
                Label1.add(label);
                controls_.Label1.add(label);
                connect(label, &Label::Click, this, [this, index] {
                    if (handlers())
                        handlers()->Label1_Click(index);
                });
            } else {
                Label2.add(label);
                controls_.Label2.add(label);
            }
            if (entry.background)
                label->setBackColor(*entry.background);
            widget = label;
            break;
        }
        case layout::Array::Command1:
        case layout::Array::Command3: {
            auto *button = new CommandButton(std::move(name), this);
            button->setText(text);
            const bool colour = entry.array == layout::Array::Command1;
            (colour ? Command1 : Command3).add(button);
            (colour ? controls_.Command1 : controls_.Command3).add(button);
            connect(button, &QAbstractButton::clicked, this, [this, colour, index] {
                if (handlers())
                    colour ? handlers()->Command1_Click(index) : handlers()->Command3_Click(index);
            });
            if (entry.background)
                button->setBackColor(*entry.background);
            widget = button;
            break;
        }
        case layout::Array::List1: {
            auto *list = new ListBox(std::move(name), this);
            List1.add(list);
            controls_.List1.add(list);
            widget = list;
            break;
        }
        case layout::Array::Picture1:
            Picture1 = new PictureBox(std::move(name), entry.height, this);
            controls_.Picture1 = Picture1;
            connect(Picture1, &PictureBox::KeyDown, this, [this](ui::Key key) {
                if (handlers())
                    handlers()->Picture1_KeyDown(key);
            });
            connect(Picture1, &PictureBox::PartPress, this, [this](int part) {
                if (handlers())
                    handlers()->Picture1_PartPress(part);
            });
            widget = Picture1;
            break;
        case layout::Array::Text1:
            Text1 = new TextBox(this);
            // The text box keeps lines, not line-end characters: a CR would
            // otherwise start a block of its own and double every break.
            Text1->setPlainText(QString::fromStdString(layout::taskStatement())
                                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            widget = Text1;
            break;
        }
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
        if (widget->focusPolicy() != Qt::NoFocus)
            focusOrder.emplace_back(entry.tabIndex, widget);
    }

    std::sort(focusOrder.begin(), focusOrder.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1].second, focusOrder[i].second);
    if (!focusOrder.empty())
        focusOrder.front().second->setFocus();
}

void Form::setVisible(bool visible)
{
    if (visible && !loaded_) {
        loaded_ = true;
        if (handlers())
            handlers()->Form_Load();
    }
    QWidget::setVisible(visible);
}

} // namespace qt
