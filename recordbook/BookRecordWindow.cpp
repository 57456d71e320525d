/*
 * Runs the editing of one member's rows: it lists them in a grid, loads the picked one into the
 * edit group and adds, changes or deletes it through BookStore. The button bar holds the state
 * (view or edit, with new_mode 1 while a row is added) and reports clicks by signals; BookForm
 * checks and reads the values; record_no_ names the row a change or delete acts on. Form, bar and
 * store must exist before book_created loads the data. A successful save or delete reloads the
 * grid.
 */
#include "recordbook/BookRecordWindow.h"

#include "core/AppState.h"
#include "core/GridFill.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "forms/EditButtonBar.h"
#include "recordbook/BookForm.h"
#include "register/RegisterState.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

namespace {
QLineEdit* header_box(QGroupBox* g, QHBoxLayout* row, const char* name, const char* caption) {
    row->addWidget(new QLabel(QString::fromUtf8(caption), g));
    auto* box = new QLineEdit(g);
    box->setObjectName(QString::fromUtf8(name));
    box->setReadOnly(true);
    row->addWidget(box);
    return box;
}
}  // namespace

// The argument is moved into setup_, so the body reads only the member. The form and the button
// handlers keep references into setup_, which therefore must stay unchanged for the life of the
// window.
BookRecordWindow::BookRecordWindow(BookSetup setup, const QString& member, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), member_(member), conn_(app().shared_connection) {
    setObjectName(setup_.record_window_name);
    setWindowTitle(setup_.record_caption);
    auto* layout = new QVBoxLayout(this);

    auto* header = new QGroupBox(setup_.header_caption, this);
    header->setObjectName(QStringLiteral("分组框1"));
    auto* header_row = new QHBoxLayout(header);
    number_ = header_box(header, header_row, "编辑框_党员编号", "编号");
    name_ = header_box(header, header_row, "编辑框_姓名", "姓名");
    identity_ = header_box(header, header_row, "编辑框_当前身份", "当前身份");
    layout->addWidget(header);

    grid_group_ = new QGroupBox(setup_.grid_caption, this);
    grid_group_->setObjectName(QStringLiteral("分组框3"));
    auto* grid_layout = new QVBoxLayout(grid_group_);
    grid_ = new ui::Grid(grid_group_);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    grid_layout->addWidget(grid_);
    layout->addWidget(grid_group_, 1);

    auto* edit = new QGroupBox(setup_.edit_caption, this);
    edit->setObjectName(setup_.lock_group.isEmpty() ? QStringLiteral("分组框2") : setup_.lock_group);
    layout->addWidget(edit);
    // An empty name list means every field; `true` adds the number box that the next line looks up
    // and that later code uses without a null test.
    form_ = new BookForm(setup_, {}, edit, true);
    record_no_ = findChild<QLineEdit*>(QStringLiteral("编辑框_记录编号"));

    forms::EditBarConfig bar;
    // Standard and StandardGridOff share one bar policy; the grid part of the latter is added
    // further down by add_disabled_while_editing.
    bar.policy = setup_.buttons == ButtonPolicy::LockEnablesAll ? forms::ButtonPolicy::AllButtons : forms::ButtonPolicy::EditButtons;
    bar.modify_refusal = setup_.messages.modify_nothing;
    // A book that refuses an empty 删除 asks only after that test (book_on_delete asks).
    bar.delete_question = setup_.messages.delete_nothing.isEmpty() ? setup_.messages.delete_confirm : QString();
    bar.modify_enabled_at_start = !setup_.modify_needs_first_save;
    QWidget* button_parent = edit;
    QBoxLayout* button_row = form_->buttons();
    if (!setup_.buttons_group.isEmpty()) {
        // Outside the edit group, so that locking the group leaves the buttons usable.
        auto* box = new QGroupBox(this);
        box->setObjectName(setup_.buttons_group);
        button_row = new QHBoxLayout(box);
        layout->insertWidget(1, box);
        button_parent = box;
    }
    bar_ = new forms::EditButtonBar(bar, button_parent);
    bar_->add_buttons_to(button_row);
    // Must follow the creation of the bar: the default lock set ends with 按钮_保存, and controls()
    // silently drops a name it cannot find, which would leave that button out of the lock.
    QList<QWidget*> lock = form_->controls(setup_.effective_lock_set());
    // Disabling a group box disables its children, so the option and extra buttons in the edit
    // group are locked along with the fields.
    if (!setup_.lock_group.isEmpty()) lock.prepend(edit);
    bar_->set_lock_set(lock);
    for (QWidget* w : form_->controls(setup_.effective_clear_set())) bar_->add_to_clear_set(w);
    bar_->set_key_box(record_no_);
    if (setup_.buttons == ButtonPolicy::StandardGridOff) bar_->add_disabled_while_editing(grid_);
    form_->add_option_buttons(false);
    for (const BookButton& b : setup_.extra_buttons)
        connect(form_->add_button(b.name, b.caption), &QPushButton::clicked, this, [this, &b] {
            if (b.on_click) b.on_click(*this);
        });
    resize(900, 620);

    connect(bar_, &forms::EditButtonBar::add_begun, this, &BookRecordWindow::on_add_begun);
    connect(bar_, &forms::EditButtonBar::save_requested, this, &BookRecordWindow::book_on_save);
    connect(bar_, &forms::EditButtonBar::delete_requested, this, &BookRecordWindow::book_on_delete);
    // A reload or a cursor the program sets runs under the grid's refill guard, so only the
    // user's pick reaches the handler.
    connect(grid_, &ui::Grid::resized, this, &BookRecordWindow::size_columns);
    connect(grid_, &ui::Grid::cursor_changed, this, [this] { book_on_row_picked(); });
    // Needed beside cursor_changed: with cursor_to_first_row the cursor already stands on row 1
    // after a load, and a click there moves nothing but must still load the row.
    connect(grid_, &ui::Grid::cell_clicked, this, [this] { book_on_row_picked(); });

    store_ = std::make_unique<BookStore>(setup_, *conn_);
    book_created();
}

