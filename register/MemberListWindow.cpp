/*
 * Runs the member list: it turns the tab, organisation and filter controls into a query, shows the
 * result a page at a time and lets the user act on the current member. Most filter changes go
 * through on_tab_changed() to run_member_query(), which builds the statements, counts the rows and
 * calls show_current_page(); paging and refreshing reuse the statements already built. Selecting a
 * row stores its number in app().current_member_number, which the side panel and the row actions
 * read. The methods share one recordset, rs_, so each closes it before another opens it. quiet_
 * holds back the queries while code, not the user, sets the controls.
 */
#include "register/MemberListWindow.h"
#include "core/GridFill.h"
#include "core/HelpWindow.h"
#include "core/OrgTree.h"
#include "platform/db/Schema.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureBox.h"
#include "register/MemberListActions.h"
#include "register/MemberListForm.h"
#include "register/MemberSelection.h"
#include "register/RegisterState.h"

#include <QCalendarWidget>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace md {

namespace {

// The window created last, or null after that one is destroyed, so callers of current() must
// expect null.
MemberListWindow* g_current = nullptr;

const QString kTable = QStringLiteral("党员信息表");
// Also the value org_path_ is compared with in query_input(): this exact text means no restriction
// to one unit.
const QString kAllOrganisations = QStringLiteral("所有机构");
const QString kNoMemberChosen = QStringLiteral("当前没有数据被选择，不能操作此项！");
const QString kSysIni = QStringLiteral("ini/sys.ini");
const QString kTableSetIni = QStringLiteral("ini/tableset.ini");
const QString kColumnSetSection = QStringLiteral("党员管理界面表单项目");
const QString kWidthSection = QStringLiteral("表单配置");
const QString kDisplaySection = QStringLiteral("数据显示配置");
const QString kPageSizeKey = QStringLiteral("每页显示记录数");

// Tabs with a fixed meaning: the one shown at start, the transferred-out and the deceased class.
constexpr int kStartTab = 7;
// Positions in the tab bar, where 所有 is 0, so 8 is the eighth row that build_tabs() reads. The
// order of the stored options decides which class stands there.
constexpr int kTransferredTab = 8;
constexpr int kDeceasedTab = 10;

}  // namespace

// g_current is set first, so code reached during the first query already finds this window through
// current(). build_ui() must precede on_created(), which fills the controls and runs that query.
MemberListWindow::MemberListWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MemberListWindow"));
    setWindowTitle(QStringLiteral("党员管理"));
    g_current = this;
    build_ui();
    on_created();
}

// The test matters when two windows overlap: if A is made, then B, and A goes first, current()
// must go on naming B.
MemberListWindow::~MemberListWindow() {
    if (g_current == this) g_current = nullptr;
}

MemberListWindow* MemberListWindow::current() { return g_current; }

// Fetched anew at each call, and it can be null; methods that read the database test it before
// they open a statement.
Connection* MemberListWindow::connection() const { return app().shared_connection; }

void MemberListWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

// ---------------------------------------------------------------------------------------------
// Building the window

void MemberListWindow::build_ui() {
    // The window is still hidden, so Qt holds the resize event back until it is shown.
    // resizeEvent() therefore does not reach layout_member_window() before the controls exist.
    resize(1200, 680);   // inside a 1366×728 work area with its title bar
    setMinimumSize(900, 560);

    // Everything below uses the controls made here, so this call comes first.
    ui_.build(this);
    build_ribbon();

    build_menus();

    // Handlers.
    connect(ui_.keyword_button, &QPushButton::clicked, this, &MemberListWindow::on_keyword_query_clicked);
    connect(ui_.period_button, &QPushButton::clicked, this, &MemberListWindow::on_period_query_clicked);
    connect(ui_.both_button, &QPushButton::clicked, this, &MemberListWindow::on_period_keyword_query_clicked);
    connect(ui_.clear_button, &QPushButton::clicked, this, &MemberListWindow::on_clear_query_clicked);
    // Filling the combo in on_created() also fires this signal; on_sort_changed() ignores it while
    // quiet_ is set.
    connect(ui_.sort_field, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_sort_changed);
    connect(ui_.sort_order, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_sort_changed);
    connect(ui_.start_picker, &QDateEdit::dateChanged, this, &MemberListWindow::on_start_date_chosen);
    connect(ui_.end_picker, &QDateEdit::dateChanged, this, &MemberListWindow::on_end_date_chosen);
    // A click on the day already shown is a choice too.
    connect(ui_.start_picker->calendarWidget(), &QCalendarWidget::clicked, this, &MemberListWindow::on_start_date_chosen);
    connect(ui_.end_picker->calendarWidget(), &QCalendarWidget::clicked, this, &MemberListWindow::on_end_date_chosen);
    connect(ui_.register_status, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_register_status_changed);
    connect(ui_.all_people_status, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_all_people_status_changed);
    connect(ui_.classification, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_classification_changed);
    // clicked, unlike toggled, is not sent when code calls setChecked(), so this answers the user
    // alone.
    connect(ui_.with_summary, &QCheckBox::clicked, this, &MemberListWindow::on_summary_changed);
    connect(ui_.summary_kind, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_summary_changed);
    connect(ui_.tick_all, &QPushButton::clicked, this, &MemberListWindow::on_tick_all);
    connect(ui_.untick_all, &QPushButton::clicked, this, &MemberListWindow::on_untick_all);
    connect(ui_.refresh, &QPushButton::clicked, this, &MemberListWindow::on_refresh_clicked);
    // The index is -1 when the bar has no tabs left, and such a change must not start a query.
    connect(ui_.tabs, &QTabBar::currentChanged, this, [this](int i) {
        if (!quiet_ && i >= 0) on_tab_changed(i);
    });
    // This handler is not held back by quiet_ here, because it must record the organisation even
    // while the tree is being loaded; it tests quiet_ itself before querying.
    connect(ui_.tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { on_tree_selection_changed(item); });
    connect(ui_.fold_tree, &QPushButton::clicked, this, &MemberListWindow::on_fold_tree_clicked);
    connect(ui_.fold_side, &QPushButton::clicked, this, &MemberListWindow::on_fold_side_panel_clicked);
    connect(ui_.first, &QPushButton::clicked, this, &MemberListWindow::on_first_page_clicked);
    connect(ui_.previous, &QPushButton::clicked, this, &MemberListWindow::on_previous_page_clicked);
    connect(ui_.next, &QPushButton::clicked, this, &MemberListWindow::on_next_page_clicked);
    connect(ui_.last, &QPushButton::clicked, this, &MemberListWindow::on_last_page_clicked);
    connect(ui_.save_size, &QPushButton::clicked, this, &MemberListWindow::on_save_page_size_clicked);
    // The cursor also moves when a page is loaded; on_member_row_selected() sorts those moves out.
    connect(ui_.grid, &ui::Grid::cursor_changed, this, [this](int row, int) { on_member_row_selected(row); });
    connect(ui_.grid, &ui::Grid::cell_double_clicked, this, [this](int row, int) { on_row_double_click(row); });
    connect(ui_.grid, &ui::Grid::tick_all_requested, this, &MemberListWindow::on_grid_tick_all_event);
    connect(ui_.grid, &ui::Grid::untick_all_requested, this, &MemberListWindow::on_grid_untick_all_event);
    connect(ui_.grid, &ui::Grid::right_clicked, this,
            [this](int, int, const QPoint& pos) { on_grid_right_click(pos); });
}

