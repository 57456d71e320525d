/*
 * Lets the user count members by a chosen trait and shows the result as a grid and a chart. The
 * query buttons check their input, store it with a mode in query_ and then call
 * run_composition_statistic(), the one place that runs the query and refreshes the outputs. The
 * mode, keyword, dates and category stay in query_ between runs, so changing the trait or chart
 * type repeats the statistic under the conditions last accepted. The constructor fills the
 * category list before the first run, because that run already needs a category.
 */
#include "exchange/MemberCompositionStatisticsWindow.h"

#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "forms/DateBox.h"
#include "forms/Widgets.h"
#include "platform/chart/Chart.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace md::exchange {

namespace {

QComboBox* make_combo(const QString& name, const QStringList& items, const QString& current, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    // On a list that is not editable, a text missing from the items changes nothing, so the first
    // item stays selected.
    c->setCurrentText(current);
    return c;
}

}  // namespace

MemberCompositionStatisticsWindow::MemberCompositionStatisticsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MemberCompositionStatisticsWindow"));
    setWindowTitle(QStringLiteral("党员构成统计分析"));

    QGroupBox* g1 = forms::make_group(QStringLiteral("分组框1"), QString(), this);
    auto* l1 = new QHBoxLayout(g1);
    breakdown_ = make_combo(QStringLiteral("组合框_统计角度"), composition_breakdowns(), QStringLiteral("按民族统计"), g1);
    range_column_ = make_combo(QStringLiteral("组合框_统计范围字段"), {QStringLiteral("当前身份"), QStringLiteral("党员类别")},
                               QStringLiteral("当前身份"), g1);
    // Starts empty; fill_category_list() loads it at the end of the constructor and again whenever
    // the range column is changed.
    category_ = make_combo(QStringLiteral("组合框_统计类别"), {}, QString(), g1);
    keyword_column_ = make_combo(QStringLiteral("组合框_查询字段"), composition_keyword_columns(), QStringLiteral("民族"), g1);
    keyword_ = forms::make_box(QStringLiteral("编辑框_关键词"), g1);
    QPushButton* keyword_query = forms::make_button(QStringLiteral("按钮_关键词查询"), QStringLiteral("关键词查询"), g1);
    QPushButton* run = forms::make_button(QStringLiteral("按钮_执行统计"), QStringLiteral("执行统计"), g1);
    l1->addWidget(forms::make_label(QStringLiteral("标签1"), QStringLiteral("统计角度"), g1));
    l1->addWidget(breakdown_);
    l1->addWidget(forms::make_label(QStringLiteral("标签2"), QStringLiteral("统计范围"), g1));
    l1->addWidget(range_column_);
    l1->addWidget(category_);
    l1->addWidget(forms::make_label(QStringLiteral("标签3"), QStringLiteral("查询字段"), g1));
    l1->addWidget(keyword_column_);
    l1->addWidget(forms::make_label(QStringLiteral("标签4"), QStringLiteral("关键词"), g1));
    l1->addWidget(keyword_);
    l1->addWidget(keyword_query);
    l1->addWidget(forms::make_label(QStringLiteral("标签5"), QStringLiteral("按查询条件统计"), g1));
    l1->addWidget(run);

    QGroupBox* g6 = forms::make_group(QStringLiteral("分组框6"), QStringLiteral("按日期段条件统计"), this);
    auto* l6 = new QHBoxLayout(g6);
    date_column_ = make_combo(QStringLiteral("组合框_日期类别"), composition_date_columns(), QStringLiteral("出生日期"), g6);
    start_ = new forms::DateBoxPair(QStringLiteral("起始日期"), g6);
    end_ = new forms::DateBoxPair(QStringLiteral("终止日期"), g6);
    QPushButton* date_query = forms::make_button(QStringLiteral("按钮_执行日期段查询"), QStringLiteral("执行查询"), g6);
    QPushButton* combined =
        forms::make_button(QStringLiteral("按钮_日期段和字段条件组合查询"), QStringLiteral("日期段和字段条件组合查询"), g6);
    QPushButton* clear = forms::make_button(QStringLiteral("按钮_清除查询"), QStringLiteral("清除查询统计模式"), g6);
    l6->addWidget(forms::make_label(QStringLiteral("标签6"), QStringLiteral("日期类别"), g6));
    l6->addWidget(date_column_);
    l6->addWidget(forms::make_label(QStringLiteral("标签7"), QStringLiteral("起始日期："), g6));
    l6->addWidget(start_);
    l6->addWidget(forms::make_label(QStringLiteral("标签8"), QStringLiteral("--终止日期："), g6));
    l6->addWidget(end_);
    l6->addWidget(date_query);
    l6->addWidget(combined);
    l6->addWidget(clear);

    QGroupBox* g2 = forms::make_group(QStringLiteral("分组框2"), QString(), this);
    auto* l2 = new QVBoxLayout(g2);
    l2->addWidget(forms::make_label(QStringLiteral("标签9"), QStringLiteral("统计列表"), g2));
    grid_ = new ui::Grid(g2);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    l2->addWidget(grid_, 1);
    QPushButton* exp = forms::make_button(QStringLiteral("按钮_导出到EXCEL"), QStringLiteral("导出到EXCEL"), g2);
    l2->addWidget(exp);
    g2->setFixedWidth(300);

    const stats::ChartPanel panel = stats::build_chart_panel(charts_, this);
    QGroupBox* g3 = panel.box;
    panel.unit->hide();
    // Kept because set_outputs_enabled() switches this menu's actions together with the export
    // button.
    popup_ = panel.menu;

    auto* body = new QHBoxLayout;
    body->addWidget(g2);
    body->addWidget(g3, 1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(g1);
    root->addWidget(g6);
    root->addLayout(body, 1);

    // activated fires on the user's choice only, not on changes made in code, so refilling the
    // category list here does not start a second statistic through the category's own handler.
    connect(range_column_, &QComboBox::activated, this, [this] {
        fill_category_list();
        run_composition_statistic();
    });
    // run_composition_statistic() does not read the category box; this handler and
    // fill_category_list() are what keep query_.category in step with it.
    connect(category_, &QComboBox::activated, this, [this] {
        query_.category = category_->currentText();
        run_composition_statistic();
    });
    connect(breakdown_, &QComboBox::activated, this, &MemberCompositionStatisticsWindow::run_composition_statistic);
    connect(run, &QPushButton::clicked, this, &MemberCompositionStatisticsWindow::run_composition_statistic);
    // Choosing another chart type runs the whole statistic again, database query included, instead
    // of only redrawing the rows at hand.
    for (QRadioButton* b : {charts_.bar_button, charts_.pie_button, charts_.line_button})
        connect(b, &QRadioButton::clicked, this, &MemberCompositionStatisticsWindow::run_composition_statistic);
    connect(keyword_query, &QPushButton::clicked, this, &MemberCompositionStatisticsWindow::on_keyword_query_clicked);
    connect(date_query, &QPushButton::clicked, this, &MemberCompositionStatisticsWindow::on_date_query_clicked);
    connect(combined, &QPushButton::clicked, this, &MemberCompositionStatisticsWindow::on_combined_query_clicked);
    // Only the mode goes back to All. The keyword and dates stay in query_ and in their boxes,
    // ready for the next query button.
    connect(clear, &QPushButton::clicked, this, [this] {
        query_.mode = CompositionMode::All;
        run_composition_statistic();
    });
    export_ = exp;
    // Exports the grid as it is displayed, without a new query; conditions changed but not yet run
    // are not in the export.
    connect(exp, &QPushButton::clicked, this, [this] { export_grid_to_excel(*grid_, QStringLiteral("党员构成统计"), this); });

    resize(1100, 680);
    // The order matters: the category must be known before the first statistic, and that statistic
    // uses export_, popup_, the grid and the charts, so all of them have to be set by now.
    fill_category_list();
    built_ = true;
    run_composition_statistic();
}

