// links: md_core
// The core library links on its own: this program links md_core alone, so a core file calling
// into a later layer fails to build here. The lower layers also include no header of a higher one.
#include "core/ActionRegistry.h"
#include "core/MainShellWindow.h"
#include "core/ShellActions.h"
#include "platform/ui/MessageBox.h"
#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

using namespace md;

// One test runs the shell and its action table with only the core linked; the other reads the
// source files as text and checks their include lines against the order of the layers.
class LayeringTest : public QObject {
    Q_OBJECT
private slots:
    void shell_runs_without_later_layers() {
        ui::TestHarness h;
        MainShellWindow shell;
        // An entry whose window no layer filled opens nothing and says so.
        QVERIFY(!actions::has_action(QStringLiteral("open_finance_ledger")));
        // The expected warning has to be announced before the call that causes it. QtTest also
        // fails the test if the message never comes, so this checks the warning as well as hiding
        // it.
        QTest::ignoreMessage(QtWarningMsg, "action open_finance_ledger: not registered");
        actions::open_finance_ledger(&shell);
        QCOMPARE(h.message_texts(), QStringList{actions::kMissingActionMessage});
        // Compares the wording itself, since the line before would still pass if the constant were
        // changed.
        QCOMPARE(h.last_message(), QStringLiteral("此项功能没有加载，不能打开，请与软件维护人员联系！"));
        int first = 0, second = 0;
        // The parent is compared before the counter goes up, and a failed comparison leaves the
        // function there. A count of 1 at the end thus also shows that the shell was passed
        // through.
        QVERIFY(actions::register_action(QStringLiteral("open_finance_ledger"), [&](QWidget* parent) {
            QCOMPARE(parent, &shell);
            ++first;
        }));
        // A second registration of the name is refused: the first one stays.
        QTest::ignoreMessage(QtWarningMsg, "action open_finance_ledger: registered a second time, refused (the first stays)");
        QVERIFY(!actions::register_action(QStringLiteral("open_finance_ledger"), [&](QWidget*) { ++second; }));
        QTest::ignoreMessage(QtWarningMsg, "action open_empty: registered without a function, refused");
        QVERIFY(!actions::register_action(QStringLiteral("open_empty"), actions::Action()));
        QVERIFY(!actions::has_action(QStringLiteral("open_empty")));
        // Drops the message of the first, unfilled call, so that an empty list afterwards speaks
        // for the second call alone.
        h.clear();
        actions::open_finance_ledger(&shell);
        QCOMPARE(first, 1);
        QCOMPARE(second, 0);
        QVERIFY(h.messages.isEmpty());
    }

    void lower_layers_include_no_higher_one_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("higher");
        const QStringList order = {"platform", "core", "forms", "register", "recordbook"};
        const QStringList subsystems = {"dues", "books1", "books2", "orglife", "finance", "exchange"};
        for (int i = 0; i < order.size(); ++i) {
            // Each layer may not include those after it, nor any subsystem or app. For register
            // that leaves recordbook, the six subsystems and app.
            QStringList higher = order.mid(i + 1) + subsystems + QStringList{"app"};
            QTest::newRow(qPrintable(order[i])) << order[i] << higher;
        }
        for (const QString& s : subsystems) {
            // Subsystems stand side by side: dues may use the layers below, but not books1 or any
            // other subsystem.
            QStringList others = subsystems;
            others.removeAll(s);
            QTest::newRow(qPrintable(s)) << s << (others + QStringList{"app"});
        }
    }
    void lower_layers_include_no_higher_one() {
        QFETCH(QString, folder);
        QFETCH(QStringList, higher);
        // Captures the first folder of a quoted include, so "core/Settings.h" gives core. Includes
        // in angle brackets or without a folder don't match and are passed over.
        const QRegularExpression inc(QStringLiteral("^\\s*#\\s*include\\s+\"(\\w+)/"));
        // MD_SOURCE_DIR must name the source root: an iterator over a folder that doesn't exist
        // yields no files, and then nothing is checked.
        QDirIterator it(qEnvironmentVariable("MD_SOURCE_DIR") + u'/' + folder, {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            int line = 0;
            while (!f.atEnd()) {
                ++line;
                const auto m = inc.match(QString::fromUtf8(f.readLine()));
                // The first hit ends the row, so further forbidden includes in the same folder
                // show up only once this one is gone.
                if (m.hasMatch() && higher.contains(m.captured(1)))
                    QFAIL(qPrintable(QStringLiteral("%1:%2 includes %3/").arg(f.fileName()).arg(line).arg(m.captured(1))));
            }
        }
    }
};

QTEST_MAIN(LayeringTest)
#include "test_layering.moc"
