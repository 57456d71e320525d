/*
 * Lists, filters, edits, deletes and exports meeting and education records, with the picked row's
 * photos and summary beside the grid. Query buttons, sort combos, the unit tree and both tab rows
 * all end in on_tab_changed, which completes query_, runs the statement and refills the grid.
 * Picking a row stores its ID and number, which modify, delete and photo management use; each new
 * run of the query clears them. The list and the summary share one recordset, so each closes it
 * after reading. Controls are placed by hand in layout_controls, and size_columns has to follow it
 * because the column widths depend on the grid's width.
 */
#include "orglife/OrgLifeWindow.h"

#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "core/ListOptionEditor.h"
#include "core/OrgTree.h"
#include "core/Rights.h"
#include "forms/DateBox.h"
#include "orglife/ActivityPhotoWindow.h"
#include "orglife/EducationActivityEditWindow.h"
#include "orglife/MeetingEditWindow.h"
#include "orglife/PhotoStrip.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace md::orglife {

namespace {
const QString kNothingPicked = QStringLiteral("没有数据被选择，不能执行此操作！");
const QString kNoKeyword = QStringLiteral("请输入要查询的关键词！");
// take_dates tells these two apart: the first answers an empty box, the second a box whose content
// does not read as a date.
const QString kNoDates = QStringLiteral("请选择好起始日期、截止日期！");
const QString kBadDate = QStringLiteral("日期格式不正确，请重新选择日期！");
// Pixel sizes for layout_controls. A collapsed side panel keeps its full width and is only pushed
// out of the frame, so the middle takes up what it frees.
constexpr int kQueryBarHeight = 72;
constexpr int kPanelWidth = 200;
constexpr int kRightPanelWidth = 280;
constexpr int kPhotoBoxHeight = 300;

// Refills without emitting signals and makes the first entry current, so the combo names an entry
// of the new list at once. An empty list leaves no entry current.
void fill_combo(QComboBox* combo, const QStringList& items) {
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(0);
}
}  // namespace

// The order of the steps matters: frame_ must exist before the query bar and the panels that are
// its children, and the tab and grid signals can be connected only after build_panels has created
// their senders.
OrgLifeWindow::OrgLifeWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OrgLifeWindow"));
    setWindowTitle(QStringLiteral("组织生活管理"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("高级选择夹2"));
    struct PageButtons { const char* page; const char* buttons[5][2]; };
    // A button's position in its row decides its handler in the loop below: 0 new, 1 modify, 2
    // delete, 3 export the grid, 4 export the ticked rows. The rows stand in the page order that
    // org_life_page_of_tab returns.
    static const PageButtons pages[] = {
        {"三会", {{"超级按钮_新增会议", "新增会议"}, {"超级按钮_修改会议", "修改会议"}, {"超级按钮_删除会议", "删除会议"},
                  {"超级按钮_导出到EXCEL2", "表单到EXCEL"}, {"超级按钮_导出所选2", "导出所选数据"}}},
        {"一课", {{"超级按钮_新增党课", "新增党课"}, {"超级按钮_修改党课", "修改党课"}, {"超级按钮_删除党课", "删除党课"},
                  {"超级按钮_导出到EXCEL1", "表单到EXCEL"}, {"超级按钮_导出所选1", "导出所选数据"}}},
        {"专题教育", {{"超级按钮_新增专题", "新增专题"}, {"超级按钮_修改专题", "修改专题"}, {"超级按钮_删除专题", "删除专题"},
                      {"超级按钮_导出到EXCEL", "表单到EXCEL"}, {"超级按钮_导出所选", "导出所选数据"}}},
    };
    for (int p = 0; p < 3; ++p) {
        auto* page = new QWidget(pages_);
        auto* row = new QHBoxLayout(page);
        QPushButton* b[5];
        for (int i = 0; i < 5; ++i) {
            b[i] = named_button(pages[p].buttons[i][0], pages[p].buttons[i][1], page);
            b[i]->setMinimumHeight(48);
            row->addWidget(b[i]);
        }
        row->addStretch();
        pages_->addTab(page, QString::fromUtf8(pages[p].page));
        if (p == 0) {
            connect(b[0], &QPushButton::clicked, this, [this] { on_new_meeting_clicked(); });
            connect(b[1], &QPushButton::clicked, this, [this] { on_modify_meeting_clicked(); });
            connect(b[2], &QPushButton::clicked, this, [this] { on_delete_clicked(true); });
        } else {
            const QString category = p == 1 ? QStringLiteral("党课") : QStringLiteral("专题教育");
            // The category is captured by value because the lambda outlives this pass of the loop.
            connect(b[0], &QPushButton::clicked, this, [this, category] { on_new_education_clicked(category); });
            connect(b[1], &QPushButton::clicked, this, [this] { on_modify_education_clicked(); });
            connect(b[2], &QPushButton::clicked, this, [this] { on_delete_clicked(false); });
        }
        connect(b[3], &QPushButton::clicked, this, [this] { on_export_grid_clicked(); });
        connect(b[4], &QPushButton::clicked, this, [this] { on_export_ticked_clicked(); });
    }

    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("分组框2"));
    build_query_bar();
    build_panels();

    // syncing_ is true while on_tab_changed moves both tab rows itself. Without this test each
    // setCurrentIndex that changes a row would call back and run the query again.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (!syncing_) on_page_changed(page);
    });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        if (!syncing_) on_tab_changed(tab);
    });
    connect(grid_, &ui::Grid::cursor_changed, this, [this](int row, int) { on_row_picked(row); });
    connect(grid_, &ui::Grid::cell_clicked, this, [this](int row, int) { on_row_picked(row); });

    // The window opens on 支部大会 with every unit, nothing picked, both panels shown.
    fill_field_combos(true);
    recordset().bind(app().shared_connection);
    query_ = OrgLifeQuery{};
    // The tree is filled before its signal is connected, so an item becoming current during
    // loading starts no query.
    load_org_tree(tree_, recordset(), all_units_caption());
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { on_tree_item_selected(item); });
    resize(1200, 680);
    // Qt holds back the resize event of a window that is not shown yet, so the controls are placed
    // by hand here. The first query then finds the grid at its real width when it sizes the
    // columns.
    layout_controls();
    on_tab_changed(tab_branch_meeting);
}