void MemberListWindow::build_ribbon() {
    connect(ui_.program_button, &QPushButton::clicked, this, &MemberListWindow::on_program_button);
    for (const list_actions::Launcher& l : list_actions::launchers()) {
        // These entries have no ribbon page; build_menus() puts them in the program menu.
        if (l.page == list_actions::kProgramMenu) continue;
        QPushButton* b = ui_.add_launcher(l.page, l.control, l.caption);
        // The lambda keeps a reference to the table's entry, not a copy, so the launch table must
        // outlive this window.
        connect(b, &QPushButton::clicked, this, [this, &l] { list_actions::run(*this, l); });
    }
    // Comes after the loop, since a button added later would stand behind the closing stretch.
    ui_.finish_ribbon();
}

void MemberListWindow::build_menus() {
    program_menu_ = new QMenu(QStringLiteral("党员管理操作"), this);
    program_menu_->setObjectName(QStringLiteral("党员管理操作"));
    // The caption doubles as the object name, and on_grid_right_click() picks entries by that
    // name. Rewording a caption there without changing the comparison would leave the entry
    // visible on all tabs. The menu is the connection's context, so the connection ends with it.
    auto item = [](QMenu* menu, const char* caption, const std::function<void()>& f) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromUtf8(caption));
        QObject::connect(a, &QAction::triggered, menu, f);
        return a;
    };
    // For entries of this menu, control serves as the visible caption as well as the object name.
    for (const list_actions::Launcher& l : list_actions::launchers())
        if (l.page == list_actions::kProgramMenu) item(program_menu_, l.control, [this, &l] { list_actions::run(*this, l); });

    grid_menu_ = new QMenu(QStringLiteral("右键菜单"), this);
    grid_menu_->setObjectName(QStringLiteral("右键菜单"));
    item(grid_menu_, "打印党员证卡", [this] { on_print_member_cards_selected(); });
    item(grid_menu_, "删除当前数据", [this] { on_delete_current_row_selected(); });
    item(grid_menu_, "清除缴费预置信息", [this] { on_clear_prepayment_selected(); });
    item(grid_menu_, "撤销转出", [this] { on_revoke_transfer_selected(); });
    // The menu reaches the same actions as the buttons, so it applies the same rights tests.
    item(grid_menu_, "撤销亡故登记", [this] { list_actions::revoke_death(*this); });
    item(grid_menu_, "查看亡故详情", [this] { list_actions::death_details(*this); });
    item(grid_menu_, "保存当前表单列宽", [this] { on_save_column_widths_selected(); });
    item(grid_menu_, "载入自定义表单列宽", [this] { on_load_column_widths_selected(); });
    item(grid_menu_, "配置表单显示项目", [this] { list_actions::configure_columns(*this); });
    item(grid_menu_, "系统操作帮助", [this] { on_help_selected(); });
}

