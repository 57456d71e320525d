/*
 * Runs the dues statistics window, where four tabs share one grid, one filter bar and one
 * organisation tree. The query buttons and the tree write what they stand for into state_, while
 * the combos are read afresh through choice(); both paths end in run_query. That method has
 * statistics_statement build the SQL, runs it behind a busy window, fills the grid and keeps the
 * statement with its bound values in state_. The export and the prints run the kept statement
 * again instead of reading the grid, so it has to match what is on screen. Queries are held back
 * by ready_ until on_created has loaded the tree and the lists.
 */
#include "dues/DuesStatisticsWindow.h"
#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "core/OrgTree.h"
#include "core/QueryBusyWindow.h"
#include "core/ReportObjects.h"
#include "dues/DuesChartWindow.h"
#include "dues/DuesPeriods.h"
#include "dues/Receipts.h"
#include "forms/DateBox.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportObject.h"
#include "platform/text/Text.h"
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
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace md {

using namespace md::dues;

namespace {

// A QPointer turns null by itself when the window is deleted, and closing deletes it
// (WA_DeleteOnClose), so no stale address stays here.
QPointer<DuesStatisticsWindow> g_open;

// The order follows StatisticsTab 0 to 3, because the tab index is cast to that enum and the
// export looks its caption up by the same number. Chart (4) has no tab here.
const QStringList kTabCaptions{QStringLiteral("缴费汇总统计"), QStringLiteral("个人缴费统计"), QStringLiteral("未缴费人员明细"),
                               QStringLiteral("机构汇总缴费明细")};

// The name goes through fromUtf8 because the callers pass Chinese literals. An empty item list is
// fine for combos that are filled later from the database.
QComboBox* named_combo(const char* name, const QStringList& items, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->addItems(items);
    return c;
}

// Returns void so that a handler can report and leave in one statement, as in "return say(...)".
void say(const QString& text, QWidget* parent) { ui::message_box(text, ui::Buttons::Ok, QString(), parent); }

// Also shown by the export and the prints when no statement is kept.
const QString kQueryFailed = QStringLiteral("统计查询失败，请检查查询条件！");

}  // namespace

// Null while no statistics window exists.
DuesStatisticsWindow* DuesStatisticsWindow::current() { return g_open.data(); }

// At most one window is open through this call: a second call raises the existing one with its
// filters untouched, and its shell argument is then not used.
DuesStatisticsWindow* DuesStatisticsWindow::show_in(QWidget* shell) {
    if (!g_open) g_open = new DuesStatisticsWindow(shell);
    g_open->show();
    g_open->raise();
    return g_open.data();
}

// Builds the widgets, connects the signals and leaves the loading to on_created. As the signals
// are live before any data is loaded, a handler may run early; ready_ makes run_query return at
// once until then.
DuesStatisticsWindow::DuesStatisticsWindow(QWidget* shell) : QWidget(shell) {
    setObjectName(QStringLiteral("DuesStatisticsWindow"));
    setWindowTitle(QStringLiteral("党费统计"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("工具条1"));
    // The position of a caption is the number on_toolbar_clicked switches on, so a new or moved
    // entry needs its case changed too.
    const QStringList tools{QStringLiteral("导出数据"), QStringLiteral("打印表单"), QStringLiteral("图表分析"), QStringLiteral("打印个人缴费统计报表")};
    for (int i = 0; i < tools.size(); ++i)
        toolbar_->addAction(tools[i], this, [this, i] { on_toolbar_clicked(i); })->setObjectName(tools[i]);

    filters_ = forms::make_group(QStringLiteral("分组框1"), QString(), this);
    sort_field_ = named_combo("组合框_排序字段", sort_items(), filters_);
    sort_order_ = named_combo("组合框_排序方式", {QStringLiteral("正序"), QStringLiteral("倒序")}, filters_);
    period_ = make_period_combos(filters_, -2, 2);
    angle_ = named_combo("组合框_统计角度", angle_items(), filters_);
    // Must be set before load_condition_list runs, since that list is made for the angle shown
    // here.
    angle_->setCurrentText(QStringLiteral("缴费年月"));
    year_ = named_combo("组合框_缴费年度", {}, filters_);
    condition_ = named_combo("组合框_统计条件", {}, filters_);
    // Starts with the first tab's fields; run_query refills both field combos for whichever tab is
    // current.
    field_ = named_combo("组合框_查询字段", keyword_fields(StatisticsTab::Summary), filters_);
    keyword_ = forms::make_box(QStringLiteral("编辑框_关键词"), filters_);
    auto* second = forms::make_group(QStringLiteral("分组框3"), QString(), filters_);
    field2_ = named_combo("组合框_查询字段2", keyword_fields(StatisticsTab::Summary), second);
    keyword2_ = forms::make_box(QStringLiteral("编辑框_关键词2"), second);
    auto* query2 = forms::make_button(QStringLiteral("按钮_查询2"), QStringLiteral("双关键词查询"), second);
    auto* second_row = new QHBoxLayout(second);
    second_row->addWidget(field2_);
    second_row->addWidget(keyword2_);
    second_row->addWidget(query2);
    auto* query = forms::make_button(QStringLiteral("按钮_查询"), QStringLiteral("关键词查询"), filters_);
    auto* refresh = forms::make_button(QStringLiteral("按钮_刷新"), QStringLiteral("刷新"), filters_);
    auto* date_query = forms::make_button(QStringLiteral("按钮_时段查询"), QStringLiteral("时段查询"), filters_);
    auto* both_query = forms::make_button(QStringLiteral("按钮_时段和关键词组合查询"), QStringLiteral("时段和关键词组合查询"), filters_);
    auto* tick = forms::make_button(QStringLiteral("按钮_执行全选"), QStringLiteral("执行全选"), filters_);
    auto* untick = forms::make_button(QStringLiteral("按钮_清除全选"), QStringLiteral("清除全选"), filters_);
    date_type_ = named_combo("组合框_日期类型", {QStringLiteral("发生时间"), QStringLiteral("入党时间")}, filters_);
    start_day_ = new forms::DateBoxPair(QStringLiteral("起始日期"), filters_, forms::DateEntry::Typeable, forms::DateTextStyle::Hyphen);
    end_day_ = new forms::DateBoxPair(QStringLiteral("终止日期"), filters_, forms::DateEntry::Typeable, forms::DateTextStyle::Hyphen);
    auto* g = new QGridLayout(filters_);
    add_labelled(g, 0, QStringLiteral("排序"), sort_field_);
    g->addWidget(sort_order_, 0, 2);
    period_.lay_out(g, 1, false);
    add_labelled(g, 0, QStringLiteral("统计角度"), angle_, 3);
    add_labelled(g, 0, QStringLiteral("缴费年度"), year_, 5);
    add_labelled(g, 0, QStringLiteral("统计条件"), condition_, 7);
    add_labelled(g, 2, QStringLiteral("查询字段1"), field_);
    add_labelled(g, 2, QStringLiteral("关键词1"), keyword_, 2);
    g->addWidget(query, 2, 4);
    g->addWidget(refresh, 2, 5);
    g->addWidget(second, 2, 6, 1, 3);
    g->addWidget(date_type_, 3, 0);
    add_labelled(g, 3, QStringLiteral("起始日期："), start_day_, 1);
    add_labelled(g, 3, QStringLiteral("--截止日期："), end_day_, 3);
    g->addWidget(date_query, 3, 5);
    g->addWidget(both_query, 3, 6);
    g->addWidget(tick, 3, 7);
    g->addWidget(untick, 3, 8);

    org_panel_ = forms::make_group(QStringLiteral("分组框_左侧面板"), QString(), this);
    org_title_ = forms::make_label(QStringLiteral("标签_机构列表标题"), QStringLiteral("组织机构列表"), org_panel_);
    tree_ = new QTreeWidget(org_panel_);
    tree_->setObjectName(QStringLiteral("树型框1"));
    tree_->setHeaderHidden(true);
    collapse_ = forms::make_button(QStringLiteral("按钮_左缩进"), QStringLiteral("<<"), org_panel_);

    main_panel_ = forms::make_group(QStringLiteral("分组框_主信息面板"), QString(), this);
    tabs_ = new QTabBar(main_panel_);
    tabs_->setObjectName(QStringLiteral("高级选择夹1"));
    for (const QString& t : kTabCaptions) tabs_->addTab(t);
    grid_ = new ui::Grid(main_panel_);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    summary_ = forms::make_label(QStringLiteral("透明标签_汇总显示"), QString(), main_panel_);
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("右键菜单"));
    menu_->addAction(QStringLiteral("打印机构汇总缴费收据"), this, &DuesStatisticsWindow::on_print_org_receipt);

    // activated fires for a pick by the user and not for a change made in code, so showing the
    // first prepayment's period while loading does not count as a pick.
    for (QComboBox* c : period_.all())
        connect(c, &QComboBox::activated, this, [this] {
            // From now on choice() passes the months on. The flag stays set for the life of the
            // window; refreshing or changing tabs does not clear it.
            period_picked_ = true;
            run_query();
        });
    // A year list that closes on no year shows this year.
    for (QComboBox* c : {period_.start_year, period_.end_year})
        if (auto* years = qobject_cast<forms::RefillCombo*>(c)) years->set_closed_empty_text([] { return year_text(today().year()); });
    for (QComboBox* c : {year_, sort_field_, sort_order_, condition_})
        connect(c, &QComboBox::activated, this, &DuesStatisticsWindow::run_query);
    // The conditions are values of the angle column, so they are reloaded before the query.
    // Otherwise a statement by 季度 could be given a value that belongs to 缴费年月.
    connect(angle_, &QComboBox::activated, this, [this] {
        load_condition_list();
        run_query();
    });
    connect(tabs_, &QTabBar::currentChanged, this, &DuesStatisticsWindow::run_query);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &DuesStatisticsWindow::on_org_selected);
    // Only the mode goes back to All. The chosen organisation, the combos and the typed keywords
    // stay as they are.
    connect(refresh, &QPushButton::clicked, this, [this] {
        state_.mode = QueryMode::All;
        run_query();
    });
    connect(query, &QPushButton::clicked, this, &DuesStatisticsWindow::on_keyword_query);
    connect(query2, &QPushButton::clicked, this, &DuesStatisticsWindow::on_two_keyword_query);
    connect(date_query, &QPushButton::clicked, this, [this] { on_date_query(false); });
    connect(both_query, &QPushButton::clicked, this, [this] { on_date_query(true); });
    connect(tick, &QPushButton::clicked, this, [this] { tick_all(true); });
    connect(untick, &QPushButton::clicked, this, [this] { tick_all(false); });
    connect(grid_, &ui::Grid::cursor_changed, this, [this](int row, int) { on_cell_changed(row); });
    // The menu opens on every tab and over any cell; on_print_org_receipt itself checks that a
    // payment record is selected.
    connect(grid_, &ui::Grid::right_clicked, this, [this](int, int, const QPoint& at) { menu_->popup(at); });
    connect(collapse_, &QPushButton::clicked, this, [this] {
        // The button's caption carries the state: "<<" means the panel is open, so a click on it
        // collapses the panel and turns the caption to ">>".
        org_panel_collapsed_ = collapse_->text() == QStringLiteral("<<");
        collapse_->setText(org_panel_collapsed_ ? QStringLiteral(">>") : QStringLiteral("<<"));
        layout();
    });
    on_created();
}

