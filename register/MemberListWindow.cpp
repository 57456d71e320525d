#include "register/MemberListWindow.h"
#include "core/GridFill.h"
#include "core/OrgTree.h"
#include "platform/db/Schema.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureBox.h"
#include "register/MemberListActions.h"
#include "register/MemberSelection.h"
#include "register/RegisterState.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QTableWidget>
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

MemberListWindow* g_current = nullptr;

const QString kTable = QStringLiteral("党员信息表");
const QString kAllOrganisations = QStringLiteral("所有机构");
const QString kNoMemberChosen = QStringLiteral("当前没有数据被选择，不能操作此项！");
const QString kSysIni = QStringLiteral("ini/sys.ini");
const QString kTableSetIni = QStringLiteral("ini/tableset.ini");
const QString kColumnSetSection = QStringLiteral("党员管理界面表单项目");
const QString kWidthSection = QStringLiteral("表单配置");

// Tabs with a fixed meaning: the one shown at start, the transferred-out and the deceased class.
constexpr int kStartTab = 7;
constexpr int kTransferredTab = 8;
constexpr int kDeceasedTab = 10;
constexpr int kDefaultPageSize = 5;

const QStringList kSortFields = {
    QStringLiteral("党员编号"), QStringLiteral("党员证编号"), QStringLiteral("姓名"), QStringLiteral("出生日期"),
    QStringLiteral("最后学历"), QStringLiteral("最后学位"), QStringLiteral("参加工作时间"), QStringLiteral("入党时间"),
    QStringLiteral("申请入党时间"), QStringLiteral("成为积极分子时间"), QStringLiteral("成为发展对象时间"),
    QStringLiteral("支部大会通过时间"), QStringLiteral("上级组织批准时间"), QStringLiteral("转正时间")};

QStringList split_items(const char* items) { return QString::fromUtf8(items).split(QLatin1Char(',')); }


QPushButton* make_button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

QComboBox* make_combo(QWidget* parent, const char* name, const QStringList& items, const QString& text) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->addItems(items);
    c->setCurrentIndex(qMax(0, items.indexOf(text)));
    return c;
}

QLineEdit* make_edit(QWidget* parent, const char* name, bool read_only = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(read_only);
    return e;
}

}  // namespace

MemberListWindow::MemberListWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MemberListWindow"));
    setWindowTitle(QStringLiteral("党员管理"));
    g_current = this;
    build_ui();
    on_created();
}

MemberListWindow::~MemberListWindow() {
    if (g_current == this) g_current = nullptr;
}

MemberListWindow* MemberListWindow::current() { return g_current; }

Connection* MemberListWindow::connection() const { return app().shared_connection; }

void MemberListWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

// ---------------------------------------------------------------------------------------------
// Building the window

