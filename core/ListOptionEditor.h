#pragma once
// The list-box option editor: a small modal window over a table of one text column whose text is
// at the same time the value and the key. Every such editor is a configuration of this class.
#include "platform/db/Recordset.h"
#include <QDialog>
#include <QString>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace md {

// A push button with its control name that Enter does not press (the option editors' buttons).
QPushButton* named_button(const char* name, const char* text, QWidget* parent);

struct ListOptionConfig {
    enum class Variant {
        BrowseEdit,   // 添加/修改/删除 in the browse state, 保存 and the edit box in the edit state
        AddSave       // no 修改; the edit box and 保存 always enabled
    };
    QString window_name;     // objectName of the window, the class name
    QString caption;
    QString table;
    QString column;
    QString edit_box_name;   // "编辑框_" + the column unless given
    QString group_caption;   // caption of the frame around the list; the column unless given
    Variant variant = Variant::BrowseEdit;
    bool pick_last_after_refill = false;   // select the last item after every refill
    bool modify_needs_pick = false;        // 修改 refuses while nothing is picked
};

class ListOptionEditor : public QDialog {
    Q_OBJECT
public:
    explicit ListOptionEditor(const ListOptionConfig& config, QWidget* parent = nullptr);

    void options_created();
    void options_fill_list();
    void options_on_item_picked();
    void options_on_add();
    void options_on_modify();
    void options_on_save();
    void options_on_delete();

    const ListOptionConfig& config() const { return config_; }
    int options_new_mode() const { return new_mode_; }
    QString options_old_value() const { return old_value_; }
    bool in_edit_state() const { return editing_; }

private:
    void set_edit_state(bool editing);
    // "order by <key>" so that "the first row" and the list order are the table's insertion order
    // on both backends; empty when the table has no known key.
    QString order_clause() const;
    bool open_first_with_old_value();

    ListOptionConfig config_;
    QGroupBox* frame_ = nullptr;
    QListWidget* list_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* delete_ = nullptr;
    Recordset rs_;
    int new_mode_ = 0;
    QString old_value_;
    bool editing_ = false;
};

}  // namespace md