// The application's recordset when there is one, otherwise the window's own. As the object may be
// shared, the methods here open it, read it and close it in one go and keep no position in it
// between calls.
Recordset& OrgLifeWindow::recordset() { return app().shared_recordset ? *app().shared_recordset : own_rs_; }

void OrgLifeWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void OrgLifeWindow::build_query_bar() {
    query_bar_ = new QGroupBox(frame_);
    query_bar_->setObjectName(QStringLiteral("分组框4"));
    auto* rows = new QVBoxLayout(query_bar_);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setSpacing(2);
    auto combo = [this](const char* name, const QStringList& items) {
        auto* c = new QComboBox(query_bar_);
        c->setObjectName(QString::fromUtf8(name));
        c->addItems(items);
        return c;
    };
    QPushButton* refresh = named_button("按钮_刷新", "刷新", query_bar_);
    QPushButton* tick_all = named_button("按钮_执行全选", "全选", query_bar_);
    QPushButton* untick_all = named_button("按钮_清除全选", "清除全选", query_bar_);
    // 正序 stands first and is therefore the default; on_tab_changed treats every other text as
    // descending.
    sort_direction_ = combo("组合框_排序方式", {QStringLiteral("正序"), QStringLiteral("倒序")});
    // Stays empty until fill_field_combos runs, because the columns on offer depend on whether
    // meetings or education are listed. The same holds for the query field.
    sort_field_ = combo("组合框_排序字段", {});
    QPushButton* clear = named_button("按钮_清除查询状态", "清除查询状态", query_bar_);
    date_type_ = combo("组合框_日期类型", org_life_date_types());
    start_ = new forms::DateBoxPair(QStringLiteral("起始日期"), query_bar_);
    end_ = new forms::DateBoxPair(QStringLiteral("终止日期"), query_bar_);
    QPushButton* range = named_button("按钮_时段查询", "时段查询", query_bar_);
    QPushButton* range_keyword = named_button("按钮_时段和关键词组合查询", "时段和关键词组合查询", query_bar_);
    query_field_ = combo("组合框_查询字段", {});
    keyword_ = new QLineEdit(query_bar_);
    keyword_->setObjectName(QStringLiteral("编辑框_关键词"));
    QPushButton* keyword_query = named_button("按钮_关键词查询", "关键词查询", query_bar_);

    auto* first = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{refresh, tick_all, untick_all}) first->addWidget(w);
    first->addStretch();
    first->addWidget(new QLabel(QStringLiteral("排序"), query_bar_));
    // The pointers have different types here, so the element type of the list must be written out;
    // it could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{sort_direction_, sort_field_, clear}) first->addWidget(w);
    auto* second = new QHBoxLayout;
    second->addWidget(date_type_);
    second->addWidget(start_);
    second->addWidget(new QLabel(QStringLiteral("至"), query_bar_));
    for (QWidget* w : std::initializer_list<QWidget*>{end_, range, range_keyword}) second->addWidget(w);
    second->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{query_field_, keyword_, keyword_query}) second->addWidget(w);
    rows->addLayout(first);
    rows->addLayout(second);

    connect(tick_all, &QPushButton::clicked, this, [this] { on_select_all_clicked(true); });
    connect(untick_all, &QPushButton::clicked, this, [this] { on_select_all_clicked(false); });
    // QComboBox emits activated only when the user chooses an entry, so refilling the combos from
    // code never starts a query. Choosing the entry that is already current does run it again.
    connect(sort_direction_, &QComboBox::activated, this, [this] { on_tab_changed(tab_); });
    connect(sort_field_, &QComboBox::activated, this, [this] { on_tab_changed(tab_); });
    connect(clear, &QPushButton::clicked, this, [this] { on_clear_query_clicked(); });
    connect(range, &QPushButton::clicked, this, [this] { on_range_query_clicked(); });
    connect(range_keyword, &QPushButton::clicked, this, [this] { on_range_keyword_query_clicked(); });
    connect(keyword_query, &QPushButton::clicked, this, [this] { on_keyword_query_clicked(); });
}

