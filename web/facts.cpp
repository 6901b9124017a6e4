// What the page must say of the window before its program runs, printed as
// CMake reads it: the caption, the client area in CSS pixels (15 twips
// each) and the background colour, from the window's layout, and the
// designed look's selection colours for the page's style sheet. The page's
// build compiles and runs it once, as it configures.

#include "ui/layout.h"
#include "ui/look.h"
#include "ui/twips.h"

#include <cstdio>
#include <string>

int main()
{
    const ui::layout::Window &window = ui::layout::kWindow;
    std::string caption;
    for (const char *c = window.caption; *c; ++c) {
        if (*c == '"' || *c == '\\' || *c == '$')
            caption += '\\';
        caption += *c;
    }
    const auto colour = [](const char *name, ui::Long value) {
        std::printf("set(%s \"#%02x%02x%02x\")\n", name, value & 0xFF, (value >> 8) & 0xFF,
                    (value >> 16) & 0xFF);
    };
    std::printf("set(VENDROLA_TITLE \"%s\")\n", caption.c_str());
    std::printf("set(VENDROLA_WIDTH %d)\n", ui::twipsToPixels(window.clientWidth));
    std::printf("set(VENDROLA_HEIGHT %d)\n", ui::twipsToPixels(window.clientHeight));
    colour("VENDROLA_BACKGROUND", window.background);
    colour("VENDROLA_HIGHLIGHT", ui::look::kHighlight);
    colour("VENDROLA_HIGHLIGHTED_TEXT", ui::look::kHighlightedText);
}
