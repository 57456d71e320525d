#pragma once
// The grid option editor: a small modal window over a table of a code and a name, where the
// program numbers the codes (prefix + a sequence continuing from the greatest stored code).
// Every such editor is a configuration of this class.
#include "platform/db/Recordset.h"
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace md {

namespace ui { class Grid; }

struct GridOptionConfig {
    QString window_name;      // objectName of the window, the class name
    QString caption;
    QString table;
    QString code_column;
    QString name_column;
    QString code_box_name;    // "编辑框_类别号"
    QString name_box_name;    // "编辑框_类别名"
    QString code_label;       // "编号"
    QString name_label;       // "身份名"
    QString prefix;           // "S"
    int width = 2;            // digits of the sequence
    QString grid_caption;     // "类别明细" / "类型明细"
    QString note;             // an optional hint under the grid
    bool lock_grid_while_editing = false;
    bool use_shared_recordset = false;   // query through the shell's recordset
};

class GridOptionEditor : public QDialog {
    Q_OBJECT
public:
    explicit GridOptionEditor(const GridOptionConfig& config, QWidget* parent = nullptr);

    void options_created();
    void options_load_grid();
    void options_on_row_picked();
    void options_on_new();
    QString options_next_code();
    void options_on_modify();
    void options_on_save();
    void options_on_delete();

    const GridOptionConfig& config() const { return config_; }
    bool in_edit_state() const { return editing_; }

private:
    void set_edit_state(bool editing);
    bool columns_known() const;
    // False (with the message) when no code is shown to act on.
    bool code_shown();
    bool insert_code(const QString& code, const QString& name);

    GridOptionConfig config_;
    ui::Grid* grid_ = nullptr;
    QGroupBox* edit_area_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* delete_ = nullptr;
    Recordset own_rs_;
    Recordset* rs_ = &own_rs_;
    QString proposed_code_;   // the code 新增 proposed; a save under it may move on after a collision
    bool editing_ = false;
};

}  // namespace md