void MemberListWindow::build_ui() {
    resize(1200, 760);
    setMinimumSize(900, 560);

    build_ribbon();

    body_ = new QFrame(this);
    body_->setObjectName(QStringLiteral("分组框2"));
    body_->setFrameShape(QFrame::StyledPanel);

    // Filter bar: keyword, date range, sorting, ticks.
    filter_bar_ = new QFrame(body_);
    filter_bar_->setObjectName(QStringLiteral("分组框4"));
    filter_bar_->setFixedHeight(72);
    auto* filters = new QVBoxLayout(filter_bar_);
    filters->setContentsMargins(4, 4, 4, 4);
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    filters->addLayout(row1);
    filters->addLayout(row2);
    query_field_ = make_combo(filter_bar_, "组合框_查询字段",
                              split_items("姓名,身份证号,性别,民族,籍贯,党员类别,家庭住址,联系电话,备用电话,QQ号码,"
                                          "微信账号,微博账号,电子邮箱,最后学历,最后学位,毕业学校,教育类别,工作单位,"
                                          "工作岗位,职务,职称,党内职务,所属党组织,档案所在,党务工作内容,入党介绍人1,"
                                          "入党介绍人2,经济状况,家庭状况说明,备注"),
                              QStringLiteral("姓名"));
    keyword_ = make_edit(filter_bar_, "编辑框_关键词");
    auto* keyword_button = make_button(filter_bar_, "按钮_关键词查询", "关键词查询");
    date_kind_ = make_combo(filter_bar_, "组合框_日期类型", split_items("出生日期,申请入党时间,成为积极分子时间,成为预党员员时间"),
                            QStringLiteral("出生日期"));
    start_date_ = make_edit(filter_bar_, "编辑框_起始日期");
    end_date_ = make_edit(filter_bar_, "编辑框_终止日期");
    start_picker_ = new QDateEdit(QDate::currentDate(), filter_bar_);
    start_picker_->setObjectName(QStringLiteral("日期框_起始日期"));
    end_picker_ = new QDateEdit(QDate::currentDate(), filter_bar_);
    end_picker_->setObjectName(QStringLiteral("日期框_终止日期"));
    for (QDateEdit* p : {start_picker_, end_picker_}) {
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("yyyy-M-d"));
    }
    auto* period_button = make_button(filter_bar_, "按钮_时段查询", "时段查询");
    auto* both_button = make_button(filter_bar_, "按钮_时段和关键词组合查询", "时段和关键词组合查询");
    auto* clear_button = make_button(filter_bar_, "按钮_清除查询状态", "清除查询状态");
    row1->addWidget(query_field_);
    row1->addWidget(keyword_, 1);
    row1->addWidget(keyword_button);
    row1->addSpacing(8);
    row1->addWidget(date_kind_);
    row1->addWidget(start_date_);
    row1->addWidget(start_picker_);
    row1->addWidget(new QLabel(QStringLiteral("至"), filter_bar_));
    row1->addWidget(end_date_);
    row1->addWidget(end_picker_);
    row1->addWidget(period_button);
    row1->addWidget(both_button);
    row1->addWidget(clear_button);

    sort_field_ = make_combo(filter_bar_, "组合框_排序字段", {}, QString());
    sort_order_ = make_combo(filter_bar_, "组合框_排序方式", split_items("正序,倒序"), QStringLiteral("正序"));
    auto* tick_all = make_button(filter_bar_, "按钮_执行全选", "执行全选");
    auto* untick_all = make_button(filter_bar_, "按钮_清除全选", "清除全选");
    auto* refresh = make_button(filter_bar_, "按钮_刷新", "刷新");
    row2->addWidget(new QLabel(QStringLiteral("排序字段"), filter_bar_));
    row2->addWidget(sort_field_);
    row2->addWidget(new QLabel(QStringLiteral("排序方式"), filter_bar_));
    row2->addWidget(sort_order_);
    row2->addStretch(1);
    row2->addWidget(tick_all);
    row2->addWidget(untick_all);
    row2->addWidget(refresh);

    // Tree panel.
    tree_panel_ = new QFrame(body_);
    tree_panel_->setObjectName(QStringLiteral("分组框6"));
    tree_panel_->setFrameShape(QFrame::StyledPanel);
    tree_title_ = new QLabel(QStringLiteral("组织机构列表"), tree_panel_);
    tree_title_->setObjectName(QStringLiteral("标签_机构列表标题"));
    tree_title_->setFixedHeight(20);
    fold_tree_ = make_button(tree_panel_, "按钮_左缩进", "<<");
    fold_tree_->setFixedSize(28, 22);
    tree_ = new QTreeWidget(tree_panel_);
    tree_->setObjectName(QStringLiteral("树型框1"));
    tree_->setHeaderHidden(true);
    // Long unit names scroll sideways instead of being cut.
    tree_->setTextElideMode(Qt::ElideNone);
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);

    // Side panel: the current member's data and dues history.
    side_panel_ = new QFrame(body_);
    side_panel_->setObjectName(QStringLiteral("分组框3"));
    side_panel_->setFrameShape(QFrame::StyledPanel);
    fold_side_ = make_button(side_panel_, "按钮_右缩进", ">>");
    fold_side_->setFixedSize(28, 22);
    summary_group_ = new QGroupBox(QStringLiteral("人员基本信息"), side_panel_);
    summary_group_->setObjectName(QStringLiteral("分组框_人员基本信息"));
    auto* form = new QFormLayout(summary_group_);
    form->setContentsMargins(4, 4, 4, 4);
    photo_ = new QLabel(summary_group_);
    photo_->setObjectName(QStringLiteral("图片框_照片"));
    photo_->setFixedSize(90, 120);
    photo_->setFrameShape(QFrame::Box);
    photo_->setAlignment(Qt::AlignCenter);
    form->addRow(photo_);
    phone_ = make_edit(summary_group_, "编辑框_电话", true);
    id_number_ = make_edit(summary_group_, "编辑框_身份证号", true);
    residence_ = make_edit(summary_group_, "编辑框_现居住地", true);
    organisation_ = make_edit(summary_group_, "编辑框_所属党组织", true);
    employer_ = make_edit(summary_group_, "编辑框_工作单位", true);
    form->addRow(QStringLiteral("联系电话"), phone_);
    form->addRow(QStringLiteral("身份证号"), id_number_);
    form->addRow(QStringLiteral("现居住地"), residence_);
    form->addRow(QStringLiteral("所属组织"), organisation_);
    form->addRow(QStringLiteral("工作单位"), employer_);
    dues_group_ = new QGroupBox(QStringLiteral("历史缴费状态"), side_panel_);
    dues_group_->setObjectName(QStringLiteral("分组框_历史缴费状态表"));
    dues_grid_ = new ui::Grid(dues_group_);
    dues_grid_->setObjectName(QStringLiteral("高级表格_历史缴费状态"));

    // Grid area: class row, tabs, grid, paging bar.
    grid_area_ = new QFrame(body_);
    grid_area_->setObjectName(QStringLiteral("分组框5"));
    class_row_ = new QFrame(grid_area_);
    class_row_->setObjectName(QStringLiteral("外形框1"));
    class_row_->setFixedHeight(30);
    auto* classes = new QHBoxLayout(class_row_);
    classes->setContentsMargins(2, 2, 2, 2);
    const QStringList states = split_items("全部,在册,转出,亡故");
    all_people_status_ = make_combo(class_row_, "组合框_全部人员在册分类", states, QStringLiteral("在册"));
    classification_ = make_combo(class_row_, "组合框_分类方式", split_items("当前身份,党员类别"), QStringLiteral("当前身份"));
    register_status_ = make_combo(class_row_, "组合框_在册状态", states, QStringLiteral("在册"));
    with_summary_ = new QCheckBox(QStringLiteral("附加汇总数据"), class_row_);
    with_summary_->setObjectName(QStringLiteral("选择框_附加汇总"));
    summary_kind_ = make_combo(class_row_, "组合框_汇总类别", split_items("培训汇总,违纪汇总,考勤汇总,奖惩汇总,慰问汇总,帮扶汇总"),
                               QStringLiteral("培训汇总"));
    classes->addWidget(new QLabel(QStringLiteral("人员分类"), class_row_));
    classes->addWidget(all_people_status_);
    classes->addWidget(new QLabel(QStringLiteral("分类方式"), class_row_));
    classes->addWidget(classification_);
    classes->addWidget(new QLabel(QStringLiteral("在册状态"), class_row_));
    classes->addWidget(register_status_);
    classes->addStretch(1);
    classes->addWidget(with_summary_);
    classes->addWidget(summary_kind_);

    tabs_ = new QTabBar(grid_area_);
    tabs_->setObjectName(QStringLiteral("高级选择夹1"));
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->addTab(QStringLiteral("所有"));
    grid_ = new ui::Grid(grid_area_);
    grid_->setObjectName(QStringLiteral("高级表格1"));

    paging_bar_ = new QFrame(grid_area_);
    paging_bar_->setObjectName(QStringLiteral("外形框_分页主控区"));
    paging_bar_->setFixedHeight(32);
    auto* paging = new QHBoxLayout(paging_bar_);
    paging->setContentsMargins(2, 2, 2, 2);
    page_text_ = new QLabel(paging_bar_);
    page_text_->setObjectName(QStringLiteral("透明标签_数据页面提示"));
    page_size_box_ = make_edit(paging_bar_, "编辑框_每页记录数");
    page_size_box_->setText(QString::number(kDefaultPageSize));
    page_size_box_->setFixedWidth(50);
    auto* save_size = make_button(paging_bar_, "按钮_保存每页记录数设置", "保存设置");
    auto* first = make_button(paging_bar_, "第一页按钮", "第一页");
    auto* previous = make_button(paging_bar_, "上一页按钮", "上一页");
    auto* next = make_button(paging_bar_, "下一页按钮", "下一页");
    auto* last = make_button(paging_bar_, "最后一页按钮", "最后一页");
    for (QPushButton* b : {save_size, first, previous, next, last}) b->setMaximumWidth(72);
    paging->addWidget(page_text_);
    paging->addStretch(1);
    paging->addWidget(new QLabel(QStringLiteral("每页记录数"), paging_bar_));
    paging->addWidget(page_size_box_);
    paging->addWidget(save_size);
    paging->addWidget(first);
    paging->addWidget(previous);
    paging->addWidget(next);
    paging->addWidget(last);

    build_menus();

    // Handlers.
    connect(keyword_button, &QPushButton::clicked, this, &MemberListWindow::on_keyword_query_clicked);
    connect(period_button, &QPushButton::clicked, this, &MemberListWindow::on_period_query_clicked);
    connect(both_button, &QPushButton::clicked, this, &MemberListWindow::on_period_keyword_query_clicked);
    connect(clear_button, &QPushButton::clicked, this, &MemberListWindow::on_clear_query_clicked);
    connect(sort_field_, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_sort_changed);
    connect(sort_order_, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_sort_changed);
    connect(start_picker_, &QDateEdit::dateChanged, this, &MemberListWindow::on_start_date_chosen);
    connect(end_picker_, &QDateEdit::dateChanged, this, &MemberListWindow::on_end_date_chosen);
    // A click on the day already shown is a choice too.
    connect(start_picker_->calendarWidget(), &QCalendarWidget::clicked, this, &MemberListWindow::on_start_date_chosen);
    connect(end_picker_->calendarWidget(), &QCalendarWidget::clicked, this, &MemberListWindow::on_end_date_chosen);
    connect(register_status_, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_register_status_changed);
    connect(all_people_status_, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_all_people_status_changed);
    connect(classification_, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_classification_changed);
    connect(with_summary_, &QCheckBox::clicked, this, &MemberListWindow::on_summary_changed);
    connect(summary_kind_, &QComboBox::currentIndexChanged, this, &MemberListWindow::on_summary_changed);
    connect(tick_all, &QPushButton::clicked, this, &MemberListWindow::on_tick_all);
    connect(untick_all, &QPushButton::clicked, this, &MemberListWindow::on_untick_all);
    connect(refresh, &QPushButton::clicked, this, &MemberListWindow::on_refresh_clicked);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
        if (!quiet_ && i >= 0) on_tab_changed(i);
    });
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { on_tree_selection_changed(item); });
    connect(fold_tree_, &QPushButton::clicked, this, &MemberListWindow::on_fold_tree_clicked);
    connect(fold_side_, &QPushButton::clicked, this, &MemberListWindow::on_fold_side_panel_clicked);
    connect(first, &QPushButton::clicked, this, &MemberListWindow::on_first_page_clicked);
    connect(previous, &QPushButton::clicked, this, &MemberListWindow::on_previous_page_clicked);
    connect(next, &QPushButton::clicked, this, &MemberListWindow::on_next_page_clicked);
    connect(last, &QPushButton::clicked, this, &MemberListWindow::on_last_page_clicked);
    connect(save_size, &QPushButton::clicked, this, &MemberListWindow::on_save_page_size_clicked);
    connect(grid_, &ui::Grid::cursor_changed, this, [this](int row, int) { on_member_row_selected(row); });
    connect(grid_, &ui::Grid::cell_double_clicked, this, [this](int row, int) { on_row_double_click(row); });
    connect(grid_, &ui::Grid::tick_all_requested, this, &MemberListWindow::on_grid_tick_all_event);
    connect(grid_, &ui::Grid::untick_all_requested, this, &MemberListWindow::on_grid_untick_all_event);
    connect(grid_, &ui::Grid::right_clicked, this,
            [this](int, int, const QPoint& pos) { on_grid_right_click(pos); });
}

