#include "register/MemberListWindow.h"
#include "core/DossierLocationOptionsWindow.h"
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "core/MemberCategoryOptionsWindow.h"
#include "core/MemberIdentityOptionsWindow.h"
#include "core/OrgTree.h"
#include "core/RecordCodes.h"
#include "core/Rights.h"
#include "platform/db/Schema.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureBox.h"
#include "register/MemberColumnConfigWindow.h"
#include "register/MemberListActions.h"
#include "register/MemberRecord.h"
#include "register/MemberSelection.h"
#include "register/OrgUnit.h"
#include "register/RegisterState.h"

#include <QCalendarWidget>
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

MemberListWindow* g_current = nullptr;

const QString kTable = QStringLiteral("党员信息表");
const QString kAllOrganisations = QStringLiteral("所有机构");
const QString kNoMemberChosen = QStringLiteral("当前没有数据被选择，不能操作此项！");
const QString kNoRightForThis = QStringLiteral("你不具备此操作权限，请联系管理员授权！");
const QString kPrepaymentRefusal = QStringLiteral("你不具备缴费预置管理的权限，请联系管理员授权！");
const QString kSysIni = QStringLiteral("ini/sys.ini");
const QString kTableSetIni = QStringLiteral("ini/tableset.ini");
const QString kColumnSetSection = QStringLiteral("党员管理界面表单项目");
const QString kWidthSection = QStringLiteral("表单配置");

// Tabs with a fixed meaning: the one shown at start, the transferred-out and the deceased class.
constexpr int kStartTab = 7;
constexpr int kTransferredTab = 8;
constexpr int kDeceasedTab = 10;
constexpr int kDefaultPageSize = 5;

const QStringList kDefaultDisplay = {
    QStringLiteral("党员编号"), QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("出生日期"),
    QStringLiteral("民族"), QStringLiteral("联系电话"), QStringLiteral("工作单位"), QStringLiteral("工作岗位"),
    QStringLiteral("入党时间"), QStringLiteral("所属党组织"), QStringLiteral("当前身份"), QStringLiteral("经济状况"),
    QStringLiteral("党员类别"), QStringLiteral("是否党务工作者"), QStringLiteral("党员ID")};

const QStringList kSortFields = {
    QStringLiteral("党员编号"), QStringLiteral("党员证编号"), QStringLiteral("姓名"), QStringLiteral("出生日期"),
    QStringLiteral("最后学历"), QStringLiteral("最后学位"), QStringLiteral("参加工作时间"), QStringLiteral("入党时间"),
    QStringLiteral("申请入党时间"), QStringLiteral("成为积极分子时间"), QStringLiteral("成为发展对象时间"),
    QStringLiteral("支部大会通过时间"), QStringLiteral("上级组织批准时间"), QStringLiteral("转正时间")};

QStringList split_items(const char* items) { return QString::fromUtf8(items).split(QLatin1Char(',')); }

// The count columns the summary adds to the query handed to the reports.
QString summary_columns(const QString& kind) {
    auto count = [](const char* table, const char* name, const QString& extra = QString()) {
        const QString t = QString::fromUtf8(table);
        return QStringLiteral(",(select count(*) from %1 where %1.党员编号=党员信息表.党员编号%2 ) as %3")
            .arg(t, extra, QString::fromUtf8(name));
    };
    if (kind == QStringLiteral("培训汇总")) return count("培训记录表", "参训次数");
    if (kind == QStringLiteral("违纪汇总")) return count("违纪记录表", "违纪次数");
    if (kind == QStringLiteral("考勤汇总")) {
        QString s;
        for (const QString& type : split_items("缺旷,早退,迟到,事假,病假,公假"))
            s += QStringLiteral(",(select sum(次数) from 考勤记录表 where 考勤记录表.党员编号=党员信息表.党员编号 and "
                                "考勤类型='%1' ) as %1次数").arg(type);
        return s;
    }
    if (kind == QStringLiteral("奖惩汇总"))
        return count("党员奖惩记录表", "获奖次数", QStringLiteral(" and 类型='奖励'")) +
               count("党员奖惩记录表", "受罚次数", QStringLiteral(" and 类型='惩罚'"));
    if (kind == QStringLiteral("慰问汇总")) return count("党员慰问记录表", "受慰问次数");
    if (kind == QStringLiteral("帮扶汇总")) return count("帮扶记录表", "帮扶次数");
    return QString();
}

bool is_member_column(const QString& name) { return Schema::instance().has_column(kTable, name); }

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

const QStringList& member_computed_columns() {
    static const QStringList names = split_items("年龄,党龄,成积极分子月份数,成预备党员年数");
    return names;
}

QStringList member_display_column_list(const QString& stored) {
    const QString key = QStringLiteral("党员ID"), number = QStringLiteral("党员编号");
    QStringList out;
    for (QString name : stored.split(QLatin1Char(','))) {
        name = name.trimmed();
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2).trimmed();
        if (name.isEmpty() || out.contains(name)) continue;
        // Only what the list can show: the standard columns (never the photo) and the computed items.
        if (member_computed_columns().contains(name) || (member_standard_columns().contains(name) && is_member_column(name)))
            out << name;
    }
    if (out.isEmpty()) return kDefaultDisplay;
    out.removeAll(number);
    out.prepend(number);
    if (out.last() == key) out.removeLast();
    out << key;   // the row key, hidden in the last column
    return out;
}