// Clears the pointer before the base class destructors run, so current() is already null while the
// child widgets are torn down. The comparison leaves the pointer alone if it names another window.
DuesStatisticsWindow::~DuesStatisticsWindow() {
    if (g_open == this) g_open = nullptr;
}

void DuesStatisticsWindow::on_created() {
    QWidget* shell = parentWidget();
    // The size follows the shell less 20, held within 800 to 1200 by 560 to 680. A shell 1000 wide
    // gives 980, one 600 wide still gives 800, and without a shell the upper limits apply.
    resize(shell ? qMin(1200, qMax(800, shell->width() - 20)) : 1200, shell ? qMin(680, qMax(560, shell->height() - 20)) : 680);
    if (shell) move(shell->width() / 2 - width() / 2, shell->height() / 2 - height() / 2);
    // Reset before the tree is loaded: a selection made during loading goes through
    // on_org_selected into state_ and would be lost if the reset came later.
    state_ = DuesQueryState{};
    period_picked_ = false;
    Recordset rs(app().shared_connection);
    load_org_tree(tree_, rs, kAllUnits);
    load_period_from_prepayments();
    load_year_list();
    load_condition_list();
    // Set once the tree, period, years and conditions are in place, so that opening the window
    // runs one query and not one for each list loaded.
    ready_ = true;
    tabs_->setCurrentIndex(0);
    // Called explicitly because the first addTab has already made tab 0 current, so
    // setCurrentIndex(0) emits no currentChanged.
    run_query();
}

