// The window's rules, checked through a face that records what the logic
// does: the run-time functions, start-up and reset, the colour choice, the
// month choice, the action buttons, the chart's geometry and what a screen
// reader is told. Standard C++ and GoogleTest only: no toolkit, no display.

#include "app/vendrola.h"
#include "recordingform.h"
#include "ui/look.h"
#include "ui/twips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace {

// A run-time error, thrown by the presenter below so that a test sees it
// where a user would have seen the message.
struct Raised
{
    // The kind of run-time error that was raised.
    ui::RuntimeError kind;
    // The text naming where the error arose, such as "CInt(32767.5)".
    std::string where;
};

// Turns each reported error into an exception, so the failing operation does not carry on after
// it.
[[noreturn]] void throwRaised(ui::RuntimeError kind, std::string_view where)
{
    throw Raised{kind, std::string(where)};
}

// The comma expression installs the presenter while statics are initialised, before any test runs.
const bool presenterInstalled = (ui::setRuntimeErrorPresenter(throwRaised), true);

// The place a run-time error names, or "" where none is raised.
template <typename Operation> std::string raisedAt(Operation operation)
{
    try {
        operation();
    } catch (const Raised &raised) {
        return raised.where;
    }
    return "";
}

// The window with its logic, loaded as it is when it first shows.
struct Window
{
    // Members are built before the constructor body runs, so vendrola is already attached to
    // form.controls when load() fires, and the load's work reaches the logic.
    Window() { form.load(); }
    recording::Form form;
    // Declared after form, so it is constructed after the form and destroyed before it.
    app::Vendrola vendrola{form.controls};
};

// Every list text, list 0 first and months in order within each list.
std::vector<std::string> data(recording::Form &form)
{
    std::vector<std::string> values;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < form.list(i).ListCount(); ++j)
            values.push_back(form.list(i).List(j));
    return values;
}

// Puts value(k, j) in list k, month j.
template <typename Value> void setData(recording::Form &form, Value value)
{
    // Each list is emptied first, so it ends up holding exactly twelve items.
    for (int k = 0; k < 4; ++k) {
        form.list(k).Clear();
        for (int j = 0; j < 12; ++j)
            form.list(k).AddItem(std::to_string(value(k, j)));
    }
}

// The bar of month j, series k, as the last drawing drew it.
const ui::Stroke &bar(recording::Form &form, int j, int k)
{
    const std::vector<ui::Stroke> &strokes = form.picture().strokes;
    // The last 48 strokes are the latest drawing, laid out month by month with four series each,
    // so month 11, series 3 is the very last stroke. With fewer than 48 strokes the unsigned
    // subtraction wraps and at() throws std::out_of_range.
    return strokes.at(strokes.size() - 48 + static_cast<std::size_t>(4 * j + k));
}

std::vector<int> selections(recording::Form &form)
{
    std::vector<int> indexes;
    for (int i = 0; i < 4; ++i)
        indexes.push_back(form.list(i).ListIndex());
    return indexes;
}

// The month names that the list items and chart parts are spoken with.
const std::array<const char *, 12> kMonths = {"януари",    "февруари", "март",    "април",
                                              "май",       "юни",      "юли",     "август",
                                              "септември", "октомври", "ноември", "декември"};

// The window as it must be right after start-up or a reset.
void expectStartingState(Window &w)
{
    // "10" … "99": two digits, the first not 0.
    const auto twoDigits = [](const std::string &value) {
        return value.size() == 2 && value[0] >= '1' && value[0] <= '9' && value[1] >= '0' &&
               value[1] <= '9';
    };
    for (int i = 0; i < 4; ++i) {
        recording::ListBox &list = w.form.list(i);
        ASSERT_EQ(list.ListCount(), 12);
        for (int j = 0; j < 12; ++j) {
            EXPECT_TRUE(twoDigits(list.List(j))) << list.List(j);
            // Each item is spoken as its month's name, a colon and the value.
            EXPECT_EQ(list.spoken[j], kMonths[j] + std::string(": ") + list.List(j));
        }
        // Scrolled to January, nothing selected.
        EXPECT_EQ(list.ListIndex(), -1);
        // inView 0 means the list is scrolled to its first row.
        EXPECT_EQ(list.inView, 0);
        EXPECT_EQ(w.vendrola.SeriesColor(i), 0);
        // No series has a colour yet, so every header is white and is announced as having no
        // colour.
        EXPECT_EQ(w.form.header(i).shownColour, app::kHeaderWhite);
        EXPECT_EQ(w.form.header(i).spokenName, chart::seriesName(i) + " – без цвят");
    }
    EXPECT_EQ(w.vendrola.NextSeries(), 0);
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(w.form.colour(k).Enabled());
        // Each colour button offers its own palette entry, both in its stored BackColor and in
        // what it shows.
        EXPECT_EQ(w.form.colour(k).BackColor(), app::kPalette[k]);
        EXPECT_EQ(w.form.colour(k).shownColour, app::kPalette[k]);
    }
    EXPECT_TRUE(w.form.picture().strokes.empty());
    // A fresh picture has nothing drawn, AutoRedraw on, the empty description, one accessible part
    // per month and no current part.
    EXPECT_TRUE(w.form.picture().AutoRedraw());
    EXPECT_EQ(w.form.picture().description(), "празна");
    EXPECT_EQ(w.form.picture().accessibleParts().size(), 12u);
    EXPECT_EQ(w.form.picture().currentAccessiblePart(), -1);
}

} // namespace

