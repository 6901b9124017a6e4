// Clicks and key presses on the widgets reach the logic as a person gives
// them: only a whole click on an enabled control, Space and Enter on the
// focused button, the focus along the tab order. (What each event then does
// is the rules test's.)

#include "click.h"

#include <QTest>

namespace {

// A series header shows its chosen colour through the palette's Window role, so this reads back
// the colour the logic gave header `series`.
QColor headerColour(qt::Form &form, int series)
{
    return form.Label2(series).palette().color(QPalette::Window);
}

// Converts the logic's palette entry for colour button `button` into a QColor, so it can be
// compared with colours read from widget palettes and images.
QColor paletteColour(int button)
{
    return qt::toQColor(app::kPalette[button]);
}

// ListIndex of the four lists in order; four times -1 means no month is selected anywhere.
QList<int> listIndexes(qt::Form &form)
{
    QList<int> indexes;
    for (int i = 0; i < 4; ++i)
        indexes << form.List1(i).ListIndex();
    return indexes;
}

} // namespace

class TestInteraction : public QObject
{
    Q_OBJECT
private slots:
    void clicksReachTheLogic();
    void disabledButtonsTakeNoClick();
    void labelClickNeedsPressAndReleaseInside();
    void keyboardPressesTheFocusedButton();
    void disabledButtonsTakeNoFocus();
};

void TestInteraction::clicksReachTheLogic()
{
    Window w;
    // The first colour click, whichever button, goes to series 01 and disables the button that was
    // used.
    click(w.form.Command1(3));
    QCOMPARE(headerColour(w.form, 0), paletteColour(3));
    QVERIFY(!w.form.Command1(3).isEnabled());
    // Label1(13) is the last month label, so all four lists select row 11 and must scroll that row
    // into their visible viewport.
    click(w.form.Label1(13)); // "Dec"
    QCOMPARE(listIndexes(w.form), QList<int>(4, 11));
    for (int i = 0; i < 4; ++i) {
        qt::ListBox &list = w.form.List1(i);
        QVERIFY(list.viewport()->rect().contains(list.visualItemRect(list.item(11))));
    }
    click(w.form.Command3(0));
    const QImage &image = w.form.Picture1->image();
    // Four logical pixels in, on the bottom row, scaled to device pixels: January's first bar,
    // drawn in series 01's colour.
    const QPoint bar(static_cast<int>(4 * image.devicePixelRatio()), image.height() - 1);
    QCOMPARE(QColor(image.pixel(bar)), paletteColour(3));
    // The clear button resets the window, which drops the month selection.
    click(w.form.Command3(1));
    QCOMPARE(listIndexes(w.form), QList<int>(4, -1));
}

void TestInteraction::disabledButtonsTakeNoClick()
{
    Window w;
    // Eight clicks use every button, and series numbering wraps after the fourth: 7, 2, 5 and 0 go
    // to series 01 to 04, then 3 recolours series 01.
    for (int b : {7, 2, 5, 0, 3, 6, 1, 4})
        click(w.form.Command1(b));
    // A ninth click, by mouse or keyboard, changes nothing.
    click(w.form.Command1(2));
    QTest::keyClick(&w.form.Command1(2), Qt::Key_Space);
    // NextSeries still 0 and series 01 still on palette entry 3 show that neither the mouse nor
    // the Space key reached the logic.
    QCOMPARE(w.window.NextSeries(), 0);
    QCOMPARE(w.window.SeriesColor(0), app::kPalette[3]);
    QCOMPARE(headerColour(w.form, 0), paletteColour(3));
}

void TestInteraction::labelClickNeedsPressAndReleaseInside()
{
    Window w;
    qt::Label &feb = w.form.Label1(3);
    // A press inside followed by a release outside the label is not a click.
    QTest::mousePress(&feb, Qt::LeftButton, {}, feb.rect().center());
    QTest::mouseRelease(&feb, Qt::LeftButton, {}, feb.rect().bottomRight() + QPoint(5, 5));
    // A right-button click does not count either, so no month is selected after all three events.
    QTest::mouseClick(&feb, Qt::RightButton, {}, feb.rect().center());
    QCOMPARE(listIndexes(w.form), QList<int>(4, -1));
}

void TestInteraction::keyboardPressesTheFocusedButton()
{
    Window w;
    // At start-up the first colour button holds the focus.
    QCOMPARE(QApplication::focusWidget(), &w.form.Command1(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Space on the focused colour button clicks it.
    QCOMPARE(w.window.SeriesColor(0), app::kPalette[0]);
    // The used button gave its focus to the next one.
    QCOMPARE(QApplication::focusWidget(), &w.form.Command1(1));
    // Return is accepted as well as Space.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w.window.SeriesColor(1), app::kPalette[1]);

    // Tab along the order: colours, text box, "Изчисти", "Изведи".
    while (QApplication::focusWidget() != w.form.Text1)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // After the text box the tab order reaches "Изчисти" (Command3(1)) before "Изведи"
    // (Command3(0)).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &w.form.Command3(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &w.form.Command3(0));
    // Key_Enter, the keypad key, also presses the draw button; January's first bar then shows
    // palette colour 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    const QImage &image = w.form.Picture1->image();
    QCOMPARE(
        QColor(image.pixel(static_cast<int>(4 * image.devicePixelRatio()), image.height() - 1)),
        paletteColour(0));

    // Backtab walks the order backwards, and Space then resets: series 01 loses its colour and its
    // button is enabled again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), &w.form.Command3(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(w.window.SeriesColor(0), 0);
    QVERIFY(w.form.Command1(0).isEnabled());
}

void TestInteraction::disabledButtonsTakeNoFocus()
{
    Window w;
    // This click disables Command1(3), so Tab from Command1(2) has to skip over it to reach
    // Command1(4).
    click(w.form.Command1(3));
    w.form.Command1(2).setFocus();
    QTest::keyClick(&w.form.Command1(2), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &w.form.Command1(4));
    // setFocus on a disabled button leaves the focus where it was.
    w.form.Command1(3).setFocus();
    QVERIFY(!w.form.Command1(3).hasFocus());
}

QTEST_MAIN(TestInteraction)
#include "tst_interaction.moc"
