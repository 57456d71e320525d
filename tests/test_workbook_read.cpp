// Reading a workbook off the window's thread: the task that runs it and the window that shows it.
#include "core/WorkbookReadWindow.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookReadTask.h"
#include "tests/support/Modal.h"
#include "tests/support/WorkbookFiles.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace md::excel;
using md::WorkbookReadWindow;

class TestWorkbookRead : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString big_, small_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        big_ = dir_.filePath(QStringLiteral("big.xlsx"));
        small_ = dir_.filePath(QStringLiteral("small.xlsx"));
        // long enough to read that a cancel always comes before its end
        QVERIFY(md::test::write_zip(big_, md::test::package_with(md::test::number_sheet_xml(40000, 20))));
        QVERIFY(md::test::write_zip(small_, md::test::package_with(md::test::number_sheet_xml(3, 2))));
    }

    void task_reads() {
        Workbook wb;
        WorkbookReadTask task(wb);
        QSignalSpy done(&task, &WorkbookReadTask::finished);
        QList<int> seen;
        connect(&task, &WorkbookReadTask::progress, this, [&seen](int p) { seen << p; });
        QVERIFY(task.start(big_));
        QVERIFY(task.is_running());
        QVERIFY(!task.start(small_));   // one read at a time
        QVERIFY(done.wait(60000));
        QCOMPARE(done.first().first().toBool(), true);
        QVERIFY(!task.is_running());
        QVERIFY(seen.size() > 2);
        QCOMPARE(seen.last(), 100);
        QCOMPARE(wb.sheet(0).used_range().last_row, 40000);
        QCOMPARE(wb.sheet(0).value(40000, 20), QVariant(4000019.0));
        // the same task reads again
        QVERIFY(task.start(small_));
        QVERIFY(done.wait(60000));
        QCOMPARE(done.last().first().toBool(), true);
        QCOMPARE(wb.sheet(0).used_range().last_row, 3);
    }

    void task_cancelled() {
        Workbook wb;
        WorkbookReadTask task(wb);
        QSignalSpy done(&task, &WorkbookReadTask::finished);
        QVERIFY(task.start(big_));
        task.cancel();
        QVERIFY(done.wait(60000));
        QCOMPARE(done.first().first().toBool(), false);
        QCOMPARE(wb.error(), WorkbookError::cancelled);
        QVERIFY(!wb.is_open());
    }

    // A window closed while its workbook is read takes the task with it: the read stops, and
    // no report reaches the task once it is gone.
    void task_destroyed_while_reading() {
        Workbook wb;
        {
            WorkbookReadTask task(wb);
            QVERIFY(task.start(big_));
            QTest::qWait(20);
        }
        QCoreApplication::processEvents();
        QVERIFY(wb.open(small_));
    }

    void window_reads() {
        Workbook wb;
        QWidget parent;
        parent.show();
        QVERIFY(WorkbookReadWindow::read(wb, big_, &parent));
        QVERIFY(wb.is_open());
        QCOMPARE(wb.sheet(0).used_range().last_row, 40000);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<WorkbookReadWindow*>(w) || !w->isVisible());
        // a file that cannot be read: false and the reader's error, for the caller's message
        QVERIFY(!WorkbookReadWindow::read(wb, dir_.filePath(QStringLiteral("none.xlsx")), &parent));
        QCOMPARE(wb.error(), WorkbookError::missing);
    }

    void window_cancel_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("取消") << false;
        QTest::newRow("Esc") << true;
    }
    void window_cancel() {
        QFETCH(bool, escape);
        Workbook wb;
        QVERIFY(wb.open(small_));
        int bar_max = -1;
        bool cancel_disabled = false;
        md::test::when_shown<WorkbookReadWindow>([&](WorkbookReadWindow* w) {
            auto* bar = md::test::child<QProgressBar>(w, "进度条1");
            auto* cancel = md::test::child<QPushButton>(w, "按钮_取消");
            QVERIFY(bar && cancel);
            bar_max = bar->maximum();
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                cancel->click();
            cancel_disabled = !cancel->isEnabled();
        });
        QVERIFY(!WorkbookReadWindow::read(wb, big_));
        QCOMPARE(wb.error(), WorkbookError::cancelled);
        QVERIFY(!wb.is_open());
        QCOMPARE(bar_max, 100);
        QVERIFY(cancel_disabled);
    }

    // A read that is killed half-way leaves no copy of the workbook in the temporary folder.
    void killed_xls_read_leaves_no_copy() {
        QTemporaryDir temp;
        const QString xls = dir_.filePath(QStringLiteral("sample.xls"));
        QVERIFY(md::test::write_file(xls, md::test::sample_xls()));
        const QByteArray old_tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        const pid_t child = ::fork();
        if (child == 0) {   // killed at the first progress figure: the workbook is being read
            ReadControl control;
            control.progress = [](int) { ::raise(SIGKILL); };
            Workbook wb;
            wb.open(xls, control);
            ::_exit(0);
        }
        qputenv("TMPDIR", old_tmp);
        QVERIFY(child > 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestWorkbookRead)
#include "test_workbook_read.moc"