// --- The run-time functions -------------------------------------------------

TEST(Runtime, ConversionsRoundHalvesToEven)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and -1.5 gives -2, while anything above a
    // half, such as 2.5000001, rounds up. -32768.5 rounds to -32768 and so still fits in the
    // Integer range.
    const std::pair<double, int> cases[] = {{0.5, 0},         {1.5, 2},          {2.5, 2},
                                            {2.5000001, 3},   {-0.5, 0},         {-1.5, -2},
                                            {32767.4, 32767}, {-32768.5, -32768}};
    for (auto [value, expected] : cases) {
        EXPECT_EQ(ui::CInt(value), expected) << value;
        EXPECT_EQ(ui::CLng(value), expected) << value;
    }
    EXPECT_EQ(ui::Int(2.9), 2.0);
    // Int rounds down rather than toward zero, so -0.5 gives -1.
    EXPECT_EQ(ui::Int(-0.5), -1.0);
    // Str gives no leading space for positive numbers.
    EXPECT_EQ(ui::Str(42), "42");
    EXPECT_EQ(ui::Str(-7), "-7");
}

TEST(Runtime, OverflowAndBadArgumentsAreRunTimeErrors)
{
    // 32767.5 rounds to 32768, one beyond Integer's range. The place text repeats the call with
    // its argument.
    EXPECT_EQ(raisedAt([] { ui::CInt(32767.5); }), "CInt(32767.5)");
    EXPECT_EQ(raisedAt([] { ui::CInt(-40000.25); }), "CInt(-40000.25)");
    // 3e9 lies beyond the Long range, and NaN has no integer at all; both are shown in the
    // message.
    EXPECT_EQ(raisedAt([] { ui::CLng(3e9); }), "CLng(3000000000)");
    EXPECT_EQ(raisedAt([] { ui::CLng(std::nan("")); }), "CLng(NaN)");
    // Each RGB component must lie in 0..255.
    EXPECT_EQ(raisedAt([] { ui::RGB(256, 0, 0); }), "RGB(256, 0, 0)");
    // The array carries its name so that a bad index is reported as "seriesColor(i)". Only 0..3
    // are valid.
    chart::SeriesColors colours{"seriesColor"};
    EXPECT_EQ(raisedAt([&] { colours(4) = 1; }), "seriesColor(4)");
    EXPECT_EQ(raisedAt([&] { colours(-1) = 1; }), "seriesColor(-1)");
    EXPECT_EQ(raisedAt([&] { colours(3) = 1; }), "");
}

TEST(Runtime, ErrorsAreToldInBulgarianAndLoggedInEnglish)
{
    // The user sees a Bulgarian message with the error's code and place, while the log line gives
    // the English description, here code 1.
    EXPECT_EQ(ui::userMessage(ui::RuntimeError::NoSuchControl, "Command1(8)"),
              "Vendrola срещна вътрешна грешка: няма такъв елемент на прозореца (Command1(8), "
              "код 3).\n\nПрограмата ще бъде затворена.");
    EXPECT_EQ(ui::logLine(ui::RuntimeError::NumberOutOfRange, "CInt(32767.5)"),
              "vendrola: internal error 1 (number out of range) at CInt(32767.5)");
}

TEST(Runtime, ValReadsTheLeadingNumber)
{
    // Leading spaces are skipped and reading stops at the first character that cannot continue the
    // number. Text with no leading number, an Arabic-Indic digit included, reads as 0.
    const std::pair<const char *, double> cases[] = {{"42", 42},        {"  7", 7},  {"99 [%]", 99},
                                                     {"-3.25x", -3.25}, {"abc", 0},  {"", 0},
                                                     {"٣", 0},          {"+.5", 0.5}};
    for (auto [text, expected] : cases)
        EXPECT_EQ(ui::Val(text), expected) << text;
}

