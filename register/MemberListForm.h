#pragma once
// The controls of the member list, made and named as its form has them: the window builds them
// through build(), adds the launch table's buttons to the ribbon's pages, connects the handlers
// and places everything (MemberListWindow::layout_member_window).
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace md {

namespace ui { class Grid; }

// The page size the form shows until one is saved.
constexpr int kDefaultMemberPageSize = 5;

struct MemberListForm {
    QTabWidget* ribbon = nullptr;            // 高级选择夹2
    QList<QHBoxLayout*> ribbon_rows;         // the button row of each page
    QPushButton* program_button = nullptr;   // 按钮_程序
    QFrame* body = nullptr;                  // 分组框2
    QFrame* filter_bar = nullptr;            // 分组框4
    QFrame* tree_panel = nullptr;            // 分组框6
    QLabel* tree_title = nullptr;            // 标签_机构列表标题
    QPushButton* fold_tree = nullptr;        // 按钮_左缩进
    QTreeWidget* tree = nullptr;             // 树型框1
    QFrame* side_panel = nullptr;            // 分组框3
    QPushButton* fold_side = nullptr;        // 按钮_右缩进
    QGroupBox* summary_group = nullptr;      // 分组框_人员基本信息
    QGroupBox* dues_group = nullptr;         // 分组框_历史缴费状态表
    ui::Grid* dues_grid = nullptr;           // 高级表格_历史缴费状态
    QLineEdit* phone = nullptr;              // 编辑框_电话
    QLineEdit* id_number = nullptr;          // 编辑框_身份证号
    QLineEdit* residence = nullptr;          // 编辑框_现居住地
    QLineEdit* organisation = nullptr;       // 编辑框_所属党组织
    QLineEdit* employer = nullptr;           // 编辑框_工作单位
    QLabel* photo = nullptr;                 // 图片框_照片
    QFrame* grid_area = nullptr;             // 分组框5
    QFrame* class_row = nullptr;             // 外形框1
    QTabBar* tabs = nullptr;                 // 高级选择夹1
    ui::Grid* grid = nullptr;                // 高级表格1
    QFrame* paging_bar = nullptr;            // 外形框_分页主控区
    QLabel* page_text = nullptr;             // 透明标签_数据页面提示
    QLineEdit* page_size_box = nullptr;      // 编辑框_每页记录数
    QComboBox* query_field = nullptr;        // 组合框_查询字段
    QLineEdit* keyword = nullptr;            // 编辑框_关键词
    QComboBox* date_kind = nullptr;          // 组合框_日期类型
    QLineEdit* start_date = nullptr;         // 编辑框_起始日期
    QLineEdit* end_date = nullptr;           // 编辑框_终止日期
    QDateEdit* start_picker = nullptr;       // 日期框_起始日期
    QDateEdit* end_picker = nullptr;         // 日期框_终止日期
    QComboBox* sort_field = nullptr;         // 组合框_排序字段
    QComboBox* sort_order = nullptr;         // 组合框_排序方式
    QComboBox* all_people_status = nullptr;  // 组合框_全部人员在册分类
    QComboBox* classification = nullptr;     // 组合框_分类方式
    QComboBox* register_status = nullptr;    // 组合框_在册状态
    QCheckBox* with_summary = nullptr;       // 选择框_附加汇总
    QComboBox* summary_kind = nullptr;       // 组合框_汇总类别
    // The buttons of the filter bar and the paging bar.
    QPushButton *keyword_button = nullptr, *period_button = nullptr, *both_button = nullptr, *clear_button = nullptr;
    QPushButton *tick_all = nullptr, *untick_all = nullptr, *refresh = nullptr;
    QPushButton *save_size = nullptr, *first = nullptr, *previous = nullptr, *next = nullptr, *last = nullptr;

    void build(QWidget* window);
    // A launcher's button at the end of ribbon page `page`.
    QPushButton* add_launcher(int page, const char* name, const char* caption);
    // Closes the ribbon's rows once every launcher is in.
    void finish_ribbon();
};

}  // namespace md
