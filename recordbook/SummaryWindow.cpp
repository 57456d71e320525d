/*
 * Builds a dialog with query controls above a result grid and turns button presses into runs of
 * one statement. A handler copies control texts into input_, sets the mode and the identity
 * filter, and then summary_run_summary_query passes input_ to the spec's builder, opens the
 * statement it returns and refills the grid. input_ outlives the button press, so a later identity
 * pick repeats the last mode with the values taken then. query_ keeps the built statement for the
 * print. The constructor ends with a first run in mode All, so the widgets must exist before
 * summary_created is called.
 */
#include "recordbook/SummaryWindow.h"

#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "core/QueryBusyWindow.h"
#include "forms/DateBox.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

// The first item must stay "全部显示": the constructor shows it at the start, and
// summary_build_identity_filter compares against the same text to mean no filter. The other items
// go to the builder as they are written here.
QStringList summary_identity_items() {
    return {QStringLiteral("全部显示"), QStringLiteral("入党申请人"), QStringLiteral("积极分子"), QStringLiteral("发展对象"),
            QStringLiteral("拟入党发展对象"), QStringLiteral("预备党员"), QStringLiteral("拟转正预备党员"), QStringLiteral("正式党员")};
}

QStringList summary_member_field_items() {
    return {QStringLiteral("姓名"), QStringLiteral("身份证号"), QStringLiteral("性别"), QStringLiteral("民族"), QStringLiteral("籍贯"),
            QStringLiteral("家庭住址"), QStringLiteral("联系电话"), QStringLiteral("备用电话"), QStringLiteral("毕业学校")};
}

// setup is moved into setup_ before the body runs, so the body reads setup_ and never the
// parameter, which is left moved-from.
SummaryWindow::SummaryWindow(SummarySpec setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), conn_(app().shared_connection) {
    setObjectName(setup_.window_name);
    setWindowTitle(setup_.caption);
    auto* layout = new QVBoxLayout(this);

    QGroupBox* query = forms::make_group(QStringLiteral("分组框1"), QString(), this);
    auto* g = new QGridLayout(query);
    auto label = [&](const char* name, const char* text) { return forms::make_label(QString::fromUtf8(name), QString::fromUtf8(text), query); };
    auto button = [&](const char* name, const char* text) { return forms::make_button(QString::fromUtf8(name), QString::fromUtf8(text), query); };
    identity_ = new forms::RefillCombo(QStringLiteral("组合框_显示条件"), forms::ComboSource::fixed(summary_identity_items()), query, false);
    identity_->set_shown_text(summary_identity_items().first());
    date_item_ = new forms::RefillCombo(QStringLiteral("组合框_日期类别"), forms::ComboSource::fixed(setup_.date_items), query, false);
    date_item_->set_shown_text(setup_.date_first_text);
    field_item_ = new forms::RefillCombo(QStringLiteral("组合框_查询字段"), forms::ComboSource::fixed(setup_.field_items), query, false);
    field_item_->set_shown_text(setup_.field_first_text);
    start_ = new forms::DateBoxPair(QStringLiteral("起始日期"), query);
    end_ = new forms::DateBoxPair(QStringLiteral("终止日期"), query);
    keyword_ = forms::make_box(QStringLiteral("编辑框_关键词"), query);
    QPushButton* range = button("按钮_时段查询", "时段查询");
    QPushButton* both = button("按钮_时段和关键词组合查询", "时段和关键词组合查询");
    QPushButton* clear = button("按钮_清除查询", "清除查询模式");
    QPushButton* by_keyword = button("按钮_关键词查询", "关键词查询");
    QPushButton* excel = button("按钮_导出到EXCEL", "导出到EXCEL");
    QPushButton* print = button("按钮_打印当前表单", "打印当前表单");
    g->addWidget(label("标签1", "显示身份类别"), 0, 0);
    g->addWidget(identity_, 0, 1);
    g->addWidget(label("标签5", "日期类别"), 0, 2);
    g->addWidget(date_item_, 0, 3);
    g->addWidget(label("标签4", "起始日期："), 0, 4);
    g->addWidget(start_, 0, 5);
    g->addWidget(label("标签3", "--终止日期："), 0, 6);
    g->addWidget(end_, 0, 7);
    g->addWidget(range, 0, 8);
    g->addWidget(both, 0, 9);
    g->addWidget(label("标签24", "查询字段"), 1, 0);
    g->addWidget(field_item_, 1, 1);
    g->addWidget(label("标签25", "关键词"), 1, 2);
    g->addWidget(keyword_, 1, 3, 1, 3);
    g->addWidget(by_keyword, 1, 6);
    g->addWidget(clear, 1, 7);
    g->addWidget(excel, 1, 8);
    g->addWidget(print, 1, 9);
    layout->addWidget(query);

    QGroupBox* list = forms::make_group(QStringLiteral("分组框2"), QString(), this);
    auto* list_layout = new QVBoxLayout(list);
    grid_ = new ui::Grid(list);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    list_layout->addWidget(grid_, 1);
    count_ = new QLabel(list);
    count_->setObjectName(QStringLiteral("透明标签1"));
    list_layout->addWidget(count_);
    layout->addWidget(list, 1);
    resize(1000, 640);

    connect(grid_, &ui::Grid::resized, this, [this] {
        // A resize can arrive before a fill has given the grid columns; there is nothing to size
        // then.
        if (grid_->columns() > 0) size_grid_columns(*grid_);
    });
    connect(by_keyword, &QPushButton::clicked, this, &SummaryWindow::summary_on_keyword_query);
    connect(range, &QPushButton::clicked, this, &SummaryWindow::summary_on_time_range_query);
    connect(both, &QPushButton::clicked, this, &SummaryWindow::summary_on_time_keyword_query);
    connect(clear, &QPushButton::clicked, this, &SummaryWindow::summary_on_clear_query);
    connect(excel, &QPushButton::clicked, this, &SummaryWindow::summary_on_export_excel);
    connect(print, &QPushButton::clicked, this, &SummaryWindow::summary_print_summary);
    connect(identity_, &forms::RefillCombo::item_picked, this, &SummaryWindow::summary_on_identity_picked);
    summary_created();
}