TEST(Runtime, RgbComposesALittleEndianColour)
{
    // Red sits in the low byte: 237 = 0xED, 149 = 0x95 and 100 = 0x64 make 0x006495ED. splitColor
    // undoes this.
    EXPECT_EQ(ui::RGB(237, 149, 100), 0x006495ED);
    EXPECT_EQ(ui::RGB(0, 0, 0), 0);
    EXPECT_EQ(ui::RGB(255, 255, 255), 0x00FFFFFF);
    const std::pair<ui::Long, chart::ColorBytes> splits[] = {{0x006495ED, {237, 149, 100}},
                                                             {0, {0, 0, 0}},
                                                             {0x00FFFFFF, {255, 255, 255}},
                                                             {0x00FF00FF, {255, 0, 255}}};
    for (auto [colour, bytes] : splits)
        EXPECT_EQ(chart::splitColor(colour), bytes) << colour;
}

TEST(Runtime, RndStaysInTheUnitIntervalAndRepeatsFromItsSeed)
{
    // Reseeding with 7 has to give the very same ten thousand draws again, each within [0, 1).
    ui::Randomize(7);
    std::vector<ui::Single> first;
    for (int i = 0; i < 10000; ++i) {
        const ui::Single r = ui::Rnd(100);
        ASSERT_TRUE(r >= 0.0f && r < 1.0f) << r;
        first.push_back(r);
    }
    ui::Randomize(7);
    for (ui::Single expected : first)
        ASSERT_EQ(ui::Rnd(100), expected);
}

TEST(Runtime, ValueRuleAtItsBoundaries)
{
    // The cases follow a round-half-to-even of the scaled draw plus 10, with sums above 99 taken
    // back by 90. 89.5 rounds to 90 and 100 becomes 10; 99.5 rounds to 100 and 110 becomes 20.
    const std::pair<float, int> cases[] = {{0.0f, 10},  {0.5f, 10},  {0.51f, 11},    {1.5f, 12},
                                           {2.5f, 12},  {89.4f, 99}, {89.5f, 10},    {90.5f, 10},
                                           {91.0f, 11}, {99.5f, 20}, {99.99999f, 20}};
    for (auto [scaled, expected] : cases)
        EXPECT_EQ(app::valueFromScaledDraw(scaled), expected) << scaled;
}

TEST(Runtime, ValueRuleCoversExactly10To99WithFoldedFrequencies)
{
    // Every Single that Rnd can return, in order: the 2^24 multiples of 2^-24.
    constexpr int kDraws = 1 << 24;
    std::map<int, long> counts;
    for (int i = 0; i < kDraws; ++i)
        ++counts[app::valueFromDraw(std::ldexp(static_cast<float>(i), -24))];
    EXPECT_EQ(counts.begin()->first, 10);
    EXPECT_EQ(counts.rbegin()->first, 99);
    EXPECT_EQ(counts.size(), 90u);
    // The largest Single below 1 still gives 20, so no draw lands outside 10..99.
    EXPECT_EQ(app::valueFromDraw(std::nextafter(1.0f, 0.0f)), 20);
    // 11..19 come up twice as often as 21..99, 10 and 20 one and a half times.
    const double single = counts[50];
    EXPECT_NEAR(counts[15] / single, 2.0, 0.01);
    EXPECT_NEAR(counts[10] / single, 1.5, 0.01);
    EXPECT_NEAR(counts[20] / single, 1.5, 0.01);
    EXPECT_NEAR(counts[99] / single, 1.0, 0.01);
}

TEST(Runtime, TwipsRoundToTheNearestPixel)
{
    // The rounding is (twips + 7) / 15: 7 gives 14/15 = 0 and 8 gives 1. The form's 9135 twips
    // give 609 pixels.
    EXPECT_EQ(ui::twipsToPixels(7), 0);
    EXPECT_EQ(ui::twipsToPixels(8), 1);
    EXPECT_EQ(ui::twipsToPixels(9135), 609);
    // 1300 twips is 86.7 pixels: the header starts at 87 and, 300 twips high,
    // ends exactly where its list (at 1600 twips, 106.7 pixels) begins.
    const ui::PixelRect header = ui::twipsToPixelRect(240, 1300, 855, 300);
    // Left 240 gives 16, the right edge 1095 gives 73 (width 57), and the bottom edge 1600 gives
    // 107 (height 20).
    EXPECT_EQ(header, (ui::PixelRect{16, 87, 57, 20}));
    EXPECT_EQ(header.top + header.height, ui::twipsToPixelRect(240, 1600, 855, 630).top);
    // Neighbouring colour buttons overlap by one pixel, as by 15 twips.
    const ui::PixelRect first = ui::twipsToPixelRect(240, 960, 255, 255);
    // The first button spans 16..32 and the second starts at px(480) = 32, so the two share column
    // 32.
    EXPECT_EQ(first.left + first.width - 1, ui::twipsToPixelRect(480, 960, 255, 255).left);
    // At ratio r a twip is r / 15 device pixels, halves up.
    const std::tuple<double, double, int> device[] = {{60, 1, 4},     {60, 1.25, 5}, {60, 2, 8},
                                                      {2000, 1, 133}, {20, 1, 1},    {6, 1.25, 1}};
    for (auto [twips, ratio, expected] : device)
        EXPECT_EQ(ui::twipsToDevicePixels(twips, ratio), expected) << twips << " @" << ratio;
}

