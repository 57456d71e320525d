/*
 * Sums up dues payments by a chosen angle and year and shows them as a list and as a bar, pie or
 * line chart. The query buttons put their conditions and mode into state_ and then call
 * run_statistic(), which builds the statement, fills the grid and hands labels and totals to
 * draw_chart(). The mode stays in force until another query or the clear button changes it, so a
 * new angle, year or chart kind is run under the last conditions.
 */
#include "dues/DuesChartWindow.h"
#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "dues/DuesPeriods.h"
#include "dues/DuesWidgets.h"
#include "forms/DateBox.h"
#include "forms/Widgets.h"
#include "platform/chart/Chart.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace md {

using namespace md::dues;

namespace {
const QString kNoDates = QStringLiteral("请选择起始日期和终止日期！");

QComboBox* named_combo(const char* name, const QStringList& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->addItems(items);
    return c;
}
QRadioButton* named_radio(const char* name, const QString& text, QWidget* parent) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromUtf8(name));
    return r;
}
// Returns nothing, so the void handlers can show a message and leave with "return say(...)".
void say(const QString& text, QWidget* parent) { ui::message_box(text, ui::Buttons::Ok, QString(), parent); }
}  // namespace

DuesChartWindow::DuesChartWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DuesChartWindow"));
    setWindowTitle(QStringLiteral("党费统计图"));

    auto* query_group = forms::make_group(QStringLiteral("分组框1"), QStringLiteral("按查询条件统计"), this);
    angle_ = named_combo("组合框_统计角度", angle_items(), query_group);
    // setCurrentText() on a list that cannot be edited selects an existing item and does nothing
    // if the text is missing, so this must match an entry of angle_items().
    angle_->setCurrentText(QStringLiteral("季度"));
    year_ = named_combo("组合框_缴费年度", {}, query_group);
    field_ = named_combo("组合框_查询字段", keyword_fields(StatisticsTab::Chart), query_group);
    field_->setCurrentText(QStringLiteral("收款人"));
    keyword_ = forms::make_box(QStringLiteral("编辑框_关键词"), query_group);
    auto* keyword_query = forms::make_button(QStringLiteral("按钮_关键词查询"), QStringLiteral("关键词查询"), query_group);
    auto* rerun = forms::make_button(QStringLiteral("按钮_执行统计"), QStringLiteral("执行统计"), query_group);
    auto* q = new QHBoxLayout(query_group);
    // The casts give the braced list one element type; without them the range-for could not deduce
    // it from the mixed widget pointers.
    for (QWidget* w : {static_cast<QWidget*>(text_label(QStringLiteral("统计角度"), query_group)), static_cast<QWidget*>(angle_),
                       static_cast<QWidget*>(text_label(QStringLiteral("缴费年度"), query_group)), static_cast<QWidget*>(year_),
                       static_cast<QWidget*>(text_label(QStringLiteral("查询字段"), query_group)), static_cast<QWidget*>(field_),
                       static_cast<QWidget*>(text_label(QStringLiteral("关键词"), query_group)), static_cast<QWidget*>(keyword_),
                       static_cast<QWidget*>(keyword_query), static_cast<QWidget*>(rerun)})
        q->addWidget(w);

    auto* date_group = forms::make_group(QStringLiteral("分组框6"), QStringLiteral("按日期段条件统计"), this);
    date_type_ = named_combo("组合框_日期类型", {QStringLiteral("发生时间")}, date_group);
    start_day_ = new forms::DateBoxPair(QStringLiteral("起始日期"), date_group, forms::DateEntry::Typeable, forms::DateTextStyle::Hyphen);
    end_day_ = new forms::DateBoxPair(QStringLiteral("终止日期"), date_group, forms::DateEntry::Typeable, forms::DateTextStyle::Hyphen);
    auto* date_query = forms::make_button(QStringLiteral("按钮_执行日期段查询"), QStringLiteral("执行查询"), date_group);
    auto* both_query = forms::make_button(QStringLiteral("按钮_日期段和字段条件组合查询"), QStringLiteral("日期段和字段条件组合查询"), date_group);
    auto* clear = forms::make_button(QStringLiteral("按钮_清除查询"), QStringLiteral("清除查询统计模式"), date_group);
    auto* d = new QHBoxLayout(date_group);
    for (QWidget* w : {static_cast<QWidget*>(date_type_), static_cast<QWidget*>(text_label(QStringLiteral("起始日期："), date_group)),
                       static_cast<QWidget*>(start_day_), static_cast<QWidget*>(text_label(QStringLiteral("--终止日期："), date_group)),
                       static_cast<QWidget*>(end_day_), static_cast<QWidget*>(date_query), static_cast<QWidget*>(both_query),
                       static_cast<QWidget*>(clear)})
        d->addWidget(w);

    auto* list_group = forms::make_group(QStringLiteral("分组框2"), QStringLiteral("统计列表"), this);
    grid_ = new ui::Grid(list_group);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    auto* export_button = forms::make_button(QStringLiteral("按钮_导出到EXCEL"), QStringLiteral("导出到EXCEL"), list_group);
    auto* l = new QVBoxLayout(list_group);
    l->addWidget(grid_, 1);
    l->addWidget(export_button);
    list_group->setFixedWidth(320);

    auto* chart_group = forms::make_group(QStringLiteral("分组框3"), QString(), this);
    auto* kinds = forms::make_group(QStringLiteral("分组框4"), QString(), chart_group);
    bar_ = named_radio("单选框_柱状图", QStringLiteral("柱状图"), kinds);
    pie_ = named_radio("单选框_饼形图", QStringLiteral("饼形图"), kinds);
    line_ = named_radio("单选框_曲线图", QStringLiteral("曲线图"), kinds);
    bar_->setChecked(true);
    auto* k = new QHBoxLayout(kinds);
    k->addWidget(bar_);
    k->addWidget(pie_);
    k->addWidget(line_);
    k->addStretch(1);
    auto* unit = forms::make_label(QStringLiteral("标签_货币单位"), QStringLiteral("当前统计图货币单位：元（人民币）"), kinds);
    k->addWidget(unit);
    auto* charts = forms::make_group(QStringLiteral("分组框5"), QString(), chart_group);
    bar_chart_ = new chart::Chart(chart::Kind::Bar, charts);
    bar_chart_->setObjectName(QStringLiteral("柱状图控件1"));
    pie_chart_ = new chart::Chart(chart::Kind::Pie, charts);
    pie_chart_->setObjectName(QStringLiteral("饼形图控件1"));
    line_chart_ = new chart::Chart(chart::Kind::Line, charts);
    line_chart_->setObjectName(QStringLiteral("曲线图控件1"));
    auto* c = new QVBoxLayout(charts);
    // All three charts share one layout, and draw_chart() leaves just one of them visible.
    for (chart::Chart* ch : {bar_chart_, pie_chart_, line_chart_}) c->addWidget(ch);
    auto* cg = new QVBoxLayout(chart_group);
    cg->addWidget(kinds);
    cg->addWidget(charts, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(list_group);
    body->addWidget(chart_group, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(query_group);
    layout->addWidget(date_group);
    layout->addLayout(body, 1);
    resize(1100, 680);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("右键菜单"));
    menu_->addAction(QStringLiteral("打印图表"), this, &DuesChartWindow::on_print_chart);
    menu_->addAction(QStringLiteral("导出图表"), this, &DuesChartWindow::on_export_picture);
    // popup() takes the point as a global screen position. The menu's actions work on the shown
    // chart, which is the one that can be clicked.
    for (chart::Chart* ch : {bar_chart_, pie_chart_, line_chart_})
        connect(ch, &chart::Chart::right_mouse_released, this, [this](const QPoint& at) { menu_->popup(at); });
    // activated and clicked report the user's own choices, not changes made in code. Filling the
    // year list or checking a button in the constructor therefore starts no query, and switching
    // the chart kind starts one instead of two.
    connect(angle_, &QComboBox::activated, this, &DuesChartWindow::run_statistic);
    connect(year_, &QComboBox::activated, this, &DuesChartWindow::run_statistic);
    connect(rerun, &QPushButton::clicked, this, &DuesChartWindow::run_statistic);
    for (QRadioButton* r : {bar_, pie_, line_}) connect(r, &QRadioButton::clicked, this, &DuesChartWindow::run_statistic);
    connect(keyword_query, &QPushButton::clicked, this, &DuesChartWindow::on_keyword_query);
    connect(date_query, &QPushButton::clicked, this, [this] { on_date_query(false); });
    connect(both_query, &QPushButton::clicked, this, [this] { on_date_query(true); });
    // Changes the mode alone. Keyword and dates stay in their boxes and can be used again with the
    // query buttons.
    connect(clear, &QPushButton::clicked, this, [this] {
        state_.mode = QueryMode::All;
        run_statistic();
    });
    connect(export_button, &QPushButton::clicked, this, [this] { export_grid_to_excel(*grid_, QStringLiteral("党费统计图"), this); });

    // The years have to be in the list before the first run, which reads the selected one.
    load_year_list();
    run_statistic();
}

