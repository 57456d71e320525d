/*
 * Builds a dialog over the finance table: filter controls and an organisation tree choose the
 * entries, a grid shows them, and buttons edit, delete, print or open other finance dialogs. The
 * query handlers copy the controls' input into the shared ledger_state() and set its query mode;
 * ledger_load_list then turns that state and the chosen kind into SQL and refills rows_ and the
 * grid. Since the state outlives the dialog, the constructor restores part of it and resets the
 * rest. The number of the picked entry travels through the same state.
 */
#include "finance/FinanceLedgerWindow.h"

#include <QLayout>
#include <QShowEvent>
#include "core/AppState.h"
#include "core/GridFill.h"
#include "core/OrgTree.h"
#include "core/QueryBusyWindow.h"
#include "core/RecordCodes.h"
#include "finance/DateRange.h"
#include "finance/FinanceEntryEditWindow.h"
#include "finance/FinanceMonthReportWindow.h"
#include "finance/FinanceState.h"
#include "finance/FinanceStatisticsWindow.h"
#include "finance/FundCategoryOptionsWindow.h"
#include "finance/LedgerGrid.h"
#include "finance/Money.h"
#include "forms/DateBox.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace md::finance {

namespace {

// Given to the tree loader and compared with org_path in filter_condition. Both uses need the same
// text, or picking all organisations would add a filter.
const QString kAllOrgs = QStringLiteral("所有机构");
// Leading columns of both list statements in ledger_load_list, which appends the amount columns
// itself; hence no trailing comma.
const QString kColumns = QStringLiteral("财务编号,发生时间,收支类别,经费类别,收支摘要,经手人");

QPushButton* button(const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    // Push buttons in a QDialog are auto-default, so without this Enter in the keyword box could
    // press one of them.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

FinanceLedgerWindow::FinanceLedgerWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FinanceLedgerWindow"));
    setWindowTitle(QStringLiteral("财务管理"));
    resize(1100, 680);
    LedgerState& st = ledger_state();

    buttons_group_ = new QGroupBox(this);
    buttons_group_->setObjectName(QStringLiteral("分组框_主控按钮区"));
    auto* bl = new QHBoxLayout(buttons_group_);
    // Each row pairs an object name and a caption with the member function that the loop below
    // connects to clicked. The order of the rows is the order on screen.
    struct B { const char* name; const char* text; void (FinanceLedgerWindow::*slot)(); };
    const B buttons[] = {
        {"按钮_新账登记", "新账登记", &FinanceLedgerWindow::on_new_entry_clicked},
        {"按钮_账目修改", "账目修改", &FinanceLedgerWindow::on_modify_entry_clicked},
        {"按钮_财务统计", "财务统计", &FinanceLedgerWindow::on_statistics_clicked},
        {"按钮_打印明细", "打印明细", &FinanceLedgerWindow::on_print_detail_clicked},
        {"按钮_生成月报表", "打印月报表", &FinanceLedgerWindow::on_month_report_clicked},
        {"按钮_清除查询", "清除查询", &FinanceLedgerWindow::on_clear_query_clicked},
        {"按钮_经费类别设置", "经费类别设置", &FinanceLedgerWindow::on_fund_categories_clicked},
    };
    for (const B& b : buttons) {
        QPushButton* pb = button(b.name, b.text, buttons_group_);
        bl->addWidget(pb);
        connect(pb, &QPushButton::clicked, this, b.slot);
    }
    bl->addStretch();

    query_group_ = new QGroupBox(this);
    query_group_->setObjectName(QStringLiteral("分组框_查询控制区"));
    auto* ql = new QHBoxLayout(query_group_);
    start_ = new forms::DateBoxPair(QStringLiteral("起始日期"), query_group_);
    end_ = new forms::DateBoxPair(QStringLiteral("终止日期"), query_group_);
    query_field_ = new QComboBox(query_group_);
    query_field_->setObjectName(QStringLiteral("组合框_查询字段"));
    query_field_->addItems({QStringLiteral("经费类别"), QStringLiteral("收支摘要"), QStringLiteral("经手人")});
    keyword_ = new QLineEdit(query_group_);
    keyword_->setObjectName(QStringLiteral("编辑框_关键词"));
    keyword_->setMinimumWidth(120);
    QPushButton* date_query = button("按钮_执行日期段查询", "时段查询", query_group_);
    QPushButton* combined = button("按钮_日期段和字段条件组合查询", "日期段和字段条件组合查询", query_group_);
    QPushButton* keyword_query = button("按钮_查询", "查询", query_group_);
    ql->addWidget(label("起始发生日期：", query_group_));
    ql->addWidget(start_);
    ql->addWidget(label("截止发生日期：", query_group_));
    ql->addWidget(end_);
    ql->addWidget(date_query);
    ql->addWidget(combined);
    ql->addWidget(label("查询字段", query_group_));
    ql->addWidget(query_field_);
    ql->addWidget(label("查询关键词", query_group_));
    ql->addWidget(keyword_);
    ql->addWidget(keyword_query);
    connect(date_query, &QPushButton::clicked, this, &FinanceLedgerWindow::on_date_query_clicked);
    connect(combined, &QPushButton::clicked, this, &FinanceLedgerWindow::on_combined_query_clicked);
    connect(keyword_query, &QPushButton::clicked, this, &FinanceLedgerWindow::on_keyword_query_clicked);
    // Filters of the last opening come back with the window.
    if (!st.keyword.isEmpty()) keyword_->setText(st.keyword);
    // The combo box is not editable, so a text that matches none of its items leaves the selection
    // alone.
    if (!st.query_field.isEmpty()) query_field_->setCurrentText(st.query_field);
    // On the first opening of a run the stored dates are null, and the boxes keep their own start
    // value.
    if (st.start.isValid()) start_->set_date(st.start);
    if (st.end.isValid()) end_->set_date(st.end);

    org_group_ = new QGroupBox(this);
    org_group_->setObjectName(QStringLiteral("分组框_机构信息区"));
    auto* ol = new QVBoxLayout(org_group_);
    collapse_ = button("按钮_左缩进", "<<", org_group_);
    org_title_ = label("组织机构列表", org_group_);
    org_title_->setObjectName(QStringLiteral("标签_机构列表标题"));
    tree_ = new QTreeWidget(org_group_);
    tree_->setObjectName(QStringLiteral("树型框1"));
    tree_->setHeaderHidden(true);
    ol->addWidget(collapse_, 0, Qt::AlignRight);
    ol->addWidget(org_title_);
    ol->addWidget(tree_, 1);
    connect(collapse_, &QPushButton::clicked, this, &FinanceLedgerWindow::on_collapse_clicked);

    ledger_group_ = new QGroupBox(this);
    ledger_group_->setObjectName(QStringLiteral("分组框_财务信息区"));
    auto* ll = new QVBoxLayout(ledger_group_);
    auto* top = new QHBoxLayout;
    shown_kind_ = new QComboBox(ledger_group_);
    shown_kind_->setObjectName(QStringLiteral("组合框_载入内容"));
    shown_kind_->addItems({QStringLiteral("收入"), QStringLiteral("支出"), QStringLiteral("全部")});
    shown_kind_->setCurrentText(QStringLiteral("全部"));
    balance_label_ = new QLabel(ledger_group_);
    balance_label_->setObjectName(QStringLiteral("透明标签_余额"));
    top->addWidget(label("显示类别", ledger_group_));
    top->addWidget(shown_kind_);
    top->addStretch();
    top->addWidget(balance_label_);
    ll->addLayout(top);
    grid_ = new ui::Grid(ledger_group_);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    ll->addWidget(grid_, 1);

    auto* main = new QVBoxLayout(this);
    main->addWidget(buttons_group_);
    main->addWidget(query_group_);
    auto* body = new QHBoxLayout;
    body->addWidget(org_group_);
    body->addWidget(ledger_group_, 1);
    main->addLayout(body, 1);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("右键菜单"));
    delete_action_ = popup_->addAction(QStringLiteral("删除当前选中的财务记录"));
    delete_action_->setObjectName(QStringLiteral("菜单_删除当前选中的财务记录"));
    connect(delete_action_, &QAction::triggered, this, &FinanceLedgerWindow::on_delete_picked_entry);