// --- Start-up and reset -----------------------------------------------------

TEST(StartUp, LoadMakesFreshDataAndNoChoice)
{
    Window w;
    expectStartingState(w);
    // Before any click each colour button is announced by its colour's name as free.
    EXPECT_EQ(w.form.colour(0).spokenName, "Цвят червен – свободен");
    EXPECT_EQ(w.form.colour(3).spokenName, "Цвят тъмнозелен – свободен");
}

TEST(StartUp, RunsStartedAtDifferentTimesGetDifferentData)
{
    // Both start from the same state of the generator, as two runs of the
    // program do: only the seed Load takes from the clock tells them apart.
    ui::Randomize(1);
    Window first;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ui::Randomize(1);
    Window second;
    // 48 values alike: a chance of about 1 in 10^93.
    EXPECT_NE(data(first.form), data(second.form));
}

TEST(StartUp, TheLogicLetsGoOfTheWindowsEventsOnlyWhileTheyAreItsOwn)
{
    recording::Form form;
    // A second Vendrola attached to the same controls takes over their events. Destroying the
    // first must then leave the second in place, and destroying the second must leave no handler.
    auto first = std::make_unique<app::Vendrola>(form.controls);
    {
        app::Vendrola second(form.controls);
        first.reset();
        EXPECT_EQ(form.controls.handlers, &second);
    }
    EXPECT_EQ(form.controls.handlers, nullptr);
    form.load();
    form.clickColour(0); // heard by no one
    EXPECT_TRUE(form.picture().strokes.empty());
}

TEST(StartUp, EveryFaceBuildsTheWindowInReadingOrderWithTheLayoutsColours)
{
    recording::Form form;
    std::vector<std::string> made;
    // made lists the layout entries in the order the form built them.
    for (const ui::layout::Control *entry : form.made)
        made.push_back(ui::layout::controlName(*entry));
    ASSERT_EQ(made.size(), 38u);
    const std::vector<std::string> first = {
        "Label1(0)",   "Label1(1)",   "Command1(0)", "Command1(1)", "Command1(2)",
        "Command1(3)", "Command1(4)", "Command1(5)", "Command1(6)", "Command1(7)",
        "Text1",       "Command3(1)", "Command3(0)", "Picture1",    "Label1(2)"};
    EXPECT_EQ(std::vector(made.begin(), made.begin() + 15), first);
    EXPECT_EQ(made.back(), "Label2(7)");
    // Each background is set as the logic sets one, so every face holds it.
    EXPECT_EQ(form.action(0).BackColor(), 0x0000FF00);
    EXPECT_EQ(form.action(1).shownColour, 0x000000FF);
    EXPECT_EQ(form.label1(0).shownColour, 0x00C0E0FF);
    EXPECT_EQ(form.label1(13).shownColour, 0x00C0E0FF);
    EXPECT_EQ(form.header(0).shownColour, 0x00FFFFFF);
    EXPECT_EQ(static_cast<recording::Label &>(form.controls.Label2(7)).shownColour, 0x00FFFFC0);
    // -1 is the shown colour before any colour is set: the colour buttons get theirs only in Load.
    EXPECT_EQ(form.colour(0).shownColour, -1); // the palette comes with Load
}

TEST(StartUp, ResetRestoresTheStartingStateWithFreshData)
{
    Window w;
    const std::vector<std::string> before = data(w.form);
    // Three colours, a month and a drawing give the reset something to undo.
    for (int b : {3, 6, 0})
        w.form.clickColour(b);
    w.form.clickLabel(9);
    w.form.clickAction(0);
    ASSERT_FALSE(w.form.picture().strokes.empty());
    ASSERT_EQ(w.vendrola.NextSeries(), 3);

    w.form.clickAction(1);
    expectStartingState(w);
    // The reset also draws new list data.
    EXPECT_NE(data(w.form), before);
    EXPECT_EQ(w.form.colour(3).spokenName, "Цвят тъмнозелен – свободен");
}

// --- Colour selection -------------------------------------------------------

TEST(Colours, TheFirstClickColoursSeries01WhicheverButton)
{
    for (bool afterReset : {false, true}) {
        for (int button = 0; button < 8; ++button) {
            Window w;
            if (afterReset) {
                for (int other : {1, 2, 3})
                    w.form.clickColour((button + other) % 8);
                w.form.clickAction(1);
            }
            w.form.clickColour(button);
            EXPECT_EQ(w.vendrola.SeriesColor(0), app::kPalette[button]);
            EXPECT_EQ(w.form.header(0).shownColour, app::kPalette[button]);
            EXPECT_EQ(w.vendrola.NextSeries(), 1);
            EXPECT_FALSE(w.form.colour(button).Enabled());
            EXPECT_EQ(w.form.colour(button).spokenName,
                      std::string("Цвят ") + app::kColourNames[button].name + " – използван");
            EXPECT_EQ(w.form.colour(button).BackColor(), app::kPalette[button]);
            for (int k = 1; k < 4; ++k) {
                EXPECT_EQ(w.vendrola.SeriesColor(k), 0);
                EXPECT_EQ(w.form.header(k).shownColour, app::kHeaderWhite);
            }
        }
    }
}

