// A run-time error tells the user in Bulgarian what went wrong, logs one
// English line that names the kind and the place, and ends the program with
// a non-zero status, whatever operation raised it. Inside a test it fails
// the test at once.

#include "qt/form.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Each slot below is a Qt Test case; errorIsShownAndEndsTheProgram runs once for every row that
// its _data slot adds.
class TestRuntimeError : public QObject
{
    Q_OBJECT
private slots:
    void errorIsShownAndEndsTheProgram_data();
    void errorIsShownAndEndsTheProgram();
    void faultlessRunEndsNormally();
    void errorInsideATestFailsItAtOnce();
    void raiseInsideATest();
};

// Each row names the fault to pass to the probe program, the expected error code, the English kind
// and place for the log, and the Bulgarian message for the user.
void TestRuntimeError::errorIsShownAndEndsTheProgram_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("said");
    QTest::newRow("missing control array element") << "control" << 3 << "no such control"
                                                   << "Command1(8)"
                                                   << "няма такъв елемент на прозореца";
    QTest::newRow("list index past the end") << "listindex" << 5 << "no such list item"
                                             << "List1(0).ListIndex = 12"
                                             << "няма такъв ред в списъка";
    QTest::newRow("list item before the start") << "list" << 5 << "no such list item"
                                                << "List1(3).List(-1)"
                                                << "няма такъв ред в списъка";
    QTest::newRow("integer overflow") << "overflow" << 1 << "number out of range"
                                      << "CInt(32767.5)"
                                      << "число извън допустимия обхват";
    QTest::newRow("array subscript") << "subscript" << 2 << "index out of range"
                                     << "seriesColor(4)"
                                     << "индекс извън границите на масив";
    QTest::newRow("colour out of range") << "colour" << 4 << "invalid property value"
                                         << "Label2(1).BackColor = 16777216"
                                         << "недопустима стойност на свойство";
}

// Runs the probe program at PROBE_PATH with one fault name and gives it up to 30 seconds to end,
// so a hang fails the case.
void TestRuntimeError::errorIsShownAndEndsTheProgram()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    QFETCH(QString, kind);
    QFETCH(QString, where);
    QFETCH(QString, said);
    QProcess probe;
    probe.start(QStringLiteral(PROBE_PATH), {fault});
    QVERIFY(probe.waitForFinished(30000));
    // A normal exit is required, so a crash does not pass; the exit status is the same constant
    // for every row, whatever the row's own code.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), ui::kRuntimeErrorExitStatus);
    const QString shown = QString::fromUtf8(probe.readAllStandardOutput());
    // The whole standard output must match, so any extra output fails. For the overflow row it
    // must be "Vendrola|Vendrola срещна вътрешна грешка: число извън допустимия обхват
    // (CInt(32767.5), код 1)." followed by the closing line; .arg(said, where) fills %1 and %2,
    // then .arg(code) fills %3.
    QCOMPARE(shown, QString::fromUtf8("Vendrola|Vendrola срещна вътрешна грешка: %1 (%2, код %3)."
                                      "\n\nПрограмата ще бъде затворена.\n")
                        .arg(said, where)
                        .arg(code));
    // Qt's own warnings may stand around it; the program says one line.
    const QStringList logged = QString::fromUtf8(probe.readAllStandardError())
                                   .split('\n')
                                   .filter(QRegularExpression(QStringLiteral("^vendrola: ")));
    // Exactly one "vendrola: " line must appear; for the overflow row it is "vendrola: internal
    // error 1 (number out of range) at CInt(32767.5)".
    QCOMPARE(
        logged,
        QStringList{
            QStringLiteral("vendrola: internal error %1 (%2) at %3").arg(code).arg(kind, where)});
}

// The "none" fault is the control case: exit code 0 and nothing on standard output but "no error".
void TestRuntimeError::faultlessRunEndsNormally()
{
    QProcess probe;
    probe.start(QStringLiteral(PROBE_PATH), {QStringLiteral("none")});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(probe.readAllStandardOutput(), QByteArray("no error\n"));
}

void TestRuntimeError::errorInsideATestFailsItAtOnce()
{
    // This test program runs one of its own cases again, with an error in it.
    QProcess self;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This variable stops raiseInsideATest from skipping; QTEST_DISABLE_STACK_DUMP keeps Qt Test
    // from printing a stack dump if the child crashes.
    env.insert(QStringLiteral("VENDROLA_RAISE_IN_TEST"), QStringLiteral("1"));
    env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    self.setProcessEnvironment(env);
    // Passing a slot name makes the child run only that case.
    self.start(QCoreApplication::applicationFilePath(), {QStringLiteral("raiseInsideATest")});
    QVERIFY(self.waitForFinished(10000)); // no message box waits for a user
    // A crash and a non-zero exit code are both accepted as failure of the child's case.
    QVERIFY(self.exitStatus() != QProcess::NormalExit || self.exitCode() != 0);
    const QString output =
        QString::fromUtf8(self.readAllStandardOutput() + self.readAllStandardError());
    // The combined output is shown when the text is missing, to make the mismatch visible.
    QVERIFY2(output.contains(QStringLiteral("internal error 3 (no such control) at Label1(14)")),
             qPrintable(output));
}

void TestRuntimeError::raiseInsideATest()
{
    // In a normal run this case does nothing; it raises an error only when
    // errorInsideATestFailsItAtOnce starts it.
    if (!qEnvironmentVariableIsSet("VENDROLA_RAISE_IN_TEST"))
        QSKIP("run by errorInsideATestFailsItAtOnce");
    qt::Form form;
    form.show();
    // The expected log line names this access, with code 3 and kind "no such control".
    form.Label1(14).setBackColor(0);
}

QTEST_MAIN(TestRuntimeError)
#include "tst_runtimeerror.moc"
