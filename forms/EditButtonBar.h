#pragma once
// The 新增 / 修改 / 保存 (/ 删除) bar of an edit window and the view, add and modify states it
// drives over the window's lock set and clear set.
//
// Contract:
// - View state: every control of the lock set disabled (按钮_保存 is always part of it); the
//   controls that the policy disables while editing enabled. Add and modify states: the reverse.
// - Policies, as settings of which controls editing disables besides the lock set:
//     EditButtons (新增 and 修改; 删除 always enabled),
//     AllButtons (新增, 修改 and 删除),
//   plus disabled_while_editing for more controls (the record grid, so that no other row is
//   picked while one is edited).
// - 新增: the clear set is emptied (each control gets its clear text, "" unless given), the add
//   state entered, then add_begun() is emitted (the window proposes its number, pre-fills dates).
// - 修改: when a key box is set and empty, the refusal message (a setting) and nothing else;
//   otherwise the modify state, then modify_begun().
// - 保存: save_requested() only. The window checks and writes; on success it calls saved(),
//   which enters the view state; on failure it calls nothing and the edit state stays.
// - 删除: the question (a setting; empty: none), then on OK delete_requested(). No state changes.
// - new_mode() is 1 after 新增 and 0 after 修改; it keeps its value after the save.
// - The window may run each transition itself (begin_add, begin_modify, saved, enter_view) when
//   its own handler decides, e.g. a window that opens straight into adding.
#include <QList>
#include <QObject>
#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace md::forms {

enum class EditState { View, Add, Modify };
enum class ButtonPolicy { EditButtons, AllButtons };

struct EditBarConfig {
    QString new_name = QStringLiteral("按钮_新增");
    QString modify_name = QStringLiteral("按钮_修改");
    QString save_name = QStringLiteral("按钮_保存");
    QString delete_name = QStringLiteral("按钮_删除");
    QString new_text = QStringLiteral("新增");
    QString modify_text = QStringLiteral("修改");
    QString save_text = QStringLiteral("保存");
    QString delete_text = QStringLiteral("删除");
    bool with_delete = true;
    ButtonPolicy policy = ButtonPolicy::EditButtons;
    // Shown when 修改 is pressed while the key box is empty (no test without a key box, or with
    // an empty text).
    QString modify_refusal = QStringLiteral("当前没有数据可修改，请点【新增】按钮添加新数据！");
    // Asked before delete_requested; empty: no question.
    QString delete_question = QStringLiteral("确定要删除当前选中的数据么？");
    // False: 修改 stays disabled until the first save.
    bool modify_enabled_at_start = true;
};

class EditButtonBar : public QObject {
    Q_OBJECT
public:
    // Makes the buttons as children of `button_parent` and enters the view state.
    explicit EditButtonBar(const EditBarConfig& config, QWidget* button_parent);

    const EditBarConfig& config() const { return config_; }
    QPushButton* new_button() const { return new_; }
    QPushButton* modify_button() const { return modify_; }
    QPushButton* save_button() const { return save_; }
    QPushButton* delete_button() const { return delete_; }   // null without 删除
    // Adds the buttons, in the order 新增 修改 保存 删除, to a layout.
    void add_buttons_to(QBoxLayout* layout) const;

    // The lock set in order (按钮_保存 is added by the bar); a group box may stand for its controls.
    void set_lock_set(const QList<QWidget*>& controls);
    void add_to_lock_set(QWidget* control);
    const QList<QWidget*>& lock_set() const { return lock_set_; }
    // The clear set: line edits, combos, plain-text edits, date-box pairs; `text` is what the
    // control shows after clearing.
    void add_to_clear_set(QWidget* control, const QString& text = QString());
    void clear_clear_set() { clear_set_.clear(); }
    // Controls disabled while editing, besides the policy's buttons.
    void add_disabled_while_editing(QWidget* control);
    // The box whose emptiness refuses 修改.
    void set_key_box(QWidget* box) { key_box_ = box; }

    EditState state() const { return state_; }
    bool editing() const { return state_ != EditState::View; }
    int new_mode() const { return new_mode_; }

    // The transitions.
    void enter_view();            // lock
    void enter_edit();            // unlock (the state becomes Add or Modify from new_mode)
    void clear_fields();
    void begin_add();             // clear, add state, add_begun
    bool begin_modify();          // refusal test, modify state, modify_begun; false when refused
    void saved();                 // view state after a successful save

    // The button handlers.
    void on_new_clicked();
    void on_modify_clicked();
    void on_save_clicked();
    void on_delete_clicked();

signals:
    void add_begun();
    void modify_begun();
    void save_requested();
    void delete_requested();
    void state_changed(md::forms::EditState state);

private:
    void apply_state(EditState s);
    QList<QWidget*> editing_disables() const;

    EditBarConfig config_;
    QWidget* parent_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* delete_ = nullptr;
    QList<QWidget*> lock_set_;
    struct ClearItem {
        QWidget* control;
        QString text;
    };
    QList<ClearItem> clear_set_;
    QList<QWidget*> also_disabled_;
    QWidget* key_box_ = nullptr;
    EditState state_ = EditState::View;
    int new_mode_ = 0;
    bool saved_once_ = false;
};

// Emptiness as the forms see it: a line edit's, a combo's, a plain-text edit's or a date-box
// pair's text is empty (a blank is not empty). Other controls are never empty.
bool control_is_empty(const QWidget* control);
// Puts `text` into a line edit, combo, plain-text edit or date-box pair.
void set_control_text(QWidget* control, const QString& text);
// The text of a line edit, combo, plain-text edit or date-box pair ("" for other controls).
QString control_text(const QWidget* control);

}  // namespace md::forms