// QTabBar reports -1 when it has no current tab; that is taken as Summary.
StatisticsTab DuesStatisticsWindow::current_tab() const { return StatisticsTab(qMax(0, tabs_->currentIndex())); }

// Shows the period of the prepayment with the lowest member number. When the table is empty or the
// query fails, the period combos are shown blank.
void DuesStatisticsWindow::load_period_from_prepayments() {
    Recordset rs(app().shared_connection);
    if (rs.open(QStringLiteral("SELECT 起始年月, 截止年月 FROM 党费预交信息表 ORDER BY 党员编号 LIMIT 1")) && rs.record_count() > 0)
        period_.show(rs.text(0), rs.text(1));
    else
        for (QComboBox* c : period_.all()) set_shown_text(c, QString());
}

void DuesStatisticsWindow::load_year_list() { load_paid_years(year_); }

void DuesStatisticsWindow::load_condition_list() {
    condition_->clear();
    Recordset rs(app().shared_connection);
    const Statement st = condition_list_statement(angle_->currentText());
    if (rs.open(st.sql, st.params))
        for (; !rs.eof(); rs.move_next()) condition_->addItem(rs.text(0));
    // Picks the last entry, the latest in time: with 12 entries that is index 11. With none it is
    // -1, which means no selection and gives choice() an empty condition.
    condition_->setCurrentIndex(condition_->count() - 1);
}