SummaryWindow::~SummaryWindow() = default;

void SummaryWindow::summary_created() {
    input_.mode = SummaryMode::All;
    summary_build_identity_filter();
    summary_run_summary_query();
}

void SummaryWindow::summary_build_identity_filter() {
    // "全部显示" becomes a null string in input_.identity, and "预备党员" is passed on unchanged. The
    // handlers call this before a run because the run reads input_, not the combo.
    const QString t = identity_->shown_text();
    input_.identity = t == QStringLiteral("全部显示") ? QString() : t;
}

void SummaryWindow::summary_run_summary_query() {
    // Set on each run, so a window left open past midnight works with the new day.
    input_.today = QDate::currentDate();
    // The builder may run a statement of its own (the appraisal's items), so it runs off the
    // window's thread with the list's statement.
    std::optional<SummaryQuery> q;
    Recordset rs(conn_);
    // The lambda fills q and rs by reference, and both are read once run_busy_query has returned.
    // Without a builder or a connection nothing is started and the result is Failed with q empty.
    // A builder that returns no statement also leaves q empty.
    const BusyQuery run = setup_.build && conn_ ? run_busy_query(*conn_, [&] {
        q = setup_.build(input_, *conn_);
        return q && rs.open(q->sql, q->params);
    }, this) : BusyQuery::Failed;
    // A cancelled statement leaves the list and the last run as they were.
    if (run == BusyQuery::Cancelled) return;
    // From here the old list is gone, whatever the outcome. query_ takes the built statement even
    // when opening it failed, and an empty SummaryQuery when there was none.
    grid_->reset();
    query_ = q ? *q : SummaryQuery{};
    int rows = 0;
    if (run == BusyQuery::Done) {
        // The count comes from the recordset and not from the grid, so the total row that the fill
        // may add is left out of it.
        rows = rs.record_count();
        // The guard lives to the end of this block, so the titles and the column sizing are
        // covered as well as the fill.
        const ui::Grid::RefillGuard guard(*grid_);
        // No value shows as an empty cell, not as 0: an absent sum, an age without a birth date.
        GridFillOptions fill;
        fill.with_serial_column = true;
        fill.nulls_empty = true;
        fill.serve_events = true;
        fill_grid_from_recordset(*grid_, setup_.total_columns, rs, fill);
        // The keys of titles count the statement's columns from 0, and the serial column stands
        // before them in the grid, hence the + 1: key 0 titles grid column 1 and key 3 titles grid
        // column 4. This must follow the fill, which sets the headers.
        for (auto it = query_.titles.begin(); it != query_.titles.end(); ++it) grid_->set_text(0, it.key() + 1, it.value());
        size_grid_columns(*grid_);
    } else if (q) {
        // The message appears when a statement was built but did not open. With q empty the list
        // is just cleared and the count shows 0.
        ui::message_box(QStringLiteral("数据查询失败！"), ui::Buttons::Ok, {}, this);
    }
    count_->setText(QStringLiteral("当前显示记录数：") + QString::number(rows));
}