// Creates the controls without positions; layout_controls places them, and needs all of them to
// exist.
void OrgLifeWindow::build_panels() {
    left_ = new QGroupBox(frame_);
    left_->setObjectName(QStringLiteral("分组框_左侧面板"));
    // The caption doubles as the panel's state, since the toggle handlers compare it: << means the
    // left panel is open, and >> on the right button means the right panel is open. Changing a
    // caption here means changing its handler too.
    left_toggle_ = named_button("按钮_左缩进", "<<", left_);
    left_toggle_->setFixedSize(28, 22);
    tree_title_ = new QLabel(QStringLiteral("组织机构列表"), left_);
    tree_title_->setObjectName(QStringLiteral("标签_机构列表标题"));
    tree_ = new QTreeWidget(left_);
    tree_->setObjectName(QStringLiteral("树型框1"));
    tree_->setHeaderHidden(true);

    middle_ = new QGroupBox(frame_);
    middle_->setObjectName(QStringLiteral("分组框_中间主信息区"));
    tabs_ = new QTabBar(middle_);
    tabs_->setObjectName(QStringLiteral("高级选择夹1"));
    // The first addTab makes that tab current and emits currentChanged, which nothing is connected
    // to yet, so no query runs on a half-built window.
    for (int t = 0; t < kOrgLifeTabCount; ++t) tabs_->addTab(org_life_tab_caption(t));
    grid_ = new ui::Grid(middle_);
    grid_->setObjectName(QStringLiteral("高级表格1"));

    right_ = new QGroupBox(frame_);
    right_->setObjectName(QStringLiteral("分组框_右侧面板"));
    right_toggle_ = named_button("按钮_右缩进", ">>", right_);
    right_toggle_->setFixedSize(28, 22);
    photos_ = new QGroupBox(QStringLiteral("活动掠影"), right_);
    photos_->setObjectName(QStringLiteral("分组框_活动掠影"));
    auto* photo_layout = new QVBoxLayout(photos_);
    strip_ = new PhotoStrip(photos_);
    photo_layout->addWidget(strip_);
    QPushButton* manage = named_button("按钮_图片管理", "图片管理", photos_);
    strip_->button_row()->addWidget(manage);
    summary_box_ = new QGroupBox(QStringLiteral("内容摘要"), right_);
    summary_box_->setObjectName(QStringLiteral("分组框_内容摘要"));
    summary_ = new QPlainTextEdit(summary_box_);
    summary_->setObjectName(QStringLiteral("超级编辑框_内容摘要"));
    summary_->setReadOnly(true);

    count_ = new QLabel(frame_);
    count_->setObjectName(QStringLiteral("透明标签_底部记录数显示"));

    connect(left_toggle_, &QPushButton::clicked, this, [this] { on_left_toggle_clicked(); });
    connect(right_toggle_, &QPushButton::clicked, this, [this] { on_right_toggle_clicked(); });
    connect(manage, &QPushButton::clicked, this, [this] { on_photo_management_clicked(); });
}