// Sets the start state in silence and then runs a single query for all of it. The order matters:
// the tabs must exist before one is selected, and the organisation must be known before the query
// is built.
void MemberListWindow::on_created() {
    // Without this, filling the sort fields, the tabs and the tree would each start a query on
    // half-set controls.
    quiet_ = true;
    // The page size saved with 保存设置, else the form's.
    const QString saved = ini::read(run_path(kSysIni), kDisplaySection, kPageSizeKey);
    // The stored text is not checked here; read_page_size() judges it at the first query, as it
    // does typed text.
    if (!saved.isEmpty()) ui_.page_size_box->setText(saved);
    sort_fields_ = member_sort_fields();
    ui_.sort_field->clear();
    ui_.sort_field->addItems(sort_fields_);
    if (ui_.sort_field->count() > 0) ui_.sort_field->setCurrentIndex(0);
    build_tabs();
    ui_.ribbon->setCurrentIndex(1);
    // With seven options or fewer, index 7 does not exist and the bar stays on 所有.
    if (kStartTab < ui_.tabs->count()) ui_.tabs->setCurrentIndex(kStartTab);
    query_mode_ = 0;
    rs_.bind(connection());
    // Loading can already select an item, and on_tree_selection_changed() then records its path
    // and id. The next line fills in only when nothing was recorded.
    if (connection()) load_org_tree(ui_.tree, rs_, kAllOrganisations);
    if (org_path_.isEmpty()) org_path_ = kAllOrganisations;
    quiet_ = false;
    // A second call would otherwise connect the lambdas again, and one event would refresh the
    // list twice.
    if (!events_connected_) {
        events_connected_ = true;
        // members_changed keeps the current statements and, where possible, the page;
        // members_requery on the next line builds the query again and returns to page 1.
        connect(&member_events(), &MemberEvents::members_changed, this, [this] { refresh_member_list(); });
        connect(&member_events(), &MemberEvents::members_requery, this, [this] { run_member_query(current_tab_index()); });
    }
    // Called directly, since the tab selected above was set under quiet_ and its signal was
    // ignored.
    on_tab_changed(current_tab_index());
    layout_member_window();
}

// ---------------------------------------------------------------------------------------------
// Tabs and the query

int MemberListWindow::tab_count() const { return ui_.tabs->count(); }

QStringList MemberListWindow::tab_captions() const {
    QStringList out;
    for (int i = 0; i < ui_.tabs->count(); ++i) out << ui_.tabs->tabText(i);
    return out;
}

// An empty bar reports -1, which becomes 0 so that callers get an index from 0 up.
int MemberListWindow::current_tab_index() const { return qMax(0, ui_.tabs->currentIndex()); }

// Rebuilds the tabs behind 所有 from the option table that the classification names. If there is no
// connection or the statement fails, 所有 stays alone and the list still works with it.
void MemberListWindow::build_tabs() {
    // The earlier value is restored at the end, because on_created() calls this while already
    // quiet and must stay so.
    const bool was_quiet = quiet_;
    quiet_ = true;
    while (ui_.tabs->count() > 1) ui_.tabs->removeTab(ui_.tabs->count() - 1);
    const bool by_category = ui_.classification->currentText() == QStringLiteral("党员类别");
    const QString table = by_category ? QStringLiteral("党员类别表") : QStringLiteral("党员身份选项表");
    QString sql = by_category ? QStringLiteral("select 类别编号,类别名称 from 党员类别表")
                              : QStringLiteral("select 身份编号,身份名称 from 党员身份选项表");
    // Table order: the order in which the option rows were stored.
    if (const SchemaTable* t = Schema::instance().table(table); t && !t->key_column().isEmpty())
        sql += QStringLiteral(" order by ") + t->key_column();
    if (connection()) {
        rs_.bind(connection());
        if (rs_.open(sql)) {
            // Column 1 is the option's name, the second one selected. It becomes the caption,
            // which query_input() hands to the query and uses as a settings key.
            for (; !rs_.eof(); rs_.move_next()) ui_.tabs->addTab(rs_.text(1));
        }
        rs_.close();
    }
    ui_.tabs->setCurrentIndex(0);
    quiet_ = was_quiet;
    // An explicit call, because the index may have been 0 all along, in which case the bar sends
    // no signal, and any signal it did send was ignored. In on_created() the flag is still set,
    // and that method queries later.
    if (!quiet_) on_tab_changed(0);
}

// The full restart of the list. The current member is cleared first, so that a row action cannot
// hit a member chosen in the previous list.
void MemberListWindow::on_tab_changed(int tab_index) {
    app().current_member_number.clear();
    reg().target_table_name = kTable;
    // Must be set before the query runs: show_current_page() looks up the saved column widths
    // under this name.
    reg().current_tab_name = ui_.tabs->tabText(tab_index);
    ui_.dues_grid->reset();
    run_member_query(tab_index);
}

// Succeeds when both edits hold a readable date. On false, start and end keep the values the
// caller gave them.
bool MemberListWindow::read_dates(QDate& start, QDate& end) const {
    if (ui_.start_date->text().isEmpty() || ui_.end_date->text().isEmpty()) return false;
    const QDateTime a = text::parse_date(ui_.start_date->text()), b = text::parse_date(ui_.end_date->text());
    if (text::is_empty_date(a) || text::is_empty_date(b)) return false;
    start = a.date();
    end = b.date();
    return true;
}

// Collects the controls and the stored query state in one value, so that building the statements
// needs no access to the window.
MemberQueryInput MemberListWindow::query_input(int tab_index) const {
    MemberQueryInput in;
    in.all_units = org_path_ == kAllOrganisations;
    in.org_id = org_id_;
    in.org_path = org_path_;
    // With 12 tabs, 0 is All, 1 to 10 are Class and 11 is PartyMembers. The test for 0 comes
    // first, so a lone 所有, which is also the last tab, counts as All.
    in.tab = tab_index <= 0 ? MemberTab::All : tab_index == tab_count() - 1 ? MemberTab::PartyMembers : MemberTab::Class;
    in.tab_caption = ui_.tabs->tabText(tab_index);
    in.by_category = ui_.classification->currentText() == QStringLiteral("党员类别");
    in.register_status = ui_.register_status->currentText();
    // The enumerators must keep the numbers start_query() uses: 0 for no condition, 1 for keyword,
    // 2 for dates, 3 for both.
    in.mode = MemberQueryMode(query_mode_);
    in.keyword_field = ui_.query_field->currentText();
    // The keyword accepted by the last keyword query, not the text now in the edit. Half-typed
    // text thus does not slip into the query when the user changes the tab or the sorting.
    in.keyword = query_keyword_;
    in.date_field = ui_.date_kind->currentText();
    // Unlike the keyword, the dates are read from the edits again at each query.
    if (in.mode == MemberQueryMode::DateRange || in.mode == MemberQueryMode::DateRangeAndKeyword)
        read_dates(in.start, in.end);
    // Each tab has its own column choice, stored under its caption.
    in.columns = member_display_column_list(ini::read(run_path(kSysIni), kColumnSetSection, in.tab_caption));
    if (ui_.with_summary->isChecked()) in.summary_kind = ui_.summary_kind->currentText();
    in.sort_field = ui_.sort_field->currentText();
    in.ascending = ui_.sort_order->currentText() == QStringLiteral("正序");
    // Still the size of the previous query; run_member_query() replaces it once the box has been
    // read.
    in.page_size = page_size_;
    in.page = current_page_;
    return in;
}