void MemberListWindow::build_ribbon() {
    ribbon_ = new QTabWidget(this);
    ribbon_->setObjectName(QStringLiteral("高级选择夹2"));
    const QStringList pages = split_items("主页,表现,出境,流动,评价,帮扶,数据,打印,党费,其他");
    QList<QHBoxLayout*> rows;
    for (const QString& caption : pages) {
        auto* page = new QWidget(ribbon_);
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(4, 4, 4, 4);
        ribbon_->addTab(page, caption);
        rows << row;
    }
    program_button_ = make_button(ribbon_, "按钮_程序", "程序");
    ribbon_->setCornerWidget(program_button_, Qt::TopLeftCorner);
    connect(program_button_, &QPushButton::clicked, this, &MemberListWindow::on_program_button);

    for (const list_actions::Launcher& l : list_actions::launchers()) {
        if (l.page == list_actions::kProgramMenu) continue;
        auto* b = make_button(ribbon_->widget(l.page), l.control, l.caption);
        rows[l.page]->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, &l] { list_actions::run(*this, l); });
    }
    for (QHBoxLayout* row : rows) row->addStretch(1);
}

void MemberListWindow::build_menus() {
    program_menu_ = new QMenu(QStringLiteral("党员管理操作"), this);
    program_menu_->setObjectName(QStringLiteral("党员管理操作"));
    auto item = [](QMenu* menu, const char* caption, const std::function<void()>& f) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromUtf8(caption));
        QObject::connect(a, &QAction::triggered, menu, f);
        return a;
    };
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
    item(grid_menu_, "系统操作帮助", [] {});
}