    // activated fires for a user's choice and not for setCurrentText, so presetting 全部 starts no
    // load.
    connect(shown_kind_, &QComboBox::activated, this, [this] { ledger_load_list(); });
    connect(grid_, &ui::Grid::cursor_changed, this, [this](int row, int) {
        // Rows below 1 hold no entry and clear the pick. The number goes into the shared state
        // because delete reads it there and the editor is handed no number.
        ledger_state().picked_number = row >= 1 ? grid_->cell_text(row, 2) : QString();
    });
    connect(grid_, &ui::Grid::resized, this, [this] { size_ledger_columns(*grid_); });
    connect(grid_, &ui::Grid::right_clicked, this, [this](int, int, const QPoint& pos) { popup_->popup(pos); });
    // Connected before load_org_tree runs, so the item that becomes current during loading already
    // reaches the state.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Qt reports a null current item when the tree is emptied; the last organisation is kept
        // then.
        if (!item) return;
        ledger_state().org_path = org_path(item);
        ledger_state().org_id = org_item_id(item);
        // While the constructor still fills the tree, created_ is false and the pick is stored
        // without a query; the constructor does the first load itself.
        if (created_) ledger_load_list();
    });

    // Created: the tree (所有机构 current, so the first list has no organisation filter), the
    // totals list, mode 0, no pick, the balance and the list.
    if (Recordset* rs = app().shared_recordset) load_org_tree(tree_, *rs, kAllOrgs);
    st.total_columns = {QStringLiteral("收入"), QStringLiteral("支出")};
    // The restored keyword and dates therefore fill the boxes but do not filter until a query
    // button is pressed.
    st.query_mode = 0;
    st.picked_number.clear();
    // Also brings back a panel that was collapsed in the last opening, since panel_collapsed is
    // not reset here.
    ledger_layout();
    created_ = true;
    ledger_show_balance();
    ledger_load_list();
}

