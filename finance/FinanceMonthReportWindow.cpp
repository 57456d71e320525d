#include "finance/FinanceMonthReportWindow.h"
#include "finance/DateBoxes.h"
#include "core/AppState.h"
#include "core/GridFill.h"
#include "core/ReportObjects.h"
#include "finance/LedgerBalance.h"
#include "finance/Money.h"
#include "platform/report/ReportObject.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace md::finance {

FinanceMonthReportWindow::FinanceMonthReportWindow(QWidget* parent, QDate today) : QDialog(parent) {
    setObjectName(QStringLiteral("FinanceMonthReportWindow"));
    setWindowTitle(QStringLiteral("打印财务月报"));
    auto* group = new QGroupBox(QStringLiteral("设置起讫时间"), this);
    group->setObjectName(QStringLiteral("分组框1"));
    auto* g = new QGridLayout(group);
    g->addWidget(new QLabel(QStringLiteral("请设置好月份起止时间"), group), 0, 0, 1, 6);
    start_box_ = new QLineEdit(group);
    start_box_->setObjectName(QStringLiteral("编辑框_起始日期"));
    end_box_ = new QLineEdit(group);
    end_box_->setObjectName(QStringLiteral("编辑框_截止日期"));
    start_picker_ = new QDateEdit(QDate::currentDate(), group);
    start_picker_->setObjectName(QStringLiteral("日期框_起始日期"));
    end_picker_ = new QDateEdit(QDate::currentDate(), group);
    end_picker_->setObjectName(QStringLiteral("日期框_截止日期"));
    g->addWidget(new QLabel(QStringLiteral("起始日期："), group), 1, 0);
    g->addWidget(start_box_, 1, 1);
    g->addWidget(start_picker_, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("--截止日期："), group), 1, 3);
    g->addWidget(end_box_, 1, 4);
    g->addWidget(end_picker_, 1, 5);
    pair_date_box(start_box_, start_picker_);
    pair_date_box(end_box_, end_picker_);
    auto* print = new QPushButton(QStringLiteral("打印月报表"), this);
    print->setObjectName(QStringLiteral("按钮_打印月报表"));
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &FinanceMonthReportWindow::on_print_clicked);
    auto* main = new QVBoxLayout(this);
    main->addWidget(group);
    main->addWidget(print, 0, Qt::AlignRight);

    start_box_->setText(md::text::date_text_cn(QDate(today.year(), today.month(), 1)));
    end_box_->setText(md::text::date_text_cn(QDate(today.year(), today.month(), today.daysInMonth())));
}

void FinanceMonthReportWindow::on_print_clicked() {
    if (start_box_->text().isEmpty() || end_box_->text().isEmpty()) {
        ui::message_box(QStringLiteral("请选择好起始日期、截止日期！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    const QDateTime s = md::text::parse_date(start_box_->text()), e = md::text::parse_date(end_box_->text());
    if (md::text::is_empty_date(s) || md::text::is_empty_date(e)) {
        ui::message_box(QStringLiteral("日期格式不正确，请重新选择日期！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    Connection* conn = app().shared_connection;
    if (!conn) return;
    // The period runs from S 00:00:00 to the end of E; the previous balance is the book up to
    // the end of the day before S, so previous + income - expense of the period = period balance.
    const QDateTime from(s.date(), QTime(0, 0)), until(e.date().addDays(1), QTime(0, 0));
    const qint64 previous = book_balance_cents(*conn, QStringLiteral("发生时间 < ?"), {from});
    const qint64 period = book_balance_cents(*conn, QStringLiteral("发生时间 < ?"), {until});
    const QString unit = conn->scalar(QStringLiteral("select 单位名称 from 用户单位信息")).toString();

    std::unique_ptr<ReportObject> own;
    ReportObject* report = report_object(ReportKind::finance_month);
    if (!report) {
        own = std::make_unique<ReportObject>(conn);
        report = own.get();
    }
    report->set_connection(conn);
    report->set_dialog_parent(this);
    if (!report->load_template(QStringLiteral("cwyb.grf"))) return;
    report->set_box_text(QStringLiteral("报表标题"),
                         unit + QStringLiteral("%1年%2月财务报表").arg(e.date().year()).arg(e.date().month()));
    report->set_parameter(QStringLiteral("填报单位"), unit);
    report->set_parameter(QStringLiteral("上月余额"), amount_text(previous));
    report->set_parameter(QStringLiteral("本月余额"), amount_text(period));

    BalanceQuery q;
    q.columns = QStringLiteral("财务编号,发生时间,收支摘要 as 摘要,收入,支出");
    q.condition = QStringLiteral("发生时间 >= ? AND 发生时间 < ?");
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
    if (date_col >= 0) {
        rows.names[date_col] = QStringLiteral("日期");
        kinds[date_col] = 1;
        for (QVariantList& r : rows.rows) r[date_col] = md::text::date_text_padded(r[date_col].toDateTime());
    }
    if (!report->detail_grid().set_rows(rows.names, kinds, rows.rows)) return;
    report->print_preview(this);
}

}  // namespace md::finance