void MemberListWindow::on_created() {
    quiet_ = true;
    sort_fields_ = kSortFields;
    sort_field_->clear();
    sort_field_->addItems(sort_fields_);
    if (sort_field_->count() > 0) sort_field_->setCurrentIndex(0);
    build_tabs();
    ribbon_->setCurrentIndex(1);
    if (kStartTab < tabs_->count()) tabs_->setCurrentIndex(kStartTab);
    query_mode_ = 0;
    rs_.bind(connection());
    if (connection()) load_org_tree(tree_, rs_, kAllOrganisations);
    if (org_path_.isEmpty()) org_path_ = kAllOrganisations;
    quiet_ = false;
    if (!events_connected_) {
        events_connected_ = true;
        connect(&member_events(), &MemberEvents::members_changed, this, [this] { refresh_member_list(); });
        connect(&member_events(), &MemberEvents::members_requery, this, [this] { run_member_query(current_tab_index()); });
    }
    on_tab_changed(current_tab_index());
    layout_member_window();
}

// ---------------------------------------------------------------------------------------------
// Tabs and the query

int MemberListWindow::tab_count() const { return tabs_->count(); }

QStringList MemberListWindow::tab_captions() const {
    QStringList out;
    for (int i = 0; i < tabs_->count(); ++i) out << tabs_->tabText(i);
    return out;
}

int MemberListWindow::current_tab_index() const { return qMax(0, tabs_->currentIndex()); }

