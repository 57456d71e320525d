#pragma once
// The edit group of a record book: its fields handed to the shared field form (forms/FieldForm):
// per field a label (red when marked), the edit box 编辑框_<name> and its helper (a date-box pair
// with 日期框_<name>, or a refilling combo 组合框_<name> that fills the box), one field a row;
// the fields bound to their columns by the schema's kinds. Both book windows own one; the book's
// hooks reach the controls through it. Lock, clear and required sets stay the book's own lists
// of control names, in the orders its settings give.
//
//   form.text("编辑框_考评项目"); form.set_text("组合框_起始年", "2016年");
//   form.checked_values(required, &message);   // the save's checks, then column -> value
//   form.show_row(row);                        // a picked row into the boxes (empty-date rule)
#include "forms/FieldForm.h"
#include "forms/RecordFields.h"
#include "recordbook/BookSetup.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace md {

class BookForm : public QObject {
    Q_OBJECT
public:
    // Builds the controls of `fields` (names of setup.fields; empty: all) into `group`; with a
    // read-only record-number box first when `with_record_no`.
    BookForm(const BookSetup& setup, const QStringList& fields, QGroupBox* group, bool with_record_no);

    QGroupBox* group() const { return group_; }
    QWidget* window() const;
    QHBoxLayout* buttons() const { return buttons_; }
    const QList<const BookField*>& fields() const { return fields_; }
    forms::RecordFields& record_fields() { return form_->fields(); }

    // A control by object name (box, picker, label, button of the window), or null.
    QWidget* control(const QString& name) const;
    // The text a box or combo shows; empty for anything else.
    QString text(const QString& name) const;
    void set_text(const QString& name, const QString& text);
    QList<QWidget*> controls(const QStringList& names) const;

    // The save's checks, shared by both windows: the first empty control of `required` (the book's
    // required message), the book's validator, the boxes read by kind (an unreadable date:
    // "<label> 格式不对！"), then the book's compose hook. nullopt with the message.
    std::optional<QVariantMap> checked_values(const QStringList& required, QString* message) const;
    // The columns of `values` that differ from the row last shown or saved.
    QStringList changed_columns(const QVariantMap& values) const;
    void remember(const QVariantMap& values);
    // A stored row into the boxes; an empty row (nothing matched) empties them, numbers show 0.
    void show_row(const QVariantMap& row);

    // A push button with its control name in the button row (Enter does not press it).
    QPushButton* add_button(const QString& name, const QString& caption);
    // The book's option buttons (those meant for the batch window too when `batch`).
    void add_option_buttons(bool batch);

    // Roles shared by both windows; the controls run them on their own events.
    void open_option_editor(const BookButton& b);
    void on_date_picked(const BookField& f);
    void on_option_picked(const BookField& f);
    void fill_option_combo(const BookField& f);
    void fill_used_values_combo(const BookField& f);

private:
    void add_field(const BookField& f);

    const BookSetup& setup_;
    QGroupBox* group_;
    QHBoxLayout* buttons_ = nullptr;
    QList<const BookField*> fields_;
    std::unique_ptr<forms::FieldForm> form_;
};

}  // namespace md
