/*
 * Makes the member list's controls with their object names, parents and start values, and leaves
 * signals, stored settings and the outer geometry to MemberListWindow. build() creates the ribbon,
 * the filter bar, the tree and side panels and the grid area; add_launcher() then appends buttons
 * to the ribbon's pages, and finish_ribbon() closes the rows, in that order. Each control gets a
 * parent at creation, so Qt deletes it with that parent and the form's pointers are valid only
 * while the window given to build() lives.
 */
#include "register/MemberListForm.h"
#include "platform/ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace md {

namespace {

// Splits at each comma, so an item cannot contain one itself: "正序,倒序" gives two items in that
// order. Blanks around an item would stay part of it.
QStringList split_items(const char* items) { return QString::fromUtf8(items).split(QLatin1Char(',')); }

// The parent owns the button, so callers keep a plain pointer and need not delete it. The name is
// what findChild and style sheets see, the caption what the user sees.
QPushButton* make_button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

QComboBox* make_combo(QWidget* parent, const char* name, const QStringList& items, const QString& text) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->addItems(items);
    // A text that is not among the items gives -1, which qMax turns into the first item. With
    // 全部,在册,转出,亡故 and the text 在册 the index is 1. An empty list leaves the combo without a current
    // item.
    c->setCurrentIndex(qMax(0, items.indexOf(text)));
    return c;
}

// A read-only edit still lets the user select and copy its text, which the side panel's fields
// use.
QLineEdit* make_edit(QWidget* parent, const char* name, bool read_only = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(read_only);
    return e;
}

}  // namespace