void MemberListWindow::build_tabs() {
    const bool was_quiet = quiet_;
    quiet_ = true;
    while (tabs_->count() > 1) tabs_->removeTab(tabs_->count() - 1);
    const bool by_category = classification_->currentText() == QStringLiteral("党员类别");
    const QString table = by_category ? QStringLiteral("党员类别表") : QStringLiteral("党员身份选项表");
    QString sql = by_category ? QStringLiteral("select 类别编号,类别名称 from 党员类别表")
                              : QStringLiteral("select 身份编号,身份名称 from 党员身份选项表");
    // Table order: the order in which the option rows were stored.
    if (const SchemaTable* t = Schema::instance().table(table); t && !t->key_column().isEmpty())
        sql += QStringLiteral(" order by ") + t->key_column();
    if (connection()) {
        rs_.bind(connection());
        if (rs_.open(sql)) {
            for (; !rs_.eof(); rs_.move_next()) tabs_->addTab(rs_.text(1));
        }
        rs_.close();
    }
    tabs_->setCurrentIndex(0);
    quiet_ = was_quiet;
    if (!quiet_) on_tab_changed(0);
}

void MemberListWindow::on_tab_changed(int tab_index) {
    app().current_member_number.clear();
    reg().target_table_name = kTable;
    reg().current_tab_name = tabs_->tabText(tab_index);
    dues_grid_->reset();
    run_member_query(tab_index);
}

bool MemberListWindow::read_dates(QDate& start, QDate& end) const {
    if (start_date_->text().isEmpty() || end_date_->text().isEmpty()) return false;
    const QDateTime a = text::parse_date(start_date_->text()), b = text::parse_date(end_date_->text());
    if (text::is_empty_date(a) || text::is_empty_date(b)) return false;
    start = a.date();
    end = b.date();
    return true;
}

MemberQueryInput MemberListWindow::query_input(int tab_index) const {
    MemberQueryInput in;
    in.all_units = org_path_ == kAllOrganisations;
    in.org_id = org_id_;
    in.org_path = org_path_;
    in.tab = tab_index <= 0 ? MemberTab::All : tab_index == tab_count() - 1 ? MemberTab::PartyMembers : MemberTab::Class;
    in.tab_caption = tabs_->tabText(tab_index);
    in.by_category = classification_->currentText() == QStringLiteral("党员类别");
    in.register_status = register_status_->currentText();
    in.mode = MemberQueryMode(query_mode_);
    in.keyword_field = query_field_->currentText();
    in.keyword = query_keyword_;
    in.date_field = date_kind_->currentText();
    if (in.mode == MemberQueryMode::DateRange || in.mode == MemberQueryMode::DateRangeAndKeyword)
        read_dates(in.start, in.end);
    in.columns = member_display_column_list(ini::read(run_path(kSysIni), kColumnSetSection, in.tab_caption));
    if (with_summary_->isChecked()) in.summary_kind = summary_kind_->currentText();
    in.sort_field = sort_field_->currentText();
    in.ascending = sort_order_->currentText() == QStringLiteral("正序");
    in.page_size = page_size_;
    in.page = current_page_;
    return in;
}

void MemberListWindow::run_member_query(int tab_index) {
    if (tab_index < 0 || tab_index >= tab_count()) tab_index = current_tab_index();
    query_in_ = query_input(tab_index);
    query_ = build_member_query(query_in_, connection());
    reg().member_display_columns = query_in_.columns.join(QLatin1Char(','));
    reg().member_list_sql = query_.list_sql;
    reg().member_list_from = query_.list_from;
    reg().member_list_params = query_.params;

    count_members();
    if (!read_page_size()) page_size_box_->setText(QString::number(page_size_));
    query_in_.page_size = page_size_;
    page_count_ = member_page_count(total_count_, page_size_);
    current_page_ = 1;
    show_current_page();
}

void MemberListWindow::count_members() {
    total_count_ = 0;
    if (Connection* c = connection()) {
        rs_.bind(c);
        if (rs_.open(query_.count_sql, query_.params) && !rs_.eof()) total_count_ = rs_.int_value(0);
        rs_.close();
    }
}

bool MemberListWindow::read_page_size() {
    const qint64 typed = text::parse_int(page_size_box_->text());
    if (typed < 1) {
        // Without a positive size there are no pages: refuse it and go on with the default.
        say(QStringLiteral("每页显示记录数必须是大于0的整数！"));
        page_size_ = kDefaultPageSize;
        return false;
    }
    if (typed > kMaxMemberPageSize) {
        // A page is fetched and drawn whole: a huge one would load the whole register.
        say(QStringLiteral("每页显示记录数不能超过%1条！").arg(kMaxMemberPageSize));
        page_size_ = kMaxMemberPageSize;
        return false;
    }
    page_size_ = int(typed);
    return true;
}

