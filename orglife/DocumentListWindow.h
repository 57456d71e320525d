#pragma once
// 文件管理: the received (收文) and sent (发文) documents, a keyword in a chosen column that
// filters both tabs once given, the stored copies opened with the desktop's program, deletes,
// the export and the editor.
#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QTabBar;

namespace md::ui {
class Grid;
}

namespace md::orglife {

class DocumentListWindow : public QDialog {
    Q_OBJECT
public:
    explicit DocumentListWindow(QWidget* parent = nullptr);

    void list_documents(int tab);
    void refresh_list();
    void on_keyword_query_clicked();
    void on_row_picked(int row);
    void on_open_file();
    void on_add_clicked();
    void on_modify_clicked();
    void on_delete_clicked();
    void on_export_clicked();

    QString selected_number() const { return selected_no_; }
    int query_mode() const { return query_mode_; }
    ui::Grid* grid() const { return grid_; }
    QMenu* open_menu() const { return menu_; }

private:
    void say(const QString& text);

    QTabBar* tabs_ = nullptr;
    ui::Grid* grid_ = nullptr;
    QComboBox* field_ = nullptr;
    QLineEdit* keyword_box_ = nullptr;
    QMenu* menu_ = nullptr;
    QString selected_no_;
    int query_mode_ = 0;
    QString keyword_;
};

}  // namespace md::orglife