// Returns zero or more clauses, each led by AND, so the caller must put a condition of its own in
// front. Every clause appends its values to params as it is added, because the placeholders are
// bound by position: organisation, then keyword, then dates. Mode 3 passes through both the
// keyword and the date branch.
QString FinanceLedgerWindow::filter_condition(QVariantList& params) const {
    const LedgerState& st = ledger_state();
    const SqlDialect d = app().dialect();
    QString c;
    if (st.org_path != kAllOrgs) {
        if (Connection* conn = app().shared_connection) c += org_subtree_condition(*conn, st.org_id, QStringLiteral("所属机构"), params);
    }
    if (st.query_mode == 1 || st.query_mode == 3) {
        // The column comes from a fixed list, never from what a user typed.
        static const QStringList fields{QStringLiteral("经费类别"), QStringLiteral("收支摘要"), QStringLiteral("经手人")};
        // A stored name outside the list falls back to 经费类别, which keeps the concatenated column
        // name one of three literals.
        const QString field = fields.contains(st.query_field) ? st.query_field : fields.first();
        c += QStringLiteral(" AND ") + d.like(field);
        params << like_contains_pattern(st.keyword);
    }
    if (st.query_mode == 2 || st.query_mode == 3) {
        // The whole end day: its entries carry times of day.
        c += QStringLiteral(" AND 发生时间 >= ? AND 发生时间 < ?");
        // The upper bound is exclusive and one day later. For 1 to 31 March the values are 1 March
        // 00:00 and 1 April 00:00, so an entry of 31 March 17:30 is found and one of 1 April 00:00
        // is not.
        params << QDateTime(st.start, QTime(0, 0)) << QDateTime(st.end.addDays(1), QTime(0, 0));
    }
    return c;
}