// Both combos go back to their first entry, so a sort or query field chosen for the other kind of
// record is dropped.
void OrgLifeWindow::fill_field_combos(bool meetings) {
    fill_combo(query_field_, meetings ? meeting_query_fields() : education_query_fields());
    fill_combo(sort_field_, meetings ? meeting_sort_fields() : education_sort_fields());
}

// The one place that runs the list query; passing the current tab runs it again. Sort, query field
// and date type are read from the combos at every run, whatever started it. The keyword is
// different: it is the text taken at the last click of a keyword query, not what the box holds
// now.
void OrgLifeWindow::on_tab_changed(int tab) {
    if (tab < 0 || tab >= kOrgLifeTabCount) return;
    // The refill replaces the rows the pick came from. If the pick were kept, modify or delete
    // could act on a record that is no longer listed.
    picked_id_.clear();
    picked_no_.clear();
    // The combos always name columns of the table about to be queried.
    if (is_meeting_tab(tab) != is_meeting_tab(tab_)) fill_field_combos(is_meeting_tab(tab));
    // Set only after the comparison above, which needs the old tab. Going from tab 0 to 1 leaves
    // the combos alone; going from 2 to 3 crosses from meetings to education and refills them.
    tab_ = tab;
    {
        syncing_ = true;
        tabs_->setCurrentIndex(tab);
        pages_->setCurrentIndex(org_life_page_of_tab(tab));
        syncing_ = false;
    }
    // A range on the other kind's date column cannot be asked of this table: the kind's own
    // refusal, and the tab listed whole.
    // Each range query reads the date boxes as they stand now; boxes emptied or unreadable since
    // are refused the same way, and the tab is listed whole.
    if (query_.mode == QueryMode::Range || query_.mode == QueryMode::RangeAndKeyword) {
        // A refusal changes the mode itself, so the runs after it also go without dates, and
        // without the keyword of a combined query, until a query button is clicked again.
        const QString why = date_type_refusal(tab, date_type_->currentText());
        if (!why.isEmpty()) {
            say(why);
            query_.mode = QueryMode::All;
        } else if (!take_dates()) {
            query_.mode = QueryMode::All;
        }
    }
    query_.tab = tab;
    query_.descending = sort_direction_->currentText() != QStringLiteral("正序");
    query_.sort_field = sort_field_->currentText();
    query_.query_field = query_field_->currentText();
    query_.date_type = date_type_->currentText();

    Recordset& rs = recordset();
    // Bound at every run, so the recordset uses the connection the application holds now.
    rs.bind(app().shared_connection);
    bool opened = false;
    // With no connection, or when the statement cannot be built, nothing is opened: last_ is
    // emptied and the count shows 0.
    if (app().shared_connection && build_org_life_statement(*app().shared_connection, query_, last_))
        opened = rs.open(last_.sql, last_.params);
    else last_ = Statement{};
    count_->setText(QStringLiteral("当前记录数：") + QString::number(opened ? rs.record_count() : 0));
    {
        const ui::Grid::RefillGuard guard(*grid_);
        fill_grid_from_recordset(*grid_, {}, rs, true, true);
        // Column 0 stays editable for the ticks and everything from column 1 on is read-only. The
        // test avoids a range that ends before it starts: with no rows the last row would be 0 - 1
        // = -1.
        if (grid_->rows() > 0 && grid_->columns() > 1) grid_->set_read_only(0, 1, grid_->rows() - 1, grid_->columns() - 1);
        // Row 0 is the header, which on_row_picked ignores, so nothing is picked after a refill.
        grid_->set_cursor(0, 0);
        // The widths inside the refill: the view lays out and draws the new rows once.
        size_columns();
    }
    rs.close();
}