void MemberListWindow::run_member_query(int tab_index) {
    // An index outside the bar falls back to the current tab instead of failing.
    if (tab_index < 0 || tab_index >= tab_count()) tab_index = current_tab_index();
    query_in_ = query_input(tab_index);
    query_ = build_member_query(query_in_, connection());
    // Columns, statements and parameters are published together, since the parameter values fit
    // only the statements built with them.
    reg().member_display_columns = query_in_.columns.join(QLatin1Char(','));
    reg().member_list_sql = query_.list_sql;
    reg().member_list_from = query_.list_from;
    reg().member_list_params = query_.params;

    count_members();
    // After a refusal, page_size_ holds the size chosen in place of the typed one; the box is set
    // to it so that display and paging agree.
    if (!read_page_size()) ui_.page_size_box->setText(QString::number(page_size_));
    // query_in_ was filled before the box was read. If the box went from 5 to 20, it still holds 5
    // here, and the pages would be cut at the wrong size.
    query_in_.page_size = page_size_;
    // Needs both the new total and the new page size, so it follows the count and the reading of
    // the box.
    page_count_ = member_page_count(total_count_, page_size_);
    current_page_ = 1;
    show_current_page();
}

// The total starts at 0 and stays there without a connection or when the statement fails, so an
// old total never survives a failed count. It takes the parameters of the list query.
void MemberListWindow::count_members() {
    total_count_ = 0;
    if (Connection* c = connection()) {
        rs_.bind(c);
        if (rs_.open(query_.count_sql, query_.params) && !rs_.eof()) total_count_ = rs_.int_value(0);
        rs_.close();
    }
}

// Changes page_size_ even when it returns false, to the size member_page_size() gives along with
// its refusal, and shows the reason to the user. Callers that want the old size must keep it
// themselves.
bool MemberListWindow::read_page_size() {
    const MemberPageSize size = member_page_size(ui_.page_size_box->text(), kDefaultMemberPageSize);
    page_size_ = size.size;
    if (!size.refusal.isEmpty()) say(size.refusal);
    return size.refusal.isEmpty();
}

void MemberListWindow::load_grid_page() {
    // Yields the statement for one page and the number of rows before it, from the query kept by
    // run_member_query().
    const MemberPage page = member_page(query_in_, query_, current_page_, total_count_);
    page_sql_ = page.sql;
    {
        ui::Grid::RefillGuard guard(*ui_.grid);
        bool filled = false;
        if (Connection* c = connection()) {
            rs_.bind(c);
            if (rs_.open(page.sql, query_.params)) {
                fill_grid_from_recordset(*ui_.grid, {}, rs_, true, false);
                // Numbers run on across the pages: with an offset of 5, grid row 1 shows 6. Row 0
                // is the header, so the loop starts at 1.
                for (int row = 1; row < ui_.grid->rows(); ++row) ui_.grid->set_number(row, 1, page.offset + row);
                filled = true;
            }
            rs_.close();
        }
        if (!filled) {
            // A query that cannot run shows the header alone.
            const QStringList& columns = query_in_.columns;
            ui_.grid->reset();
            ui_.grid->set_rows(1);
            // Two more than the query's columns, for 选择 and 序号 in front: three columns make five.
            // The headers below are shifted by 2 for the same reason.
            ui_.grid->set_columns(int(columns.size()) + 2);
            ui_.grid->set_text(0, 0, QStringLiteral("选择"));
            ui_.grid->set_column_kind(0, ui::Grid::CheckBoxColumn);
            ui_.grid->set_text(0, 1, QStringLiteral("序号"));
            for (int i = 0; i < columns.size(); ++i) ui_.grid->set_text(0, i + 2, columns[i]);
        }
        // Starts at column 1, so the tick column stays editable.
        ui_.grid->set_read_only(0, 1, ui_.grid->rows() - 1, ui_.grid->columns() - 1);
        // The header row names no member, so loading a page selects nobody; a member becomes
        // current when the user moves to a row.
        ui_.grid->set_cursor(0, 1);
    }
}

void MemberListWindow::update_page_text() {
    ui_.page_text->setText(QStringLiteral("全部【%1】条数据，共【%2】页，当前第【%3】页 ")
                            .arg(total_count_).arg(page_count_).arg(current_page_));
}

void MemberListWindow::refresh_member_list() {
    // Rows may have come or gone since the last query (a member saved, deleted, imported): the
    // totals are counted again under the same filters, and the page stays while it still exists.
    count_members();
    page_count_ = member_page_count(total_count_, page_size_);
    // If page 5 was shown and 4 remain, page 4 is loaded. An empty list skips this and leaves the
    // page number alone, since there is no page to fall back to.
    if (page_count_ > 0 && current_page_ > page_count_) current_page_ = page_count_;
    show_current_page();
}