// Covers a window destroyed without passing through done(); closed_ keeps the member list from
// being refreshed twice.
BookRecordWindow::~BookRecordWindow() {
    if (setup_.refresh_on_close && !closed_) refresh_member_list();
}

void BookRecordWindow::done(int r) {
    if (setup_.refresh_on_close && !closed_) {
        closed_ = true;
        refresh_member_list();
    }
    QDialog::done(r);
}

void BookRecordWindow::book_created() {
    book_load_header();
    book_load_grid();
    book_lock_fields();
}

// The two boxes are cleared first, so a member without a row, or a failed query, leaves them empty
// instead of showing old text.
void BookRecordWindow::book_load_header() {
    number_->setText(member_);
    name_->clear();
    identity_->clear();
    Recordset rs(conn_);
    if (rs.open(QStringLiteral("select 姓名,当前身份 from 党员信息表 where 党员编号=?"), {member_}) && !rs.eof()) {
        name_->setText(rs.text(QStringLiteral("姓名")));
        identity_->setText(rs.text(QStringLiteral("当前身份")));
    }
}

void BookRecordWindow::size_columns() {
    // A resize can arrive while the grid has no columns, for example after a query that failed.
    if (grid_->columns() == 0) return;
    size_grid_columns(*grid_);
    // Comes after the general sizing, which would otherwise overwrite the fixed width of column 0.
    if (setup_.serial_width > 0) grid_->set_column_width(0, setup_.serial_width);
}

void BookRecordWindow::book_load_grid() {
    // Declared first so that it covers the reset, the filling and set_cursor: none of them may
    // count as a pick and replace what the edit group holds.
    const ui::Grid::RefillGuard guard(*grid_);
    Recordset rs(conn_);
    grid_->reset();
    if (rs.open(store_->grid_sql(), {member_})) {
        fill_grid_from_recordset(*grid_, setup_.total_columns, rs, false, true);
        size_columns();
        // Row 0 is the heading, so more than one row means there is a row 1 to stand on.
        if (setup_.cursor_to_first_row && grid_->rows() > 1) grid_->set_cursor(1, 1);
    }
}

int BookRecordWindow::book_new_mode() const { return bar_->new_mode(); }
bool BookRecordWindow::in_edit_state() const { return bar_->editing(); }

void BookRecordWindow::book_lock_fields() { bar_->enter_view(); }
void BookRecordWindow::book_unlock_fields() { bar_->enter_edit(); }
void BookRecordWindow::book_clear_fields() { bar_->clear_fields(); }

QString BookRecordWindow::book_next_record_no() { return store_->next_record_no(member_); }

QString BookRecordWindow::shown_record_no() const { return record_no_->text(); }

QString BookRecordWindow::shown_stored_no() const {
    // While a row is being added the box already holds a drawn number, but no stored row has it
    // yet, hence the empty result.
    return bar_->editing() && bar_->new_mode() == 1 ? QString() : record_no_->text();
}

void BookRecordWindow::book_on_new() { bar_->on_new_clicked(); }

// The number set here is provisional. The insert returns the one really stored, and book_on_save
// puts that into the box: KP20260001 may be shown and KP20260002 stored when another workstation
// was faster.
void BookRecordWindow::on_add_begun() {
    record_no_->setText(book_next_record_no());
    if (!setup_.today_field.isEmpty()) form_->set_text(setup_.today_field, text::date_text_cn(QDate::currentDate()));
}

void BookRecordWindow::book_on_modify() { bar_->on_modify_clicked(); }

