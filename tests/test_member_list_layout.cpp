// links: md_register
// The shell with the docked member list on a 1366×768 screen: no text of the list is cut, no
// control lies outside what shows it, and the grid's headers fit their columns. The picture is
// written beside the test's output for a person to look at (MD_SCREENSHOT_DIR, else the
// temporary folder).
#include "core/ActionRegistry.h"
#include "core/MainShellWindow.h"
#include "platform/ui/Grid.h"
#include "register/Launchers.h"
#include "register/MemberListWindow.h"
#include "tests/support/SharedDatabase.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

using namespace md;

namespace {

// The room a text needs inside its control, beside the text itself.
int text_room(QWidget* w) {
    if (qobject_cast<QCheckBox*>(w)) return 22;
    if (qobject_cast<QComboBox*>(w)) return 26;
    if (qobject_cast<QPushButton*>(w)) return 8;
    return 0;
}

QString shown_text(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
}

// What is wrong with the controls below `top`: a text wider than its control, or a control
// that reaches past a visible ancestor.
QStringList cut_controls(QWidget* top) {
    QStringList out;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(top) || w->width() == 0) continue;
        const QString name = w->objectName().isEmpty() ? shown_text(w) : w->objectName();
        const QString text = shown_text(w);
        if (!text.isEmpty() && !(qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(w)->wordWrap())) {
            const int need = w->fontMetrics().horizontalAdvance(text) + text_room(w);
            if (need > w->contentsRect().width())
                out << QStringLiteral("%1: text needs %2, has %3").arg(name).arg(need).arg(w->contentsRect().width());
        }
        // Inside every ancestor up to the list (a tab page's hidden siblings do not count).
        for (QWidget* p = w->parentWidget(); p && p != top->parentWidget(); p = p->parentWidget()) {
            if (qobject_cast<QTableView*>(p) || p->inherits("QAbstractScrollArea") || p->inherits("QTabBar")) break;
            const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
            // A style may let a frame overlap its parent's edge by a pixel.
            if (!p->rect().adjusted(-1, -1, 1, 1).contains(r)) {
                out << QStringLiteral("%1: outside %2 (%3,%4 %5x%6 in %7x%8)")
                           .arg(name, p->objectName())
                           .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(p->width()).arg(p->height());
                break;
            }
            if (p == top) break;
        }
    }
    return out;
}

}  // namespace

class MemberListLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void nothing_cut_on_a_small_screen_data() { test::add_backend_rows(); }
    void nothing_cut_on_a_small_screen() {
        test::TestHome home;
        test::SharedDatabase d(test::current_backend());
        MD_REQUIRE_DB(d.db);
        test::log_in_as(QStringLiteral("admin"));
        Connection& c = d.db.conn();
        for (int i = 0; i < 11; ++i)
            QVERIFY(c.execute(QStringLiteral("insert into 党员身份选项表 (身份编号,身份名称) values (?,?)"),
                              {QStringLiteral("S%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                               QStringList{"入党申请人", "入党积极分子", "发展对象", "拟入党发展对象", "预备党员", "拟转正预备党员",
                                           "正式党员", "转出党员", "流动党员", "亡故人员", "全部党员"}[i]}));
        QVERIFY(c.execute(QStringLiteral("insert into 组织机构信息表 (本ID,父ID,机构名称,TreeCode) values (1,0,'中共某某市某某区机关工作委员会','0>1')")));
        for (int i = 1; i <= 30; ++i)
            QVERIFY(c.execute(QStringLiteral("insert into 党员信息表 (党员编号,姓名,性别,当前身份,所属党组织,工作单位,联系电话,是否党务工作者,"
                                             "党员类别,出生日期) values (?,?,?,?,?,?,?,?,?,?)"),
                              {QStringLiteral("20240500%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("欧阳明远%1").arg(i),
                               QStringLiteral("男"), QStringLiteral("正式党员"), QStringLiteral("中共某某市某某区机关工作委员会"),
                               QStringLiteral("某某区人民政府办公室"), QStringLiteral("13800000000"), QStringLiteral("否"),
                               QStringLiteral("老党员\\流动党员"), QDateTime(QDate(1980, 5, 1), QTime())}));

        member_register::register_windows();
        // The shell maximized on a 1366×768 screen, below the desktop's panel and title bar.
        MainShellWindow shell;
        shell.resize(1366, 700);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QVERIFY(actions::run_action(QStringLiteral("open_member_list"), &shell));
        MemberListWindow* list = MemberListWindow::current();
        QVERIFY(list);
        child_tab(list)->setCurrentIndex(0);
        QTest::qWait(50);
        list->layout_member_window();
        QCoreApplication::processEvents();

        const QString dir = qEnvironmentVariableIsSet("MD_SCREENSHOT_DIR") ? qEnvironmentVariable("MD_SCREENSHOT_DIR")
                                                                          : QDir::tempPath();
        const QString png = QDir(dir).filePath(QStringLiteral("member_list_1366x768_%1.png").arg(test::current_backend()));
        QVERIFY(shell.grab().save(png));
        qInfo("screenshot: %s", qPrintable(png));

        const QStringList cut = cut_controls(list);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));

        // The grid's headers fit their columns (the hidden key column aside).
        ui::Grid* g = list->member_grid();
        const QFontMetrics fm = g->table()->horizontalHeader()->fontMetrics();
        for (int col = 0; col + 1 < g->columns(); ++col) {
            const QString h = g->header_text(col);
            QVERIFY2(g->column_width(col) >= fm.horizontalAdvance(h) + 8,
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(h).arg(g->column_width(col)).arg(fm.horizontalAdvance(h) + 8)));
        }
        QCOMPARE(g->column_width(g->columns() - 1), 0);
    }

private:
    static QTabBar* child_tab(QWidget* w) { return w->findChild<QTabBar*>(QStringLiteral("高级选择夹1")); }
};

QTEST_MAIN(MemberListLayoutTest)
#include "test_member_list_layout.moc"