int member_page_count(int total, int page_size) {
    if (page_size < 1) page_size = 1;
    return total / page_size + (total % page_size != 0 ? 1 : 0);
}

struct MemberListWindow::RecordBook {
    const char* button;
    const char* caption;
    RightIndex right;
    const char* right_name;
    const char* batch_name;   // names the batch function in the confirmation
    const char* record_window;
    const char* batch_window;
    void (*open_record)(QWidget*);
    void (*open_batch)(QWidget*);
};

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

    static const RecordBook books[] = {
        {"超级按钮_奖惩记录", "奖惩记录", right_rewards_penalties, "奖惩管理", "登记奖惩记录", "RewardPenaltyRecordWindow",
         "RewardPenaltyBatchWindow", list_actions::open_reward_penalty_record, list_actions::open_reward_penalty_batch},
        {"超级按钮_考评记录", "考评记录", right_appraisal, "考评管理", "考评记录", "AppraisalRecordWindow",
         "AppraisalBatchWindow", list_actions::open_appraisal_record, list_actions::open_appraisal_batch},
        {"超级按钮_帮扶记录", "帮扶记录", right_aid, "帮扶管理", "帮扶记录", "AidRecordWindow", "AidBatchWindow",
         list_actions::open_aid_record, list_actions::open_aid_batch},
        {"超级按钮_培训记录", "培训记录", right_training, "培训管理", "登记培训记录", "TrainingRecordWindow",
         "TrainingBatchWindow", list_actions::open_training_record, list_actions::open_training_batch},
        {"超级按钮_被谈话记录", "被谈话记录", right_interview, "谈话管理", "被谈话记录", "InterviewRecordWindow",
         "InterviewBatchWindow", list_actions::open_interview_record, list_actions::open_interview_batch},
        {"超级按钮_考察记录", "考察记录", right_inspection, "考察管理", "考察记录", "InspectionRecordWindow",
         "InspectionBatchWindow", list_actions::open_inspection_record, list_actions::open_inspection_batch},
        {"超级按钮_转出登记", "转出登记", right_transfer_out, "转出登记", "转出登记", "TransferOutRecordWindow",
         "TransferOutBatchWindow", list_actions::open_transfer_out_record, list_actions::open_transfer_out_batch},
        {"超级按钮_慰问记录", "受慰问记录", right_condolence_visit, "慰问管理", "慰问记录", "CondolenceVisitRecordWindow",
         "CondolenceVisitBatchWindow", list_actions::open_condolence_visit_record, list_actions::open_condolence_visit_batch},
        {"超级按钮_违纪记录", "违纪记录", right_discipline, "违纪管理", "违纪记录", "DisciplineRecordWindow",
         "DisciplineBatchWindow", list_actions::open_discipline_record, list_actions::open_discipline_batch},
        {"超级按钮_考勤记录", "考勤记录", right_attendance, "考勤管理", "考勤记录", "AttendanceRecordWindow",
         "AttendanceBatchWindow", list_actions::open_attendance_record, list_actions::open_attendance_batch},
    };
    // Ribbon pages of the record books, in the order above.
    static const int book_pages[] = {1, 4, 5, 1, 1, 1, 9, 5, 1, 1};

    auto add = [&](int page, const char* name, const char* caption, const std::function<void()>& handler) {
        auto* b = make_button(ribbon_->widget(page), name, caption);
        rows[page]->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
    };
    auto standard = [](RightIndex r, const char* name) {
        return Guard{Guard::Standard, r, QString::fromUtf8(name), QString()};
    };
    auto single = [&](int page, const char* name, const char* caption, const Guard& g, const char* missing,
                      const char* target, void (*open)(QWidget*)) {
        add(page, name, caption, [=, this] {
            launch_member_window(g, QString::fromUtf8(missing), QString::fromUtf8(target), open);
        });
    };
    auto summary = [&](int page, const char* name, const char* caption, RightIndex r, const char* right_name,
                       const char* target, void (*open)(QWidget*)) {
        const Guard g = standard(r, right_name);
        add(page, name, caption, [=, this] { launch_summary_window(g, QString::fromUtf8(target), open); });
    };
    auto plain = [&](int page, const char* name, const char* caption, const char* target, void (*open)(QWidget*)) {
        add(page, name, caption, [=, this] {
            launch(QString::fromUtf8(target), [=, this] { open(this); });
        });
    };
    const char* no_member = "当前没有数据被选择，不能操作此项！";
    const Guard training_only{Guard::Standard, right_training, QString(), kNoRightForThis};

    // 主页: the member itself.
    add(0, "超级按钮_新增人员", "新增人员", [this] { on_add_member_button(); });
    add(0, "超级按钮_修改人员", "修改人员", [this] { on_modify_member_button(); });
    add(0, "超级按钮_删除人员", "删除人员", [this] { on_delete_members_clicked(); });
    add(0, "超级按钮_亡故登记", "亡故登记", [this] { on_death_registration_clicked(); });
    add(0, "超级按钮_亡故详情", "亡故详情", [this] { on_death_details_clicked(); });
    add(0, "超级按钮_亡故撤销", "亡故撤销", [this] { on_revoke_death_clicked(); });
    add(0, "超级按钮_缴费登记", "缴费登记", [this] { on_dues_registration_clicked(); });
    add(0, "超级按钮_缴费历史", "缴费历史", [this] { on_dues_history_clicked(); });
    add(0, "超级按钮_缴费标准", "缴费标准设置", [this] { on_dues_standard_clicked(); });
    add(0, "超级按钮_缴费预置", "缴费预置", [this] { on_dues_preset_clicked(); });
    add(0, "超级按钮_清空党员数据", "清空党员数据", [this] { on_wipe_member_data_clicked(); });

    for (int i = 0; i < int(std::size(books)); ++i) {
        const RecordBook& b = books[i];
        add(book_pages[i], b.button, b.caption, [this, &b] { launch_record_book(b); });
    }
    // 表现: the summaries of the conduct books.
    summary(1, "超级按钮_考勤汇总", "考勤汇总", right_attendance, "考勤管理", "AttendanceSummaryWindow",
            list_actions::open_attendance_summary);
    summary(1, "超级按钮_违纪汇总", "违纪汇总", right_discipline, "违纪管理", "DisciplineSummaryWindow",
            list_actions::open_discipline_summary);
    summary(1, "超级按钮_奖惩汇总", "奖惩汇总", right_rewards_penalties, "奖惩管理", "RewardPenaltySummaryWindow",
            list_actions::open_reward_penalty_summary);
    // 出境, 流动.
    single(2, "超级按钮_出境管理", "出境管理", training_only, no_member, "AbroadRecordWindow", list_actions::open_abroad_record);
    single(3, "超级按钮_流动管理", "流动管理", training_only, no_member, "MobilityRecordWindow", list_actions::open_mobility_record);
    // 评价.
    single(4, "超级按钮_民主评议", "民主评议", Guard{Guard::Standard, right_global_admin, QString(), kNoRightForThis},
           "请先选择数据！", "DemocraticAppraisalRecordWindow", list_actions::open_democratic_appraisal_record);
    single(4, "超级按钮_政审管理", "政审管理", standard(right_political_review, "政审管理"), no_member,
           "PoliticalReviewRecordWindow", list_actions::open_political_review_record);
    single(4, "超级按钮_简历管理", "简历管理", standard(right_resume, "简历管理"), no_member, "ResumeRecordWindow",
           list_actions::open_resume_record);
    single(4, "超级按钮_任职记录", "任职记录", standard(right_appointment, "任职管理"), no_member,
           "AppointmentRecordWindow", list_actions::open_appointment_record);
    summary(4, "超级按钮_考评汇总", "考评汇总", right_appraisal, "考评管理", "AppraisalSummaryWindow",
            list_actions::open_appraisal_summary);
    // 帮扶.
    single(5, "超级按钮_当前家庭状况", "当前家庭状况", standard(right_family_economy, "党员经济状况管理"), no_member,
           "FamilyStatusWindow", list_actions::open_family_status);
    single(5, "超级按钮_社会关系", "社会关系", standard(right_social_relations, "社会关系管理"), no_member,
           "SocialRelationRecordWindow", list_actions::open_social_relation_record);
    summary(5, "超级按钮_帮扶汇总", "帮扶汇总", right_aid, "帮扶管理", "AidSummaryWindow", list_actions::open_aid_summary);
    summary(5, "超级按钮_慰问汇总", "慰问汇总", right_condolence_visit, "慰问管理", "CondolenceVisitSummaryWindow",
            list_actions::open_condolence_visit_summary);
    // 数据: imports, exports and tools.
    add(6, "超级按钮_记录集从EXCEL导入新记录", "记录集读取新导入", [this] {
        if (!allowed(Guard{Guard::Standard, right_member_import, QStringLiteral("导入党员"), QString()})) return;
        reg().target_table_name = kTable;
        launch(QStringLiteral("ExcelNewRecordsImportWindow"), [this] {
            list_actions::open_excel_new_records_import(this, QStringLiteral("党员编号"), {QStringLiteral("党员ID")});
        });
    });
    single(6, "超级按钮_单元格读取从EXCEL导入新记录", "单元格读取新导入", standard(right_member_import, "导入党员"),
           nullptr, "ExcelCellImportWindow", list_actions::open_excel_cell_import);
    add(6, "超级按钮_记录集从EXCEL导入修改", "记录集导入修改", [this] {
        if (!allowed(Guard{Guard::Standard, right_member_import, QStringLiteral("导入党员"), QString()})) return;
        launch(QStringLiteral("ExcelUpdateImportWindow"), [this] {
            list_actions::open_excel_update_import(this);
            run_member_query(current_tab_index());
        });
    });
    single(6, "超级按钮_数据表完整导出", "数据表导出", standard(right_member_export, "导出党员"), nullptr,
           "TableExportWindow", list_actions::open_table_export);
    single(6, "超级按钮_自定义导出", "自定义字段导出", standard(right_member_export, "导出党员"), nullptr,
           "CustomExportWindow", list_actions::open_custom_export);
    add(6, "超级按钮_导出到EXCEL", "表单到EXCEL", [this] { on_export_grid_clicked(); });
    add(6, "超级按钮_导出所选", "导出所选数据", [this] { on_export_selected_clicked(); });
    add(6, "超级按钮_批量修改", "批量修改", [this] { on_batch_change_clicked(); });
    plain(6, "超级按钮_统计分析", "统计分析", "MemberCompositionStatisticsWindow", list_actions::open_member_composition_statistics);
    plain(6, "超级按钮_重复数据检测", "重复数据检测", "DuplicateCheckWindow", list_actions::open_duplicate_check);
    // 打印.
    add(7, "超级按钮_打印个人信息", "打印个人信息", [this] { on_print_personal_info_clicked(); });
    add(7, "超级按钮_打印信息采集表", "打印信息采集表", [this] { on_print_info_collection_clicked(); });
    add(7, "超级按钮_打印党员情况表", "打印党员情况表", [this] { on_print_basic_situation_clicked(); });
    plain(7, "超级按钮_打印表单", "打印表单", "CustomDetailReportWindow", list_actions::open_custom_detail_report);
    // 党费: the same dues launchers as on the first page, and the statistics.
    add(8, "超级按钮_缴费登记1", "缴费登记", [this] { on_dues_registration_clicked(); });
    add(8, "超级按钮_缴费历史1", "缴费历史", [this] { on_dues_history_clicked(); });
    add(8, "超级按钮_缴费标准1", "缴费标准设置", [this] { on_dues_standard_clicked(); });
    add(8, "超级按钮_缴费预置1", "缴费预置", [this] { on_dues_preset_clicked(); });
    add(8, "超级按钮_党费统计", "党费统计", [this] { on_dues_statistics_clicked(); });
    // 其他.
    add(9, "超级按钮_表单项目配置", "表单项目配置", [this] { on_configure_columns_clicked(); });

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
    // The menu opens the same windows as the buttons, so it applies their rights tests.
    auto summary = [this](RightIndex right, const char* right_name, const char* target, void (*open)(QWidget*)) {
        const Guard g{Guard::Standard, right, QString::fromUtf8(right_name), QString()};
        return [this, g, target, open] { launch_summary_window(g, QString::fromUtf8(target), open); };
    };
    item(program_menu_, "考勤汇总管理",
         summary(right_attendance, "考勤管理", "AttendanceSummaryWindow", list_actions::open_attendance_summary));
    item(program_menu_, "党员奖惩汇总管理", summary(right_rewards_penalties, "奖惩管理", "RewardPenaltySummaryWindow",
                                                list_actions::open_reward_penalty_summary));
    item(program_menu_, "党费缴纳标准管理", [this] { on_dues_standard_clicked(); });
    item(program_menu_, "慰问汇总管理", summary(right_condolence_visit, "慰问管理", "CondolenceVisitSummaryWindow",
                                            list_actions::open_condolence_visit_summary));
    item(program_menu_, "考评汇总管理",
         summary(right_appraisal, "考评管理", "AppraisalSummaryWindow", list_actions::open_appraisal_summary));
    item(program_menu_, "党员当前身份类别管理",
         [this] { open_option_window<MemberIdentityOptionsWindow>(QStringLiteral("MemberIdentityOptionsWindow")); });
    item(program_menu_, "党员类别选项管理",
         [this] { open_option_window<MemberCategoryOptionsWindow>(QStringLiteral("MemberCategoryOptionsWindow")); });
    item(program_menu_, "党员档案所在选项管理",
         [this] { open_option_window<DossierLocationOptionsWindow>(QStringLiteral("DossierLocationOptionsWindow")); });
    item(program_menu_, "批量修改党员信息字段值", [this] { on_batch_change_clicked(); });

    grid_menu_ = new QMenu(QStringLiteral("右键菜单"), this);
    grid_menu_->setObjectName(QStringLiteral("右键菜单"));
    item(grid_menu_, "打印党员证卡", [this] { on_print_member_cards_selected(); });
    item(grid_menu_, "删除当前数据", [this] { on_delete_current_row_selected(); });
    item(grid_menu_, "清除缴费预置信息", [this] { on_clear_prepayment_selected(); });
    item(grid_menu_, "撤销转出", [this] { on_revoke_transfer_selected(); });
    // The menu reaches the same actions as the buttons, so it applies the same rights tests.
    item(grid_menu_, "撤销亡故登记", [this] { on_revoke_death_clicked(); });
    item(grid_menu_, "查看亡故详情", [this] { on_death_details_clicked(); });
    item(grid_menu_, "保存当前表单列宽", [this] { on_save_column_widths_selected(); });
    item(grid_menu_, "载入自定义表单列宽", [this] { on_load_column_widths_selected(); });
    item(grid_menu_, "配置表单显示项目", [this] { on_configure_columns_clicked(); });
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
    list_order_ = sort_order_->currentText() == QStringLiteral("正序") ? QStringLiteral("ASC") : QStringLiteral("DESC");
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