TEST(Colours, TheColourIsReadBackFromTheButtonsFace)
{
    Window w;
    // Changing the face before the click proves that the logic reads the colour back from the
    // button. 0x00123456 holds red 0x56, green 0x34 and blue 0x12, which is spoken as "#563412".
    w.form.colour(5).setBackColor(0x00123456);
    w.form.clickColour(5);
    EXPECT_EQ(w.vendrola.SeriesColor(0), 0x00123456);
    EXPECT_EQ(w.form.header(0).spokenName, "Серия 01 – #563412");
}

TEST(Colours, AFifthClickRecoloursSeries01AndTheBarsWaitForTheNextDrawing)
{
    Window w;
    // Four clicks fill every series, and NextSeries wraps back to 0.
    for (int b : {0, 1, 2, 3})
        w.form.clickColour(b);
    EXPECT_EQ(w.vendrola.NextSeries(), 0);
    w.form.clickAction(0);
    const std::vector<ui::Stroke> drawn = w.form.picture().strokes;

    w.form.clickColour(4);
    EXPECT_EQ(w.vendrola.SeriesColor(0), app::kPalette[4]);
    EXPECT_EQ(w.form.header(0).shownColour, app::kPalette[4]);
    EXPECT_EQ(w.form.header(0).spokenName, "Серия 01 – лазурен");
    EXPECT_EQ(w.form.header(1).shownColour, app::kPalette[1]);
    // Recolouring leaves the existing strokes alone; only the headers change at once.
    EXPECT_EQ(w.form.picture().strokes.size(), drawn.size());

    w.form.clickAction(0);
    // The next drawing uses the new colour for series 01, while series 04 keeps palette entry 3.
    EXPECT_EQ(bar(w.form, 0, 0).color, app::kPalette[4]);
    EXPECT_EQ(bar(w.form, 11, 3).color, app::kPalette[3]);
}

TEST(Colours, EightClicksUseUpThePaletteUntilClear)
{
    Window w;
    for (int b : {7, 2, 5, 0, 3, 6, 1, 4})
        w.form.clickColour(b);
    for (int b = 0; b < 8; ++b)
        EXPECT_FALSE(w.form.colour(b).Enabled());
    // The second four clicks, 3, 6, 1 and 4, replaced the first four, so they are the colours left
    // in series 01 to 04.
    const std::array<ui::Long, 4> chosen = {app::kPalette[3], app::kPalette[6], app::kPalette[1],
                                            app::kPalette[4]};
    // A ninth click raises nothing and changes nothing.
    w.form.clickColour(2);
    // A click on a disabled button is ignored: NextSeries stays 0 and no colour moves.
    EXPECT_EQ(w.vendrola.NextSeries(), 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(w.vendrola.SeriesColor(k), chosen[k]);
        EXPECT_EQ(w.form.header(k).shownColour, chosen[k]);
    }
    w.form.clickAction(1);
    for (int b = 0; b < 8; ++b)
        EXPECT_TRUE(w.form.colour(b).Enabled());
}

// --- Month selection --------------------------------------------------------

TEST(Months, AMonthLabelSelectsItsMonthInAllFourLists)
{
    // Label1(2) to Label1(13) stand for months 0 to 11, so label 7 is month 5. The selection
    // scrolls every list and moves the chart's current part.
    for (auto [label, month] : {std::pair{2, 0}, {7, 5}, {13, 11}}) {
        Window w;
        w.form.clickLabel(label);
        EXPECT_EQ(selections(w.form), std::vector<int>(4, month));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w.form.list(i).inView, month);
        EXPECT_EQ(w.form.picture().currentAccessiblePart(), month);
        w.form.clickAction(1);
        EXPECT_EQ(selections(w.form), std::vector<int>(4, -1));
    }
}

TEST(Months, OtherLabelsSelectNothing)
{
    Window w;
    // Label1(0) and Label1(1), the title and the prompt, select nothing.
    for (int label : {0, 1})
        w.form.clickLabel(label);
    EXPECT_EQ(selections(w.form), std::vector<int>(4, -1));
    // Label4 selects month 2, and the later clicks on the title and prompt leave it alone.
    w.form.clickLabel(4);
    // The selection stays until another month, or the user's own choice.
    w.form.clickLabel(0);
    EXPECT_EQ(selections(w.form), std::vector<int>(4, 2));
    // A user's own selection in one list survives the click on the prompt, and label clicks never
    // touch the series.
    w.form.list(1).userSelects(7);
    w.form.clickLabel(1);
    EXPECT_EQ(selections(w.form), (std::vector<int>{2, 7, 2, 2}));
    EXPECT_EQ(w.vendrola.NextSeries(), 0);
}