void DuesStatisticsWindow::on_org_selected() {
    QTreeWidgetItem* item = tree_->currentItem();
    // The current item can be null, for example when the tree is cleared; the last organisation
    // then stays in force.
    if (!item) return;
    const int id = org_item_id(item);
    // Id 0 is the root and means no filter. Path and id are set together because the print titles
    // show the path, and the two must name the same unit.
    state_.org_path = id == 0 ? kAllUnits : org_path(item);
    state_.org_unit_id = id;
    // The choice is recorded even while the window is loading, so the first query already uses it.
    if (ready_) run_query();
}

void DuesStatisticsWindow::on_keyword_query() {
    if (keyword_->text().isEmpty()) return say(QStringLiteral("请输入要查询的关键词！"), this);
    state_.keyword_field = field_->currentText();
    state_.keyword = keyword_->text();
    // An earlier two-keyword search would otherwise go on filtering by its second word.
    state_.keyword2.clear();
    state_.mode = QueryMode::Keyword;
    run_query();
}

// Uses the same mode as the single search; a non-empty keyword2 is what marks the second
// condition. Both boxes are checked before anything is stored, so a refused click leaves the
// previous search in force.
void DuesStatisticsWindow::on_two_keyword_query() {
    if (keyword_->text().isEmpty()) return say(QStringLiteral("请输入第一个要查询的关键词！"), this);
    if (keyword2_->text().isEmpty()) return say(QStringLiteral("请输入第二个要查询的关键词！"), this);
    state_.keyword_field = field_->currentText();
    state_.keyword = keyword_->text();
    state_.keyword_field2 = field2_->currentText();
    state_.keyword2 = keyword2_->text();
    state_.mode = QueryMode::Keyword;
    run_query();
}