QString MemberListWindow::order_sql(bool with_key) const {
    QString field = sort_field_->currentText();
    if (!is_member_column(field)) field = QStringLiteral("党员编号");
    const bool ascending = sort_order_->currentText() == QStringLiteral("正序");
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // NULLs first when ascending, last when descending, on both backends: the local file sorts
    // them so by itself (and can walk the field's index for it); the server is told. The row
    // key breaks ties so that pages never overlap.
    QString s = field + direction;
    if (app().dialect().is_server()) s += ascending ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
    if (with_key) s += QStringLiteral(", 党员ID") + direction;
    return s;
}

QString member_select_list_sql(const QStringList& columns, const QDate& today) {
    const QString day = app().dialect().date_literal(today);
    QStringList parts;
    for (const QString& c : columns) {
        if (c == QStringLiteral("年龄")) parts << QStringLiteral("md_years_between(出生日期, %1) AS 年龄").arg(day);
        else if (c == QStringLiteral("党龄")) parts << QStringLiteral("md_years_between(入党时间, %1) AS 党龄").arg(day);
        else if (c == QStringLiteral("成预备党员年数")) parts << QStringLiteral("md_years_between(入党时间, %1) AS 成预备党员年数").arg(day);
        else if (c == QStringLiteral("成积极分子月份数")) parts << QStringLiteral("md_months_between(成为积极分子时间, %1) AS 成积极分子月份数").arg(day);
        else parts << c;
    }
    return parts.join(QLatin1Char(','));
}