TEST(Months, TheChartsKeysStepThroughTheMonths)
{
    using enum ui::Key;
    // Keys, then the month selected after each.
    const std::vector<std::pair<std::vector<ui::Key>, std::vector<int>>> cases = {
        {{Right, Right, Left}, {0, 1, 0}},
        {{Left, Left}, {11, 10}},
        {{Home, Left, End, Right}, {0, 0, 11, 11}},
    };
    for (const auto &[keys, months] : cases) {
        Window w;
        for (std::size_t n = 0; n < keys.size(); ++n) {
            w.form.key(keys[n]);
            EXPECT_EQ(selections(w.form), std::vector<int>(4, months[n]));
            EXPECT_EQ(w.form.picture().currentAccessiblePart(), months[n]);
        }
    }
    // A screen reader's press on October, as a click on "Oct".
    Window w;
    // The handler is called directly, as a screen reader's press on part 9 would arrive.
    w.form.controls.handlers->Picture1_PartPress(9);
    EXPECT_EQ(selections(w.form), std::vector<int>(4, 9));
}

TEST(Months, TheChartsMonthsSayTheirFourValues)
{
    Window w;
    // Value 10 + 10k + j makes each number name its series and month: June (j = 5) holds 15, 25,
    // 35 and 45.
    setData(w.form, [](int k, int j) { return 10 + 10 * k + j; });
    w.form.clickLabel(7);
    const std::vector<std::string> &parts = w.form.picture().accessibleParts();
    ASSERT_EQ(parts.size(), 12u);
    EXPECT_EQ(parts[5], "юни: 15, 25, 35, 45");
    EXPECT_EQ(parts[11], "декември: 21, 31, 41, 51");
}

// --- Action buttons and the chart -------------------------------------------

TEST(Chart, BarsStandAtTheirPlacesAsTallAsTheirValues)
{
    Window w;
    // 10 and 99 in January, the rest spread over the range.
    const auto value = [](int k, int j) {
        // January holds the extremes 10 and 99 for series 01 and 02; every other value stays
        // within 10..99.
        return j == 0 && k < 2 ? (k == 0 ? 10 : 99) : 10 + (j * 37 + k * 23) % 90;
    };
    setData(w.form, value);
    // Buttons 2 and 3 go to series 01 and 02, so series 03 and 04 are drawn in black (0).
    for (int b : {2, 3})
        w.form.clickColour(b);
    w.form.clickAction(0);
    const std::vector<ui::Stroke> &bars = w.form.picture().strokes;
    ASSERT_EQ(bars.size(), 48u);
    // Month by month, within a month series 01 to 04.
    for (int j = 0; j < 12; ++j) {
        for (int k = 0; k < 4; ++k) {
            const ui::Stroke &bar = bars[static_cast<std::size_t>(4 * j + k)];
            // Month j starts at 540 j twips, and series k stands 60 (k + 1) in, so December,
            // series 04 sits at 5940 + 240 = 6180.
            const float x = static_cast<float>(540 * j + 60 * (k + 1));
            EXPECT_EQ(bar.x1, x);
            EXPECT_EQ(bar.x2, x);
            EXPECT_EQ(bar.y1, 2000.0f);
            // The bars stand up from the bottom edge at 2000 twips to 20 (100 - value) twips: 10
            // reaches 1800 and 99 reaches 20.
            EXPECT_EQ(bar.y2, static_cast<float>(20 * (100 - value(k, j))));
            EXPECT_EQ(bar.width, 3);
            const ui::Long colour = k == 0 ? app::kPalette[2] : k == 1 ? app::kPalette[3] : 0;
            EXPECT_EQ(bar.color, colour);
        }
    }
    EXPECT_EQ(bars[0].y2, 1800.0f);  // 10
    EXPECT_EQ(bars[1].y2, 20.0f);    // 99
    EXPECT_EQ(bars[47].x1, 6180.0f); // December, series 04
    EXPECT_EQ(bars[0].color, ui::RGB(237, 149, 100));
}