// Page 0 serves three tabs: a meeting tab that is already current is kept, and coming from an
// education tab the page opens 支部大会. Pages 1 and 2 have one tab each.
void OrgLifeWindow::on_page_changed(int page) {
    int tab = tab_;
    if (page == 0 && !is_meeting_tab(tab)) tab = tab_branch_meeting;
    else if (page == 1) tab = tab_party_lesson;
    else if (page == 2) tab = tab_thematic;
    on_tab_changed(tab);
}

// A null item means the tree has no current item; the last unit then stays in force. Mode, keyword
// and dates are untouched, so the query in hand is run again for the new unit.
void OrgLifeWindow::on_tree_item_selected(QTreeWidgetItem* item) {
    if (!item) return;
    query_.org_path = md::org_path(item);
    query_.org_id = org_item_id(item);
    on_tab_changed(tab_);
}

void OrgLifeWindow::on_row_picked(int row) {
    // The header row is no record: picking it would make the column titles the pick.
    if (row < 1 || row >= grid_->rows()) return;
    // The statement has to deliver the record's ID in column 2 and its number in column 3. Delete
    // uses the first as its key; the summary and the photos are looked up by the second.
    picked_id_ = grid_->cell_text(row, 2);
    picked_no_ = grid_->cell_text(row, 3);
    // Cleared before the read, so a record that is gone or a failed query shows an empty summary
    // and not that of the row picked before.
    summary_->clear();
    if (!picked_id_.isEmpty()) {
        const QString sql = is_meeting_tab(tab_)
            ? QStringLiteral("select 会议摘要 from 组织生活会记录表 where 会议编号 = ?")
            : QStringLiteral("select 教育内容 from 教育活动记录表 where 活动编号 = ?");
        Recordset& rs = recordset();
        if (rs.open(sql, {picked_no_}) && !rs.eof()) summary_->setPlainText(rs.text(0));
        rs.close();
    }
    strip_->load_photos(app().shared_connection, picked_no_);
}

void OrgLifeWindow::on_keyword_query_clicked() {
    // Refused before query_ is touched, so the list and its mode stay as they are. Spaces count as
    // a keyword.
    if (keyword_->text().isEmpty()) {
        say(kNoKeyword);
        return;
    }
    query_.keyword = keyword_->text();
    query_.mode = QueryMode::Keyword;
    on_tab_changed(tab_);
}

// Runs before a range button changes the mode, so a refused click leaves the current list alone.
// on_tab_changed makes both checks again, because the tab or the boxes may differ by the time of a
// later run.
bool OrgLifeWindow::range_checks() {
    const QString why = date_type_refusal(tab_, date_type_->currentText());
    if (!why.isEmpty()) {
        say(why);
        return false;
    }
    return take_dates();
}

// Stores the dates only when both boxes can be read, so a refusal never leaves a new start beside
// an old end. One empty box is enough to refuse.
bool OrgLifeWindow::take_dates() {
    if (start_->is_empty() || end_->is_empty()) {
        say(kNoDates);
        return false;
    }
    const forms::DateRead start = start_->read(), end = end_->read();
    if (!start.ok() || !end.ok()) {
        say(kBadDate);
        return false;
    }
    // Only the day is kept, so the same date in both boxes asks for that one whole day.
    query_.start = start.value.date();
    query_.end = end.value.date();
    return true;
}

void OrgLifeWindow::on_range_query_clicked() {
    if (!range_checks()) return;
    query_.mode = QueryMode::Range;
    on_tab_changed(tab_);
}

void OrgLifeWindow::on_range_keyword_query_clicked() {
    if (keyword_->text().isEmpty()) {
        say(kNoKeyword);
        return;
    }
    if (!range_checks()) return;
    query_.keyword = keyword_->text();
    query_.mode = QueryMode::RangeAndKeyword;
    on_tab_changed(tab_);
}