// Runs once, before add_launcher() and before the window connects its handlers. ribbon_rows only
// grows here, so a second call would put ten new rows behind those of the first ribbon. With no
// handler connected yet, the start values set here trigger no query.
void MemberListForm::build(QWidget* window) {
    ribbon = new QTabWidget(window);
    ribbon->setObjectName(QStringLiteral("高级选择夹2"));
    // The order gives the pages their numbers, 主页 being 0 and 其他 being 9, and launchers name their
    // page by that number. A caption inserted in the middle would move the launchers behind it to
    // other pages.
    for (const QString& caption : split_items("主页,表现,出境,流动,评价,帮扶,数据,打印,党费,其他")) {
        auto* page = new QWidget(ribbon);
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(4, 4, 4, 4);
        ribbon->addTab(page, caption);
        // Kept in step with the tabs: ribbon_rows[i] is the layout of page i.
        ribbon_rows << row;
    }
    program_button = make_button(ribbon, "按钮_程序", "程序");
    ribbon->setCornerWidget(program_button, Qt::TopLeftCorner);

    body = new QFrame(window);
    body->setObjectName(QStringLiteral("分组框2"));
    body->setFrameShape(QFrame::StyledPanel);

    // Filter bar: keyword, date range, sorting, ticks.
    filter_bar = new QFrame(body);
    filter_bar->setObjectName(QStringLiteral("分组框4"));
    // layout_member_window() reads this height back and puts the panels below it, so a change here
    // moves them too.
    filter_bar->setFixedHeight(72);
    auto* filters = new QVBoxLayout(filter_bar);
    filters->setContentsMargins(4, 4, 4, 4);
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    filters->addLayout(row1);
    filters->addLayout(row2);
    // The chosen text itself goes into the query as its keyword field, so rewording an item
    // changes more than the display.
    query_field = make_combo(filter_bar, "组合框_查询字段",
                              split_items("姓名,身份证号,性别,民族,籍贯,党员类别,家庭住址,联系电话,备用电话,QQ号码,"
                                          "微信账号,微博账号,电子邮箱,最后学历,最后学位,毕业学校,教育类别,工作单位,"
                                          "工作岗位,职务,职称,党内职务,所属党组织,档案所在,党务工作内容,入党介绍人1,"
                                          "入党介绍人2,经济状况,家庭状况说明,备注"),
                              QStringLiteral("姓名"));
    keyword = make_edit(filter_bar, "编辑框_关键词");
    keyword_button = make_button(filter_bar, "按钮_关键词查询", "关键词查询");
    date_kind = make_combo(filter_bar, "组合框_日期类型", split_items("出生日期,申请入党时间,成为积极分子时间,成为预党员员时间"),
                            QStringLiteral("出生日期"));
    start_date = make_edit(filter_bar, "编辑框_起始日期");
    end_date = make_edit(filter_bar, "编辑框_终止日期");
    // Both pickers start at today while the edits beside them start empty. The query reads the
    // edits, so today counts as chosen only after the user picks it.
    start_picker = new QDateEdit(QDate::currentDate(), filter_bar);
    start_picker->setObjectName(QStringLiteral("日期框_起始日期"));
    end_picker = new QDateEdit(QDate::currentDate(), filter_bar);
    end_picker->setObjectName(QStringLiteral("日期框_终止日期"));
    for (QDateEdit* p : {start_picker, end_picker}) {
        // calendarWidget() returns null without the popup, and build_ui() connects to that
        // calendar's clicks.
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("yyyy-M-d"));
    }
    period_button = make_button(filter_bar, "按钮_时段查询", "时段查询");
    both_button = make_button(filter_bar, "按钮_时段和关键词组合查询", "时段和关键词组合查询");
    clear_button = make_button(filter_bar, "按钮_清除查询状态", "清除查询状态");
    row1->addWidget(query_field);
    row1->addWidget(keyword, 1);
    row1->addWidget(keyword_button);
    row1->addSpacing(8);
    row1->addWidget(date_kind);
    row1->addWidget(start_date);
    row1->addWidget(start_picker);
    row1->addWidget(new QLabel(QStringLiteral("至"), filter_bar));
    row1->addWidget(end_date);
    row1->addWidget(end_picker);
    row1->addWidget(period_button);
    row1->addWidget(both_button);
    row1->addWidget(clear_button);

    // Stays empty until on_created() fills it from member_sort_fields().
    sort_field = make_combo(filter_bar, "组合框_排序字段", {}, QString());
    sort_order = make_combo(filter_bar, "组合框_排序方式", split_items("正序,倒序"), QStringLiteral("正序"));
    tick_all = make_button(filter_bar, "按钮_执行全选", "执行全选");
    untick_all = make_button(filter_bar, "按钮_清除全选", "清除全选");
    refresh = make_button(filter_bar, "按钮_刷新", "刷新");
    row2->addWidget(new QLabel(QStringLiteral("排序字段"), filter_bar));
    row2->addWidget(sort_field);
    row2->addWidget(new QLabel(QStringLiteral("排序方式"), filter_bar));
    row2->addWidget(sort_order);
    row2->addStretch(1);
    row2->addWidget(tick_all);
    row2->addWidget(untick_all);
    row2->addWidget(refresh);

    // Tree panel.
    tree_panel = new QFrame(body);
    // The panel has no layout of its own: layout_member_window() sets the coordinates of its
    // children, as it does in the side panel and the grid area.
    tree_panel->setObjectName(QStringLiteral("分组框6"));
    tree_panel->setFrameShape(QFrame::StyledPanel);
    tree_title = new QLabel(QStringLiteral("组织机构列表"), tree_panel);
    tree_title->setObjectName(QStringLiteral("标签_机构列表标题"));
    tree_title->setFixedHeight(20);
    // The caption is also the state that on_fold_tree_clicked() tests: << means the tree is open.
    // The side panel's button works the other way round, with >> for open.
    fold_tree = make_button(tree_panel, "按钮_左缩进", "<<");
    fold_tree->setFixedSize(28, 22);
    tree = new QTreeWidget(tree_panel);
    tree->setObjectName(QStringLiteral("树型框1"));
    tree->setHeaderHidden(true);
    // Long unit names scroll sideways instead of being cut.
    tree->setTextElideMode(Qt::ElideNone);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);

    // Side panel: the current member's data and dues history.
    side_panel = new QFrame(body);
    side_panel->setObjectName(QStringLiteral("分组框3"));
    side_panel->setFrameShape(QFrame::StyledPanel);
    fold_side = make_button(side_panel, "按钮_右缩进", ">>");
    fold_side->setFixedSize(28, 22);
    summary_group = new QGroupBox(QStringLiteral("人员基本信息"), side_panel);
    summary_group->setObjectName(QStringLiteral("分组框_人员基本信息"));
    // This layout gives the group its size hint, from which layout_member_window() takes the
    // group's height.
    auto* form = new QFormLayout(summary_group);
    form->setContentsMargins(4, 4, 4, 4);
    photo = new QLabel(summary_group);
    photo->setObjectName(QStringLiteral("图片框_照片"));
    // A fixed size keeps the group's height the same with or without a picture.
    photo->setFixedSize(90, 120);
    photo->setFrameShape(QFrame::Box);
    photo->setAlignment(Qt::AlignCenter);
    form->addRow(photo);
    phone = make_edit(summary_group, "编辑框_电话", true);
    id_number = make_edit(summary_group, "编辑框_身份证号", true);
    residence = make_edit(summary_group, "编辑框_现居住地", true);
    organisation = make_edit(summary_group, "编辑框_所属党组织", true);
    employer = make_edit(summary_group, "编辑框_工作单位", true);
    form->addRow(QStringLiteral("联系电话"), phone);
    form->addRow(QStringLiteral("身份证号"), id_number);
    form->addRow(QStringLiteral("现居住地"), residence);
    form->addRow(QStringLiteral("所属组织"), organisation);
    form->addRow(QStringLiteral("工作单位"), employer);
    dues_group = new QGroupBox(QStringLiteral("历史缴费状态"), side_panel);
    dues_group->setObjectName(QStringLiteral("分组框_历史缴费状态表"));
    dues_grid = new ui::Grid(dues_group);
    dues_grid->setObjectName(QStringLiteral("高级表格_历史缴费状态"));

    // Grid area: class row, tabs, grid, paging bar.
    grid_area = new QFrame(body);
    grid_area->setObjectName(QStringLiteral("分组框5"));
    class_row = new QFrame(grid_area);
    class_row->setObjectName(QStringLiteral("外形框1"));
    class_row->setFixedHeight(30);
    auto* classes = new QHBoxLayout(class_row);
    classes->setContentsMargins(2, 2, 2, 2);
    // One list serves two combos, and both start at 在册.
    const QStringList states = split_items("全部,在册,转出,亡故");
    all_people_status = make_combo(class_row, "组合框_全部人员在册分类", states, QStringLiteral("在册"));
    // build_tabs() and query_input() compare the current text with 党员类别, so that item must keep
    // its exact wording.
    classification = make_combo(class_row, "组合框_分类方式", split_items("当前身份,党员类别"), QStringLiteral("当前身份"));
    register_status = make_combo(class_row, "组合框_在册状态", states, QStringLiteral("在册"));
    with_summary = new QCheckBox(QStringLiteral("附加汇总数据"), class_row);
    with_summary->setObjectName(QStringLiteral("选择框_附加汇总"));
    summary_kind = make_combo(class_row, "组合框_汇总类别", split_items("培训汇总,违纪汇总,考勤汇总,奖惩汇总,慰问汇总,帮扶汇总"),
                               QStringLiteral("培训汇总"));
    classes->addWidget(new QLabel(QStringLiteral("人员分类"), class_row));
    classes->addWidget(all_people_status);
    classes->addWidget(new QLabel(QStringLiteral("分类方式"), class_row));
    classes->addWidget(classification);
    classes->addWidget(new QLabel(QStringLiteral("在册状态"), class_row));
    classes->addWidget(register_status);
    classes->addStretch(1);
    classes->addWidget(with_summary);
    classes->addWidget(summary_kind);

    tabs = new QTabBar(grid_area);
    tabs->setObjectName(QStringLiteral("高级选择夹1"));
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(true);
    // This tab stays at index 0 whatever the classification; build_tabs() replaces the ones behind
    // it.
    tabs->addTab(QStringLiteral("所有"));
    grid = new ui::Grid(grid_area);
    grid->setObjectName(QStringLiteral("高级表格1"));

    paging_bar = new QFrame(grid_area);
    paging_bar->setObjectName(QStringLiteral("外形框_分页主控区"));
    paging_bar->setFixedHeight(32);
    auto* paging = new QHBoxLayout(paging_bar);
    paging->setContentsMargins(2, 2, 2, 2);
    page_text = new QLabel(paging_bar);
    page_text->setObjectName(QStringLiteral("透明标签_数据页面提示"));
    page_size_box = make_edit(paging_bar, "编辑框_每页记录数");
    // on_created() overwrites this with a saved size if there is one.
    page_size_box->setText(QString::number(kDefaultMemberPageSize));
    page_size_box->setFixedWidth(50);
    save_size = make_button(paging_bar, "按钮_保存每页记录数设置", "保存设置");
    first = make_button(paging_bar, "第一页按钮", "第一页");
    previous = make_button(paging_bar, "上一页按钮", "上一页");
    next = make_button(paging_bar, "下一页按钮", "下一页");
    last = make_button(paging_bar, "最后一页按钮", "最后一页");
    for (QPushButton* b : {save_size, first, previous, next, last}) b->setMaximumWidth(72);
    paging->addWidget(page_text);
    paging->addStretch(1);
    paging->addWidget(new QLabel(QStringLiteral("每页记录数"), paging_bar));
    paging->addWidget(page_size_box);
    paging->addWidget(save_size);
    paging->addWidget(first);
    paging->addWidget(previous);
    paging->addWidget(next);
    paging->addWidget(last);
}

// The page must be one that build() made, 0 to 9, since it indexes ribbon_rows unchecked. Buttons
// appear in the order of the calls.
QPushButton* MemberListForm::add_launcher(int page, const char* name, const char* caption) {
    auto* b = make_button(ribbon->widget(page), name, caption);
    ribbon_rows[page]->addWidget(b);
    return b;
}

// The stretch pushes a row's buttons to the left. A launcher added afterwards would land behind
// it, at the far right.
void MemberListForm::finish_ribbon() {
    for (QHBoxLayout* row : ribbon_rows) row->addStretch(1);
}

}  // namespace md
