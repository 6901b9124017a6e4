/*
 * Forwards what a face reports to the logic's handlers, and builds the window's controls from the
 * layout table. Each raise function calls nothing while no handlers are set, but raiseClick checks
 * the index first, so a bad index is an error even then.
 */
#include "ui/form.h"

#include <algorithm>
#include <vector>

namespace ui {

void Form::raiseLoad()
{
    if (loaded_)
        return;
    // Set before the handler runs, so a Load asked again from inside Form_Load raises nothing.
    loaded_ = true;
    if (handlers)
        handlers->Form_Load();
}

void Form::raiseClick(layout::Array array, long index)
{
    using A = layout::Array;
    switch (array) {
    case A::Command1:
    case A::Command3: {
        const bool colour = array == A::Command1;
        const CommandButton &button = (colour ? Command1 : Command3).Item(index);
        if (!handlers || !button.Enabled())
            return;
        const auto i = static_cast<Integer>(index);
        colour ? handlers->Command1_Click(i) : handlers->Command3_Click(i);
        break;
    }
    case A::Label1:
        Label1.Item(index);
        if (handlers)
            handlers->Label1_Click(static_cast<Integer>(index));
        break;
    case A::Label2:
        // Label2 and List1 have no Click handler; Item is called only for its index check.
        Label2.Item(index);
        break;
    case A::List1:
        List1.Item(index);
        break;
    case A::Picture1:
    case A::Text1:
        break;
    }
}

void Form::raiseKeyDown(Key key)
{
    if (handlers)
        handlers->Picture1_KeyDown(key);
}

void Form::raisePartPress(long part)
{
    // Without a picture the count is 0, so every part is dropped; the bound is checked on the long
    // before narrowing to int.
    const long parts = Picture1 ? static_cast<long>(Picture1->accessibleParts().size()) : 0;
    if (handlers && part >= 0 && part < parts)
        handlers->Picture1_PartPress(static_cast<int>(part));
}

void buildForm(Form &form, FormFactory &factory)
{
    using enum layout::Array;
    std::vector<const layout::Control *> order;
    for (const layout::Control &entry : layout::controls())
        order.push_back(&entry);
    const auto place = [](const layout::Control *entry) {
        // Label1(0) and Label1(1) get -2 and -1, ahead of every tab index in the table (0 and up),
        // so the title and then the prompt lead whatever their own tab indices are (12 and 8).
        return entry->array == Label1 && entry->index < 2 ? entry->index - 2 : entry->tabIndex;
    };
    // std::sort is not stable, but each place in the table is distinct, so the order is fixed.
    std::sort(order.begin(), order.end(), [&](auto *a, auto *b) { return place(a) < place(b); });

    for (const layout::Control *entry : order) {
        switch (entry->array) {
        case Label1:
        case Label2: {
            Label &label = factory.makeLabel(*entry);
            (entry->array == Label1 ? form.Label1 : form.Label2).set(entry->index, label);
            if (entry->background)
                label.setBackColor(*entry->background);
            break;
        }
        case Command1:
        case Command3: {
            CommandButton &button = factory.makeButton(*entry);
            (entry->array == Command1 ? form.Command1 : form.Command3).set(entry->index, button);
            if (entry->background)
                button.setBackColor(*entry->background);
            break;
        }
        case List1:
            form.List1.set(entry->index, factory.makeList(*entry));
            break;
        case Picture1:
            form.Picture1 = &factory.makePicture(*entry);
            break;
        case Text1:
            // Made, but kept nowhere in the form.
            factory.makeTextBox(*entry);
            break;
        }
    }
}

} // namespace ui
