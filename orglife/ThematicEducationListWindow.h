#pragma once
// 专题教育管理: the thematic education records by number, a keyword in a chosen column,
// deletes, the export and the editor.
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace md::ui {
class Grid;
}

namespace md::orglife {

class ThematicEducationListWindow : public QDialog {
    Q_OBJECT
public:
    explicit ThematicEducationListWindow(QWidget* parent = nullptr);

    void load_list();
    void on_keyword_query_clicked();
    void on_row_picked(int row);
    void on_add_clicked();
    void on_modify_clicked();
    void on_delete_clicked();
    void on_export_clicked();

    int query_mode() const { return query_mode_; }
    QString picked_number() const { return picked_no_; }
    ui::Grid* grid() const { return grid_; }

private:
    void say(const QString& text);

    ui::Grid* grid_ = nullptr;
    QComboBox* field_ = nullptr;
    QLineEdit* keyword_box_ = nullptr;
    int query_mode_ = 0;
    QString keyword_;
    QString picked_no_;
};

}  // namespace md::orglife
