/*
 * Groups the finance entries by month, category or handler, sums income or expense, and shows the
 * result as a grid and a chart. The query handlers check their input and set the mode in
 * statistics_state(); they, the combo boxes and the chart buttons all end in
 * run_finance_statistic, which builds the SQL, sorts the groups and redraws both views. Sums stay
 * in whole cents until they are displayed. The dates survive between openings, while the mode is
 * reset by the constructor.
 */
#include "finance/FinanceStatisticsWindow.h"
#include "finance/DateRange.h"
#include "core/AppState.h"
#include "core/RecordCodes.h"
#include "finance/FinanceState.h"
#include "finance/Money.h"
#include "forms/DateBox.h"
#include "platform/chart/Chart.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace md::finance {

namespace {

const QString kYuan = QStringLiteral("当前统计图货币单位：元（人民币）");
const QString kTenThousand = QStringLiteral("当前统计图货币单位：万元（人民币）");

// Creates a widget and names it in one step; W needs a constructor that takes just the parent.
template <class W>
W* named(const char* name, QWidget* parent) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

QPushButton* button(const char* name, const char* text, QWidget* parent) {
    auto* b = named<QPushButton>(name, parent);
    b->setText(QString::fromUtf8(text));
    // Keeps Enter in the keyword box from pressing a button of the dialog.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

FinanceStatisticsWindow::FinanceStatisticsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FinanceStatisticsWindow"));
    setWindowTitle(QStringLiteral("党建财务统计分析"));
    resize(1000, 680);

    auto* g1 = named<QGroupBox>("分组框1", this);
    auto* l1 = new QHBoxLayout(g1);
    grouping_ = named<QComboBox>("组合框_统计角度", g1);
    grouping_->addItems({QStringLiteral("按年月统计"), QStringLiteral("按经费类别统计"), QStringLiteral("按经手人统计")});
    grouping_->setCurrentText(QStringLiteral("按经费类别统计"));
    amount_ = named<QComboBox>("组合框_统计类别", g1);
    amount_->addItems({QStringLiteral("收入统计"), QStringLiteral("支出统计")});
    amount_->setCurrentText(QStringLiteral("支出统计"));
    query_field_ = named<QComboBox>("组合框_查询字段", g1);
    query_field_->addItems({QStringLiteral("经费类别"), QStringLiteral("经手人")});
    keyword_ = named<QLineEdit>("编辑框_关键词", g1);
    QPushButton* keyword_query = button("按钮_关键词查询", "关键词查询", g1);
    QPushButton* run = button("按钮_执行统计", "执行统计", g1);
    l1->addWidget(new QLabel(QStringLiteral("统计角度"), g1));
    l1->addWidget(grouping_);
    l1->addWidget(amount_);
    l1->addWidget(new QLabel(QStringLiteral("查询字段"), g1));
    l1->addWidget(query_field_);
    l1->addWidget(new QLabel(QStringLiteral("关键词"), g1));
    l1->addWidget(keyword_);
    l1->addWidget(keyword_query);
    l1->addWidget(new QLabel(QStringLiteral("按查询条件统计"), g1));
    l1->addWidget(run);

    auto* g6 = named<QGroupBox>("分组框6", this);
    g6->setTitle(QStringLiteral("按日期段条件统计"));
    auto* l6 = new QHBoxLayout(g6);
    date_column_ = named<QComboBox>("组合框_日期类别", g6);
    date_column_->addItem(QStringLiteral("发生时间"));
    start_ = new forms::DateBoxPair(QStringLiteral("起始日期"), g6);
    end_ = new forms::DateBoxPair(QStringLiteral("终止日期"), g6);
    QPushButton* date_query = button("按钮_时段查询", "时段查询", g6);
    QPushButton* combined = button("按钮_日期段和字段条件组合查询", "日期段和字段条件组合查询", g6);
    QPushButton* clear = button("按钮_清除查询", "清除查询统计状态", g6);
    l6->addWidget(new QLabel(QStringLiteral("日期类别"), g6));
    l6->addWidget(date_column_);
    l6->addWidget(new QLabel(QStringLiteral("起始日期："), g6));
    l6->addWidget(start_);
    l6->addWidget(new QLabel(QStringLiteral("--终止日期："), g6));
    l6->addWidget(end_);
    l6->addWidget(date_query);
    l6->addWidget(combined);
    l6->addWidget(clear);
    const StatisticsState& st = statistics_state();
    // The last range is shown again but stays inactive, because the mode is set to 0 further down.
    if (st.start.isValid()) start_->set_date(st.start);
    if (st.end.isValid()) end_->set_date(st.end);

    auto* g2 = named<QGroupBox>("分组框2", this);
    auto* l2 = new QVBoxLayout(g2);
    l2->addWidget(new QLabel(QStringLiteral("统计列表"), g2));
    grid_ = named<ui::Grid>("高级表格1", g2);
    l2->addWidget(grid_, 1);
    g2->setFixedWidth(300);

    // Fills charts_ as well as returning the panel, so it must run before the chart buttons are
    // connected below.
    const stats::ChartPanel panel = stats::build_chart_panel(charts_, this);
    QGroupBox* g3 = panel.box;
    unit_label_ = panel.unit;
    unit_label_->setText(kYuan);
    popup_ = panel.menu;

    auto* body = new QHBoxLayout;
    body->addWidget(g2);
    body->addWidget(g3, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(g1);
    main->addWidget(g6);
    main->addLayout(body, 1);

    connect(grouping_, &QComboBox::activated, this, &FinanceStatisticsWindow::run_finance_statistic);
    connect(amount_, &QComboBox::activated, this, &FinanceStatisticsWindow::run_finance_statistic);
    connect(run, &QPushButton::clicked, this, &FinanceStatisticsWindow::run_finance_statistic);
    // Changing the chart type runs the whole statistic again, query included, instead of redrawing
    // the rows at hand.
    for (QRadioButton* b : {charts_.bar_button, charts_.pie_button, charts_.line_button})
        connect(b, &QRadioButton::clicked, this, &FinanceStatisticsWindow::run_finance_statistic);
    connect(keyword_query, &QPushButton::clicked, this, &FinanceStatisticsWindow::on_keyword_query_clicked);
    connect(date_query, &QPushButton::clicked, this, &FinanceStatisticsWindow::on_date_query_clicked);
    connect(combined, &QPushButton::clicked, this, &FinanceStatisticsWindow::on_combined_query_clicked);
    connect(clear, &QPushButton::clicked, this, &FinanceStatisticsWindow::on_clear_query_clicked);
    connect(grid_, &ui::Grid::cell_clicked, this, [this](int row, int) { on_grid_clicked(row); });

    statistics_state().in_ten_thousands = false;
    // Must precede the first run, which reads the mode; otherwise a filter from the last opening
    // would apply at once.
    statistics_state().mode = 0;
    run_finance_statistic();
}

// Stores the range only when both dates are accepted; a refusal leaves the old one.
bool FinanceStatisticsWindow::read_dates() {
    QDate first, last;
    if (!read_date_range(start_, end_, QStringLiteral("请选择起始日期和终止日期！"), first, last, this)) return false;
    statistics_state().start = first;
    statistics_state().end = last;
    return true;
}

// The keyword itself is not stored. run_finance_statistic reads the box on each run in mode 1 or
// 3, so edited text takes effect with the next run of any kind.
void FinanceStatisticsWindow::on_keyword_query_clicked() {
    if (keyword_->text().isEmpty()) {
        ui::message_box(QStringLiteral("请输入关键词"), ui::Buttons::Ok, QString(), this);
        return;
    }
    statistics_state().mode = 1;
    run_finance_statistic();
}

void FinanceStatisticsWindow::on_date_query_clicked() {
    if (!read_dates()) return;
    statistics_state().mode = 2;
    run_finance_statistic();
}

void FinanceStatisticsWindow::on_combined_query_clicked() {
    if (keyword_->text().isEmpty()) {
        ui::message_box(QStringLiteral("选择查询字段后请输入对应的关键词！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    // Comes after the keyword check, so one refusal shows one message, and before the mode
    // changes, so a refused query keeps the current filter.
    if (!read_dates()) return;
    statistics_state().mode = 3;
    run_finance_statistic();
}

void FinanceStatisticsWindow::on_clear_query_clicked() {
    // Removes the filters but leaves the keyword and date boxes filled for another query.
    statistics_state().mode = 0;
    run_finance_statistic();
}

void FinanceStatisticsWindow::run_finance_statistic() {
    StatisticsState& st = statistics_state();
    // Back to 元 first: the last run may have switched to 万元, and the axis rule below decides
    // afresh.
    st.in_ten_thousands = false;
    unit_label_->setText(kYuan);
    // Column names come from fixed lists, never from typed text.
    const QString a = amount_->currentText().startsWith(QStringLiteral("收入")) ? QStringLiteral("收入") : QStringLiteral("支出");
    const QString grouping = grouping_->currentText();
    const bool by_month = grouping == QStringLiteral("按年月统计");
    const QString group_col = grouping == QStringLiteral("按经手人统计") ? QStringLiteral("经手人") : QStringLiteral("经费类别");
    const SqlDialect d = app().dialect();
    // Every clause ends in AND and the statement closes with the amount test, so the text is valid
    // with no filter too. Mode 2 on expenses gives: 发生时间 >= ? AND 发生时间 < ? AND 支出<>0.
    QString where;
    QVariantList params;
    if (st.mode == 1 || st.mode == 3) {
        // The keyword is a pattern as typed: its % and _ stay wildcards. It is bound, never pasted.
        const QString field = query_field_->currentText() == QStringLiteral("经手人") ? QStringLiteral("经手人") : QStringLiteral("经费类别");
        where += d.like(field) + QStringLiteral(" AND ");
        params << like_wildcard_pattern(keyword_->text());
    }
    if (st.mode == 2 || st.mode == 3) {
        where += QStringLiteral("发生时间 >= ? AND 发生时间 < ? AND ");
        // The bound is the start of the day after the end date, so entries made during the last
        // day count.
        params << QDateTime(st.start, QTime(0, 0)) << QDateTime(st.end.addDays(1), QTime(0, 0));
    }
    // An entry without a time has no year or month to be grouped under.
    if (by_month) where += QStringLiteral("发生时间 IS NOT NULL AND ");
    const QString sum = cents_sum_sql(a);
    // A missing and an empty category or handler are one group, both shown empty.
    const QString group_expr = QStringLiteral("COALESCE(") + group_col + QStringLiteral(",'')");
    // The column positions differ: by month the sum is column 2, after year and month; otherwise
    // it is column 1, after the label. The reading loop depends on this.
    const QString sql = by_month
        ? QStringLiteral("select md_year(发生时间),md_month(发生时间),") + sum + QStringLiteral(" from 财务信息表 where ") + where + a
              + QStringLiteral("<>0 group by md_year(发生时间),md_month(发生时间)")
        : QStringLiteral("select ") + group_expr + QLatin1Char(',') + sum + QStringLiteral(" from 财务信息表 where ") + where + a
              + QStringLiteral("<>0 group by ") + group_expr;

    struct Group { QByteArray key; QString label; qint64 cents; };
    QList<Group> groups;
    Recordset rs(app().shared_connection);
    if (app().shared_connection && rs.open(sql, params)) {
        for (; !rs.eof(); rs.move_next()) {
            Group g;
            // The month is padded to two digits for the sort below: 2024 and 3 give 2024-03.
            // Unpadded, 2024-10 would come before 2024-3.
            if (by_month) g.label = QStringLiteral("%1-%2").arg(rs.int_value(0)).arg(rs.int_value(1), 2, 10, QLatin1Char('0'));
            else g.label = rs.text(0);
            g.key = g.label.toUtf8();
            // The sum arrives as a floating value and is rounded, not cut: 1234.9999 becomes 1235
            // cents, where a plain cast would give 1234.
            g.cents = qint64(std::llround(rs.real_value(by_month ? 2 : 1)));
            groups << g;
        }
        rs.close();
    } else {
        // After the message the method continues with no groups, so the grid and chart of the last
        // run are replaced by empty ones.
        ui::message_box(grouping + QStringLiteral("查询失败！"), ui::Buttons::Ok, QString(), this);
    }
    // The server returns groups in any order: labels in byte order, so months run in order.
    std::sort(groups.begin(), groups.end(), [](const Group& x, const Group& y) { return x.key < y.key; });
    rows_.clear();
    qint64 total = 0;
    QList<double> values;
    for (const Group& g : groups) {
        rows_ << stats::StatisticsRow{g.label, amount_value(g.cents)};
        values << amount_value(g.cents);
        // Added up in integer cents, so the total has no binary rounding error: 0.10 and 0.20 make
        // exactly 30 cents.
        total += g.cents;
    }
    // One rule looks at all values and settles both the axis maximum and the unit, so the caption,
    // the axis and the divisor below agree.
    const stats::AxisRule axis = stats::statistics_axis_rule(values);
    st.axis_maximum = axis.maximum;
    st.in_ten_thousands = axis.in_ten_thousands;
    if (axis.in_ten_thousands) unit_label_->setText(kTenThousand);

    // The grid receives the unscaled amounts, so it stays in 元 even when the chart switches to 万元.
    stats::fill_statistics_grid(*grid_, {by_month ? QStringLiteral("年月") : group_col, a}, rows_, amount_currency_text(total));
    stats::ChartSetting s;
    s.axis_maximum = axis.maximum;
    s.unit = axis.in_ten_thousands ? QStringLiteral("万元") : QStringLiteral("元");
    s.series_name = a;
    s.pie_caption = a;
    // Must match the unit set above: with 万元 an amount of 25000 corresponds to 2.5.
    s.divisor = axis.in_ten_thousands ? 10000 : 1;
    s.palette = chart::statistics_palette();
    stats::show_statistics_chart(charts_, rows_, s);
}

// Shows the clicked amount in capital form as a tooltip near the pointer. The value is parsed back
// from the cell's text; a row below 1 or a text that is no amount does nothing.
void FinanceStatisticsWindow::on_grid_clicked(int row) {
    qint64 cents = 0;
    if (row < 1 || !cents_from_text(grid_->cell_text(row, 1), cents)) return;
    balloon_ = amount_capital_text(cents);
    QToolTip::showText(QCursor::pos() + QPoint(20, -10), balloon_, grid_);
}

}  // namespace md::finance