void DuesChartWindow::load_year_list() { load_paid_years(year_); }

// The keyword is copied into state_ here, so typing in the box later has no effect on reruns until
// a query button is pressed. The dates behave differently: run_statistic() reads them afresh.
void DuesChartWindow::on_keyword_query() {
    if (keyword_->text().isEmpty()) return say(QStringLiteral("请输入要查询的关键词"), this);
    state_.keyword_field = field_->currentText();
    state_.keyword = keyword_->text();
    state_.mode = QueryMode::Keyword;
    run_statistic();
}

// Serves both date buttons; with_keyword adds the field and keyword condition. The mode is set
// after the checks, so a refused query leaves the former mode in force.
void DuesChartWindow::on_date_query(bool with_keyword) {
    if (with_keyword && keyword_->text().isEmpty()) return say(QStringLiteral("选择查询字段后请输入对应的关键词！"), this);
    // An unreadable date counts as none.
    if (!read_day_range(start_day_, end_day_, state_)) return say(kNoDates, this);
    state_.date_type = date_type_->currentText();
    if (with_keyword) {
        state_.keyword_field = field_->currentText();
        state_.keyword = keyword_->text();
    }
    state_.mode = with_keyword ? QueryMode::DateRangeAndKeyword : QueryMode::DateRange;
    run_statistic();
}

