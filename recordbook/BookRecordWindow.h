#pragma once
// The record window of every record book, for one member: header (党员编号, 姓名, 当前身份), the
// member's rows in 高级表格1, the edit group 分组框2 with 按钮_新增/修改/保存/删除 and the book's
// option and extra buttons. A book's window is a subclass that passes its BookSetup:
//
//   AppraisalRecordWindow(const QString& member, QWidget* parent)
//       : BookRecordWindow(appraisal_book(), member, parent) {}
//
// The member comes from the opener (a member without a 党员信息表 row gets an empty header and
// the book still works). States: view (lock set disabled) and edit (enabled), with the book's
// button policy. 保存 checks (required fields in order, the book's validator, unreadable dates),
// then adds or changes the row through BookStore in one transaction; a failure keeps the edit
// state and values. 删除 deletes the row the edit group shows. The roles are public so that a
// book's hooks and the tests can call them.
#include "recordbook/BookSetup.h"
#include "recordbook/BookStore.h"
#include <QDialog>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace md {

class BookForm;
class Connection;
namespace forms { class EditButtonBar; }
namespace ui { class Grid; }

class BookRecordWindow : public QDialog {
    Q_OBJECT
public:
    BookRecordWindow(BookSetup setup, const QString& member, QWidget* parent = nullptr);
    ~BookRecordWindow() override;

    void book_created();
    void book_load_header();
    void book_load_grid();
    void book_lock_fields();
    void book_unlock_fields();
    void book_clear_fields();
    QString book_next_record_no();
    void book_on_new();
    void book_on_modify();
    void book_on_save();
    void book_on_delete();
    void book_on_row_picked();
    void open_option_editor(const BookButton& b);
    // The edit group's roles (the controls run them on their own events).
    void on_date_picked(const BookField& f);
    void on_option_picked(const BookField& f);
    void fill_option_combo(const BookField& f);
    void fill_used_values_combo(const BookField& f);

    const BookSetup& setup() const { return setup_; }
    const QString& member() const { return member_; }
    int book_new_mode() const;
    QString shown_record_no() const;
    // 记录编号 of the stored row the edit group shows (the letters print it); empty while a new
    // row is being added.
    QString shown_stored_no() const;
    bool in_edit_state() const;
    BookForm& form() { return *form_; }
    ui::Grid& grid() { return *grid_; }
    forms::EditButtonBar& buttons() { return *bar_; }
    Connection* connection() const { return conn_; }

protected:
    void done(int r) override;

private:
    void on_add_begun();
    void show_rewritten_texts(const QString& no, QVariantMap& values);
    // The columns share the grid's width, which is known only once the window is laid out.
    void size_columns();

    BookSetup setup_;
    QString member_;
    Connection* conn_ = nullptr;
    std::unique_ptr<BookStore> store_;
    BookForm* form_ = nullptr;
    ui::Grid* grid_ = nullptr;
    QGroupBox* grid_group_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* identity_ = nullptr;
    QLineEdit* record_no_ = nullptr;
    forms::EditButtonBar* bar_ = nullptr;
    bool closed_ = false;
};

}  // namespace md
