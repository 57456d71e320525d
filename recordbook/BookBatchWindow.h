#pragma once
// The batch window of every record book: the edit group alone (分组框2, no number box, no
// header, no grid) whose 按钮_保存 writes one row for each member of the list, in list order, in
// one transaction. The completion message comes only after the commit; a failure shows the
// book's failure text, stores nothing and keeps the window open with its values. Closing it,
// saved or not, announces members-changed (unless the book says otherwise).
//
//   AppraisalBatchWindow(const QStringList& members, QWidget* parent)
//       : BookBatchWindow(appraisal_book(), members, parent) {}
#include "recordbook/BookSetup.h"
#include "recordbook/BookStore.h"
#include <QDialog>
#include <QStringList>
#include <memory>

namespace md {

class BookForm;
class Connection;

class BookBatchWindow : public QDialog {
    Q_OBJECT
public:
    BookBatchWindow(BookSetup setup, const QStringList& members, QWidget* parent = nullptr);
    ~BookBatchWindow() override;

    void batch_created();
    void batch_on_save();
    void batch_on_close();
    // The number the first member would get now (the save draws once for the whole list).
    QString batch_next_record_no();
    void open_option_editor(const BookButton& b);
    // The edit group's roles (the controls run them on their own events).
    void on_date_picked(const BookField& f);
    void on_option_picked(const BookField& f);
    void fill_option_combo(const BookField& f);
    void fill_used_values_combo(const BookField& f);

    const BookSetup& setup() const { return setup_; }
    const QStringList& members() const { return members_; }
    BookForm& form() { return *form_; }
    // The numbers the last successful save stored, in list order.
    const QStringList& stored_numbers() const { return stored_; }

protected:
    void done(int r) override;

private:
    BookSetup setup_;
    QStringList members_;
    Connection* conn_ = nullptr;
    std::unique_ptr<BookStore> store_;
    BookForm* form_ = nullptr;
    QStringList stored_;
    bool closed_ = false;
};

}  // namespace md
