/*
 * Prints the finance report of a chosen period. The dialog proposes the month of the given day;
 * the print handler checks the dates, computes the book balance before and at the end of the
 * period, loads the entries in between and passes everything to a report template. Each failed
 * step ends the handler before the preview opens.
 */
#include "finance/FinanceMonthReportWindow.h"
#include "finance/DateRange.h"
#include "core/AppState.h"
#include "core/GridFill.h"
#include "finance/PrintReport.h"
#include "finance/LedgerBalance.h"
#include "finance/Money.h"
#include "forms/DateBox.h"
#include "platform/report/ReportObject.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::finance {

FinanceMonthReportWindow::FinanceMonthReportWindow(QWidget* parent, QDate today) : QDialog(parent) {
    setObjectName(QStringLiteral("FinanceMonthReportWindow"));
    setWindowTitle(QStringLiteral("打印财务月报"));
    auto* group = new QGroupBox(QStringLiteral("设置起讫时间"), this);
    group->setObjectName(QStringLiteral("分组框1"));
    auto* g = new QGridLayout(group);
    g->addWidget(new QLabel(QStringLiteral("请设置好月份起止时间"), group), 0, 0, 1, 6);
    start_ = new forms::DateBoxPair(QStringLiteral("起始日期"), group);
    end_ = new forms::DateBoxPair(QStringLiteral("截止日期"), group);
    g->addWidget(new QLabel(QStringLiteral("起始日期："), group), 1, 0);
    g->addWidget(start_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("--截止日期："), group), 1, 2);
    g->addWidget(end_, 1, 3);
    auto* print = new QPushButton(QStringLiteral("打印月报表"), this);
    print->setObjectName(QStringLiteral("按钮_打印月报表"));
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &FinanceMonthReportWindow::on_print_clicked);
    auto* main = new QVBoxLayout(this);
    main->addWidget(group);
    main->addWidget(print, 0, Qt::AlignRight);

    // Proposes the whole month around today: for 10 February 2024 the boxes show 1 and 29
    // February, as daysInMonth knows leap years.
    start_->set_date(QDate(today.year(), today.month(), 1));
    end_->set_date(QDate(today.year(), today.month(), today.daysInMonth()));
}

void FinanceMonthReportWindow::on_print_clicked() {
    QDate first, last;
    if (!read_date_range(start_, end_, QStringLiteral("请选择好起始日期、截止日期！"), first, last, this)) return;
    // 上月余额 is the balance at the end of the month before the period, so the period starts on a 1st.
    if (first.day() != 1) {
        ui::message_box(QStringLiteral("月报表的起始日期应为某月的1日，请重新选择起始日期！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    Connection* conn = app().shared_connection;
    if (!conn) return;
    // The period runs from S 00:00:00 to the end of E; the previous balance is the book up to
    // the end of the day before S, so previous + income - expense of the period = period balance.
    const QDateTime from(first, QTime(0, 0)), until(last.addDays(1), QTime(0, 0));
    // Worked example: with 100.00 in the book before the period, 50.00 of income and 30.00 of
    // expense in it, previous is 10000 cents and period is 12000. Both queries use the same strict
    // comparison, so an entry at exactly 00:00 of the first day belongs to the period.
    const qint64 previous = book_balance_cents(*conn, QStringLiteral("发生时间 < ?"), {from});
    const qint64 period = book_balance_cents(*conn, QStringLiteral("发生时间 < ?"), {until});
    const QString unit = conn->scalar(QStringLiteral("select 单位名称 from 用户单位信息")).toString();

    PrintReport report(ReportKind::finance_month, QStringLiteral("cwyb.grf"), conn, this);
    if (!report.ok()) return;
    // The title takes year and month from the end date: a period ending 31 March 2024 gives
    // 2024年3月财务报表, also when it began in January. The arg calls bind to the literal before the
    // unit name is joined on, so a percent sign in that name is left alone.
    report->set_box_text(QStringLiteral("报表标题"),
                         unit + QStringLiteral("%1年%2月财务报表").arg(last.year()).arg(last.month()));
    report->set_parameter(QStringLiteral("填报单位"), unit);
    report->set_parameter(QStringLiteral("上月余额"), amount_text(previous));
    report->set_parameter(QStringLiteral("本月余额"), amount_text(period));

    BalanceQuery q;
    // The alias 摘要 becomes the column name that set_rows hands to the report.
    q.columns = QStringLiteral("财务编号,发生时间,收支摘要 as 摘要,收入,支出");
    q.condition = QStringLiteral("发生时间 >= ? AND 发生时间 < ?");
    // Same bounds as the two balances, in the order of the placeholders, so the listed entries are
    // the ones that lie between them.
    q.params = {from, until};
    q.with_book_place = true;
    LedgerRows rows;
    if (!load_rows_with_balance(*conn, q, rows)) {
        ui::message_box(QStringLiteral("报表数据查询失败，不能打印！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    const int date_col = rows.column(QStringLiteral("发生时间"));
    QList<int> kinds;
    for (int t : rows.ado_types) kinds << ado_type_to_report_field_type(t);
    // Name, kind and cell values of the date column change together, so the column's description
    // still fits its cells once the times have become padded date text. The block is skipped if
    // the result has no such column.
    if (date_col >= 0) {
        rows.names[date_col] = QStringLiteral("日期");
        kinds[date_col] = 1;
        for (QVariantList& r : rows.rows) r[date_col] = md::text::date_text_padded(r[date_col].toDateTime());
    }
    if (!report->detail_grid().set_rows(rows.names, kinds, rows.rows)) return;
    report->print_preview(this);
}

}  // namespace md::finance
