#pragma once
// 党费统计: the dues statistics of four tabs, filtered by unit, year and angle, keywords and
// dates; exports the result, prints an organisation's batch receipt. It only reads.
#include "dues/DuesStatisticsQuery.h"
#include "dues/DuesWidgets.h"
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
class QToolBar;
class QTreeWidget;

namespace md {

namespace forms {
class DateBoxPair;
}
namespace ui {
class Grid;
}

class DuesStatisticsWindow : public QWidget {
    Q_OBJECT
public:
    // Opens inside `shell`, centred; there is one at a time: show_in raises it when it is open.
    explicit DuesStatisticsWindow(QWidget* shell);
    ~DuesStatisticsWindow() override;
    static DuesStatisticsWindow* show_in(QWidget* shell);
    static DuesStatisticsWindow* current();

    const dues::DuesQueryState& query_state() const { return state_; }
    dues::StatisticsTab current_tab() const;
    QString selected_org_payment_record() const { return selected_org_payment_record_; }

    void run_query();
    void print_current_tab();
    void print_member_summary();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void on_created();
    void load_period_from_prepayments();
    void load_year_list();
    void load_condition_list();
    void on_org_selected();
    void on_keyword_query();
    void on_two_keyword_query();
    void on_date_query(bool with_keyword);
    void tick_all(bool on);
    void on_toolbar_clicked(int button);
    void on_print_org_receipt();
    void on_cell_changed(int row);
    bool read_dates();
    void layout();
    dues::StatisticsChoice choice() const;

    dues::DuesQueryState state_;
    QString selected_org_payment_record_;
    bool org_panel_collapsed_ = false;
    bool ready_ = false;
    bool period_picked_ = false;   // tab 2's months restrict it once the user picked one

    QToolBar* toolbar_ = nullptr;          // 工具条1
    QGroupBox* filters_ = nullptr;         // 分组框1
    QGroupBox* org_panel_ = nullptr;       // 分组框_左侧面板
    QLabel* org_title_ = nullptr;          // 标签_机构列表标题
    QTreeWidget* tree_ = nullptr;          // 树型框1
    QPushButton* collapse_ = nullptr;      // 按钮_左缩进
    QGroupBox* main_panel_ = nullptr;      // 分组框_主信息面板
    QComboBox* sort_field_ = nullptr;
    QComboBox* sort_order_ = nullptr;
    dues::PeriodCombos period_;
    QComboBox* angle_ = nullptr;           // 组合框_统计角度
    QComboBox* year_ = nullptr;            // 组合框_缴费年度
    QComboBox* condition_ = nullptr;       // 组合框_统计条件
    QComboBox* field_ = nullptr;           // 组合框_查询字段
    QLineEdit* keyword_ = nullptr;         // 编辑框_关键词
    QComboBox* field2_ = nullptr;          // 组合框_查询字段2
    QLineEdit* keyword2_ = nullptr;        // 编辑框_关键词2
    QComboBox* date_type_ = nullptr;       // 组合框_日期类型
    forms::DateBoxPair* start_day_ = nullptr;
    forms::DateBoxPair* end_day_ = nullptr;
    QTabBar* tabs_ = nullptr;              // 高级选择夹1
    ui::Grid* grid_ = nullptr;             // 高级表格1
    QLabel* summary_ = nullptr;            // 透明标签_汇总显示
    QMenu* menu_ = nullptr;                // 右键菜单
};

}  // namespace md