// An unreadable date counts as none.
bool DuesStatisticsWindow::read_dates() {
    if (read_day_range(start_day_, end_day_, state_)) return true;
    say(QStringLiteral("请选择好起始日期、截止日期！"), this);
    return false;
}

// Serves both date buttons. The checks come before the mode, date type and keyword are stored, so
// a refused click leaves those as the last query had them.
void DuesStatisticsWindow::on_date_query(bool with_keyword) {
    if (with_keyword && keyword_->text().isEmpty()) return say(QStringLiteral("请输入要查询的关键词！"), this);
    if (!read_dates()) return;
    state_.date_type = date_type_->currentText();
    if (with_keyword) {
        state_.keyword_field = field_->currentText();
        state_.keyword = keyword_->text();
        state_.keyword2.clear();
    }
    state_.mode = with_keyword ? QueryMode::DateRangeAndKeyword : QueryMode::DateRange;
    run_query();
}

// Takes the combos as plain values. run_query needs such a copy for work off the window's thread,
// and print_current_tab calls this again to label the report.
StatisticsChoice DuesStatisticsWindow::choice() const {
    StatisticsChoice c;
    c.angle = angle_->currentText();
    c.year = year_->currentText();
    c.condition = condition_->currentText();
    c.sort_field = sort_field_->currentText();
    c.ascending = sort_order_->currentText() == QStringLiteral("正序");
    // The first prepayment's period is only shown: every open prepayment is listed until the
    // user picks a period.
    if (period_picked_) {
        c.start_year_month = period_.start_text();
        c.end_year_month = period_.end_text();
    }
    return c;
}