void MemberListWindow::load_grid_page() {
    const MemberPage page = member_page(query_in_, query_, current_page_);
    page_sql_ = page.sql;
    {
        ui::Grid::RefillGuard guard(*grid_);
        bool filled = false;
        if (Connection* c = connection()) {
            rs_.bind(c);
            if (rs_.open(page.sql, query_.params)) {
                fill_grid_from_recordset(*grid_, {}, rs_, true, false);
                for (int row = 1; row < grid_->rows(); ++row) grid_->set_number(row, 1, page.offset + row);
                filled = true;
            }
            rs_.close();
        }
        if (!filled) {
            // A query that cannot run shows the header alone.
            const QStringList& columns = query_in_.columns;
            grid_->reset();
            grid_->set_rows(1);
            grid_->set_columns(int(columns.size()) + 2);
            grid_->set_text(0, 0, QStringLiteral("选择"));
            grid_->set_column_kind(0, ui::Grid::CheckBoxColumn);
            grid_->set_text(0, 1, QStringLiteral("序号"));
            for (int i = 0; i < columns.size(); ++i) grid_->set_text(0, i + 2, columns[i]);
        }
        grid_->set_read_only(0, 1, grid_->rows() - 1, grid_->columns() - 1);
        grid_->set_cursor(0, 1);
    }
}

void MemberListWindow::update_page_text() {
    page_text_->setText(QStringLiteral("全部【%1】条数据，共【%2】页，当前第【%3】页 ")
                            .arg(total_count_).arg(page_count_).arg(current_page_));
}

void MemberListWindow::refresh_member_list() {
    // Rows may have come or gone since the last query (a member saved, deleted, imported): the
    // totals are counted again under the same filters, and the page stays while it still exists.
    count_members();
    page_count_ = member_page_count(total_count_, page_size_);
    if (page_count_ > 0 && current_page_ > page_count_) current_page_ = page_count_;
    show_current_page();
}

void MemberListWindow::fit_columns_to_texts() {
    // No header and no value is cut: a column is at least as wide as its texts, up to a limit
    // so that one long value does not push every other column out of sight.
    constexpr int kPadding = 14, kLimit = 320;
    const QFontMetrics header_metrics = grid_->table()->horizontalHeader()->fontMetrics();
    const QFontMetrics cell_metrics = grid_->table()->fontMetrics();
    // Measuring every cell of a page costs more than the page's query: only the text that looks
    // widest (an ideograph counts as two letters) is measured.
    const auto rough_width = [](const QString& t) {
        int w = 0;
        for (const QChar ch : t) w += ch.unicode() >= 0x2E80 ? 2 : 1;
        return w;
    };
    for (int c = 0; c + 1 < grid_->columns(); ++c) {
        QString widest;
        int widest_rough = -1;
        for (int r = 1; r < grid_->rows(); ++r) {
            const QString t = grid_->cell_text(r, c);
            if (const int w = rough_width(t); w > widest_rough) {
                widest_rough = w;
                widest = t;
            }
        }
        int need = qMax(header_metrics.horizontalAdvance(grid_->header_text(c)), cell_metrics.horizontalAdvance(widest));
        need = qMin(need + kPadding, kLimit);
        if (grid_->column_width(c) < need) grid_->set_column_width(c, need);
    }
}

void MemberListWindow::show_current_page() {
    load_grid_page();
    update_page_text();
    size_grid_columns(*grid_);   // readable widths until the tab has saved ones
    fit_columns_to_texts();
    apply_saved_column_widths();
    if (grid_->columns() > 0) grid_->set_column_width(grid_->columns() - 1, 0);
}

void MemberListWindow::apply_saved_column_widths() {
    const QString stored = ini::read(run_path(kTableSetIni), kWidthSection, reg().current_tab_name);
    if (stored.isEmpty()) return;
    const QStringList parts = stored.split(QLatin1Char('|'));
    for (int i = 0; i < grid_->columns() && i < parts.size(); ++i)
        grid_->set_column_width(i, qMax(0, int(text::parse_int(parts[i]))));
}

void MemberListWindow::on_save_column_widths_selected() {
    QStringList widths;
    for (int i = 0; i < grid_->columns(); ++i) widths << QString::number(grid_->column_width(i));
    const bool ok = ini::write(run_path(kTableSetIni), kWidthSection, reg().current_tab_name, widths.join(QLatin1Char('|')));
    ui::message_box(ok ? QStringLiteral("【成功】表单自定义列宽保存成功！") : QStringLiteral("【失败】表单自定义列宽保存失败！"),
                    ui::Buttons::Ok, QString(), this);
}

void MemberListWindow::on_load_column_widths_selected() { apply_saved_column_widths(); }

// ---------------------------------------------------------------------------------------------
// Query, sort and filter controls

void MemberListWindow::start_query(int mode) {
    const bool keyword = mode == 1 || mode == 3, dates = mode == 2 || mode == 3;
    if (keyword && keyword_->text().isEmpty()) {
        say(QStringLiteral("请输入要查询的关键词！"));
        return;
    }
    QDate start, end;
    if (dates && !read_dates(start, end)) {
        say(QStringLiteral("请选择好起始日期、截止日期！"));
        return;
    }
    if (keyword) query_keyword_ = keyword_->text();
    query_mode_ = mode;
    on_sort_changed();
}

