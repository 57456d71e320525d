#pragma once
// 组织生活管理: the register of the branches' meetings (支部大会, 支委会议, 党小组会) and education
// activities (党课, 专题教育), one kind at a time, filtered by unit, keyword and date range, with
// the picked row's summary and photos, exports, deletes and the editors.
#include "orglife/OrgLifeData.h"
#include "platform/db/Recordset.h"
#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace md::ui {
class Grid;
}
namespace md::forms {
class DateBoxPair;
}

namespace md::orglife {

class PhotoStrip;

class OrgLifeWindow : public QDialog {
    Q_OBJECT
public:
    explicit OrgLifeWindow(QWidget* parent = nullptr);

    // The query of Algorithms of the register: lists tab `tab` in the current query mode.
    void on_tab_changed(int tab);
    void on_page_changed(int page);
    void on_tree_item_selected(QTreeWidgetItem* item);
    void on_row_picked(int row);
    void on_keyword_query_clicked();
    void on_range_query_clicked();
    void on_range_keyword_query_clicked();
    void on_clear_query_clicked();
    void on_select_all_clicked(bool ticked);
    void on_new_meeting_clicked();
    void on_modify_meeting_clicked();
    void on_new_education_clicked(const QString& category);
    void on_modify_education_clicked();
    void on_delete_clicked(bool meeting);
    void on_export_grid_clicked();
    void on_export_ticked_clicked();
    void on_photo_management_clicked();
    void on_left_toggle_clicked();
    void on_right_toggle_clicked();

    int current_tab() const { return tab_; }
    QueryMode query_mode() const { return query_.mode; }
    QString picked_id() const { return picked_id_; }
    QString picked_no() const { return picked_no_; }
    QString org_path() const { return query_.org_path; }
    // The statement the last query ran.
    const Statement& last_statement() const { return last_; }
    ui::Grid* grid() const { return grid_; }
    PhotoStrip* photo_strip() const { return strip_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_query_bar();
    void build_panels();
    void fill_field_combos(bool meetings);
    void layout_controls();
    void size_columns();
    bool range_checks();
    bool take_dates();
    void say(const QString& text);
    Recordset& recordset();

    // Controls.
    QTabWidget* pages_ = nullptr;        // 高级选择夹2
    QGroupBox* frame_ = nullptr;         // 分组框2
    QGroupBox* query_bar_ = nullptr;     // 分组框4
    QComboBox* sort_direction_ = nullptr;
    QComboBox* sort_field_ = nullptr;
    QComboBox* date_type_ = nullptr;
    forms::DateBoxPair* start_ = nullptr;
    forms::DateBoxPair* end_ = nullptr;
    QComboBox* query_field_ = nullptr;
    QLineEdit* keyword_ = nullptr;
    QGroupBox* left_ = nullptr;
    QPushButton* left_toggle_ = nullptr;
    QLabel* tree_title_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QGroupBox* middle_ = nullptr;
    QTabBar* tabs_ = nullptr;            // 高级选择夹1
    ui::Grid* grid_ = nullptr;
    QGroupBox* right_ = nullptr;
    QPushButton* right_toggle_ = nullptr;
    QGroupBox* photos_ = nullptr;
    PhotoStrip* strip_ = nullptr;
    QGroupBox* summary_box_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QLabel* count_ = nullptr;

    // State.
    int tab_ = tab_branch_meeting;
    OrgLifeQuery query_;
    Statement last_;
    QString picked_id_, picked_no_;
    bool left_collapsed_ = false, right_collapsed_ = false;
    bool syncing_ = false;
    Recordset own_rs_;
};

}  // namespace md::orglife