// Every refresh of the grid comes through here. It adapts the combos to the tab, builds and runs
// the statement, and then ends in one of four ways: cancelled, refused, failed or shown. Only a
// shown result replaces the kept statement.
void DuesStatisticsWindow::run_query() {
    if (!ready_) return;
    const StatisticsTab tab = current_tab();
    const bool open_tab = tab == StatisticsTab::Open;
    // The open list is restricted by the period combos; the other tabs use year, angle and
    // condition. The set that does not apply is greyed out.
    for (QComboBox* c : {year_, angle_, condition_}) c->setEnabled(!open_tab);
    for (QComboBox* c : period_.all()) c->setEnabled(open_tab);
    // The tabs offer different keyword fields, so the lists are rebuilt on every run. A field that
    // also exists on this tab stays chosen; otherwise the first item is shown.
    for (QComboBox* c : {field_, field2_}) {
        const QString kept = c->currentText();
        c->clear();
        c->addItems(keyword_fields(tab));
        if (c->findText(kept) >= 0) c->setCurrentText(kept);
    }
    // The record number came from a row of the grid about to be replaced. Keeping it would let the
    // receipt menu print a payment that is no longer selected.
    selected_org_payment_record_.clear();
    if (!app().shared_connection) return;
    // A refused or failed statement shows nothing and keeps none, so that the export and the
    // prints cannot take another tab's rows for this one.
    auto show_nothing = [this](const QString& message) {
        state_.statistics_sql.clear();
        state_.statistics_params.clear();
        grid_->reset();
        summary_->clear();
        if (!message.isEmpty()) say(message, this);
    };
    // Each date query reads the date boxes as they stand now (read_dates says what is wrong).
    if ((state_.mode == QueryMode::DateRange || state_.mode == QueryMode::DateRangeAndKeyword) && !read_dates())
        return show_nothing(QString());
    // The builder may run a statement of its own (a filter's members), so it runs off the
    // window's thread with the tab's statement.
    Connection& conn = *app().shared_connection;
    // Read here because widgets may be touched only on the window's thread; the lambda below works
    // with these copies.
    const StatisticsChoice picked = choice();
    const SqlDialect dialect = app().dialect();
    const int year = today().year();
    // Declared outside the lambda because the refusal text and the opened rows are needed after it
    // has returned.
    Statement st;
    Recordset rs(&conn);
    const BusyQuery run = run_busy_query(conn, [&] {
        st = statistics_statement(tab, state_, picked, dialect, year, conn);
        return st.ok() && rs.open(st.sql, st.params);
    }, this);
    // A cancelled statement leaves the list, its count and the kept statement as they were.
    if (run == BusyQuery::Cancelled) return;
    // Tested before the general failure: the lambda returns false for a refusal too, but a refusal
    // carries a message of its own.
    if (!st.ok()) return show_nothing(st.refusal);
    if (run != BusyQuery::Done) return show_nothing(kQueryFailed);
    state_.statistics_sql = st.sql;
    state_.statistics_params = st.params;
    summary_->setText(QStringLiteral("当前记录共有") + QString::number(rs.record_count()) + QStringLiteral("条"));
    GridFillOptions fill;
    // The serial column takes grid column 0, which moves the first field of a record to column 1,
    // where on_cell_changed reads the record number.
    fill.with_serial_column = true;
    fill.serve_events = true;
    fill_grid_from_recordset(*grid_, {QStringLiteral("总笔数"), QStringLiteral("月缴党费"), QStringLiteral("缴费合计"), QStringLiteral("缴费总计")},
                             rs, fill);
    // A member without payments in the period has no 缴费总计, not 0.
    const int paid = grid_->column_of(QStringLiteral("缴费总计"));
    if (paid >= 0 && rs.move_first())
        for (int r = 1; !rs.eof(); rs.move_next(), ++r)
            if (rs.is_null(QStringLiteral("缴费总计"))) grid_->set_text(r, paid, QString());
    size_grid_columns(*grid_);
    const int widths[] = {40, 150, 150};
    // Set after size_grid_columns so that these widths win for the first three columns; the second
    // bound covers a grid with fewer.
    for (int i = 0; i < 3 && i < grid_->columns(); ++i) grid_->set_column_width(i, widths[i]);
}

// A tick column of its own at the end, over the data rows (not the header or the totals row).
void DuesStatisticsWindow::tick_all(bool on) {
    // The header and the totals row make two, so fewer than three rows means there is nothing to
    // tick.
    if (grid_->rows() < 3) return;
    int column = grid_->columns() - 1;
    // If the last column is already the tick column it is reused, so repeated clicks add no more.
    // Otherwise the old column count is the new index: 8 columns become 9 and the ticks go into
    // column 8.
    if (grid_->header_text(column) != QStringLiteral("选择")) {
        column = grid_->columns();
        grid_->set_columns(column + 1);
        grid_->set_text(0, column, QStringLiteral("选择"));
        grid_->set_column_width(column, 40);
    }
    // With 10 records the grid has 12 rows, and rows 1 to 10 are ticked.
    for (int r = 1; r <= grid_->rows() - 2; ++r) grid_->set_check(r, column, on);
}

// Keeps the record number of the row under the cursor for the receipt, on the Batches tab only.
// With 5 records the grid has 7 rows: rows 1 to 5 count, while the header (0), the totals row (6)
// and other tabs give an empty number.
void DuesStatisticsWindow::on_cell_changed(int row) {
    selected_org_payment_record_ =
        current_tab() == StatisticsTab::Batches && row >= 1 && row <= grid_->rows() - 2 ? grid_->cell_text(row, 1) : QString();
}

