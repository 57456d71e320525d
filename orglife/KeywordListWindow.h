#pragma once
// The list window of the thematic education and document registers: 添加 / 修改 / 删除 / export
// buttons, a keyword in a column picked from a fixed list, and the grid of the table's rows by
// number with a 序号 column. Once a keyword is given it filters every reload until the window
// closes. Each register is a configuration of this class plus its own editor.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace md::ui {
class Grid;
}

namespace md::orglife {

struct KeywordListConfig {
    QString window_name;
    QString caption;
    QString table;
    QStringList columns;          // the grid's columns after 序号; the first is the number
    QStringList query_fields;     // 组合框_查询字段
    QString default_query_field;
    QString add_name, add_text, modify_name, modify_text, delete_name, delete_text;
    QString modify_refusal;       // 修改 with nothing picked
    QString delete_refusal;       // 删除 with nothing picked
    QString delete_question;
};

class KeywordListWindow : public QDialog {
    Q_OBJECT
public:
    KeywordListWindow(KeywordListConfig config, QWidget* parent = nullptr);

    // Lists the rows in the current query mode; the pick is kept.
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
    const KeywordListConfig& config() const { return config_; }

protected:
    // The register's editor, modal: mode 1 adds, 0 changes `picked`; it reloads the list after
    // each save.
    virtual void open_editor(int mode, const QString& picked) = 0;
    // Conditions of the register's own (a tab), before the keyword's.
    virtual void add_conditions(QStringList& where, QVariantList& params) const;
    void clear_pick() { picked_no_.clear(); }
    // A control the register puts between the query bar and the grid.
    void insert_above_grid(QWidget* w);
    void say(const QString& text);

private:
    // The columns share the grid's width, which is known only once the window is laid out.
    void size_columns();

    KeywordListConfig config_;
    QVBoxLayout* layout_ = nullptr;
    ui::Grid* grid_ = nullptr;
    QComboBox* field_ = nullptr;
    QLineEdit* keyword_box_ = nullptr;
    int query_mode_ = 0;
    QString keyword_;
    QString picked_no_;
};

}  // namespace md::orglife