void MemberListWindow::on_keyword_query_clicked() { start_query(1); }

void MemberListWindow::on_period_query_clicked() { start_query(2); }

void MemberListWindow::on_period_keyword_query_clicked() { start_query(3); }

void MemberListWindow::on_clear_query_clicked() { start_query(0); }

void MemberListWindow::on_sort_changed() {
    if (quiet_) return;
    on_tab_changed(current_tab_index());
}

void MemberListWindow::on_start_date_chosen(const QDate& d) { start_date_->setText(text::date_text(d)); }

void MemberListWindow::on_end_date_chosen(const QDate& d) { end_date_->setText(text::date_text(d)); }

void MemberListWindow::on_register_status_changed() {
    if (!quiet_) run_member_query(current_tab_index());
}

void MemberListWindow::on_all_people_status_changed() {
    if (!quiet_ && current_tab_index() == kDeceasedTab) on_tab_changed(current_tab_index());
}

void MemberListWindow::on_classification_changed() {
    if (!quiet_) build_tabs();
}

void MemberListWindow::on_summary_changed() {
    if (!quiet_) on_tab_changed(current_tab_index());
}

void MemberListWindow::on_refresh_clicked() { refresh_member_list(); }

void MemberListWindow::on_tree_selection_changed(QTreeWidgetItem* item) {
    if (!item) return;
    org_path_ = md::org_path(item);
    org_id_ = org_item_id(item);
    if (!quiet_) on_tab_changed(current_tab_index());
}

void MemberListWindow::on_fold_tree_clicked() {
    tree_folded_ = fold_tree_->text() == QStringLiteral("<<");
    fold_tree_->setText(tree_folded_ ? QStringLiteral(">>") : QStringLiteral("<<"));
    layout_member_window();
}

void MemberListWindow::on_fold_side_panel_clicked() {
    side_folded_ = fold_side_->text() == QStringLiteral(">>");
    fold_side_->setText(side_folded_ ? QStringLiteral("<<") : QStringLiteral(">>"));
    layout_member_window();
}

// ---------------------------------------------------------------------------------------------
// Paging

void MemberListWindow::on_first_page_clicked() {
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
    const int kept = page_size_;
    const bool valid = read_page_size();
    page_size_ = kept;   // a new size takes effect at the next query
    if (!valid) return;
    const bool ok = ini::write(run_path(kSysIni), QStringLiteral("数据显示配置"), QStringLiteral("每页显示记录数"),
                               page_size_box_->text());
    ui::message_box(ok ? QStringLiteral("【成功】每页显示记录数配置保存成功！") : QStringLiteral("【失败】每页显示记录数配置保存失败！"),
                    ui::Buttons::Ok, QString(), this);
}

// ---------------------------------------------------------------------------------------------
// Current member, ticks, side panel

void MemberListWindow::on_member_row_selected(int row) {
    if (grid_->refilling() || row < 1 || row >= grid_->rows()) return;   // the header row names no member
    const int last = grid_->rows() - 1;
    grid_->set_back_colour(0, 0, last, 2, quint32(0xC0C0C0));
    grid_->set_text_colour(0, 0, last, 2, quint32(0));
    grid_->set_back_colour(row, 0, row, 2, quint32(0xFF8800));
    grid_->set_text_colour(row, 0, row, 2, quint32(0x00FFFF));
    app().current_member_number = grid_->cell_text(row, 2);
    show_member_summary();
    show_dues_history();
}

void MemberListWindow::show_member_summary() {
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
        rs_.close();
    }
    phone_->setText(phone);
    id_number_->setText(id);
    residence_->setText(residence);
    organisation_->setText(org);
    employer_->setText(employer);
    ui::show_picture_bytes(photo_, picture);
}

void MemberListWindow::show_dues_history() {
    Connection* c = connection();
    rs_.bind(c);
    // The months in the order they were stored (the server keeps no table order of its own).
    if (c && rs_.open(QStringLiteral("select 缴费年月,应缴金额 as 应缴,实缴金额 as 实缴 from 收费明细表 where 人员编号=? order by ID"),
                      {app().current_member_number}))
        fill_grid_from_recordset(*dues_grid_, {QStringLiteral("应缴"), QStringLiteral("实缴")}, rs_, false, true);
    else
        dues_grid_->reset();
    rs_.close();
    const int widths[] = {40, 100, 50, 50};
    for (int i = 0; i < 4; ++i) dues_grid_->set_column_width(i, widths[i]);
}

void MemberListWindow::on_row_double_click(int row) {
    if (row > 0 && !app().current_member_number.isEmpty())
        launch(QStringLiteral("MemberDetailsWindow"), [this] { list_actions::open_member_details(this); });
}

void MemberListWindow::on_tick_all() {
    for (int row = 1; row < grid_->rows(); ++row) grid_->set_check(row, 0, true);
}

void MemberListWindow::on_untick_all() {
    for (int row = 1; row < grid_->rows(); ++row) grid_->set_check(row, 0, false);
}

