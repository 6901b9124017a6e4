/*
 * A Qt accessibility factory that picks the accessible interface for three classes by name:
 * labels, the picture box, and the form, which is reported as a window. The picture's interface
 * reports one child per entry of the picture's accessibleParts. It makes each child once,
 * registers it, keeps its id, and deletes it along with itself. A part stores only its picture and
 * its index, and on every query it reads back its name, its state and its span, so it follows the
 * picture's current parts. Pressing a part, or a pressable label, forwards to the picture or the
 * label.
 */
#include "qt/accessible.h"

#include "qt/controls.h"
#include "qt/form.h"
#include "qt/picturebox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace qt {

namespace {

class LabelInterface : public QAccessibleWidget
{
public:
    explicit LabelInterface(Label *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // The Name falls back to the label's spoken caption when the plain caption is empty; every
    // other text is returned trimmed.
    QString text(QAccessible::Text t) const override
    {
        const QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            return QString::fromStdString(label()->spokenCaption());
        return text.trimmed();
    }

    QStringList actionNames() const override
    {
        return label()->isPressable() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString &action) override
    {
        // Other action names, and presses while the label is not pressable or is disabled, do
        // nothing.
        if (action == pressAction() && label()->isPressable() && label()->isEnabled())
            label()->press();
    }

    // No keyboard shortcut is offered for the press action.
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    Label *label() const { return static_cast<Label *>(widget()); }
};

// One named part of the picture's drawing, such as a month of the chart: a
// child of the picture that can be focused but is no widget of its own.
class PicturePartInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // The index is fixed for the part's life. The QPointer becomes null once the picture is
    // destroyed.
    PicturePartInterface(PictureBox *picture, int index) : picture_(picture), index_(index) {}

    bool isValid() const override
    {
        // A part whose index falls outside a shrunken parts list turns invalid instead of reading
        // past the end.
        return picture_ && index_ < static_cast<int>(picture_->accessibleParts().size());
    }
    // A part has no QObject of its own.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return picture_ ? picture_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(picture_.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is supported; every other type gets nullptr.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    // A part is pressed as the control it stands for would be clicked.
    QStringList actionNames() const override
    {
        return isValid() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && isValid())
            picture_->pressAccessiblePart(index_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid()
                   ? QString::fromStdString(picture_->accessibleParts()[index_])
                   : QString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // The current part is reported as selected, and as focused only while the picture itself
        // has keyboard focus.
        const bool current = picture_->currentAccessiblePart() == index_;
        state.focusable = true;
        state.selectable = true;
        state.selected = current;
        state.focused = current && picture_->hasFocus();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // A part spans the picture's full height, and partSpan gives its horizontal span. For
        // example, with the picture at global (100, 50) and a span of (50, 100), the part starts
        // at x 150 and is 50 wide.
        const QRect whole(picture_->mapToGlobal(QPoint(0, 0)), picture_->size());
        const auto [left, right] = picture_->partSpan(index_, whole.width());
        return QRect(whole.left() + left, whole.top(), right - left, whole.height());
    }

private:
    QPointer<PictureBox> picture_;
    int index_;
};

// The chart: a chart with its description, whose children are the parts of
// its drawing.
class PictureInterface : public QAccessibleWidget
{
public:
    explicit PictureInterface(PictureBox *picture) : QAccessibleWidget(picture, QAccessible::Chart)
    {
    }
    ~PictureInterface() override
    {
        // The part interfaces this object registered are deregistered, since the registry would
        // otherwise keep them.
        for (QAccessible::Id id : partIds_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        return static_cast<int>(picture()->accessibleParts().size());
    }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Made once for each place and kept, so that a screen reader meets
        // the same object for the same part.
        while (partIds_.size() <= static_cast<std::size_t>(index))
            partIds_.push_back(QAccessible::registerAccessibleInterface(
                new PicturePartInterface(picture(), static_cast<int>(partIds_.size()))));
        // Parts are looked up by their registered id.
        return QAccessible::accessibleInterface(partIds_[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only parts that child() has already made can match; any other interface gives -1.
        for (int i = 0; i < childCount() && i < static_cast<int>(partIds_.size()); ++i)
            if (QAccessible::accessibleInterface(partIds_[static_cast<std::size_t>(i)]) == child)
                return i;
        return -1;
    }

    QAccessibleInterface *focusChild() const override
    {
        const int current = picture()->currentAccessiblePart();
        // There is no focus child unless the picture has focus and some part is current (index 0
        // or above).
        return picture()->hasFocus() && current >= 0 ? child(current) : nullptr;
    }

private:
    PictureBox *picture() const { return static_cast<PictureBox *>(widget()); }

    // This is mutable because the const child() fills it on demand.
    mutable std::vector<QAccessible::Id> partIds_;
};

// Returning nullptr leaves any other class to Qt's default interfaces.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("qt::Label"))
        return new LabelInterface(static_cast<Label *>(object));
    if (className == QLatin1String("qt::PictureBox"))
        return new PictureInterface(static_cast<PictureBox *>(object));
    if (className == QLatin1String("qt::Form"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // The static initialiser runs installFactory only on the first call, so calling this again
    // never installs the factory twice.
    static const bool installed = (QAccessible::installFactory(interfaceFor), true);
    Q_UNUSED(installed);
}

} // namespace qt