// Every failure returns before bar_->saved(), so the window stays in the edit state with the typed
// values and the user can try again.
void BookRecordWindow::book_on_save() {
    if (!bar_->editing()) return;
    QString message;
    const std::optional<QVariantMap> values = form_->checked_values(setup_.required, &message);
    if (!values) {
        ui::message_box(message, ui::Buttons::Ok, {}, this);
        return;
    }
    // A copy, because show_rewritten_texts may replace texts in it with what the hooks stored; the
    // baseline for the next save has to hold those.
    QVariantMap written = *values;
    if (bar_->new_mode() == 1) {
        const QString no = store_->insert(member_, record_no_->text(), *values);
        if (no.isEmpty()) {
            ui::message_box(setup_.messages.save_failed, ui::Buttons::Ok, {}, this);
            return;
        }
        record_no_->setText(no);
    } else {
        // Only what the user changed, so a field another workstation changed meanwhile stays.
        QVariantMap changed;
        // With five columns read and one edited, only that one goes to update, plus any column the
        // book composes itself. When nothing differs, update is still called, with an empty map.
        for (const QString& c : form_->changed_columns(*values)) changed.insert(c, values->value(c));
        if (!store_->update(member_, record_no_->text(), changed)) {
            ui::message_box(setup_.messages.save_failed, ui::Buttons::Ok, {}, this);
            return;
        }
    }
    // Must run before remember: otherwise the box would show the stored text while the baseline
    // held the typed one, and the next save would take the column as changed.
    show_rewritten_texts(record_no_->text(), written);
    form_->remember(written);
    book_load_grid();
    bar_->saved();
}

// The save's hooks may store another text than the box held (an attachment named after the
// number the row got): the box shows what was stored.
void BookRecordWindow::show_rewritten_texts(const QString& no, QVariantMap& values) {
    QVariantMap row;
    if (!setup_.hooks.after_write || !store_->read(member_, no, row)) return;
    for (const BookField& f : setup_.fields) {
        const QVariant given = values.value(f.column);
        if (f.column.isEmpty() || f.control != BookControl::Box || given.typeId() != QMetaType::QString) continue;
        const QString stored = row.value(f.column).toString();
        if (stored == given.toString()) continue;
        form_->set_text(f.box_name(), stored);
        values.insert(f.column, stored);
    }
}

// The bar asked its question already, unless the book refuses an empty 删除 first.
void BookRecordWindow::book_on_delete() {
    const QString no = record_no_->text();
    if (!setup_.messages.delete_nothing.isEmpty()) {
        if (no.isEmpty()) {
            ui::message_box(setup_.messages.delete_nothing, ui::Buttons::Ok, {}, this);
            return;
        }
        if (!ui::confirm(setup_.messages.delete_confirm, {}, this)) return;
    }
    // Reached with an empty number only when the book has no delete_nothing text: the bar's
    // question was answered, but there is no row to delete.
    if (no.isEmpty()) return;
    const BookStore::DeleteResult result = store_->remove(member_, no);
    if (result == BookStore::DeleteResult::Failed) {
        ui::message_box(setup_.messages.delete_failed, ui::Buttons::Ok, {}, this);
        return;
    }
    // The row being modified is gone: nothing is left to save, so the window goes back to view.
    if (result == BookStore::DeleteResult::Deleted && bar_->editing() && bar_->new_mode() != 1) {
        bar_->clear_fields();
        // Cleared on its own because the number box is not among the book's fields, from which the
        // default clear set is made. A number left here would still name the deleted row.
        record_no_->clear();
        bar_->enter_view();
    }
    book_load_grid();
}

// `values` stays empty when no stored row has the picked number, as on the 合计 row. The number box
// is then emptied, so a later delete finds nothing to act on, and show_row gets the empty row. The
// hook runs last and can overrule what show_row set.
void BookRecordWindow::book_on_row_picked() {
    const int row = grid_->cursor_row();
    if (row < 1) return;
    const QString picked = grid_->cell_text(row, setup_.grid_number_column);
    QVariantMap values;
    store_->read(member_, picked, values);
    record_no_->setText(values.isEmpty() ? QString() : picked);
    form_->show_row(values);
    if (setup_.hooks.fill_from_row) setup_.hooks.fill_from_row(*form_, values);
}

void BookRecordWindow::open_option_editor(const BookButton& b) { form_->open_option_editor(b); }
void BookRecordWindow::on_date_picked(const BookField& f) { form_->on_date_picked(f); }
void BookRecordWindow::on_option_picked(const BookField& f) { form_->on_option_picked(f); }
void BookRecordWindow::fill_option_combo(const BookField& f) { form_->fill_option_combo(f); }
void BookRecordWindow::fill_used_values_combo(const BookField& f) { form_->fill_used_values_combo(f); }

}  // namespace md