QString MemberListWindow::select_list_sql(const QStringList& columns) const { return member_select_list_sql(columns); }

bool MemberListWindow::read_dates(QDateTime& start, QDateTime& end) const {
    if (start_date_->text().isEmpty() || end_date_->text().isEmpty()) return false;
    const QDateTime a = text::parse_date(start_date_->text()), b = text::parse_date(end_date_->text());
    if (text::is_empty_date(a) || text::is_empty_date(b)) return false;
    start = QDateTime(a.date(), QTime(0, 0, 0));
    end = QDateTime(b.date(), QTime(23, 59, 59));
    return true;
}

QString MemberListWindow::keyword_condition(QVariantList& params) const {
    const QString field = query_field_->currentText();
    // An item that names no column of the table finds nothing.
    if (!is_member_column(field)) return QStringLiteral(" AND 1=0");
    params << QStringLiteral("%") + query_keyword_ + QStringLiteral("%");
    return QStringLiteral(" AND ") + app().dialect().like(field);
}

bool MemberListWindow::build_filter(int tab_index) {
    const SqlDialect d = app().dialect();
    QString sql;
    QVariantList params;
    if (org_path_ != kAllOrganisations) {
        // The unit and its sub-units, by the paths the unit table gives: a unit whose path merely
        // contains the chosen one (市委机关 for 机关) is another unit.
        if (org_id_ > 0 && connection()) {
            sql += org_subtree_condition(*connection(), org_id_, QStringLiteral("所属党组织"), params);
        } else {
            sql += QStringLiteral(" AND 所属党组织=?");
            params << org_path_;
        }
    }
    if (tab_index > 0) {
        if (tab_index == tab_count() - 1) {
            sql += QStringLiteral(" AND (") + d.like(QStringLiteral("当前身份")) + QStringLiteral(" OR ") +
                   d.like(QStringLiteral("当前身份")) + QStringLiteral(")");
            params << QStringLiteral("%正式党员%") << QStringLiteral("%预备党员%");
        } else if (classification_->currentText() == QStringLiteral("党员类别")) {
            sql += QStringLiteral(" AND ") + d.like(QStringLiteral("党员类别"));
            params << like_contains_pattern(tabs_->tabText(tab_index));
        } else {
            sql += QStringLiteral(" AND 当前身份=?");
            params << tabs_->tabText(tab_index);
        }
    }
    if (register_status_->currentText() != QStringLiteral("全部")) {
        sql += QStringLiteral(" AND 在册状态=?");
        params << register_status_->currentText();
    }
    if (query_mode_ == 1 || query_mode_ == 3) sql += keyword_condition(params);
    if (query_mode_ == 2 || query_mode_ == 3) {
        QDateTime start, end;
        const QString field = date_kind_->currentText();
        if (!is_member_column(field) || !read_dates(start, end)) {
            sql += QStringLiteral(" AND 1=0");
        } else {
            sql += QStringLiteral(" AND %1>=? AND %1<=?").arg(field);
            params << start << end;
        }
    }
    filter_sql_ = sql;
    filter_params_ = params;
    return true;
}