// Resets the mode alone. The picked unit and the sort stay in force, and the keyword and date
// boxes keep their content for another query.
void OrgLifeWindow::on_clear_query_clicked() {
    query_.mode = QueryMode::All;
    on_tab_changed(tab_);
}

void OrgLifeWindow::on_select_all_clicked(bool ticked) {
    // Starts below the header: with rows() at 4 the three records in rows 1 to 3 are set.
    for (int r = 1; r < grid_->rows(); ++r) grid_->set_check(r, 0, ticked);
}

void OrgLifeWindow::on_new_meeting_clicked() {
    // The meeting editor returns to the grid as it was; a new meeting shows at the next query.
    MeetingEditWindow editor(1, QString(), QString(), this);
    editor.exec();
}

void OrgLifeWindow::on_modify_meeting_clicked() {
    if (picked_id_.isEmpty()) {
        say(kNothingPicked);
        return;
    }
    // Passes 0 where a new meeting passes 1. The list is not queried afterwards, so the pick
    // survives and the same meeting can be opened again at once.
    MeetingEditWindow editor(0, picked_id_, picked_no_, this);
    editor.exec();
}

void OrgLifeWindow::on_new_education_clicked(const QString& category) {
    {
        // The inner block destroys the editor before the list is queried again.
        EducationActivityEditWindow editor(1, QString(), category, this);
        editor.exec();
    }
    on_tab_changed(tab_);
}

void OrgLifeWindow::on_modify_education_clicked() {
    if (picked_id_.isEmpty()) {
        say(kNothingPicked);
        return;
    }
    {
        EducationActivityEditWindow editor(0, picked_no_, QString(), this);
        editor.exec();
    }
    // This also clears the pick, so a further change needs the row to be picked again.
    on_tab_changed(tab_);
}

// The flag chooses both table and key column. It must match the kind of the tab listed, because
// the same ID may stand for a different record in the other table.
void OrgLifeWindow::on_delete_clicked(bool meeting) {
    if (picked_id_.isEmpty()) {
        say(kNothingPicked);
        return;
    }
    if (!ui::confirm(QStringLiteral("确定要删除当前选择的数据？"), QString(), this)) return;
    bool id_ok = false;
    // Text that is not a number gives 0 with id_ok false, and the statement is then not run.
    const qint64 id = picked_id_.toLongLong(&id_ok);
    Connection* c = app().shared_connection;
    const QString sql = meeting ? QStringLiteral("DELETE FROM 组织生活会记录表 WHERE 会议ID = ?")
                                : QStringLiteral("DELETE FROM 教育活动记录表 WHERE 教育ID = ?");
    // A row another workstation deleted first is not deleted by this click. The grid and the
    // pick stay as they are either way; the photos stay in 活动图片表.
    const bool deleted = c && id_ok && c->execute(sql, {id}) && c->rows_affected() > 0;
    // A second click on the same pick finds no row left, so rows_affected() is 0 and failure is
    // reported.
    say(deleted ? QStringLiteral("删除成功！") : QStringLiteral("删除失败！"));
}

void OrgLifeWindow::on_export_grid_clicked() {
    if (!rights_test(right_member_export, QStringLiteral("导出党员"), RightsVariant::Standard, QString(), this)) return;
    export_grid_to_excel(*grid_, org_life_tab_caption(tab_), this);
}

void OrgLifeWindow::on_export_ticked_clicked() {
    if (!rights_test(right_member_export, QStringLiteral("导出党员"), RightsVariant::Standard, QString(), this)) return;
    // The ticked rows are counted here; the member list's selection is not this window's.
    int ticked = 0;
    for (int r = 1; r < grid_->rows(); ++r)
        if (grid_->is_checked(r, 0)) ++ticked;
    if (ticked == 0) {
        say(QStringLiteral("请至少选择一项！"));
        return;
    }
    export_checked_rows_to_excel(*grid_, org_life_tab_caption(tab_), this);
}

void OrgLifeWindow::on_photo_management_clicked() {
    ActivityPhotoWindow photos(picked_no_, this);
    photos.exec();
}