// Bar is the fallback when neither of the other two buttons is checked.
chart::Chart* DuesChartWindow::shown_chart() const {
    return pie_->isChecked() ? pie_chart_ : line_->isChecked() ? line_chart_ : bar_chart_;
}

// The common end of all the controls: reads angle and year from the boxes and the other conditions
// from state_, then renews grid and chart. Without a shared connection it does nothing.
void DuesChartWindow::run_statistic() {
    StatisticsChoice choice;
    choice.angle = angle_->currentText();
    choice.year = year_->currentText();
    if (!app().shared_connection) return;
    // A date query reads the boxes as they stand at each run; emptied or unreadable since, it
    // shows nothing.
    if ((state_.mode == QueryMode::DateRange || state_.mode == QueryMode::DateRangeAndKeyword) &&
        !read_day_range(start_day_, end_day_, state_)) {
        // The old result is cleared so that it cannot be taken for that of the present dates. The
        // mode is kept, so correcting the dates and running again is enough.
        grid_->reset();
        draw_chart({}, {});
        return say(kNoDates, this);
    }
    const Statement st = statistics_statement(StatisticsTab::Chart, state_, choice, app().dialect(), today().year(), *app().shared_connection);
    // A refused statement returns before grid and chart are touched, so the former result stays on
    // view.
    if (!st.ok()) return say(st.refusal, this);
    state_.statistics_sql = st.sql;
    state_.statistics_params = st.params;
    QStringList labels;
    QList<double> totals;
    Recordset rs(app().shared_connection);
    // After a failed query the function goes on with empty lists, so the chart is emptied along
    // with the grid.
    if (!rs.open(st.sql, st.params)) {
        grid_->reset();
        say(QStringLiteral("统计查询失败，请检查查询条件！"), this);
    } else {
        // The first column gives the labels, its field name the series name, and the third column
        // the totals. A change to the statement's column order has to be followed here.
        series_name_ = rs.field_name(0);
        for (; !rs.eof(); rs.move_next()) {
            labels << rs.text(0);
            totals << rs.real_value(2);
        }
        // The loop has left the recordset at its end; the grid is filled from the same rows, so it
        // goes back to the first.
        rs.move_first();
        fill_grid_from_recordset(*grid_, {QStringLiteral("总笔数"), QStringLiteral("缴费合计")}, rs, false, false);
        grid_->set_colour_scheme(1, 0xFFFFFF, 0xC0C0C0);
        const int last = grid_->rows() - 1;
        // Sets off the last row by its background. If the grid has just row 0, last is 0 and
        // nothing is painted.
        if (last > 0) grid_->set_back_colour(last, 0, last, grid_->columns() - 1, quint32(0x008080));
        const int widths[] = {180, 50, 60};
        // A grid with fewer than three columns is sized as far as it goes.
        for (int i = 0; i < 3 && i < grid_->columns(); ++i) grid_->set_column_width(i, widths[i]);
    }
    double largest = 0;
    // Starts from 0, so an empty result passes 0 on. Totals of 120, 450 and 300 pass on 450, from
    // which axis_maximum() derives the top of the axis.
    for (double t : totals) largest = qMax(largest, t);
    axis_maximum_ = dues::axis_maximum(largest);
    draw_chart(labels, totals);
}

