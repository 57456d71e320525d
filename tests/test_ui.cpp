// links: md_platform_ui md_platform_text
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace md::ui;

namespace {

// Acts on the message box once it is shown (from inside its exec()); gives up after 10 s.
void when_box_shown(std::function<void(QMessageBox*)> act) {
    // The timer has no parent and must outlive this call, which returns before any box is open. It
    // is freed by the tick that stops it.
    auto* timer = new QTimer;
    // The counter sits behind a shared pointer because a non-mutable lambda cannot change its own
    // by-value captures.
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, ticks]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A tick counts only while no visible box is found. At 10 ms a tick, tick 1001 gives up
        // after about 10 s.
        if ((box && box->isVisible()) || ++*ticks > 1000) {
            // Stopping before act runs keeps a later tick from acting on the box twice.
            // deleteLater is needed because the timer is still emitting the signal that runs this
            // lambda.
            timer->stop();
            timer->deleteLater();
            if (box)
                act(box);
        }
    });
    // Ticks arrive only while an event loop runs, so the act happens inside the blocking call that
    // the caller makes next.
    timer->start(10);
}

QStringList button_texts(QMessageBox* box) {
    QStringList out;
    for (QAbstractButton* b : box->buttons())
        out.append(b->text());
    // Button order can differ between platforms, so sorting gives the tests one fixed order to
    // compare with.
    out.sort();
    return out;
}

}  // namespace

class TestUi : public QObject {
    Q_OBJECT
private slots:
    void harness_answers_questions_in_order() {
        TestHarness h;
        QCOMPARE(TestHarness::current(), &h);
        // Traced through the calls below: confirm takes Cancel and returns false, the OK-only box
        // takes nothing, q2 takes Ok and q3 takes Cancel, which leaves the queue empty for q4.
        h.queue_answers({Answer::Cancel, Answer::Ok, Answer::Cancel});
        QVERIFY(!confirm(QStringLiteral("确定删除吗？")));
        // An OK-only box in between takes no queued answer.
        QCOMPARE(message_box(QStringLiteral("保存成功！")), Answer::Ok);
        QCOMPARE(message_box(QStringLiteral("q2"), Buttons::OkCancel, QStringLiteral("警告")), Answer::Ok);
        QCOMPARE(message_box(QStringLiteral("q3"), Buttons::OkCancel), Answer::Cancel);
        QCOMPARE(message_box(QStringLiteral("q4"), Buttons::OkCancel), Answer::Ok);  // queue empty: Ok

        QCOMPARE(h.message_texts(), QStringList({QStringLiteral("确定删除吗？"), QStringLiteral("保存成功！"),
                                                 QStringLiteral("q2"), QStringLiteral("q3"), QStringLiteral("q4")}));
        // confirm was given neither a title nor buttons, so this record shows its defaults: the
        // title 提示 and an OK/Cancel pair.
        QCOMPARE(h.messages[0].title, QStringLiteral("提示"));
        QCOMPARE(h.messages[0].buttons, Buttons::OkCancel);
        QCOMPARE(h.messages[1].buttons, Buttons::Ok);
        QCOMPARE(h.messages[2].title, QStringLiteral("警告"));
        QCOMPARE(h.last_message(), QStringLiteral("q4"));
    }