void MemberListWindow::run_member_query(int tab_index) {
    if (tab_index < 0 || tab_index >= tab_count()) tab_index = current_tab_index();
    build_filter(tab_index);

    const QString stored = ini::read(run_path(kSysIni), kColumnSetSection, tabs_->tabText(tab_index));
    display_columns_ = member_display_column_list(stored);
    display_columns_sql_ = display_columns_.join(QLatin1Char(','));
    reg().member_display_columns = display_columns_sql_;

    QString list_sql = QStringLiteral("select ") + select_list_sql(display_columns_);
    if (with_summary_->isChecked()) list_sql += summary_columns(summary_kind_->currentText());
    QString sort = sort_field_->currentText();
    if (!is_member_column(sort)) sort = QStringLiteral("党员编号");
    const QString from = QStringLiteral(" from 党员信息表 where 党员ID>0") + filter_sql_ + QStringLiteral(" ORDER BY 自定义排序号,") +
                         sort + QLatin1Char(' ') + list_order_;
    list_sql += from;
    reg().member_list_sql = list_sql;
    reg().member_list_from = from;
    reg().member_list_params = filter_params_;

    count_members();
    if (!read_page_size()) page_size_box_->setText(QString::number(page_size_));
    page_count_ = member_page_count(total_count_, page_size_);
    current_page_ = 1;
    show_current_page();
}

void MemberListWindow::count_members() {
    total_count_ = 0;
    if (Connection* c = connection()) {
        rs_.bind(c);
        if (rs_.open(count_sql(), filter_params_) &&
            !rs_.eof())
            total_count_ = rs_.int_value(0);
        rs_.close();
    }
}

QString MemberListWindow::count_sql() const {
    return QStringLiteral("select count(*) from 党员信息表") + where_sql();
}