void MemberListWindow::on_grid_tick_all_event(int column) {
    if (column == 0) on_tick_all();
}

void MemberListWindow::on_grid_untick_all_event(int column) {
    if (column == 0) on_untick_all();
}

void MemberListWindow::on_program_button() {
    program_menu_->popup(program_button_->mapToGlobal(QPoint(0, program_button_->height())));
}

void MemberListWindow::on_grid_right_click(const QPoint& global_pos) {
    const int tab = current_tab_index();
    for (QAction* a : grid_menu_->actions()) {
        const QString name = a->objectName();
        if (name == QStringLiteral("删除当前数据")) a->setVisible(true);
        else if (name == QStringLiteral("撤销亡故登记") || name == QStringLiteral("查看亡故详情")) a->setVisible(tab == kDeceasedTab);
        else if (name == QStringLiteral("撤销转出")) a->setVisible(tab == kTransferredTab);
    }
    grid_menu_->popup(global_pos);
}

// ---------------------------------------------------------------------------------------------
// Launchers

void MemberListWindow::launch(const QString& target, const std::function<void()>& open) {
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
    if (!list_actions::delete_current_member_row(this)) return;
    on_tab_changed(current_tab_index());
}

void MemberListWindow::on_clear_prepayment_selected() {
    if (!list_actions::allowed(list_actions::kPresetGuard, this)) return;
    collect_checked_members_or_current(*grid_);
    if (!ui::confirm(QStringLiteral("确定要清楚当前所选人员的缴费预置信息么？"), QString(), this)) return;
    Connection* c = connection();
    if (!c || !clear_member_prepayments(*c, app().selected_member_numbers))
        say(QStringLiteral("缴费预置信息清除失败！"));
}

// ---------------------------------------------------------------------------------------------
// Layout

void MemberListWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layout_member_window();
}

void MemberListWindow::layout_member_window() {
    const int W = width(), H = height();
    ribbon_->setGeometry(6, 0, W - 20, 110);
    const int body_top = ribbon_->y() + ribbon_->height() + 2;
    // The margins below the body and the panels are small, so that a 768-pixel screen still
    // leaves the grid and the dues history room for their rows.
    body_->setGeometry(6, body_top, W - 20, qMax(0, H - body_top - 6));
    const int BW = body_->width(), BH = body_->height();

    filter_bar_->setGeometry(3, 4, BW - 6, filter_bar_->height());
    const int panel_top = filter_bar_->y() + filter_bar_->height() + 4;
    const int panel_height = qMax(0, BH - panel_top - 4);

    const int tree_width = 200;
    const int tree_left = tree_folded_ ? -tree_width + fold_tree_->width() : filter_bar_->x();
    tree_panel_->setGeometry(tree_left, panel_top, tree_width, panel_height);
    fold_tree_->move(tree_width - fold_tree_->width(), 0);
    tree_title_->setGeometry(2, 8, tree_width - 6 - fold_tree_->width(), tree_title_->height());
    const int tree_top = tree_title_->y() + tree_title_->height() + 2;
    tree_->setGeometry(2, tree_top, tree_width - 6, qMax(0, panel_height - tree_top - 4));

    const int side_width = 250;
    const int side_left = side_folded_ ? BW - 20 : BW - side_width - 2;
    side_panel_->setGeometry(side_left, panel_top, side_width, panel_height);
    fold_side_->move(0, 0);
    const int group_left = fold_side_->width() + 2;
    const int group_width = side_width - group_left - 2;
    const int summary_height = summary_group_->sizeHint().height();
    summary_group_->setGeometry(group_left, 4, group_width, summary_height);
    const int dues_top = summary_group_->y() + summary_height + 2;
    dues_group_->setGeometry(group_left, dues_top, group_width, qMax(0, panel_height - 4 - dues_top));
    // Below the group's title, whatever the font makes its height.
    const int dues_grid_top = qMax(14, dues_group_->fontMetrics().height() + 4);
    dues_grid_->setGeometry(2, dues_grid_top, qMax(0, group_width - 4), qMax(0, dues_group_->height() - dues_grid_top - 2));

    const int area_left = tree_panel_->x() + tree_panel_->width() + 2;
    grid_area_->setGeometry(area_left, panel_top, qMax(0, side_left - area_left - 4), panel_height);
    const int AW = grid_area_->width(), AH = grid_area_->height();
    class_row_->setGeometry(2, 12, qMax(0, AW - 4), class_row_->height());
    const int tabs_top = class_row_->y() + class_row_->height() + 1;
    tabs_->setGeometry(2, tabs_top, qMax(0, AW - 4), tabs_->sizeHint().height());
    const int grid_top = tabs_top + tabs_->height() + 2;
    grid_->setGeometry(2, grid_top, qMax(0, AW - 4), qMax(0, AH - grid_top - 10 - paging_bar_->height()));
    paging_bar_->setGeometry(0, AH - paging_bar_->height(), AW, paging_bar_->height());
}

}  // namespace md
