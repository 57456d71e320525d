#pragma once
// The summary window of every record book: all members with one book's figures, narrowed by a
// keyword on a member column (mode 1), a date range (2), both (3) or nothing (0), and by the
// member's current identity; a count label, Excel export of the list and the book's print. A
// book's summary is a subclass passing its SummarySpec:
//
//   RewardPenaltySummaryWindow(QWidget* parent) : SummaryWindow(reward_summary_spec(), parent) {}
//
// The keyword and the range are taken when their button is pressed; the identity combo reruns
// the current mode with them; 清除查询模式 keeps identity and texts. A statement that fails shows
// "数据查询失败！" and an empty list; an item that names no column finds nothing, silently.
#include "recordbook/SummaryQuery.h"
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

namespace md {

class Connection;
class ReportObject;
namespace forms { class DateBoxPair; class RefillCombo; }
namespace ui { class Grid; }

class SummaryWindow;

struct SummarySpec {
    QString window_name, caption;
    QStringList date_items;          // 组合框_日期类别
    QString date_first_text;         // shown first; a placeholder when it is no item
    QStringList field_items;         // 组合框_查询字段
    QString field_first_text;
    SummaryBuilder build;
    // 按钮_打印当前表单; the window's last query is query().
    std::function<void(SummaryWindow&)> print;
    QString export_name;             // base of the export file's name; the caption when empty
    QStringList total_columns;       // summed in a last 合计 row (shown and exported, not counted)
};

class SummaryWindow : public QDialog {
    Q_OBJECT
public:
    explicit SummaryWindow(SummarySpec setup, QWidget* parent = nullptr);
    ~SummaryWindow() override;

    void summary_created();
    void summary_build_identity_filter();
    void summary_run_summary_query();
    void summary_on_keyword_query();
    void summary_on_time_range_query();
    void summary_on_time_keyword_query();
    void summary_on_clear_query();
    void summary_on_identity_picked();
    void summary_on_export_excel();
    void summary_print_summary();

    const SummarySpec& setup() const { return setup_; }
    SummaryMode summary_mode() const { return input_.mode; }
    // The statement of the last run (what the print shows); empty sql when nothing ran.
    const SummaryQuery& query() const { return query_; }
    const SummaryInput& input() const { return input_; }
    ui::Grid& grid() { return *grid_; }
    Connection* connection() const { return conn_; }

private:
    bool take_keyword();
    bool take_range();

    SummarySpec setup_;
    Connection* conn_ = nullptr;
    SummaryInput input_;
    SummaryQuery query_;
    forms::RefillCombo* identity_ = nullptr;
    forms::RefillCombo* date_item_ = nullptr;
    forms::RefillCombo* field_item_ = nullptr;
    forms::DateBoxPair* start_ = nullptr;
    forms::DateBoxPair* end_ = nullptr;
    QLineEdit* keyword_ = nullptr;
    ui::Grid* grid_ = nullptr;
    QLabel* count_ = nullptr;
};

// The items of 组合框_显示条件, the same in every summary window.
QStringList summary_identity_items();
// The member columns most summaries offer in 组合框_查询字段 (姓名 first).
QStringList summary_member_field_items();

}  // namespace md