void MemberListWindow::fit_columns_to_texts() {
    // No header and no value is cut: a column is at least as wide as its texts, up to a limit
    // so that one long value does not push every other column out of sight.
    constexpr int kPadding = 14, kLimit = 320;
    // Header and cells can have different fonts, so each text is measured with its own metrics.
    const QFontMetrics header_metrics = ui_.grid->table()->horizontalHeader()->fontMetrics();
    const QFontMetrics cell_metrics = ui_.grid->table()->fontMetrics();
    // Measuring every cell of a page costs more than the page's query: only the text that looks
    // widest (an ideograph counts as two letters) is measured.
    const auto rough_width = [](const QString& t) {
        // For example, 张三 counts 4 and abc counts 3, so 张三 is the one measured.
        int w = 0;
        for (const QChar ch : t) w += ch.unicode() >= 0x2E80 ? 2 : 1;
        return w;
    };
    // The last column is left out, because show_current_page() sets its width to 0 anyway.
    for (int c = 0; c + 1 < ui_.grid->columns(); ++c) {
        QString widest;
        // Starts below 0 so that even an empty text replaces it. Without data rows, widest stays
        // empty and the header alone decides.
        int widest_rough = -1;
        for (int r = 1; r < ui_.grid->rows(); ++r) {
            const QString t = ui_.grid->cell_text(r, c);
            if (const int w = rough_width(t); w > widest_rough) {
                widest_rough = w;
                widest = t;
            }
        }
        int need = qMax(header_metrics.horizontalAdvance(ui_.grid->header_text(c)), cell_metrics.horizontalAdvance(widest));
        // A text of 200 pixels gives 214; one of 310 would give 324 and is held at 320.
        need = qMin(need + kPadding, kLimit);
        // Widens only: a column that size_grid_columns() made wider keeps its width.
        if (ui_.grid->column_width(c) < need) ui_.grid->set_column_width(c, need);
    }
}

void MemberListWindow::show_current_page() {
    // One refill with the widths: a page in the columns of the last one redraws its cells alone.
    ui::Grid::RefillGuard guard(*ui_.grid);
    // The cells must be there before the steps below, which measure their texts.
    load_grid_page();
    update_page_text();
    size_grid_columns(*ui_.grid);   // readable widths until the tab has saved ones
    fit_columns_to_texts();
    // Comes after the automatic widths so that the user's saved ones win, even where they are
    // narrower.
    apply_saved_column_widths();
    // Has to be last, since the saved widths may include a value for this column.
    if (ui_.grid->columns() > 0) ui_.grid->set_column_width(ui_.grid->columns() - 1, 0);
}

void MemberListWindow::apply_saved_column_widths() {
    const QString stored = ini::read(run_path(kTableSetIni), kWidthSection, reg().current_tab_name);
    // A tab without saved widths keeps the automatic ones.
    if (stored.isEmpty()) return;
    const QStringList parts = stored.split(QLatin1Char('|'));
    // Stops at the shorter of the two: the stored text 30|40|120 sets the first three columns, and
    // further columns keep their widths. Negative values become 0, which hides a column.
    for (int i = 0; i < ui_.grid->columns() && i < parts.size(); ++i)
        ui_.grid->set_column_width(i, qMax(0, int(text::parse_int(parts[i]))));
}

// Stores the widths of all columns, hidden ones as 0, in the form apply_saved_column_widths()
// reads, under the name of the current tab.
void MemberListWindow::on_save_column_widths_selected() {
    QStringList widths;
    for (int i = 0; i < ui_.grid->columns(); ++i) widths << QString::number(ui_.grid->column_width(i));
    const bool ok = ini::write(run_path(kTableSetIni), kWidthSection, reg().current_tab_name, widths.join(QLatin1Char('|')));
    ui::message_box(ok ? QStringLiteral("【成功】表单自定义列宽保存成功！") : QStringLiteral("【失败】表单自定义列宽保存失败！"),
                    ui::Buttons::Ok, QString(), this);
}

void MemberListWindow::on_load_column_widths_selected() { apply_saved_column_widths(); }

void MemberListWindow::on_help_selected() {
    // The help window of the program, turned to the member list's page.
    HelpWindow* help = HelpWindow::show_help(window());
    const QString page = run_path(QStringLiteral("help/members.html"));
    if (help->loaded() && QFileInfo(page).isFile()) help->browser()->setSource(QUrl::fromLocalFile(page));
    else say(QStringLiteral("帮助文档不存在或无法打开！"));
}

// ---------------------------------------------------------------------------------------------
// Query, sort and filter controls

void MemberListWindow::start_query(int mode) {
    // Mode 3 needs both inputs, and mode 0 needs none and so always goes through; that is how the
    // query state is cleared. Both checks come before any state changes, so a refused query leaves
    // the earlier one in force.
    const bool keyword = mode == 1 || mode == 3, dates = mode == 2 || mode == 3;
    if (keyword && ui_.keyword->text().isEmpty()) {
        say(QStringLiteral("请输入要查询的关键词！"));
        return;
    }
    QDate start, end;
    if (dates && !read_dates(start, end)) {
        say(QStringLiteral("请选择好起始日期、截止日期！"));
        return;
    }
    // Stored only by a keyword query; a date query leaves the older keyword in place.
    if (keyword) query_keyword_ = ui_.keyword->text();
    query_mode_ = mode;
    // Takes the same path as a change of sorting, which starts the list afresh with the new mode.
    on_sort_changed();
}