// Reloads the categories from the option table that belongs to the range column, in the order of
// their numbers, and selects the first. If the table is empty or the query fails, the list stays
// empty and query_.category becomes an empty text, so no category of the former range column
// lingers.
void MemberCompositionStatisticsWindow::fill_category_list() {
    category_->clear();
    const bool identities = range_column_->currentText() == QStringLiteral("当前身份");
    Recordset rs(app().shared_connection);
    if (rs.open(identities ? QStringLiteral("SELECT 身份名称 FROM 党员身份选项表 ORDER BY 身份编号")
                           : QStringLiteral("SELECT 类别名称 FROM 党员类别表 ORDER BY 类别编号")))
        for (; !rs.eof(); rs.move_next())
            category_->addItem(rs.text(0));
    if (category_->count() > 0)
        category_->setCurrentIndex(0);
    query_.category = category_->currentText();
}

// Stores both dates or neither: if one box does not hold a date, the user gets a message and
// query_ keeps the dates of the last accepted query. Callers must stop on false before they change
// the mode.
bool MemberCompositionStatisticsWindow::read_dates() {
    const forms::DateRead a = start_->read(), b = end_->read();
    if (a.status != forms::DateRead::Status::Date || b.status != forms::DateRead::Status::Date) {
        ui::message_box(QStringLiteral("请选择起始日期和终止日期！"), ui::Buttons::Ok, QString(), this);
        return false;
    }
    query_.start = a.value.date();
    query_.end = b.value.date();
    return true;
}

