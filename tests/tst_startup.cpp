// What the window's widgets show when it opens and after every reset. (The
// data, the choice and the reset's rules are the rules test's.)

#include "click.h"

#include <QScrollBar>
#include <QTest>

namespace {

// Whether the picture shows nothing but its background.
bool pictureIsBlank(qt::PictureBox &picture)
{
    // Each pixel is compared with the picture's back colour, and any other pixel makes it not
    // blank; an image of zero width or height counts as blank.
    const QImage &image = picture.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != picture.backColor().rgb())
                return false;
    return true;
}

// Hears the window's Load and nothing else.
struct LoadWatcher final : ui::FormEvents
{
    // The watcher installs itself as the form's handler set when it is built, and the test builds
    // it before the first show(), so it hears that show's Load.
    explicit LoadWatcher(qt::Form &form) : form(form) { form.controls().handlers = this; }
    void Form_Load() override
    {
        // This is a count rather than a flag, so a Load on the second show would show up as 2.
        ++loads;
        // The visibility is read at the moment of Load; the test expects false, meaning Load ran
        // before the window became visible.
        visibleAtLoad = form.isVisible();
    }
    void Command1_Click(ui::Integer) override {}
    void Command3_Click(ui::Integer) override {}
    void Label1_Click(ui::Integer) override {}
    void Picture1_KeyDown(ui::Key) override {}
    void Picture1_PartPress(int) override {}

    qt::Form &form;
    int loads = 0;
    // It starts true, so the visibility check fails unless a Load actually recorded false.
    bool visibleAtLoad = true;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void loadRunsOnceBeforeTheWindowShows();
    void widgetsShowTheStartingState();
    void clearedSelectionKeepsTheScrollPosition();
};

void TestStartup::loadRunsOnceBeforeTheWindowShows()
{
    qt::Form form;
    LoadWatcher watcher(form);
    // Show, hide and show again: only the first show may raise Load.
    form.show();
    form.hide();
    form.show();
    QCOMPARE(watcher.loads, 1);
    QVERIFY(!watcher.visibleAtLoad);
}

void TestStartup::widgetsShowTheStartingState()
{
    Window w;
    // The first pass checks the freshly opened window; the second checks it again after a reset.
    for (bool reset : {false, true}) {
        if (reset) {
            // The clicks on Command1 buttons 3, 6 and 0, then Label1(9) and Command3(0), move the
            // window away from its starting state; the two checks below confirm that it changed
            // before Command3(1) resets it.
            for (int b : {3, 6, 0})
                click(w.form.Command1(b));
            click(w.form.Label1(9));
            click(w.form.Command3(0));
            QVERIFY(!pictureIsBlank(*w.form.Picture1));
            QVERIFY(!w.form.Command1(3).isEnabled());
            click(w.form.Command3(1));
        }
        for (int i = 0; i < 4; ++i) {
            qt::ListBox &list = w.form.List1(i);
            QCOMPARE(list.count(), 12);
            for (int j = 0; j < 12; ++j)
                QCOMPARE(list.item(j)->text(), QString::fromStdString(list.List(j)));
            QVERIFY(list.selectedItems().isEmpty());
            QCOMPARE(list.verticalScrollBar()->value(), 0);
            QCOMPARE(w.form.Label2(i).palette().color(QPalette::Window), QColor(Qt::white));
        }
        for (int k = 0; k < 8; ++k)
            QVERIFY(w.form.Command1(k).isEnabled());
        QVERIFY(pictureIsBlank(*w.form.Picture1));
    }
}

void TestStartup::clearedSelectionKeepsTheScrollPosition()
{
    Window w;
    qt::ListBox &list = w.form.List1(2);
    // Selecting the last of the 12 rows must scroll the list so that this row lies inside the
    // viewport.
    list.setListIndex(11);
    const int scrolled = list.verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    QVERIFY(list.visualItemRect(list.item(11)).intersects(list.viewport()->rect()));
    // Clearing the selection with -1 must leave the scroll offset where row 11 put it and leave no
    // current item.
    list.setListIndex(-1);
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(list.verticalScrollBar()->value(), scrolled);
    QVERIFY(list.currentItem() == nullptr);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