// Prepares the statement and a matching loader, runs the loader behind the busy window and
// publishes the result only afterwards. It reads the filters from the state, not from the keyword
// and date boxes, so text typed since the last query has no effect on a reload.
void FinanceLedgerWindow::ledger_load_list() {
    LedgerState& st = ledger_state();
    Connection* conn = app().shared_connection;
    const QString kind = shown_kind_->currentText();
    QVariantList params;
    const QString filters = filter_condition(params);
    QString sql;
    std::function<bool(LedgerRows&)> load;
    if (kind == QStringLiteral("全部")) {
        BalanceQuery q;
        q.columns = kColumns + QStringLiteral(",收入,支出");
        // The parentheses matter: AND binds tighter than OR, so without them the filters would
        // restrict just the 支出 half and every income entry would be listed.
        q.condition = QStringLiteral("(收入<>0 or 支出<>0)") + filters;
        q.params = params;
        sql = balance_statement(q);
        // q is captured by value, so the loader keeps its own copy after this block ends.
        load = [conn, q](LedgerRows& out) { return load_rows_with_balance(*conn, q, out); };
    } else {
        // One amount column is selected and tested. For 收入 the statement lists the entries with
        // 收入<>0 and has no running balance, which the 全部 branch gets from load_rows_with_balance.
        // Entries of the same time are ordered by ID, so their order is stable.
        const QString amount = kind == QStringLiteral("收入") ? QStringLiteral("收入") : QStringLiteral("支出");
        sql = QStringLiteral("select ") + kColumns + QLatin1Char(',') + amount + QStringLiteral(" from 财务信息表 where ")
              + amount + QStringLiteral("<>0") + filters + QStringLiteral(" ORDER BY 发生时间, ID");
        load = [conn, sql, params](LedgerRows& out) { return load_rows(*conn, sql, params, out); };
    }
    // Loaded into a local first: a cancelled run must not disturb rows_, which still backs the
    // visible grid and the detail print.
    LedgerRows loaded;
    const BusyQuery run = conn ? run_busy_query(*conn, [&] { return load(loaded); }, this) : BusyQuery::Failed;
    // A cancelled load leaves the list and its statement as they were.
    if (run == BusyQuery::Cancelled) return;
    if (conn) {
        st.sql = sql;
        st.params = params;
    }
    // A failed query, or no connection, empties the list instead of leaving rows that do not match
    // the filters.
    rows_ = run == BusyQuery::Done ? std::move(loaded) : LedgerRows{};
    fill_grid_from_rows(*grid_, rows_, st.total_columns);
    colour_amount_columns(*grid_);
}

// Passes no condition, so the figure does not follow the list's filters. It is kept in whole cents
// until it is formatted; without a connection it shows zero.
void FinanceLedgerWindow::ledger_show_balance() {
    Connection* conn = app().shared_connection;
    const qint64 cents = conn ? book_balance_cents(*conn) : 0;
    balance_label_->setText(QStringLiteral("当前余额：") + amount_text(cents));
}

// Applies panel_collapsed to the widgets. Collapsed, the panel is as wide as its button plus 12
// pixels, which leaves the button reachable for opening it again; otherwise it is 300 wide.
void FinanceLedgerWindow::ledger_layout() {
    const bool collapsed = ledger_state().panel_collapsed == 1;
    tree_->setVisible(!collapsed);
    org_title_->setVisible(!collapsed);
    org_group_->setFixedWidth(collapsed ? collapse_->sizeHint().width() + 12 : 300);
    // The caption is more than decoration: on_collapse_clicked reads it to decide which way to
    // switch.
    collapse_->setText(collapsed ? QStringLiteral(">>") : QStringLiteral("<<"));
}

void FinanceLedgerWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Only the layout: the grid shares its columns out of its new width when it is resized.
    if (created_ && isVisible()) ledger_layout();
}

void FinanceLedgerWindow::on_collapse_clicked() {
    // The caption shows what a click will do: "<<" means the panel is open, so the click stores 1.
    // ledger_layout must follow to flip the caption, or the next click would store the same value
    // again.
    ledger_state().panel_collapsed = collapse_->text() == QLatin1String("<<") ? 1 : 0;
    ledger_layout();
}

// Reads into locals and writes the state only when both dates are accepted, so a refused query
// leaves the previous range in force.
bool FinanceLedgerWindow::take_dates(const QString& missing_message) {
    QDate first, last;
    if (!read_date_range(start_, end_, missing_message, first, last, this)) return false;
    ledger_state().start = first;
    ledger_state().end = last;
    return true;
}

bool FinanceLedgerWindow::keyword_given() {
    // Just an empty box is refused; spaces count as a keyword.
    if (!keyword_->text().isEmpty()) return true;
    ui::message_box(QStringLiteral("请输入关键词！"), ui::Buttons::Ok, QString(), this);
    return false;
}

// Takes a snapshot at the moment of the query. Reloads after a save, a delete or a change of kind
// go on using it, whatever is typed in the meantime.
void FinanceLedgerWindow::take_keyword() {
    ledger_state().keyword = keyword_->text();
    ledger_state().query_field = query_field_->currentText();
}

void FinanceLedgerWindow::on_keyword_query_clicked() {
    if (!keyword_given()) return;
    take_keyword();
    // Mode 1 ignores a stored date range without erasing it.
    ledger_state().query_mode = 1;
    ledger_load_list();
}

