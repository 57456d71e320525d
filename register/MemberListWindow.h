#pragma once
// The member register's working window (党员管理): the members one page at a time, filtered by
// organisation, class tab, register status and an optional keyword or date range, with the
// launchers of every per-member function around the grid and the current member's data beside
// it. A modeless QWidget: the shell embeds it in its main window.
#include "core/AppState.h"
#include "platform/db/Recordset.h"
#include "register/MemberListActions.h"
#include "register/MemberListForm.h"
#include "register/MemberQuery.h"
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <functional>

class QMenu;
class QTreeWidgetItem;

namespace md {

class MemberListWindow : public QWidget {
    Q_OBJECT
public:
    explicit MemberListWindow(QWidget* parent = nullptr);
    ~MemberListWindow() override;

    // The member list that is open now, or null.
    static MemberListWindow* current();

    // Query and paging.
    void build_tabs();
    void on_tab_changed(int tab_index);
    void run_member_query(int tab_index);
    // The current page again under the filters of the last query, the members counted anew.
    void refresh_member_list();
    void apply_saved_column_widths();
    void layout_member_window();

    // The classification tabs, for the column configuration.
    QStringList tab_captions() const;
    int current_tab_index() const;

    // What the last query found and shows.
    int query_mode() const { return query_mode_; }
    int total_count() const { return total_count_; }
    int page_count() const { return page_count_; }
    int current_page() const { return current_page_; }
    int page_size() const { return page_size_; }
    QString org_path() const { return org_path_; }
    int org_id() const { return org_id_; }
    QString filter_sql() const { return query_.filter; }
    QVariantList filter_params() const { return query_.params; }
    // The statements of the last page shown and of the count, with filter_params().
    QString page_sql() const { return page_sql_; }
    QString count_sql() const { return query_.count_sql; }
    // Counts the members the current filters find (total_count()).
    void count_members();
    ui::Grid* member_grid() const { return ui_.grid; }

    // Query, sort and filter controls.
    void on_keyword_query_clicked();
    void on_period_query_clicked();
    void on_period_keyword_query_clicked();
    void on_clear_query_clicked();
    void on_sort_changed();
    void on_start_date_chosen(const QDate& d);
    void on_end_date_chosen(const QDate& d);
    void on_register_status_changed();
    void on_all_people_status_changed();
    void on_classification_changed();
    void on_summary_changed();
    void on_refresh_clicked();
    void on_tree_selection_changed(QTreeWidgetItem* item);
    void on_fold_tree_clicked();
    void on_fold_side_panel_clicked();

    // Paging bar.
    void on_first_page_clicked();
    void on_previous_page_clicked();
    void on_next_page_clicked();
    void on_last_page_clicked();
    void on_save_page_size_clicked();

    // Current member, ticks and the side panel.
    void on_member_row_selected(int row);
    void show_member_summary();
    void show_dues_history();
    void on_row_double_click(int row);
    void on_tick_all();
    void on_untick_all();
    void on_grid_tick_all_event(int column);
    void on_grid_untick_all_event(int column);
    void on_program_button();
    void on_grid_right_click(const QPoint& global_pos);

    // Menu items of 右键菜单 that the list itself carries out.
    void on_save_column_widths_selected();
    void on_load_column_widths_selected();
    void on_help_selected();   // 系统操作帮助

    // Emits launched(target), then opens it.
    void launch(const QString& target, const std::function<void()>& open);

    // Menu items of 右键菜单 with steps of their own.
    void on_print_member_cards_selected();
    void on_revoke_death_selected();
    void on_revoke_transfer_selected();
    void on_delete_current_row_selected();
    void on_clear_prepayment_selected();

signals:
    // Emitted with the window's class name (or the printout's name) right before a launcher
    // opens it.
    void launched(const QString& target);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void build_ui();
    void build_ribbon();
    void build_menus();
    void on_created();
    Connection* connection() const;
    void say(const QString& text);   // an OK-only message box
    void start_query(int mode);      // the four query buttons
    // The query the controls ask for, on `tab_index`.
    MemberQueryInput query_input(int tab_index) const;
    void load_grid_page();
    void show_current_page();
    void fit_columns_to_texts();
    void update_page_text();
    bool read_page_size();
    bool read_dates(QDate& start, QDate& end) const;
    int tab_count() const;

    MemberListForm ui_;
    QMenu* program_menu_ = nullptr;           // 党员管理操作
    QMenu* grid_menu_ = nullptr;              // 右键菜单

    Recordset rs_;   // the window's queries, on the shared connection

    // Query state.
    int query_mode_ = 0;                 // 0 all, 1 keyword, 2 date range, 3 both
    QString query_keyword_;              // as typed when the query started
    QString org_path_;                   // 所有机构 = every organisation
    int org_id_ = 0;                     // 本ID of the chosen unit, 0 for none
    QStringList sort_fields_;
    MemberQueryInput query_in_;          // the last query's input: its pages keep its filters
    MemberQuery query_;
    QString page_sql_;
    int page_size_ = 5;
    int current_page_ = 1;
    int total_count_ = 0;
    int page_count_ = 0;
    bool tree_folded_ = false;
    bool side_folded_ = false;
    bool quiet_ = true;                  // while building: control changes run no query
    bool events_connected_ = false;      // member_events() connected once
};

}  // namespace md
