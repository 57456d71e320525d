/*
 * Runs the new, modify, save and delete buttons of an edit window and switches its controls
 * between viewing and editing. Every change of state goes through apply_state, which enables or
 * disables the registered controls and then signals the change. The bar stores no data: save and
 * delete are only requested by signal, and the window must call saved() after a successful save to
 * return to viewing. Helper functions read and write the text of the supported control kinds for
 * clearing and for the key check.
 */
#include "forms/EditButtonBar.h"
#include "forms/DateBox.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/ui/MessageBox.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace md::forms {

// A null or unsupported control counts as not empty, so it never passes for a blank field.
bool control_is_empty(const QWidget* control) {
    if (!control)
        return false;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
        qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control) ||
        qobject_cast<const DateBoxPair*>(control))
        return control_text(control).isEmpty();
    return false;
}

QString control_text(const QWidget* control) {
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    // Asked before QComboBox so that a RefillCombo answers with shown_text() and not
    // currentText().
    if (auto* r = qobject_cast<const RefillCombo*>(control))
        return r->shown_text();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(control))
        return t->toPlainText();
    if (auto* d = qobject_cast<const DateBoxPair*>(control))
        return d->text();
    return QString();
}

void set_control_text(QWidget* control, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(control)) {
        // A stored text longer than the box allows is shown whole rather than cut.
        if (e->maxLength() < text.size())
            e->setMaxLength(int(text.size()));
        e->setText(text);
    } else if (auto* r = qobject_cast<RefillCombo*>(control)) {
        if (QLineEdit* e = r->lineEdit(); e && e->maxLength() < text.size())
            e->setMaxLength(int(text.size()));
        r->set_shown_text(text);
    } else if (auto* c = qobject_cast<QComboBox*>(control)) {
        // Empty text, or text not in the list, selects nothing; a fixed list then shows no choice,
        // while an editable one still gets the text. The edit text is set last because changing
        // the index rewrites it.
        const int i = text.isEmpty() ? -1 : c->findText(text, Qt::MatchExactly);
        c->setCurrentIndex(i);
        if (c->isEditable())
            c->setEditText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(control)) {
        p->setPlainText(text);
    } else if (auto* t = qobject_cast<QTextEdit*>(control)) {
        t->setPlainText(text);
    } else if (auto* d = qobject_cast<DateBoxPair*>(control)) {
        d->set_text(text);
    }
}

EditButtonBar::EditButtonBar(const EditBarConfig& config, QWidget* button_parent)
    : QObject(button_parent), config_(config), parent_(button_parent) {
    new_ = make_button(config_.new_name, config_.new_text, button_parent);
    modify_ = make_button(config_.modify_name, config_.modify_text, button_parent);
    save_ = make_button(config_.save_name, config_.save_text, button_parent);
    if (config_.with_delete)
        delete_ = make_button(config_.delete_name, config_.delete_text, button_parent);
    connect(new_, &QPushButton::clicked, this, &EditButtonBar::on_new_clicked);
    connect(modify_, &QPushButton::clicked, this, &EditButtonBar::on_modify_clicked);
    connect(save_, &QPushButton::clicked, this, &EditButtonBar::on_save_clicked);
    if (delete_)
        connect(delete_, &QPushButton::clicked, this, &EditButtonBar::on_delete_clicked);
    // Runs after the buttons exist, since apply_state uses new_, modify_ and save_ without a null
    // check.
    apply_state(EditState::View);
}

void EditButtonBar::add_buttons_to(QBoxLayout* layout) const {
    // delete_ is null when the configuration has no delete button.
    for (QPushButton* b : {new_, modify_, save_, delete_})
        if (b)
            layout->addWidget(b);
}

// Replaces the whole set and reapplies the current state, so the new controls match it at once,
// without a state_changed signal.
void EditButtonBar::set_lock_set(const QList<QWidget*>& controls) {
    lock_set_ = controls;
    apply_state(state_);
}

