// links: md_core
// Qt's own dialogs read Chinese whatever the machine's locale: the start-up routine loads Qt's
// Chinese texts and makes Chinese the default locale. The program starts here under C.UTF-8,
// the usual locale of a server or a fresh desktop.
#include "core/Startup.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace md;

class ChineseTextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCOMPARE(QLocale::system().language(), QLocale::C);
        set_up_application();
    }

    void file_dialog() {
        QFileDialog d(nullptr, QStringLiteral("数据备份"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        auto text = [&](const char* name) {
            auto* l = d.findChild<QLabel*>(QLatin1String(name));
            return l ? l->text() : QString();
        };
        QCOMPARE(text("lookInLabel"), QStringLiteral("查找范围："));
        QCOMPARE(text("fileNameLabel"), QStringLiteral("文件名称(&N)："));
        QCOMPARE(text("fileTypeLabel"), QStringLiteral("文件类型："));
        auto* box = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(box);
        QCOMPARE(box->button(QDialogButtonBox::Save)->text(), QStringLiteral("保存(&S)"));
        QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    }

    void calendar() {
        QCalendarWidget c;
        c.setSelectedDate(QDate(2016, 12, 5));
        auto* month = c.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("十二月"));
        QCOMPARE(c.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
        QCOMPARE(QLocale().toString(QDate(2016, 12, 5), QLocale::LongFormat), QStringLiteral("2016年12月5日星期一"));
    }

    void message_box_buttons() {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    }
};

int main(int argc, char** argv) {
    // The locale is read when the application starts, so it is set before.
    qputenv("LANG", "C.UTF-8");
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) qunsetenv(v);
    QApplication app(argc, argv);
    ChineseTextsTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_chinese_texts.moc"