void MemberListWindow::on_keyword_query_clicked() { start_query(1); }

void MemberListWindow::on_period_query_clicked() { start_query(2); }

void MemberListWindow::on_period_keyword_query_clicked() { start_query(3); }

// Drops the conditions from the query; the texts in the edits stay for the next use.
void MemberListWindow::on_clear_query_clicked() { start_query(0); }

void MemberListWindow::on_sort_changed() {
    if (quiet_) return;
    on_tab_changed(current_tab_index());
}

// Only writes the date into the edit. The query waits for its button, so both ends of the period
// can be set first.
void MemberListWindow::on_start_date_chosen(const QDate& d) { ui_.start_date->setText(text::date_text(d)); }

void MemberListWindow::on_end_date_chosen(const QDate& d) { ui_.end_date->setText(text::date_text(d)); }

void MemberListWindow::on_register_status_changed() {
    if (!quiet_) run_member_query(current_tab_index());
}

void MemberListWindow::on_all_people_status_changed() {
    if (!quiet_ && current_tab_index() == kDeceasedTab) on_tab_changed(current_tab_index());
}

void MemberListWindow::on_classification_changed() {
    // build_tabs() ends with a query for tab 0, so none is started here.
    if (!quiet_) build_tabs();
}

void MemberListWindow::on_summary_changed() {
    if (!quiet_) on_tab_changed(current_tab_index());
}

void MemberListWindow::on_refresh_clicked() { refresh_member_list(); }

void MemberListWindow::on_tree_selection_changed(QTreeWidgetItem* item) {
    // Qt passes null when no item is current any more, as when the tree is cleared. The last
    // organisation then stays in force.
    if (!item) return;
    // Path and id are recorded even while quiet_ is set, so that the query at the end of
    // on_created() uses them.
    org_path_ = md::org_path(item);
    org_id_ = org_item_id(item);
    if (!quiet_) on_tab_changed(current_tab_index());
}

void MemberListWindow::on_fold_tree_clicked() {
    // The caption is the state: a click on << folds the tree, and the caption turns to >> for the
    // way back.
    tree_folded_ = ui_.fold_tree->text() == QStringLiteral("<<");
    ui_.fold_tree->setText(tree_folded_ ? QStringLiteral(">>") : QStringLiteral("<<"));
    layout_member_window();
}

void MemberListWindow::on_fold_side_panel_clicked() {
    side_folded_ = ui_.fold_side->text() == QStringLiteral(">>");
    ui_.fold_side->setText(side_folded_ ? QStringLiteral("<<") : QStringLiteral(">>"));
    layout_member_window();
}

// ---------------------------------------------------------------------------------------------
// Paging

void MemberListWindow::on_first_page_clicked() {
    // Paging only loads other rows: the statements and the total stay those of the last query or
    // refresh.
    current_page_ = 1;
    show_current_page();
}

void MemberListWindow::on_previous_page_clicked() {
    if (current_page_ < 2) {
        say(QStringLiteral("已是第一页！"));
        return;
    }
    --current_page_;
    show_current_page();
}

void MemberListWindow::on_next_page_clicked() {
    // The limit comes from the last count, so rows stored since then are not reached until the
    // list is refreshed.
    if (current_page_ < page_count_) {
        ++current_page_;
        show_current_page();
    } else {
        say(QStringLiteral("已是最后一页！"));
    }
}

void MemberListWindow::on_last_page_clicked() {
    current_page_ = page_count_;
    show_current_page();
}

void MemberListWindow::on_save_page_size_clicked() {
    // read_page_size() overwrites page_size_, so the size in force is put back. With 5 in force
    // and 20 typed, 20 is stored while the page count and the rows shown go on matching 5.
    const int kept = page_size_;
    const bool valid = read_page_size();
    page_size_ = kept;   // a new size takes effect at the next query
    if (!valid) return;
    const bool ok = ini::write(run_path(kSysIni), kDisplaySection, kPageSizeKey, ui_.page_size_box->text());
    ui::message_box(ok ? QStringLiteral("【成功】每页显示记录数配置保存成功！") : QStringLiteral("【失败】每页显示记录数配置保存失败！"),
                    ui::Buttons::Ok, QString(), this);
}

// ---------------------------------------------------------------------------------------------
// Current member, ticks, side panel

void MemberListWindow::on_member_row_selected(int row) {
    if (ui_.grid->refilling() || row < 1 || row >= ui_.grid->rows()) return;   // the header row names no member
    const int last = ui_.grid->rows() - 1;
    // Columns 0 to 2 of all rows are reset before the new row is marked, so the previously marked
    // row need not be remembered.
    ui_.grid->set_back_colour(0, 0, last, 2, quint32(0xC0C0C0));
    ui_.grid->set_text_colour(0, 0, last, 2, quint32(0));
    ui_.grid->set_back_colour(row, 0, row, 2, quint32(0xFF8800));
    ui_.grid->set_text_colour(row, 0, row, 2, quint32(0x00FFFF));
    // Column 2 is the first behind 选择 and 序号, so the query must deliver the member number as its
    // first column. It is stored before the two calls below, which look the member up by it.
    app().current_member_number = ui_.grid->cell_text(row, 2);
    show_member_summary();
    show_dues_history();
}

