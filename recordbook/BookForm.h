#pragma once
// The edit group of a record book, made from its fields: per field a label (red when marked), the
// edit box 编辑框_<name> and its helper (date picker 日期框_<name> or combo 组合框_<name>), laid
// out one field a row. Both book windows own one; the book's hooks reach the controls through it.
//
//   form.text("编辑框_考评项目"); form.set_text("组合框_起始年", "2016年");
//   form.column_texts();          // column -> the text its control holds, for BookStore
//   form.fill_from_row(row);      // a picked row into the boxes, by the book's date rule
#include "recordbook/BookSpec.h"
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace md {

class BookStore;
class Connection;
class PopUpComboBox;

class BookForm : public QObject {
    Q_OBJECT
public:
    // Builds the controls of `fields` (names from spec.fields) into `group`; with a record-number
    // box first when `with_record_no`.
    BookForm(const BookSpec& spec, const QStringList& fields, QGroupBox* group, bool with_record_no);

    QGroupBox* group() const { return group_; }
    QWidget* window() const;
    QHBoxLayout* buttons() const { return buttons_; }
    const QList<const BookField*>& fields() const { return fields_; }

    // A control by object name (box, picker, label, button of the group), or null.
    QWidget* control(const QString& name) const;
    // The text of a box or of a combo; empty for anything else.
    QString text(const QString& name) const;
    void set_text(const QString& name, const QString& text);
    QComboBox* combo(const QString& name) const;

    // Column -> text of the control that holds the column's value.
    QMap<QString, QString> column_texts() const;
    // The first control of `names` whose text is empty, or an empty text.
    QString first_empty(const QStringList& names) const;
    void clear(const QStringList& names);
    void set_enabled(const QStringList& names, bool enabled);
    // The boxes from a stored row; with an empty row (nothing matched) texts empty and numbers 0.
    void fill_from_row(const QVariantMap& row, const BookStore& store);

    // The save's checks, shared by both windows: the first empty box of `required`, the book's
    // validator, then the texts converted (an unreadable date refused). nullopt with the message.
    std::optional<QVariantMap> checked_values(const BookStore& store, const QStringList& required,
                                              QString* message) const;
    // A push button with its control name in the button row (Enter does not press it).
    QPushButton* add_button(const QString& name, const QString& caption);
    // The option buttons of the book (those for the batch window when `batch`).
    void add_option_buttons(bool batch);

    // Roles shared by both windows.
    void open_option_editor(const BookButton& b);
    void on_date_picked(const BookField& f);
    void on_option_picked(const BookField& f);
    void fill_option_combo(const BookField& f);
    void fill_used_values_combo(const BookField& f);

private:
    void add_field(QGridLayout* grid, int row, const BookField& f);
    QStringList read_column(const QString& sql) const;

    const BookSpec& spec_;
    QGroupBox* group_;
    QHBoxLayout* buttons_ = nullptr;
    QList<const BookField*> fields_;
};

}  // namespace md