// Writes to input_ on success and leaves it untouched on an empty box, so a caller can simply
// return on false. The keyword is kept as typed, while the field name is trimmed.
bool SummaryWindow::take_keyword() {
    if (keyword_->text().isEmpty()) {
        ui::message_box(QStringLiteral("请输入关键词"), ui::Buttons::Ok, {}, this);
        return false;
    }
    input_.keyword = keyword_->text();
    input_.keyword_item = field_item_->shown_text().trimmed();
    return true;
}

// Both boxes must read as a date before anything is stored; a single missing or unreadable date
// leaves the old range and date item in input_.
bool SummaryWindow::take_range() {
    const forms::DateRead a = start_->read(), b = end_->read();
    if (a.status != forms::DateRead::Status::Date || b.status != forms::DateRead::Status::Date) {
        ui::message_box(QStringLiteral("请选择起始日期和终止日期！"), ui::Buttons::Ok, {}, this);
        return false;
    }
    input_.start = a.value;
    input_.end = b.value;
    input_.date_item = date_item_->shown_text().trimmed();
    return true;
}

void SummaryWindow::summary_on_keyword_query() {
    if (!take_keyword()) return;
    // The mode changes after the keyword has been accepted. Set earlier, a refused keyword would
    // leave the new mode behind for the next identity pick.
    input_.mode = SummaryMode::Keyword;
    summary_build_identity_filter();
    summary_run_summary_query();
}

void SummaryWindow::summary_on_time_range_query() {
    if (!take_range()) return;
    input_.mode = SummaryMode::DateRange;
    summary_build_identity_filter();
    summary_run_summary_query();
}

void SummaryWindow::summary_on_time_keyword_query() {
    // Keyword first, as the message order says; nothing is taken unless both are there.
    const SummaryInput before = input_;
    // take_keyword may already have stored its keyword when take_range fails, so the copy is put
    // back. Example: the last run searched "A", the box now holds "B" and no dates are set; input_
    // returns to "A", and an identity pick still repeats the old search.
    if (!take_keyword() || !take_range()) {
        input_ = before;
        return;
    }
    input_.mode = SummaryMode::DateRangeAndKeyword;
    summary_build_identity_filter();
    summary_run_summary_query();
}

void SummaryWindow::summary_on_clear_query() {
    // The old keyword and dates stay in input_; the mode alone tells the builder to leave them
    // out.
    input_.mode = SummaryMode::All;
    summary_build_identity_filter();
    summary_run_summary_query();
}

void SummaryWindow::summary_on_identity_picked() {
    summary_build_identity_filter();
    summary_run_summary_query();
}

void SummaryWindow::summary_on_export_excel() {
    export_grid_to_excel(*grid_, setup_.export_name.isEmpty() ? setup_.caption : setup_.export_name, this);
}

void SummaryWindow::summary_print_summary() {
    // An empty std::function throws when called, so a spec without a print makes the button do
    // nothing.
    if (setup_.print) setup_.print(*this);
}

}  // namespace md