TEST(Chart, DrawingPaintsTheHeadersBlackWhereNoColourIsChosen)
{
    Window w;
    // Only series 01 and 02 get colours; header 03 stays white until the drawing.
    w.form.clickColour(6);
    w.form.clickColour(1);
    EXPECT_EQ(w.form.header(2).shownColour, app::kHeaderWhite);
    w.form.clickAction(0);
    // The drawing paints the headers without a colour black and announces them as black.
    const std::array<ui::Long, 4> headers = {app::kPalette[6], app::kPalette[1], 0, 0};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(w.form.header(k).shownColour, headers[k]);
    EXPECT_EQ(w.form.header(3).spokenName, "Серия 04 – черен");
    const std::string &description = w.form.picture().description();
    // rfind at position 0 is a starts-with check on the description. It must end with December's
    // part.
    EXPECT_EQ(description.rfind("Стълбовидна диаграма в %, по месеци. Серии: 01 пурпурночервен, "
                                "02 маслинено каки, 03 черен, 04 черен. януари: ",
                                0),
              0u)
        << description;
    EXPECT_TRUE(description.ends_with("; " + w.form.picture().accessibleParts()[11]));
}

TEST(Chart, DrawingAgainDrawsTheSameBarsOverThemselves)
{
    Window w;
    // All four series coloured, the same data drawn twice.
    for (int b : {0, 1, 2, 3})
        w.form.clickColour(b);
    w.form.clickAction(0);
    const std::vector<ui::Stroke> first = w.form.picture().strokes;
    w.form.clickAction(0);
    // The second drawing adds another 48 strokes with the same tops and colours, and it does not
    // clear the picture.
    ASSERT_EQ(w.form.picture().strokes.size(), 96u);
    for (int n = 0; n < 48; ++n) {
        EXPECT_EQ(bar(w.form, n / 4, n % 4).y2, first[static_cast<std::size_t>(n)].y2);
        EXPECT_EQ(bar(w.form, n / 4, n % 4).color, first[static_cast<std::size_t>(n)].color);
    }
    EXPECT_EQ(w.form.picture().clears, 1); // only the start-up's
}

TEST(Chart, ClearThenDisplayDrawsTheNewDataInBlack)
{
    Window w;
    w.form.clickColour(0);
    w.form.clickAction(0);
    // After the reset the series have no colours, so the next drawing uses black. Each top follows
    // barTop of the list's new text, with a height of 2000.
    w.form.clickAction(1);
    EXPECT_TRUE(w.form.picture().strokes.empty());
    w.form.clickAction(0);
    ASSERT_EQ(w.form.picture().strokes.size(), 48u);
    for (int j = 0; j < 12; ++j) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(bar(w.form, j, k).color, 0);
            EXPECT_EQ(bar(w.form, j, k).y2, chart::barTop(ui::Val(w.form.list(k).List(j)), 2000));
        }
    }
    // Other indexes of the action buttons do nothing.
    w.form.controls.handlers->Command3_Click(2);
    EXPECT_EQ(w.form.picture().strokes.size(), 48u);
}

// The picture's device pixels, as every face paints them.
struct Pixels final : ui::PixelSink
{
    // Every pixel starts at -1, so anything still -1 after painting was never reached.
    explicit Pixels(const ui::PixelRect &outer)
        : width(outer.width), height(outer.height), at(static_cast<std::size_t>(width * height), -1)
    {
    }
    void fill(const ui::PixelRect &r, ui::Long color) override
    {
        // Each fill must lie wholly inside the outer rect.
        ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= width &&
                    r.top + r.height <= height);
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x)
                at[static_cast<std::size_t>(y * width + x)] = color;
    }
    // Row-major lookup, y rows of width each.
    ui::Long operator()(int x, int y) const { return at[static_cast<std::size_t>(y * width + x)]; }
    int width, height;
    std::vector<ui::Long> at;
};

TEST(Chart, EveryPixelOfThePictureIsPaintedAtAnyRatio)
{
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        Window w;
        w.form.clickColour(2);
        w.form.clickAction(0);
        w.form.clickAction(0);
        const ui::PictureBox &picture = w.form.picture();
        // The recorded strokes grow by 48 with each drawing, but the box's own strokes() keeps one
        // entry per line.
        EXPECT_EQ(picture.strokes().size(), 48u); // a line drawn again replaces the first
        for (bool focused : {false, true}) {
            Pixels pixels(picture.outerRect(ratio));
            // The frame first, then the drawing; both together must cover the picture with no gap
            // at any ratio, focused or not.
            picture.paintFrame(pixels, picture.outerRect(ratio), ratio, focused);
            picture.paintDrawing(pixels, ratio);
            ASSERT_EQ(std::count(pixels.at.begin(), pixels.at.end(), -1), 0) << ratio;
            const ui::PixelRect area = picture.drawingArea(ratio);
            // lround takes halves away from zero, so at 1.25 the border is 2.5, which becomes 3
            // device pixels.
            const int border = static_cast<int>(std::lround(2 * ratio));
            EXPECT_EQ(area.left, border);
            // The frame's top-left corner is dark and its bottom-right light, and both show the
            // highlight when the picture has focus.
            EXPECT_EQ(pixels(0, 0), focused ? ui::look::kHighlight : ui::look::kDark);
            EXPECT_EQ(pixels(pixels.width - 1, pixels.height - 1),
                      focused ? ui::look::kHighlight : ui::look::kLight);
            // January's first bar: three device pixels at its column, up from
            // the area's bottom row, the background beside it.
            const int x = area.left + ui::twipsToDevicePixels(60, ratio);
            const int bottom = area.top + area.height - 1;
            // The bar, three device pixels wide, is centred on x and has background on either
            // side.
            for (int dx : {-1, 0, 1})
                EXPECT_EQ(pixels(x + dx, bottom), app::kPalette[2]) << ratio;
            EXPECT_EQ(pixels(x + 2, bottom), ui::look::kFace);
            EXPECT_EQ(pixels(x - 2, bottom), ui::look::kFace);
            EXPECT_EQ(pixels(x, area.top), ui::look::kFace); // no value reaches 100
        }
    }
}