void OrgLifeWindow::on_left_toggle_clicked() {
    left_collapsed_ = left_toggle_->text() == QStringLiteral("<<");
    left_toggle_->setText(left_collapsed_ ? QStringLiteral(">>") : QStringLiteral("<<"));
    // The new geometry comes first, since size_columns shares out the grid's current width; in the
    // other order the columns would fit the old one.
    layout_controls();
    size_columns();
}

void OrgLifeWindow::on_right_toggle_clicked() {
    // Mirrors the left side: on this button >> is the caption of an open panel.
    right_collapsed_ = right_toggle_->text() == QStringLiteral(">>");
    right_toggle_->setText(right_collapsed_ ? QStringLiteral("<<") : QStringLiteral(">>"));
    layout_controls();
    size_columns();
}

void OrgLifeWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layout_controls();
    size_columns();
}

// Places everything from the window's size. At 1200 by 680 the frame is 1180 wide and 680 - 112 -
// 45 = 523 high, the panels start at top = 80, and ph is 523 - 72 - 40 = 411. The lower bounds
// given to qMax keep heights and widths positive in a very small window.
void OrgLifeWindow::layout_controls() {
    const int w = width(), h = height();
    pages_->setGeometry(6, 0, w - 20, 110);
    frame_->setGeometry(6, 112, w - 20, h - 112 - 45);
    const int fw = frame_->width(), fh = frame_->height();
    query_bar_->setGeometry(3, 4, fw - 6, kQueryBarHeight);
    const int top = 4 + kQueryBarHeight + 4;
    const int ph = qMax(60, fh - kQueryBarHeight - 40);
    const int tw = left_toggle_->width();
    // Collapsed, the left panel sits at 28 - 200 = -172, so only its last 28 pixels show. The
    // toggle stands at 172 inside the panel, which is exactly that strip, and remains within
    // reach.
    left_->setGeometry(left_collapsed_ ? tw - kPanelWidth : 3, top, kPanelWidth, ph);
    left_toggle_->move(kPanelWidth - tw, 0);
    tree_title_->setGeometry(2, 8, kPanelWidth - 6 - tw, 18);
    tree_->setGeometry(2, 8 + 18 + 2, kPanelWidth - 6, ph - (8 + 18 + 2) - 4);
    // The right panel keeps its toggle at its left edge, so moving it to fw - 20 leaves a strip of
    // the button to click.
    right_->setGeometry(right_collapsed_ ? fw - 20 : fw - kRightPanelWidth - 2, top, kRightPanelWidth, ph);
    right_toggle_->move(0, 0);
    photos_->setGeometry(2, 20, kRightPanelWidth - 4, kPhotoBoxHeight);
    // The summary gets what the photos leave: with ph at 411 it starts at 330 and is 411 - 328 -
    // 20 = 63 high.
    summary_box_->setGeometry(2, 20 + kPhotoBoxHeight + 8, kRightPanelWidth - 4,
                              qMax(40, ph - (20 + kPhotoBoxHeight + 8) - 20));
    summary_->setGeometry(2, 15, summary_box_->width() - 6, summary_box_->height() - 15 - 6);
    const int middle_left = left_->x() + kPanelWidth + 2;
    // Depends on both side panels being placed already. With fw at 1180 and both open the width is
    // 898 - 4 - 205 = 689; with both collapsed it is 1160 - 4 - 30 = 1126.
    const int middle_width = qMax(100, right_->x() - 4 - middle_left);
    middle_->setGeometry(middle_left, top, middle_width, ph);
    const int bar_height = tabs_->sizeHint().height();
    tabs_->setGeometry(2, 2, middle_width - 4, bar_height);
    grid_->setGeometry(2, 2 + bar_height + 2, middle_width - 4, qMax(40, ph - bar_height - 10));
    count_->setGeometry(4, top + ph + 4, fw - 8, 20);
}

// The widths are chosen by header text, so this has to run after the grid has its new headers as
// well as after any change of its width.
void OrgLifeWindow::size_columns() {
    QStringList headers;
    for (int c = 0; c < grid_->columns(); ++c) headers << grid_->header_text(c);
    const QVector<int> widths = org_life_column_widths(headers, grid_->width());
    for (int c = 0; c < widths.size(); ++c) grid_->set_column_width(c, widths.at(c));
}

}  // namespace md::orglife