QString MemberListWindow::where_sql() const {
    // The filters alone: a test of the row key (党员ID>0, true of every row) would make the
    // local file walk the table by its key instead of using the filters' indexes.
    return filter_sql_.isEmpty() ? QString() : QStringLiteral(" WHERE") + filter_sql_.mid(QStringLiteral(" AND").size());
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
    const int offset = qMax(0, (current_page_ - 1) * page_size_);
    // 序号 numbers the rows that pass the filters in sort order; the page's rows get theirs from
    // the offset, which runs on every backend (no window functions needed).
    const QString sql = QStringLiteral("SELECT 0 AS 序号,%1 FROM 党员信息表%2 ORDER BY %3%4")
                            .arg(select_list_sql(display_columns_), where_sql(), order_sql(true),
                                 app().dialect().limit(page_size_, offset));
    page_sql_ = sql;
    {
        ui::Grid::RefillGuard guard(*grid_);
        bool filled = false;
        if (Connection* c = connection()) {
            rs_.bind(c);
            if (rs_.open(sql, filter_params_)) {
                fill_grid_from_recordset(*grid_, {}, rs_, true, false);
                for (int row = 1; row < grid_->rows(); ++row) grid_->set_number(row, 1, offset + row);
                filled = true;
            }
            rs_.close();
        }
        if (!filled) {
            // A query that cannot run shows the header alone.
            grid_->reset();
            grid_->set_rows(1);
            grid_->set_columns(int(display_columns_.size()) + 2);
            grid_->set_text(0, 0, QStringLiteral("选择"));
            grid_->set_column_kind(0, ui::Grid::CheckBoxColumn);
            grid_->set_text(0, 1, QStringLiteral("序号"));
            for (int i = 0; i < display_columns_.size(); ++i) grid_->set_text(0, i + 2, display_columns_[i]);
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
    QDateTime start, end;
    if (dates && !read_dates(start, end)) {
        say(QStringLiteral("请选择好起始日期、截止日期！"));
        return;
    }
    if (keyword) query_keyword_ = escape_like_pattern(keyword_->text());
    query_mode_ = mode;
    on_sort_changed();
}

void MemberListWindow::on_keyword_query_clicked() { start_query(1); }

void MemberListWindow::on_period_query_clicked() { start_query(2); }

void MemberListWindow::on_period_keyword_query_clicked() { start_query(3); }

void MemberListWindow::on_clear_query_clicked() { start_query(0); }

void MemberListWindow::on_sort_changed() {
    if (quiet_) return;
    list_order_ = sort_order_->currentText() == QStringLiteral("正序") ? QStringLiteral("ASC") : QStringLiteral("DESC");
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

bool MemberListWindow::allowed(const Guard& g) {
    switch (g.kind) {
    case Guard::None: return true;
    case Guard::Standard: return rights_test(g.right, g.name, RightsVariant::Standard, g.message, this);
    case Guard::WithoutGlobal: return rights_test(g.right, g.name, RightsVariant::WithoutGlobal, g.message, this);
    }
    return false;
}

void MemberListWindow::launch(const QString& target, const std::function<void()>& open) {
    emit launched(target);
    open();
}

void MemberListWindow::launch_record_book(const RecordBook& book) {
    if (!allowed(Guard{Guard::Standard, book.right, QString::fromUtf8(book.right_name), QString()})) return;
    collect_checked_members_or_current(*grid_);
    const QStringList& chosen = app().selected_member_numbers;
    if (chosen.size() == 1) {
        app().current_member_number = chosen.first();
        if (app().current_member_number.isEmpty()) {
            say(kNoMemberChosen);
            return;
        }
        launch(QString::fromUtf8(book.record_window), [this, &book] { book.open_record(this); });
        return;
    }
    if (!ui::confirm(QStringLiteral("即将进入批量") + QString::fromUtf8(book.batch_name) +
                         QStringLiteral("界面，请确保要对所选全部人员作相同的操作！现在请确认是否要进行批量操作？"),
                     QString(), this))
        return;
    launch(QString::fromUtf8(book.batch_window), [this, &book] { book.open_batch(this); });
}

void MemberListWindow::launch_member_window(const Guard& g, const QString& missing_message, const QString& target,
                                            void (*open)(QWidget*)) {
    if (!allowed(g)) return;
    if (!missing_message.isEmpty() && app().current_member_number.isEmpty()) {
        say(missing_message);
        return;
    }
    launch(target, [this, open] { open(this); });
}

void MemberListWindow::launch_summary_window(const Guard& g, const QString& target, void (*open)(QWidget*)) {
    launch_member_window(g, QString(), target, open);
}

template <class Window>
void MemberListWindow::open_option_window(const QString& target) {
    launch(target, [this] {
        Window w(this);
        w.exec();
    });
}

std::optional<QString> MemberListWindow::current_member_text(const QString& column) {
    Connection* c = connection();
    if (!c || !is_member_column(column)) return std::nullopt;
    Recordset rs(c);   // 记录集1
    std::optional<QString> out;
    if (rs.open(QStringLiteral("select 党员编号,%1 from 党员信息表 where 党员编号=?").arg(column), {app().current_member_number}) &&
        !rs.eof())
        out = rs.text(column);
    rs.close();
    return out;
}

bool MemberListWindow::current_member_is_deceased() {
    if (current_member_text(QStringLiteral("在册状态")).value_or(QString()) == QStringLiteral("亡故")) return true;
    say(QStringLiteral("当前选中人员在册状态不是【亡故】！"));
    return false;
}

void MemberListWindow::on_add_member_button() {
    if (!allowed(Guard{Guard::Standard, right_member_add, QStringLiteral("添加党员"), QString()})) return;
    reg().member_editor_mode = 1;
    launch(QStringLiteral("MemberEditWindow"), [this] { list_actions::open_member_edit(this, 1); });
}

void MemberListWindow::on_modify_member_button() {
    if (!allowed(Guard{Guard::Standard, right_member_modify, QStringLiteral("修改党员"), QString()})) return;
    if (app().current_member_number.isEmpty()) {
        say(kNoMemberChosen);
        return;
    }
    reg().member_editor_mode = 0;
    launch(QStringLiteral("MemberEditWindow"), [this] { list_actions::open_member_edit(this, 0); });
}

namespace {
// The two member sheets: the ticked members, else the current one; several are printed straight
// away after a confirmation.
void print_sheets(MemberListWindow* w, const QString& target,
                  void (*print)(QWidget*, const QString&, bool)) {
    if (app().current_member_number.isEmpty()) {
        ui::message_box(kNoMemberChosen, ui::Buttons::Ok, QString(), w);
        return;
    }
    collect_checked_members_or_current(*w->member_grid());
    const QStringList chosen = app().selected_member_numbers;
    if (chosen.size() == 1) {
        emit w->launched(target);
        print(w, chosen.first(), true);
        return;
    }
    if (!ui::confirm(QStringLiteral("当前选择人数超过1人，将执行自动批量打印。批量打印将将直接打印输出，不会显示打印预览。"
                                    "现在确定要打印当前选择的") +
                         QString::number(chosen.size()) + QStringLiteral("个人员的个人信息表么？"),
                     QString(), w))
        return;
    emit w->launched(target);
    for (const QString& number : chosen) print(w, number, false);
}
}  // namespace

void MemberListWindow::on_print_personal_info_clicked() {
    print_sheets(this, QStringLiteral("personal_info_sheet"), list_actions::print_personal_info_sheet);
}

void MemberListWindow::on_print_info_collection_clicked() {
    print_sheets(this, QStringLiteral("info_collection_sheet"), list_actions::print_info_collection_sheet);
}

void MemberListWindow::on_print_basic_situation_clicked() {
    if (app().current_member_number.isEmpty()) {
        say(QStringLiteral("没有人员被选择！"));
        return;
    }
    launch(QStringLiteral("basic_situation_sheet"),
           [this] { list_actions::print_basic_situation_sheet(this, app().current_member_number); });
}

void MemberListWindow::on_print_member_cards_selected() {
    launch(QStringLiteral("member_cards"), [this] { list_actions::print_member_cards(this); });
}

namespace {
const QString kDeathRight = QStringLiteral("亡故人员管理");
}

void MemberListWindow::on_death_registration_clicked() {
    launch_member_window(Guard{Guard::Standard, right_death_registration, kDeathRight, QString()}, kNoMemberChosen,
                         QStringLiteral("DeathRegistrationWindow"), list_actions::open_death_registration);
}

void MemberListWindow::on_death_details_clicked() {
    if (!allowed(Guard{Guard::Standard, right_death_registration, kDeathRight, QString()})) return;
    if (app().current_member_number.isEmpty()) {
        say(kNoMemberChosen);
        return;
    }
    if (!current_member_is_deceased()) return;
    launch(QStringLiteral("DeathDetailsWindow"), [this] { list_actions::open_death_details(this); });
}

void MemberListWindow::on_revoke_death_clicked() {
    if (!allowed(Guard{Guard::Standard, right_death_registration, kDeathRight, QString()})) return;
    if (app().current_member_number.isEmpty()) {
        say(kNoMemberChosen);
        return;
    }
    if (!current_member_is_deceased()) return;
    on_revoke_death_selected();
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

void MemberListWindow::on_delete_members_clicked() {
    if (!allowed(Guard{Guard::Standard, right_member_delete, QStringLiteral("删除党员"), QString()})) return;
    if (!ui::confirm(QStringLiteral("确定要删除当前选择的数据么？"), QString(), this)) return;
    collect_checked_members_or_current(*grid_);
    QStringList numbers = app().selected_member_numbers;
    numbers.removeAll(QString());
    if (numbers.isEmpty()) {
        // Never run the deletions with an empty member number.
        say(kNoMemberChosen);
        return;
    }
    emit launched(QStringLiteral("delete_members"));
    list_actions::delete_members(this, numbers);
    list_order_ = sort_order_->currentText() == QStringLiteral("正序") ? QStringLiteral("ASC") : QStringLiteral("DESC");
    run_member_query(current_tab_index());
}

void MemberListWindow::on_delete_current_row_selected() {
    // Deleting a member is guarded by 删除党员 at the buttons; this entry applies it too.
    if (!allowed(Guard{Guard::Standard, right_member_delete, QStringLiteral("删除党员"), QString()})) return;
    if (app().current_member_number.isEmpty()) {
        say(kNoMemberChosen);
        return;
    }
    if (!ui::confirm(QStringLiteral("数据删除后不能自动恢复，确定要删除当前选中的数据么？"), QString(), this)) return;
    emit launched(QStringLiteral("delete_current_member_row"));
    if (!list_actions::delete_current_member_row(this)) return;
    list_order_ = sort_order_->currentText() == QStringLiteral("正序") ? QStringLiteral("ASC") : QStringLiteral("DESC");
    on_tab_changed(current_tab_index());
}

void MemberListWindow::on_wipe_member_data_clicked() {
    if (!admin_only_test(this, QStringLiteral("此操作涉及数据安全，只有admin用户可以执行此操作！"))) return;
    if (!ui::confirm(QStringLiteral("数据清空后不能恢复，确定要执行此操作？？？"), QString(), this)) return;
    emit launched(QStringLiteral("wipe_member_data"));
    if (list_actions::wipe_member_data(this)) refresh_member_list();
}

void MemberListWindow::on_dues_registration_clicked() {
    if (!allowed(Guard{Guard::Standard, right_dues_registration, QStringLiteral("缴费登记"), QString()})) return;
    if (collect_checked_members_with_open_prepayment(*grid_) > 0) {
        launch(QStringLiteral("DuesBatchPaymentWindow"), [this] { list_actions::open_dues_batch_payment(this); });
    } else if (has_open_prepayment(app().current_member_number)) {
        launch(QStringLiteral("DuesPaymentWindow"), [this] { list_actions::open_dues_payment(this); });
    } else {
        ui::message_box(QStringLiteral("当前所选党员还没有进行过缴费预置或已经缴纳过费用，不能再作收费登记！如果要收取新的时段的党费，"
                                       "请重新进行缴费预置！"),
                        ui::Buttons::Ok, QString(), this);
    }
}

void MemberListWindow::on_dues_history_clicked() {
    if (!allowed(Guard{Guard::Standard, right_dues_history, QStringLiteral("党员缴费记录管理"), QString()})) return;
    if (app().current_member_number.isEmpty()) {
        say(kNoMemberChosen);
        return;
    }
    if (!current_member_text(QStringLiteral("当前身份")).value_or(QString()).contains(QStringLiteral("党员"))) {
        say(QStringLiteral("当前所选人员不是预备党员或正式党员，不能执行此操作！"));
        return;
    }
    launch(QStringLiteral("MemberDuesHistoryWindow"), [this] { list_actions::open_member_dues_history(this); });
}

void MemberListWindow::on_dues_standard_clicked() {
    if (!allowed(Guard{Guard::Standard, right_dues_standard, QStringLiteral("缴费标准设置"), QString()})) return;
    collect_checked_members_or_current(*grid_);
    launch(QStringLiteral("DuesStandardWindow"), [this] { list_actions::open_dues_standard(this); });
}

void MemberListWindow::on_dues_preset_clicked() {
    if (!allowed(Guard{Guard::Standard, right_dues_preset, QString(), kPrepaymentRefusal})) return;
    if (!ui::confirm(QStringLiteral("执行此操作前，请确保每一个预备党员或正式党员的 每月应缴党费 均大于0！ 现在是否继续进行缴费预置？"),
                     QString(), this))
        return;
    collect_checked_members_or_current(*grid_);
    launch(QStringLiteral("DuesPresetWindow"), [this] {
        list_actions::open_dues_preset(this);
        refresh_member_list();
    });
}

void MemberListWindow::on_clear_prepayment_selected() {
    if (!allowed(Guard{Guard::Standard, right_dues_preset, QString(), kPrepaymentRefusal})) return;
    collect_checked_members_or_current(*grid_);
    if (!ui::confirm(QStringLiteral("确定要清楚当前所选人员的缴费预置信息么？"), QString(), this)) return;
    Connection* c = connection();
    if (!c || !clear_member_prepayments(*c, app().selected_member_numbers))
        say(QStringLiteral("缴费预置信息清除失败！"));
}

void MemberListWindow::on_dues_statistics_clicked() {
    launch_summary_window(Guard{Guard::Standard, right_dues_statistics, QStringLiteral("收费统计"), QString()},
                          QStringLiteral("DuesStatisticsWindow"), list_actions::open_dues_statistics);
}

void MemberListWindow::on_batch_change_clicked() {
    if (!allowed(Guard{Guard::Standard, right_member_modify, QStringLiteral("修改党员"), QString()})) return;
    on_batch_change_selected();
}

void MemberListWindow::on_batch_change_selected() {
    if (collect_checked_members(*grid_) == 0) {
        say(QStringLiteral("请至少选择一项！"));
        return;
    }
    launch(QStringLiteral("BatchFieldChangeWindow"), [this] { list_actions::open_batch_field_change(this); });
}

void MemberListWindow::on_export_grid_clicked() {
    if (!allowed(Guard{Guard::Standard, right_member_export, QStringLiteral("导出党员"), QString()})) return;
    launch(QStringLiteral("ExportProgressWindow"), [this] { export_grid_to_excel(*grid_, kTable, this); });
}

void MemberListWindow::on_export_selected_clicked() {
    collect_checked_members_or_current(*grid_);
    launch(QStringLiteral("ExportProgressWindow"), [this] { export_checked_rows_to_excel(*grid_, kTable, this); });
}

void MemberListWindow::on_configure_columns_clicked() {
    if (!allowed(Guard{Guard::WithoutGlobal, right_system_settings, QStringLiteral("系统设置"), QString()})) return;
    on_configure_columns_selected();
}

void MemberListWindow::on_configure_columns_selected() {
    launch(QStringLiteral("MemberColumnConfigWindow"), [this] {
        MemberColumnConfigWindow w(this);
        w.exec();
    });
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