TEST(Chart, BarArithmetic)
{
    // barTop(v, h) is (100 - v) · h / 100: 10 gives 1800 and 99 gives 20 for a height of 2000.
    EXPECT_EQ(chart::barTop(10, 2000), 1800.0);
    EXPECT_EQ(chart::barTop(99, 2000), 20.0);
    // A text that is no number reads as 0: a bar of no length.
    EXPECT_EQ(chart::barTop(ui::Val("ab"), 2000), 2000.0);
    // (100 - 33) * 1995 / 100 = 1336.65: multiplied first, then rounded down.
    EXPECT_EQ(chart::barTop(33, 1995), 1336.0);
}

// --- The controls' own checks -------------------------------------------------

TEST(Controls, ABadArgumentIsARunTimeErrorNamingItsPlace)
{
    Window w;
    ui::Form &form = w.form.controls;
    // Each accessor checks its argument and names the call and the value it got.
    EXPECT_EQ(raisedAt([&] { form.Command1(8); }), "Command1(8)");
    EXPECT_EQ(raisedAt([&] { form.Label1(14); }), "Label1(14)");
    EXPECT_EQ(raisedAt([&] { form.List1(0).setListIndex(12); }), "List1(0).ListIndex = 12");
    EXPECT_EQ(raisedAt([&] { form.List1(3).List(-1); }), "List1(3).List(-1)");
    // 0x01000000 needs more than 24 bits and is refused as a colour.
    EXPECT_EQ(raisedAt([&] { form.Label2(1).setBackColor(0x01000000); }),
              "Label2(1).BackColor = 16777216");
    EXPECT_EQ(raisedAt([&] { form.Picture1->setDrawWidth(0); }), "Picture1.DrawWidth = 0");
    EXPECT_EQ(raisedAt([&] { form.Picture1->Line(0, 0, 1, 1, -1); }), "Picture1.Line colour = -1");
    // A click reported for an element its array does not have is one too,
    // its index whole, while the handlers pass over indexes their rules leave
    // out, and a press on a part the chart does not have does nothing.
    EXPECT_EQ(raisedAt([&] { w.form.clickLabel(14); }), "Label1(14)");
    EXPECT_EQ(raisedAt([&] { w.form.clickColour(65536); }), "Command1(65536)");
    // Label1_Click(14) called directly on the handler is passed over without an error.
    EXPECT_EQ(raisedAt([&] { w.form.controls.handlers->Label1_Click(14); }), "");
    for (long part : {-1L, 12L, 65536L})
        EXPECT_EQ(raisedAt([&] { w.form.controls.raisePartPress(part); }), "");
    EXPECT_EQ(selections(w.form), std::vector<int>(4, -1));
}

TEST(Controls, NothingTheUserDoesRaisesAnError)
{
    // Every event the window can raise, in a long random order.
    Window w;
    // A fixed seed makes a failing sequence repeat exactly on every run.
    std::mt19937 random(20261213);
    for (int n = 0; n < 20000; ++n) {
        const std::string at = raisedAt([&] {
            // One of five kinds of event is picked at each step, with indexes kept within each
            // control array's range.
            switch (random() % 5) {
            case 0:
                w.form.clickColour(static_cast<int>(random() % 8));
                break;
            case 1:
                w.form.clickAction(static_cast<int>(random() % 2));
                break;
            case 2:
                w.form.clickLabel(static_cast<int>(random() % 14));
                break;
            case 3:
                // The key is one of the first four ui::Key values.
                w.form.key(static_cast<ui::Key>(random() % 4));
                break;
            default:
                w.form.list(static_cast<int>(random() % 4))
                    .userSelects(static_cast<int>(random() % 12));
            }
        });
        // The first event that raises an error stops the test and gives its number.
        ASSERT_EQ(at, "") << "event " << n;
        // NextSeries has to stay within 0..3 whatever the order of events.
        ASSERT_TRUE(w.vendrola.NextSeries() >= 0 && w.vendrola.NextSeries() <= 3);
    }
}