void MemberListWindow::show_member_summary() {
    // These start empty and are written to the fields in any case, so a member who is not found
    // blanks the panel instead of leaving the previous one's data there.
    QString phone, id, residence, org, employer;
    QByteArray picture;
    if (Connection* c = connection()) {
        rs_.bind(c);
        if (rs_.open(QStringLiteral("select 联系电话,身份证号,现居住地,所属党组织,工作单位,照片 from 党员信息表 where 党员编号=?"),
                     {app().current_member_number}) &&
            !rs_.eof()) {
            phone = rs_.text(QStringLiteral("联系电话"));
            id = rs_.text(QStringLiteral("身份证号"));
            residence = rs_.text(QStringLiteral("现居住地"));
            org = rs_.text(QStringLiteral("所属党组织"));
            employer = rs_.text(QStringLiteral("工作单位"));
            picture = rs_.bytes_value(QStringLiteral("照片"));
        }
        // show_dues_history() opens the same recordset right afterwards.
        rs_.close();
    }
    ui_.phone->setText(phone);
    ui_.id_number->setText(id);
    ui_.residence->setText(residence);
    ui_.organisation->setText(org);
    ui_.employer->setText(employer);
    ui::show_picture_bytes(ui_.photo, picture);
}

void MemberListWindow::show_dues_history() {
    Connection* c = connection();
    rs_.bind(c);
    // The months in the order they were stored (the server keeps no table order of its own).
    if (c && rs_.open(QStringLiteral("select 缴费年月,应缴金额 as 应缴,实缴金额 as 实缴 from 收费明细表 where 人员编号=? order by ID"),
                      {app().current_member_number}))
        fill_grid_from_recordset(*ui_.dues_grid, {QStringLiteral("应缴"), QStringLiteral("实缴")}, rs_, false, true);
    else
        ui_.dues_grid->reset();
    rs_.close();
    const int widths[] = {40, 100, 50, 50};
    // Applied after a fill as well as after a reset.
    for (int i = 0; i < 4; ++i) ui_.dues_grid->set_column_width(i, widths[i]);
}

void MemberListWindow::on_row_double_click(int row) {
    // A double click on the header opens nothing. The number was stored when the cursor reached
    // the row.
    if (row > 0 && !app().current_member_number.isEmpty())
        launch(QStringLiteral("MemberDetailsWindow"), [this] { list_actions::open_member_details(this); });
}

void MemberListWindow::on_tick_all() {
    // Ticks the rows of the page now loaded, without the header; members on other pages are not
    // touched.
    for (int row = 1; row < ui_.grid->rows(); ++row) ui_.grid->set_check(row, 0, true);
}

void MemberListWindow::on_untick_all() {
    for (int row = 1; row < ui_.grid->rows(); ++row) ui_.grid->set_check(row, 0, false);
}

void MemberListWindow::on_grid_tick_all_event(int column) {
    // Column 0 is the tick column; requests from other columns are ignored.
    if (column == 0) on_tick_all();
}

void MemberListWindow::on_grid_untick_all_event(int column) {
    if (column == 0) on_untick_all();
}

void MemberListWindow::on_program_button() {
    // The menu opens just below the button. popup() takes screen coordinates and returns at once.
    program_menu_->popup(ui_.program_button->mapToGlobal(QPoint(0, ui_.program_button->height())));
}

void MemberListWindow::on_grid_right_click(const QPoint& global_pos) {
    const int tab = current_tab_index();
    for (QAction* a : grid_menu_->actions()) {
        const QString name = a->objectName();
        // The menu is reused, so visibility is set again at each click. Entries not named here
        // stay visible on all tabs.
        if (name == QStringLiteral("删除当前数据")) a->setVisible(true);
        else if (name == QStringLiteral("撤销亡故登记") || name == QStringLiteral("查看亡故详情")) a->setVisible(tab == kDeceasedTab);
        else if (name == QStringLiteral("撤销转出")) a->setVisible(tab == kTransferredTab);
    }
    grid_menu_->popup(global_pos);
}

// ---------------------------------------------------------------------------------------------
// Launchers

void MemberListWindow::launch(const QString& target, const std::function<void()>& open) {
    // Sent before the action starts, so a listener learns the target even if the action keeps
    // control for a while.
    emit launched(target);
    open();
}

void MemberListWindow::on_print_member_cards_selected() {
    launch(QStringLiteral("member_cards"), [this] { list_actions::print_member_cards(this); });
}

void MemberListWindow::on_revoke_death_selected() {
    if (!ui::confirm(QStringLiteral("确定要撤销当前选中人员的亡故登记么？"), QString(), this)) return;
    emit launched(QStringLiteral("revoke_death_registration"));
    // The list is refreshed whatever the outcome, so it never shows a state that is not stored.
    list_actions::revoke_death_registration(this);
    refresh_member_list();
}

void MemberListWindow::on_revoke_transfer_selected() {
    // Without a current member the statements would change every row stored without a number.
    if (app().current_member_number.isEmpty()) {
        say(QStringLiteral("请先选择数据！"));
        return;
    }
    if (!ui::confirm(QStringLiteral("确定要撤销当前选中人员的转出状态么？"), QString(), this)) return;
    emit launched(QStringLiteral("revoke_transfer_out"));
    list_actions::revoke_transfer_out(this);
    refresh_member_list();
}

void MemberListWindow::on_delete_current_row_selected() {
    // Deleting a member is guarded by 删除党员 at the buttons; this entry applies it too.
    if (!list_actions::allowed({list_actions::Guard::Standard, right_member_delete, "删除党员", ""}, this)) return;
    if (app().current_member_number.isEmpty()) {
        say(kNoMemberChosen);
        return;
    }
    if (!ui::confirm(QStringLiteral("数据删除后不能自动恢复，确定要删除当前选中的数据么？"), QString(), this)) return;
    emit launched(QStringLiteral("delete_current_member_row"));
    // On failure the list, the page and the current member stay as they are.
    if (!list_actions::delete_current_member_row(this)) return;
    // A restart instead of a refresh, because the current number names the deleted member and must
    // be cleared; the list returns to page 1.
    on_tab_changed(current_tab_index());
}