void EditButtonBar::add_to_lock_set(QWidget* control) {
    if (!control || lock_set_.contains(control))
        return;
    lock_set_ << control;
    // Brought in line at once, so a control added during editing is usable without waiting for the
    // next change of state.
    control->setEnabled(editing());
}

// Repeats are kept: a control added twice is written twice by clear_fields, and the later text
// stays.
void EditButtonBar::add_to_clear_set(QWidget* control, const QString& text) {
    if (control)
        clear_set_.append({control, text});
}

void EditButtonBar::add_disabled_while_editing(QWidget* control) {
    if (!control || also_disabled_.contains(control))
        return;
    also_disabled_ << control;
    control->setEnabled(!editing());
}

// Delete is disabled during editing only under the AllButtons policy; under another policy it
// stays usable.
QList<QWidget*> EditButtonBar::editing_disables() const {
    QList<QWidget*> w{new_, modify_};
    if (config_.policy == ButtonPolicy::AllButtons && delete_)
        w << delete_;
    return w + also_disabled_;
}

// Controls to lock and controls to disable are driven in opposite directions from the same flag. A
// control should be in one of the two sets only, as the second loop would override the first.
void EditButtonBar::apply_state(EditState s) {
    const EditState before = state_;
    state_ = s;
    const bool edit = s != EditState::View;
    for (QWidget* w : lock_set_)
        w->setEnabled(edit);
    save_->setEnabled(edit);
    for (QWidget* w : editing_disables())
        w->setEnabled(!edit);
    // Must follow the loop above, which has just enabled Modify. With modify_enabled_at_start
    // false, Modify stays off in view until saved() has been called once.
    if (!edit && !config_.modify_enabled_at_start && !saved_once_)
        modify_->setEnabled(false);
    // Setting the same state again refreshes the controls but emits nothing.
    if (before != s)
        emit state_changed(s);
}

void EditButtonBar::enter_view() { apply_state(EditState::View); }

// Returns to the kind of editing last begun: new_mode_ is 1 after begin_add and 0 after
// begin_modify. It clears no fields and emits neither add_begun nor modify_begun.
void EditButtonBar::enter_edit() { apply_state(new_mode_ == 1 ? EditState::Add : EditState::Modify); }

void EditButtonBar::clear_fields() {
    for (const ClearItem& c : clear_set_)
        set_control_text(c.control, c.text);
}

// Fields are cleared before the state changes, so listeners to state_changed and add_begun find
// the blank or default texts already in place.
void EditButtonBar::begin_add() {
    clear_fields();
    new_mode_ = 1;
    apply_state(EditState::Add);
    emit add_begun();
}

// Refuses with a message when the key box is empty, meaning no record is loaded to modify. The
// check needs both a key box and a refusal text; lacking either, editing starts unchecked. On
// refusal the state and new_mode_ stay as they were.
bool EditButtonBar::begin_modify() {
    if (key_box_ && !config_.modify_refusal.isEmpty() && control_is_empty(key_box_)) {
        ui::message_box(config_.modify_refusal, ui::Buttons::Ok, QString(), parent_);
        return false;
    }
    new_mode_ = 0;
    apply_state(EditState::Modify);
    emit modify_begun();
    return true;
}

void EditButtonBar::saved() {
    // Set before apply_state, which would otherwise switch Modify off again after the first save.
    saved_once_ = true;
    apply_state(EditState::View);
}

void EditButtonBar::on_new_clicked() { begin_add(); }

void EditButtonBar::on_modify_clicked() { begin_modify(); }

// The state stays in editing here, so a save the window refuses leaves the user's input open for
// correction.
void EditButtonBar::on_save_clicked() { emit save_requested(); }

void EditButtonBar::on_delete_clicked() {
    // An empty question skips the confirmation and requests the delete directly.
    if (!config_.delete_question.isEmpty() && !ui::confirm(config_.delete_question, QString(), parent_))
        return;
    emit delete_requested();
}

}  // namespace md::forms