void FinanceLedgerWindow::on_date_query_clicked() {
    if (!take_dates(QStringLiteral("请选择好起始日期、终止日期！"))) return;
    ledger_state().query_mode = 2;
    ledger_load_list();
}

void FinanceLedgerWindow::on_combined_query_clicked() {
    // Both checks come before any change of keyword or mode, so a refusal leaves the list's
    // current filter whole. The keyword is checked first, and a missing one ends the test before
    // the dates are read.
    if (!keyword_given() || !take_dates(QStringLiteral("组合查询要求关键词、起始日期、终止日期等均设置好！"))) return;
    take_keyword();
    ledger_state().query_mode = 3;
    ledger_load_list();
}

void FinanceLedgerWindow::on_clear_query_clicked() {
    // Drops the keyword and date clauses. The organisation and the shown kind still apply, and the
    // boxes keep their contents.
    ledger_state().query_mode = 0;
    ledger_load_list();
}

void FinanceLedgerWindow::open_entry_editor(int add_mode) {
    // The editor gets its mode through the shared state, so this has to be set before the editor
    // is constructed.
    ledger_state().entry_add_mode = add_mode;
    FinanceEntryEditWindow w(this);
    // Each save shows at once in the ledger behind the modal editor.
    connect(&w, &FinanceEntryEditWindow::saved, this, [this] {
        ledger_show_balance();
        ledger_load_list();
    });
    // exec blocks until the editor closes, which keeps the local window alive while its saved
    // signal is still in use.
    w.exec();
}

void FinanceLedgerWindow::on_new_entry_clicked() { open_entry_editor(1); }

void FinanceLedgerWindow::on_modify_entry_clicked() {
    // Modifying needs a target; adding does not, which is why on_new_entry_clicked has no such
    // test.
    if (ledger_state().picked_number.isEmpty()) {
        ui::message_box(QStringLiteral("当前没有数据被选择，不能执行此操作！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    open_entry_editor(0);
}

void FinanceLedgerWindow::on_fund_categories_clicked() {
    FundCategoryOptionsWindow w(this);
    w.exec();
}

void FinanceLedgerWindow::on_month_report_clicked() {
    // No filter is handed over: the report proposes its own period, the current month.
    FinanceMonthReportWindow w(this);
    w.exec();
}

void FinanceLedgerWindow::on_statistics_clicked() {
    // The statistics keep a separate state, so their query mode and dates do not change those of
    // this list.
    FinanceStatisticsWindow w(this);
    w.exec();
}

void FinanceLedgerWindow::on_delete_picked_entry() {
    LedgerState& st = ledger_state();
    if (st.picked_number.isEmpty()) {
        ui::message_box(QStringLiteral("当前没有数据被选择，不能执行此操作！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    if (!ui::confirm(QStringLiteral("数据删除后不能自动恢复，确定要删除当前选中的数据么？"), QString(), this)) return;
    Connection* conn = app().shared_connection;
    // A delete that removes no row (the entry is gone already) is a failure, not a success.
    if (!conn || !conn->execute(QStringLiteral("DELETE FROM 财务信息表 WHERE 财务编号=?"), {st.picked_number})
        || conn->rows_affected() < 1) {
        ui::message_box(QStringLiteral("执行数据删除失败！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    // Cleared before the reload, so the removed number cannot be edited or deleted again, while a
    // pick made by the grid during the reload is kept.
    st.picked_number.clear();
    ledger_show_balance();
    ledger_load_list();
}

// Prints from rows_ in memory and runs no new query for the entries, so a change made elsewhere
// since the last load does not appear.
void FinanceLedgerWindow::on_print_detail_clicked() {
    ReportObject report(app().shared_connection);
    report.set_dialog_parent(this);
    if (!report.load_template(QStringLiteral("cwmx.grf"))) return;
    // The rows the list shows, its balance included; kinds by the values' columns.
    QList<int> kinds;
    // One kind per column, in the same order as rows_.names; set_rows receives the two lists side
    // by side.
    for (int t : rows_.ado_types) kinds << ado_type_to_report_field_type(t);
    if (!report.detail_grid().set_rows(rows_.names, kinds, rows_.rows)) return;
    report.print_preview(this);
}

}  // namespace md::finance