void DuesStatisticsWindow::on_toolbar_clicked(int button) {
    switch (button) {
    case 0: {
        Recordset rs(app().shared_connection);
        // Runs the kept statement again, so the file holds what the database has now, and ticks in
        // the grid do not narrow it.
        if (state_.statistics_sql.isEmpty() || !rs.open(state_.statistics_sql, state_.statistics_params)) return say(kQueryFailed, this);
        export_recordset_to_excel(rs, kTabCaptions.value(int(current_tab())), this);
        return;
    }
    case 1:
        print_current_tab();
        return;
    case 2: {
        // exec blocks until the chart is closed, so the window can live on the stack.
        DuesChartWindow chart(this);
        chart.exec();
        return;
    }
    case 3:
        // The member report is fed from the kept statement, which has the members' rows only while
        // that tab is shown.
        if (current_tab() != StatisticsTab::Members)
            return say(QStringLiteral("只能针对【个人缴费统计】栏生成报表，请在下方表单顶部切换。"), this);
        print_member_summary();
        return;
    default:
        return;
    }
}

// The statement the grid shows, in the tab's own layout; always the preview.
void DuesStatisticsWindow::print_current_tab() {
    // Indexed by tab number, in the order of kTabCaptions.
    static const char* const templates[] = {"tjbb.grf", "tjmx.grf", "wjfmx.grf", "jghzmx.grf"};
    if (state_.statistics_sql.isEmpty()) return say(kQueryFailed, this);
    const StatisticsTab tab = current_tab();
    ReportObject* r = report_object(ReportKind::dues_statistics);
    // Used only when no shared report object exists. It owns the substitute until the function
    // ends, so that r stays valid through the preview.
    std::unique_ptr<ReportObject> own;
    if (!r) r = (own = std::make_unique<ReportObject>()).get();
    r->set_connection(app().shared_connection);
    r->set_dialog_parent(this);
    // The boxes and columns set below belong to the template, so it is loaded first; if that
    // fails, nothing is printed.
    if (!r->load_template(QString::fromLatin1(templates[qBound(0, int(tab), 3)]))) return;
    const QString& p = state_.org_path;
    const StatisticsChoice c = choice();
    switch (tab) {
    case StatisticsTab::Summary: {
        r->set_box_text(QStringLiteral("报表标题"), p + QStringLiteral("党费汇总统计信息表"));
        r->set_box_text(QStringLiteral("单位名称"), QStringLiteral("(") + app().startup.user_unit_name + QStringLiteral(")"));
        // The summary groups by the chosen angle, so this column takes both its heading and its
        // field name from it, for example 季度.
        ReportColumn angle = r->detail_grid().column(2);
        angle.set_title(c.angle);
        angle.set_field(c.angle);
        break;
    }
    case StatisticsTab::Members:
        r->set_box_text(QStringLiteral("报表标题"), p + QStringLiteral("个人缴费情况统计信息表"));
        r->set_box_text(QStringLiteral("统计条件"), QStringLiteral("（") + c.condition + QStringLiteral("）"));
        break;
    case StatisticsTab::Open: {
        r->set_box_text(QStringLiteral("报表标题"), p + QStringLiteral("党费待缴明细信息表"));
        // The months that restrict the list; with none, every open prepayment is listed.
        const QString period = applied_period_text(c);
        // Gives for example （2016年1月-2016年12月）, or （全部） when no period applies.
        r->set_box_text(QStringLiteral("缴费区间"), QStringLiteral("（") + (period.isEmpty() ? QStringLiteral("全部") : period) + QStringLiteral("）"));
        break;
    }
    default:
        r->set_box_text(QStringLiteral("报表标题"), p + QStringLiteral("机构汇总缴费明细表"));
        break;
    }
    // The report gets the SQL and its bound values and fetches the rows itself, after the titles
    // and columns are set.
    r->detail_grid().set_query(state_.statistics_sql, state_.statistics_params);
    r->print_preview(this);
}

// Tab 1's rows as the members' dues report, on a report object of its own.
void DuesStatisticsWindow::print_member_summary() {
    if (state_.statistics_sql.isEmpty()) return say(kQueryFailed, this);
    // A local object is enough, as it has to last only until print_preview returns.
    ReportObject r(app().shared_connection);
    r.set_dialog_parent(this);
    if (!r.load_template(QStringLiteral("grsdtj.grf"))) return;
    r.set_box_text(QStringLiteral("单位名称"), app().startup.user_unit_name);
    r.set_box_text(QStringLiteral("报表标题"), state_.org_path + QStringLiteral("党费收缴统计表"));
    r.set_box_text(QStringLiteral("统计角度"), QStringLiteral("当前统计范围：") + condition_->currentText());
    r.detail_grid().set_query(state_.statistics_sql, state_.statistics_params);
    r.print_preview(this);
}