void MemberListWindow::on_clear_prepayment_selected() {
    if (!list_actions::allowed(list_actions::kPresetGuard, this)) return;
    // Gathers the ticked members, or the current one, into app().selected_member_numbers, which
    // the statement below uses.
    collect_checked_members_or_current(*ui_.grid);
    if (!ui::confirm(QStringLiteral("确定要清楚当前所选人员的缴费预置信息么？"), QString(), this)) return;
    Connection* c = connection();
    // A missing connection is reported like a failed statement; success shows no message.
    if (!c || !clear_member_prepayments(*c, app().selected_member_numbers))
        say(QStringLiteral("缴费预置信息清除失败！"));
}

// ---------------------------------------------------------------------------------------------
// Layout

void MemberListWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layout_member_window();
}

// Places everything from the outside in and from the top down, each position being derived from
// controls placed before it, so the order of the steps matters. It runs at start, on a resize and
// when a panel is folded. The qMax calls keep sizes from going negative in a small window.
void MemberListWindow::layout_member_window() {
    const int W = width(), H = height();
    ui_.ribbon->setGeometry(6, 0, W - 20, 110);
    // In a 1200×680 window the ribbon ends at 110, so the body starts at 112 and is 562 high.
    const int body_top = ui_.ribbon->y() + ui_.ribbon->height() + 2;
    // The margins below the body and the panels are small, so that a 768-pixel screen still
    // leaves the grid and the dues history room for their rows.
    ui_.body->setGeometry(6, body_top, W - 20, qMax(0, H - body_top - 6));
    const int BW = ui_.body->width(), BH = ui_.body->height();

    ui_.filter_bar->setGeometry(3, 4, BW - 6, ui_.filter_bar->height());
    const int panel_top = ui_.filter_bar->y() + ui_.filter_bar->height() + 4;
    // With a body of 562 the panels start at 80, below the 72-pixel filter bar, and get 478.
    const int panel_height = qMax(0, BH - panel_top - 4);

    const int tree_width = 200;
    // Folded, the panel moves left to -200 + 28 = -172. Its last 28 pixels stay in view, and the
    // button sits exactly there.
    const int tree_left = tree_folded_ ? -tree_width + ui_.fold_tree->width() : ui_.filter_bar->x();
    ui_.tree_panel->setGeometry(tree_left, panel_top, tree_width, panel_height);
    ui_.fold_tree->move(tree_width - ui_.fold_tree->width(), 0);
    ui_.tree_title->setGeometry(2, 8, tree_width - 6 - ui_.fold_tree->width(), ui_.tree_title->height());
    const int tree_top = ui_.tree_title->y() + ui_.tree_title->height() + 2;
    ui_.tree->setGeometry(2, tree_top, tree_width - 6, qMax(0, panel_height - tree_top - 4));

    const int side_width = 250;
    // Folding slides the panel to the right without resizing it: with a body width of 1180 it
    // starts at 928 when open and at 1160 when folded, where its left 20 pixels still show part of
    // the button.
    const int side_left = side_folded_ ? BW - 20 : BW - side_width - 2;
    ui_.side_panel->setGeometry(side_left, panel_top, side_width, panel_height);
    ui_.fold_side->move(0, 0);
    const int group_left = ui_.fold_side->width() + 2;
    const int group_width = side_width - group_left - 2;
    // The summary gets the height its rows ask for, and the dues history takes what is left below
    // it.
    const int summary_height = ui_.summary_group->sizeHint().height();
    ui_.summary_group->setGeometry(group_left, 4, group_width, summary_height);
    const int dues_top = ui_.summary_group->y() + summary_height + 2;
    ui_.dues_group->setGeometry(group_left, dues_top, group_width, qMax(0, panel_height - 4 - dues_top));
    // Below the group's title, whatever the font makes its height.
    const int dues_grid_top = qMax(14, ui_.dues_group->fontMetrics().height() + 4);
    ui_.dues_grid->setGeometry(2, dues_grid_top, qMax(0, group_width - 4), qMax(0, ui_.dues_group->height() - dues_grid_top - 2));

    // Follows the tree panel's real position, so folding widens the grid area: at a body width of
    // 1180 it is 719 wide with both panels open and 1126 with both folded.
    const int area_left = ui_.tree_panel->x() + ui_.tree_panel->width() + 2;
    ui_.grid_area->setGeometry(area_left, panel_top, qMax(0, side_left - area_left - 4), panel_height);
    const int AW = ui_.grid_area->width(), AH = ui_.grid_area->height();
    ui_.class_row->setGeometry(2, 12, qMax(0, AW - 4), ui_.class_row->height());
    const int tabs_top = ui_.class_row->y() + ui_.class_row->height() + 1;
    ui_.tabs->setGeometry(2, tabs_top, qMax(0, AW - 4), ui_.tabs->sizeHint().height());
    const int grid_top = tabs_top + ui_.tabs->height() + 2;
    // The grid takes the height left between the tabs and the paging bar, with a gap of 10 above
    // the bar, which is fixed to the bottom edge.
    ui_.grid->setGeometry(2, grid_top, qMax(0, AW - 4), qMax(0, AH - grid_top - 10 - ui_.paging_bar->height()));
    ui_.paging_bar->setGeometry(0, AH - ui_.paging_bar->height(), AW, ui_.paging_bar->height());
}

}  // namespace md
