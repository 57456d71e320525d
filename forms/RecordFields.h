#pragma once
// Reading and writing a record's fields by the schema's column kinds, from and into the controls
// of an edit window.
//
// Contract:
// - Kinds: Text and Memo (a text, never NULL: an empty box stores the empty text), Date (the day
//   at 00:00:00; an empty box stores NULL), DateTime (the same with its time), Real (the box's
//   leading number, 0 when there is none), Integer (likewise, whole), Picture (the bytes; none
//   stores NULL). schema_field_kind() gives each schema column its kind.
// - Values come in one normal form per kind (normal_value): QString; QDateTime or null (a date of
//   the year 1899 or earlier, the year 100 included, is null: no date); double; qlonglong;
//   QByteArray or null.
// - RecordFields binds columns to controls (QLineEdit, QComboBox by its text, QPlainTextEdit,
//   DateBoxPair, PictureField). read() takes every bound control; a date box whose text is no
//   readable date stops it and names the binding, so the caller refuses the save with its message
//   ("<label> 格式不对！") and writes nothing.
// - show_row()/show() fill the controls (dates by the empty-date rule, numbers without trailing
//   zeros) and remember the values as loaded; changed() lists the columns whose read value differs
//   from the loaded one (reals within 1e-7, dates by day for Date, pictures by bytes), so that a
//   modify writes only what the user changed and leaves the rest as another workstation stored it.
// - write() sets every bound column, write_columns() exactly the given ones (none for an empty
//   list), on the new or current row of a recordset; update() is the caller's.
#include <QByteArray>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace md {
class Recordset;
}

namespace md::forms {

enum class FieldKind { Text, Date, DateTime, Real, Integer, Memo, Picture };

// The kind of a schema column: text -> Text, memo -> Memo, datetime -> Date (DateTime when
// `with_time`), double and currency -> Real, the integer kinds, logical and autonumber -> Integer,
// bytes -> Picture. nullopt for a table or column the schema lacks.
std::optional<FieldKind> schema_field_kind(const QString& table, const QString& column, bool with_time = false);

QVariant normal_value(FieldKind kind, const QVariant& v);
bool same_value(FieldKind kind, const QVariant& a, const QVariant& b);
// The field of the current row of `rs` in its normal form.
QVariant read_field(const Recordset& rs, const QString& column, FieldKind kind);
// Sets the field on the new or current row of `rs`: null as NULL, a Date with the day only.
bool write_field(Recordset& rs, const QString& column, FieldKind kind, const QVariant& v);

// The refusal of the first whole number in `values` (column -> value) that its column of `table`
// cannot hold, naming the field; empty when all fit. Checked before a save so that both backends
// refuse alike (the local file would store what the server refuses).
QString integer_range_refusal(const QString& table, const QVariantHash& values);

// A picture shown in a label that keeps the bytes it shows (图片框_<column>).
class PictureField : public QLabel {
    Q_OBJECT
public:
    explicit PictureField(QWidget* parent = nullptr) : QLabel(parent) {}
    QByteArray bytes() const { return bytes_; }
    // Shows the bytes (nothing for none or no picture) and keeps them.
    void set_bytes(const QByteArray& bytes);

private:
    QByteArray bytes_;
};

struct FieldBinding {
    QString column;
    FieldKind kind = FieldKind::Text;
    QWidget* control = nullptr;
    QString label;   // the field's name in messages; the column unless given
};

class RecordFields {
public:
    // Binds a column with an explicit kind.
    void bind(const QString& column, FieldKind kind, QWidget* control, const QString& label = QString());
    // Binds a column of `table` with the kind the schema gives it; false (nothing bound) for a
    // name the schema lacks.
    bool bind_column(const QString& table, const QString& column, QWidget* control, const QString& label = QString(),
                     bool with_time = false);

    const QList<FieldBinding>& bindings() const { return bindings_; }
    const FieldBinding* binding(const QString& column) const;
    QWidget* control(const QString& column) const;
    QStringList columns() const;

    // The controls' values by column. False at the first date box holding no readable date;
    // `bad` then points at its binding.
    bool read(QVariantHash& values, const FieldBinding** bad = nullptr) const;
    // One control's value; `ok` false for an unreadable date.
    QVariant value(const QString& column, bool* ok = nullptr) const;

    // Fills the controls from the current row of `rs` (every bound column) and remembers the
    // values as loaded. False when there is no current row.
    bool show_row(const Recordset& rs);
    // Fills the controls from values (a missing column shows empty) and remembers them.
    void show(const QVariantHash& values);
    // Empties every bound control (nothing remembered changes).
    void clear_controls();

    void remember(const QVariantHash& values);
    // After a save: the written columns become the loaded values.
    void remember_written(const QVariantHash& values, const QStringList& columns);
    const QVariantHash& loaded() const { return loaded_; }
    void forget_loaded() { loaded_.clear(); }

    // Columns whose value in `values` differs from the loaded one, in binding order.
    QStringList changed(const QVariantHash& values) const;
    // Sets every bound column of `values` on the recordset's new or current row.
    bool write(Recordset& rs, const QVariantHash& values) const;
    // Sets exactly `columns` (nothing for an empty list).
    bool write_columns(Recordset& rs, const QVariantHash& values, const QStringList& columns) const;

private:
    void show_value(const FieldBinding& b, const QVariant& v) const;

    QList<FieldBinding> bindings_;
    QVariantHash loaded_;
};

}  // namespace md::forms
