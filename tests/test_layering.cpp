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

class LayeringTest : public QObject {
    Q_OBJECT
private slots:
    void shell_runs_without_later_layers() {
        ui::TestHarness h;
        MainShellWindow shell;
        // An entry whose window no layer filled opens nothing.
        QVERIFY(!actions::has_action(QStringLiteral("open_finance_ledger")));
        actions::open_finance_ledger(&shell);
        int opened = 0;
        actions::register_action(QStringLiteral("open_finance_ledger"), [&](QWidget* parent) {
            QCOMPARE(parent, &shell);
            ++opened;
        });
        actions::open_finance_ledger(&shell);
        QCOMPARE(opened, 1);
    }

    void lower_layers_include_no_higher_one_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("higher");
        const QStringList order = {"platform", "core", "forms", "register", "recordbook"};
        const QStringList subsystems = {"dues", "books1", "books2", "orglife", "finance", "exchange"};
        for (int i = 0; i < order.size(); ++i) {
            QStringList higher = order.mid(i + 1) + subsystems + QStringList{"app"};
            QTest::newRow(qPrintable(order[i])) << order[i] << higher;
        }
        for (const QString& s : subsystems) {
            QStringList others = subsystems;
            others.removeAll(s);
            QTest::newRow(qPrintable(s)) << s << (others + QStringList{"app"});
        }
    }
    void lower_layers_include_no_higher_one() {
        QFETCH(QString, folder);
        QFETCH(QStringList, higher);
        const QRegularExpression inc(QStringLiteral("^\\s*#\\s*include\\s+\"(\\w+)/"));
        QDirIterator it(qEnvironmentVariable("MD_SOURCE_DIR") + u'/' + folder, {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            int line = 0;
            while (!f.atEnd()) {
                ++line;
                const auto m = inc.match(QString::fromUtf8(f.readLine()));
                if (m.hasMatch() && higher.contains(m.captured(1)))
                    QFAIL(qPrintable(QStringLiteral("%1:%2 includes %3/").arg(f.fileName()).arg(line).arg(m.captured(1))));
            }
        }
    }
};

QTEST_MAIN(LayeringTest)
#include "test_layering.moc"