// Fills the visible chart alone; the hidden ones keep their former data. This works because a
// click on a chart kind goes through run_statistic() and draws the chart again. Both lists must
// have the same length, as they are read by one index.
void DuesChartWindow::draw_chart(const QStringList& labels, const QList<double>& totals) {
    chart::Chart* shown = shown_chart();
    for (chart::Chart* ch : {bar_chart_, pie_chart_, line_chart_}) ch->setVisible(ch == shown);
    const QList<int>& palette = chart::statistics_palette();
    const int n = int(labels.size());
    // The pie has neither axis nor series here, so it is filled on its own and returns early. The
    // calls after select_item() apply to the selected slice, whose label gets the words for the
    // total appended.
    if (shown == pie_chart_) {
        shown->set_title(QStringLiteral("饼状图"));
        shown->set_unit(QStringLiteral("元"));
        shown->set_item_count(n);
        for (int i = 0; i < n; ++i) {
            shown->select_item(i);
            shown->set_item_label(labels[i] + QStringLiteral(":合计为："));
            shown->set_colour(chart::random_colour(palette));
            shown->set_value(totals[i]);
        }
        return;
    }
    shown->set_axis_maximum(axis_maximum_);
    if (shown == bar_chart_) {
        shown->set_scale_setting(10);
        shown->set_axis_caption(QString());
    }
    shown->set_title(shown == bar_chart_ ? QStringLiteral("柱状图") : QStringLiteral("曲线图"));
    shown->set_unit(QStringLiteral("元"));
    // One series with n items. Item and series 0 are both selected before the colour, name and
    // value are set, since those calls carry no index of their own.
    shown->set_series_count(1);
    shown->set_item_count(n);
    for (int i = 0; i < n; ++i) {
        shown->select_item(i);
        shown->set_item_label(labels[i]);
        shown->select_series(0);
        shown->set_colour(chart::random_colour(palette));
        shown->set_series_name(series_name_);
        shown->set_value(totals[i]);
    }
}

// The proposed file name follows the chart kind on view, for example 饼形统计图.png for the pie.
void DuesChartWindow::on_export_picture() {
    chart::Chart* shown = shown_chart();
    const QString name = shown == pie_chart_ ? QStringLiteral("饼形统计图") : shown == line_chart_ ? QStringLiteral("曲线统计图")
                                                                                                  : QStringLiteral("柱状统计图");
    shown->export_picture(QStringLiteral("导出图表"), name + QStringLiteral(".png"), QStringLiteral("PNG 图片 (*.png)"), this);
}

void DuesChartWindow::on_print_chart() { shown_chart()->print(this); }

}  // namespace md
