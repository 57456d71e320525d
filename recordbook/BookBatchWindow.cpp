/*
 * Stores one filled-in form for a whole list of members. The constructor builds the form and the
 * store from the same setup; the save button has the form check its values and passes them to the
 * store in a single call. A successful save ends in accept(), which reaches done() and so the
 * closing step, the same way a cancelled window does.
 */
#include "recordbook/BookBatchWindow.h"

#include "core/AppState.h"
#include "platform/ui/MessageBox.h"
#include "recordbook/BookForm.h"
#include "register/RegisterState.h"
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

BookBatchWindow::BookBatchWindow(BookSetup setup, const QStringList& members, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)), members_(members), conn_(app().shared_connection) {
    setObjectName(setup_.batch_window_name);
    setWindowTitle(setup_.batch_caption);
    auto* layout = new QVBoxLayout(this);
    auto* edit = new QGroupBox(setup_.batch_edit_caption.isEmpty() ? setup_.edit_caption : setup_.batch_edit_caption, this);
    edit->setObjectName(QStringLiteral("分组框2"));
    layout->addWidget(edit);
    form_ = new BookForm(setup_, setup_.batch_fields, edit, false);
    connect(form_->add_button(QStringLiteral("按钮_保存"), QStringLiteral("保存")), &QPushButton::clicked, this,
            &BookBatchWindow::batch_on_save);
    form_->add_option_buttons(true);
    resize(640, 420);
    store_ = std::make_unique<BookStore>(setup_, *conn_);
    batch_created();
}

BookBatchWindow::~BookBatchWindow() { batch_on_close(); }

void BookBatchWindow::batch_created() {
    // Every control stays enabled and empty; no date is filled in.
}

void BookBatchWindow::batch_on_save() {
    QString message;
    // An empty batch list falls back to the book's general one, so a batch form requires nothing
    // only when both are empty.
    const QStringList required = setup_.batch_required.isEmpty() ? setup_.required : setup_.batch_required;
    const std::optional<QVariantMap> values = form_->checked_values(required, &message);
    if (!values) {
        ui::message_box(message, ui::Buttons::Ok, {}, this);
        return;
    }
    QStringList numbers;
    // The numbers go into a local list first, so a failed save leaves stored_ as it was.
    if (!store_->insert_batch(members_, *values, &numbers)) {
        ui::message_box(setup_.messages.save_failed, ui::Buttons::Ok, {}, this);
        return;
    }
    stored_ = numbers;
    ui::message_box(setup_.messages.batch_done, ui::Buttons::Ok, {}, this);
    accept();
}

// Reached from done() and again from the destructor, which also covers a window destroyed without
// being closed; closed_ keeps the member list from being refreshed twice.
void BookBatchWindow::batch_on_close() {
    if (closed_) return;
    closed_ = true;
    if (setup_.batch_refresh_on_close) refresh_member_list();
}

QString BookBatchWindow::batch_next_record_no() {
    return store_->next_record_no(members_.isEmpty() ? QString() : members_.first());
}

// Accepting and rejecting both pass through here, and the refresh runs before exec() returns to
// the caller.
void BookBatchWindow::done(int r) {
    batch_on_close();
    QDialog::done(r);
}

void BookBatchWindow::open_option_editor(const BookButton& b) { form_->open_option_editor(b); }
void BookBatchWindow::on_date_picked(const BookField& f) { form_->on_date_picked(f); }
void BookBatchWindow::on_option_picked(const BookField& f) { form_->on_option_picked(f); }
void BookBatchWindow::fill_option_combo(const BookField& f) { form_->fill_option_combo(f); }
void BookBatchWindow::fill_used_values_combo(const BookField& f) { form_->fill_used_values_combo(f); }

}  // namespace md