    void harness_callback_decides_when_queue_is_empty() {
        TestHarness h;
        QStringList seen;
        // The callback runs for each of the three boxes, even when its answer is not used. That is
        // why seen ends up holding a, b and c.
        h.on_message = [&seen](const ShownMessage& m) {
            seen.append(m.text);
            return Answer::Cancel;
        };
        h.queue_answers({Answer::Ok});
        QVERIFY(confirm(QStringLiteral("a")));                     // the queued answer wins
        QVERIFY(!confirm(QStringLiteral("b")));                    // then the callback
        QCOMPARE(message_box(QStringLiteral("c")), Answer::Ok);    // an OK box stays OK
        QCOMPARE(seen, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    }

    void harness_file_dialogs_print_and_open() {
        QTemporaryDir dir;
        TestHarness h;
        // One name is queued for two dialogs. The save dialog uses it up, and the open dialog then
        // finds the queue empty and returns an empty string, as a cancel does.
        h.queue_file_names({dir.filePath(QStringLiteral("导出.xlsx"))});
        QCOMPARE(save_file_name(QStringLiteral("保存"), QString(), QStringLiteral("*.xlsx")),
                 dir.filePath(QStringLiteral("导出.xlsx")));
        QCOMPARE(open_file_name(QStringLiteral("打开"), QString(), QString()), QString());  // cancelled
        // Dialogs are recorded by title, the cancelled one included.
        QCOMPARE(h.file_dialogs, QStringList({QStringLiteral("保存"), QStringLiteral("打开")}));

        const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
        // This hook has to set the output file before painting begins, because a printer takes no
        // new file name while it is active. The paint callback then draws into the PDF.
        h.on_print_preview = [&pdf](QPrinter* p) { p->setOutputFileName(pdf); };
        int painted = 0;
        QVERIFY(print_preview([&painted](QPrinter* p) {
            // The painter is destroyed when the callback returns, which ends the print job and
            // completes the file that is read back below.
            QPainter painter(p);
            painter.drawText(100, 100, QStringLiteral("党员"));
            ++painted;
        }));
        QCOMPARE(h.previews, 1);
        QCOMPARE(painted, 1);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(4) == "%PDF");

        QPrinter printer;
        QVERIFY(print_dialog(&printer));
        // The print dialog accepts by default; this field makes the next call report a refusal.
        h.print_dialog_result = false;
        QVERIFY(!print_dialog(&printer));

        QVERIFY(open_with_associated_program(pdf));
        QVERIFY(!open_with_associated_program(dir.filePath(QStringLiteral("none.xlsx"))));
        // Both attempts are recorded, also the one that returned false for the missing file.
        QCOMPARE(h.opened_files.size(), 2);

        h.clear();
        QVERIFY(h.messages.isEmpty() && h.file_dialogs.isEmpty() && h.opened_files.isEmpty());
        QCOMPARE(h.previews, 0);
    }

    // Constructing a harness makes it current, and destroying it restores the one before.
    // Harnesses must therefore end in reverse order of creation, which the inner scope ensures
    // here.
    void nested_harness_gives_back_the_outer_one() {
        TestHarness outer;
        {
            TestHarness inner;
            message_box(QStringLiteral("inner"));
            QCOMPARE(TestHarness::current(), &inner);
        }
        QCOMPARE(TestHarness::current(), &outer);
        QVERIFY(outer.messages.isEmpty());
    }

    // The enums travel as int because a test data column needs a type known to Qt's meta-type
    // system. The test casts them back.
    void real_box_has_chinese_buttons_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("press");    // button text, or "esc"
        QTest::addColumn<int>("expected");
        QTest::newRow("ok box") << int(Buttons::Ok) << "确定" << int(Answer::Ok);
        QTest::newRow("question ok") << int(Buttons::OkCancel) << "确定" << int(Answer::Ok);
        QTest::newRow("question cancel") << int(Buttons::OkCancel) << "取消" << int(Answer::Cancel);
        QTest::newRow("question escape") << int(Buttons::OkCancel) << "esc" << int(Answer::Cancel);
    }
    void real_box_has_chinese_buttons() {
        QFETCH(int, buttons);
        QFETCH(QString, press);
        QFETCH(int, expected);
        // With a harness alive, message_box would answer at once and show no real box, so this
        // test must run without one.
        QVERIFY(TestHarness::current() == nullptr);
        // What the box showed is copied out here, since the box is not available once message_box
        // returns. The checks also wait until then, because a failing QVERIFY inside the lambda
        // would leave only the lambda.
        QString title, text;
        QStringList texts;
        // This must be set up before message_box, which blocks until the box is closed.
        when_box_shown([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            texts = button_texts(box);
            if (press == QLatin1String("esc")) {
                // Escape matches no button text, so the key goes to the box itself, and the row
                // expects Cancel from it.
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press)
                    b->click();
        });
        const Answer a = message_box(QStringLiteral("请输入姓名！"), Buttons(buttons));
        QCOMPARE(int(a), expected);
        QCOMPARE(title, QStringLiteral("提示"));
        QCOMPARE(text, QStringLiteral("请输入姓名！"));
        // The expected pair is in sorted order: 取 (U+53D6) comes before 确 (U+786E).
        QCOMPARE(texts, Buttons(buttons) == Buttons::Ok
                            ? QStringList({QStringLiteral("确定")})
                            : QStringList({QStringLiteral("取消"), QStringLiteral("确定")}));
    }
};

QTEST_MAIN(TestUi)
#include "test_ui.moc"