// The mode and keyword change only after the check, so a click with an empty box leaves the
// previous statistic and its conditions in force.
void MemberCompositionStatisticsWindow::on_keyword_query_clicked() {
    if (keyword_->text().isEmpty()) {
        ui::message_box(QStringLiteral("请输入要查询的关键词"), ui::Buttons::Ok, QString(), this);
        return;
    }
    query_.mode = CompositionMode::Keyword;
    query_.keyword = keyword_->text();
    run_composition_statistic();
}

void MemberCompositionStatisticsWindow::on_date_query_clicked() {
    if (!read_dates())
        return;
    query_.mode = CompositionMode::DateRange;
    run_composition_statistic();
}

// Checks the keyword before the dates and returns at the first problem, so the user sees one
// message at a time. query_.keyword is stored last, once the dates have been accepted too.
void MemberCompositionStatisticsWindow::on_combined_query_clicked() {
    if (keyword_->text().isEmpty()) {
        ui::message_box(QStringLiteral("选择查询字段后请输入对应的关键词！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    if (!read_dates())
        return;
    query_.mode = CompositionMode::KeywordAndDates;
    query_.keyword = keyword_->text();
    run_composition_statistic();
}

// Takes the columns and the trait from the boxes on every run, but the mode, keyword, dates and
// category from query_. A keyword typed without pressing a query button therefore has no effect
// yet, while a newly picked keyword or date column applies at the next run.
void MemberCompositionStatisticsWindow::run_composition_statistic() {
    query_.breakdown = breakdown_->currentText();
    query_.range_column = range_column_->currentText();
    query_.keyword_column = keyword_column_->currentText();
    query_.date_column = date_column_->currentText();
    // Set anew on each run, so a window left open past midnight passes on the new day.
    query_.today = QDate::currentDate();
    result_ = app().shared_connection ? run_composition_query(*app().shared_connection, query_) : CompositionResult{};
    if (!result_.ok) {
        // Two combinations of the 按民族统计 trait have messages of their own; all other failures,
        // including that trait in the remaining modes, get the general text.
        QString text = QStringLiteral("统计失败！");
        if (query_.breakdown == QStringLiteral("按民族统计") && query_.mode == CompositionMode::Keyword)
            text = QStringLiteral("按关键词查询统计民族构成失败！");
        else if (query_.breakdown == QStringLiteral("按民族统计") && query_.mode == CompositionMode::DateRange)
            text = QStringLiteral("按时段查询统计民族构成失败！");
        ui::message_box(text, ui::Buttons::Ok, QString(), this);
        // A refused statement leaves no report behind: no grid, chart or export of nothing.
        grid_->reset();
        for (chart::Chart* c : {charts_.bar, charts_.pie, charts_.line}) c->setVisible(false);
        set_outputs_enabled(false);
        return;
    }
    // Undoes the disabling of an earlier failed run, so one failure does not lock the export and
    // the chart menu for good.
    set_outputs_enabled(true);
    QList<double> counts;
    for (const stats::StatisticsRow& r : result_.rows)
        counts << r.value;
    axis_maximum_ = composition_axis_maximum(counts);
    // One name serves as the grid's first heading and as the chart's series name; 分组 stands in
    // when the result names no group column.
    const QString group = result_.group_column.isEmpty() ? QStringLiteral("分组") : result_.group_column;
    stats::fill_statistics_grid(*grid_, {group, QStringLiteral("数量")}, result_.rows, QString());
    stats::ChartSetting s;
    s.axis_maximum = axis_maximum_;
    s.unit = QStringLiteral("人");
    s.series_name = group;
    s.divisor = 1;
    s.palette = chart::statistics_palette();
    stats::show_statistics_chart(charts_, result_.rows, s);
}

void MemberCompositionStatisticsWindow::set_outputs_enabled(bool on) {
    export_->setEnabled(on);
    for (QAction* a : popup_->actions()) a->setEnabled(on);
}

}  // namespace md::exchange