void DuesStatisticsWindow::on_print_org_receipt() {
    // Empty unless the cursor is on a data row of the Batches tab, and emptied again by each
    // run_query.
    if (selected_org_payment_record_.isEmpty())
        return say(QStringLiteral("请先在【机构汇总缴费明细】栏中选择一条机构缴费记录！"), this);
    Recordset rs(app().shared_connection);
    // The receipt is read from the table by record number and not from the grid's text. A record
    // deleted since the grid was filled yields no row and gets the same message.
    if (!rs.open(QStringLiteral("SELECT 发生时间, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款人, 备注, 收款机构 FROM 机构汇总缴费信息表 WHERE 记录号=?"),
                 {selected_org_payment_record_}) ||
        rs.record_count() == 0)
        return say(QStringLiteral("请先在【机构汇总缴费明细】栏中选择一条机构缴费记录！"), this);
    // The purpose and the head count form one text: 党费 paid for 5 members reads 党费【5名党员】.
    print_a4_receipt(rs.text("交款事由") + QStringLiteral("【") + rs.text("交款总人数") + QStringLiteral("名党员】"),
                     text::date_text(rs.datetime_value("发生时间").date()),
                     rs.text("交款机构") + QStringLiteral("（") + rs.text("交款人") + QStringLiteral("）"), rs.text("收款人"),
                     selected_org_payment_record_, rs.real_value("交款金额"), rs.text("收款机构"), this);
}

void DuesStatisticsWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layout();
}

// Hides QWidget::layout(): this window has no layout manager of its own and places its panels by
// hand. The order matters, because each part is placed from the geometry just given to the one
// above or around it. The qMax(0, ...) calls keep sizes from going negative in a very small
// window.
void DuesStatisticsWindow::layout() {
    const int W = width(), H = height();
    toolbar_->setGeometry(0, 0, W, toolbar_->sizeHint().height());
    filters_->setGeometry(2, toolbar_->height() + 2, qMax(0, W - 10), filters_->sizeHint().height());
    const int panel_width = 300, top = filters_->y() + filters_->height() + 4;
    // When collapsed, the panel slides off to the left until a strip as wide as the button's size
    // hint is left. With a hint of 40 it starts at -260, and the button at 276 inside it appears
    // at 16.
    const int left = org_panel_collapsed_ ? -panel_width + collapse_->sizeHint().width() : 2;
    org_panel_->setGeometry(left, top, panel_width, qMax(0, H - top - 100));
    collapse_->setGeometry(panel_width - 24, 2, 22, 22);
    org_title_->setGeometry(2, 8, panel_width - 6, 16);
    tree_->setGeometry(2, 26, panel_width - 6, qMax(0, org_panel_->height() - 30));
    // Follows the panel's edge, so the main area widens on collapse: it starts at 304 with the
    // panel open and at 42 in the example above.
    const int main_left = left + panel_width + 2;
    main_panel_->setGeometry(main_left, top, qMax(0, W - main_left - 20), org_panel_->height());
    tabs_->setGeometry(2, 4, qMax(0, main_panel_->width() - 8), tabs_->sizeHint().height());
    const int grid_top = tabs_->y() + tabs_->height() + 4;
    grid_->setGeometry(2, grid_top, tabs_->width(), qMax(0, main_panel_->height() - tabs_->y() - tabs_->height() - 60));
    size_grid_columns(*grid_);
    // Placed from the grid's new bottom edge, in the space the grid height leaves free for it.
    summary_->setGeometry(2, grid_->y() + grid_->height() + 2, 300, 18);
}

}  // namespace md
