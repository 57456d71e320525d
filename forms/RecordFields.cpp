/*
 * Carries values between a recordset row, the bound controls and a snapshot of what was last
 * loaded or written. normal_value() brings every value to one form per kind, so that null, missing
 * and empty compare alike. show_row() reads a row, shows it and takes the snapshot; read()
 * collects the controls into a hash, changed() compares that hash with the snapshot, and
 * write_columns() sets the named columns. After a save, remember_written() has to follow, or the
 * same columns count as changed again.
 */
#include "forms/RecordFields.h"
#include "forms/DateBox.h"
#include "forms/EditButtonBar.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/text/Text.h"
#include "platform/ui/PictureBox.h"

namespace md::forms {

namespace {

bool is_date_kind(FieldKind k) { return k == FieldKind::Date || k == FieldKind::DateTime; }

}  // namespace

// Gives no kind for an unknown table or column. with_time matters for date columns only; logical
// columns are handled as integers.
std::optional<FieldKind> schema_field_kind(const QString& table, const QString& column, bool with_time) {
    const SchemaTable* t = Schema::instance().table(table);
    const SchemaColumn* c = t ? t->column(column) : nullptr;
    if (!c)
        return std::nullopt;
    switch (c->kind) {
    case ColumnKind::Text:
        return FieldKind::Text;
    case ColumnKind::Memo:
        return FieldKind::Memo;
    case ColumnKind::DateTime:
        return with_time ? FieldKind::DateTime : FieldKind::Date;
    case ColumnKind::Double:
    case ColumnKind::Currency:
    case ColumnKind::Decimal:
        return FieldKind::Real;
    case ColumnKind::AutoNumber:
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::BigInt:
    case ColumnKind::Logical:
        return FieldKind::Integer;
    case ColumnKind::Bytes:
        return FieldKind::Picture;
    }
    return std::nullopt;
}

// The common form that comparing, showing and writing rely on. Nothing becomes "" for text, 0 for
// numbers and an invalid variant for dates and pictures. A Date drops its time: 2024-03-05 14:30
// becomes 2024-03-05 00:00, so two times on one day are equal.
QVariant normal_value(FieldKind kind, const QVariant& v) {
    const bool none = !v.isValid() || v.isNull();
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Memo: {
        const QString s = none ? QString() : v.toString();
        return s.isNull() ? QStringLiteral("") : s;
    }
    case FieldKind::Date:
    case FieldKind::DateTime: {
        const QDateTime d = stored_datetime(v);
        if (is_no_date(d))
            return {};
        return kind == FieldKind::Date ? QDateTime(d.date(), QTime(0, 0)) : d;
    }
    case FieldKind::Real:
        if (none)
            return 0.0;
        // Text from a control arrives as a string and goes through the text parser; a value that
        // is already a number is converted directly.
        return v.typeId() == QMetaType::QString ? text::parse_real(v.toString()) : v.toDouble();
    case FieldKind::Integer:
        if (none)
            return qlonglong(0);
        return v.typeId() == QMetaType::QString ? qlonglong(text::parse_int(v.toString())) : v.toLongLong();
    case FieldKind::Picture: {
        const QByteArray b = none ? QByteArray() : v.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    }
    return {};
}

// Both sides are normalized first, so null equals "" for text and 0 for numbers.
bool same_value(FieldKind kind, const QVariant& a, const QVariant& b) {
    const QVariant x = normal_value(kind, a), y = normal_value(kind, b);
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
        return x.toString() == y.toString();
    case FieldKind::Date:
    case FieldKind::DateTime:
        // Two missing dates are equal, while a missing one differs from any real date.
        if (x.isNull() || y.isNull())
            return x.isNull() == y.isNull();
        return x.toDateTime() == y.toDateTime();
    case FieldKind::Real:
        return text::real_equal(x.toDouble(), y.toDouble());
    case FieldKind::Integer:
        return x.toLongLong() == y.toLongLong();
    case FieldKind::Picture:
        return x.toByteArray() == y.toByteArray();
    }
    return false;
}

// A column the recordset lacks reads like a null one, so a query may leave out bound columns
// without an error.
QVariant read_field(const Recordset& rs, const QString& column, FieldKind kind) {
    if (rs.field_index(column) < 0 || rs.is_null(column))
        return normal_value(kind, QVariant());
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
        return normal_value(kind, rs.text(column));
    case FieldKind::Date:
    case FieldKind::DateTime:
        return normal_value(kind, rs.datetime_value(column));
    case FieldKind::Real:
        return rs.real_value(column);
    case FieldKind::Integer:
        return qlonglong(rs.int64_value(column));
    case FieldKind::Picture:
        return normal_value(kind, rs.bytes_value(column));
    }
    return {};
}

// Only dates and pictures can be written as null. Empty text is written as "" and a missing number
// as 0, so showing a null number and writing it back stores 0.
bool write_field(Recordset& rs, const QString& column, FieldKind kind, const QVariant& v) {
    const QVariant n = normal_value(kind, v);
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
        return rs.set_text(column, n.toString());
    case FieldKind::Date:
    case FieldKind::DateTime:
        return n.isNull() ? rs.set_null(column) : rs.set_datetime(column, n.toDateTime(), kind == FieldKind::Date);
    case FieldKind::Real:
        return rs.set_real(column, n.toDouble());
    case FieldKind::Integer:
        return rs.set_int(column, n.toLongLong());
    case FieldKind::Picture:
        return n.isNull() ? rs.set_null(column) : rs.set_bytes(column, n.toByteArray());
    }
    return false;
}

void PictureField::set_bytes(const QByteArray& bytes) {
    // The bytes are kept beside the shown picture because value() needs the data itself, not what
    // is on display.
    bytes_ = bytes;
    ui::show_picture_bytes(this, bytes, 0);
}

void RecordFields::bind(const QString& column, FieldKind kind, QWidget* control, const QString& label) {
    FieldBinding b;
    b.column = column;
    b.kind = kind;
    b.control = control;
    b.label = label.isEmpty() ? column : label;
    // A pair bound as DateTime has to carry the time as well, since value() reads its text with a
    // time for that kind.
    if (auto* pair = qobject_cast<DateBoxPair*>(control); pair && kind == FieldKind::DateTime)
        pair->set_with_time(true);
    bindings_ << b;
}

bool RecordFields::bind_column(const QString& table, const QString& column, QWidget* control, const QString& label,
                               bool with_time) {
    const std::optional<FieldKind> kind = schema_field_kind(table, column, with_time);
    if (!kind)
        return false;
    bind(column, *kind, control, label);
    return true;
}

// Ignores case, but the value hashes do not: they must be keyed with the binding's own spelling,
// as read() and show_row() do. The pointer holds until the next bind().
const FieldBinding* RecordFields::binding(const QString& column) const {
    for (const FieldBinding& b : bindings_)
        if (b.column.compare(column, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

QWidget* RecordFields::control(const QString& column) const {
    const FieldBinding* b = binding(column);
    return b ? b->control : nullptr;
}

QStringList RecordFields::columns() const {
    QStringList c;
    for (const FieldBinding& b : bindings_)
        c << b.column;
    return c;
}

// ok turns false only for a date text that cannot be read. An unknown column gives an invalid
// variant with ok still true.
QVariant RecordFields::value(const QString& column, bool* ok) const {
    if (ok)
        *ok = true;
    const FieldBinding* b = binding(column);
    if (!b)
        return {};
    // Has to come before the text is taken, because control_text() gives "" for a picture.
    if (auto* pic = qobject_cast<const PictureField*>(b->control))
        return normal_value(b->kind, pic->bytes());
    const QString t = control_text(b->control);
    if (is_date_kind(b->kind)) {
        const DateRead r = read_date_text(t, b->kind == FieldKind::DateTime);
        if (ok)
            *ok = r.ok();
        return r.stored();
    }
    return normal_value(b->kind, t);
}

// Stops at the first unreadable date and points bad at its binding, if asked. The hash then
// already holds the columns before it, so use it only when the result is true.
bool RecordFields::read(QVariantHash& values, const FieldBinding** bad) const {
    for (const FieldBinding& b : bindings_) {
        bool ok = true;
        const QVariant v = value(b.column, &ok);
        if (!ok) {
            if (bad)
                *bad = &b;
            return false;
        }
        values.insert(b.column, v);
    }
    return true;
}

void RecordFields::show_value(const FieldBinding& b, const QVariant& v) const {
    const QVariant n = normal_value(b.kind, v);
    if (auto* pic = qobject_cast<PictureField*>(b.control)) {
        pic->set_bytes(n.toByteArray());
        return;
    }
    // A pair is given the stored value and makes its own text; a date in any other control gets
    // the Chinese style below.
    if (auto* pair = qobject_cast<DateBoxPair*>(b.control)) {
        pair->show_stored(n);
        return;
    }
    QString t;
    switch (b.kind) {
    case FieldKind::Text:
    case FieldKind::Memo:
        t = n.toString();
        break;
    case FieldKind::Date:
    case FieldKind::DateTime:
        t = shown_date_text(n, DateTextStyle::Chinese, b.kind == FieldKind::DateTime);
        break;
    case FieldKind::Real:
        t = text::number_text(n.toDouble());
        break;
    case FieldKind::Integer:
        t = QString::number(n.toLongLong());
        break;
    case FieldKind::Picture:
        break;
    }
    set_control_text(b.control, t);
}

// On a closed recordset or past the last row, the controls and the snapshot stay untouched.
bool RecordFields::show_row(const Recordset& rs) {
    if (!rs.is_open() || rs.eof())
        return false;
    QVariantHash values;
    for (const FieldBinding& b : bindings_)
        values.insert(b.column, read_field(rs, b.column, b.kind));
    show(values);
    return true;
}

// A bound column absent from the hash is shown, and remembered, as its kind's empty value: an
// integer box shows 0, a text box nothing.
void RecordFields::show(const QVariantHash& values) {
    for (const FieldBinding& b : bindings_)
        show_value(b, values.value(b.column));
    remember(values);
}

// The snapshot is not touched: if "abc" was loaded, the cleared box reads "" and changed() lists
// the column.
void RecordFields::clear_controls() {
    for (const FieldBinding& b : bindings_) {
        if (auto* pic = qobject_cast<PictureField*>(b.control))
            pic->set_bytes({});
        else
            set_control_text(b.control, QString());
    }
}

void RecordFields::remember(const QVariantHash& values) {
    loaded_.clear();
    for (const FieldBinding& b : bindings_)
        loaded_.insert(b.column, normal_value(b.kind, values.value(b.column)));
}

// Updates only the columns named, so an edit that was not written still counts as changed. Names
// without a binding are skipped.
void RecordFields::remember_written(const QVariantHash& values, const QStringList& columns) {
    for (const QString& c : columns)
        if (const FieldBinding* b = binding(c))
            loaded_.insert(b->column, normal_value(b->kind, values.value(b->column)));
}

// Columns absent from the hash are passed over, so a partial hash is allowed. A column never
// remembered is compared with its kind's empty value: "" is then no change, "x" is one.
QStringList RecordFields::changed(const QVariantHash& values) const {
    QStringList out;
    for (const FieldBinding& b : bindings_) {
        if (!values.contains(b.column))
            continue;
        if (!same_value(b.kind, values.value(b.column), loaded_.value(b.column)))
            out << b.column;
    }
    return out;
}

bool RecordFields::write(Recordset& rs, const QVariantHash& values) const {
    return write_columns(rs, values, columns());
}

// Stops at the first unbound column or failed write, with the columns before it already set in the
// recordset. A named column that is absent from the hash is written as empty, so name only those
// the hash holds.
bool RecordFields::write_columns(Recordset& rs, const QVariantHash& values, const QStringList& columns) const {
    for (const QString& c : columns) {
        const FieldBinding* b = binding(c);
        if (!b || !write_field(rs, b->column, b->kind, values.value(b->column)))
            return false;
    }
    return true;
}

// Returns the refusal text, or an empty string when nothing is refused, which includes an unknown
// table. Only values held as 64-bit integers are tested, the form normal_value() gives the Integer
// kind. The hash has no fixed order, so with several values out of range any of them may be the
// one named.
QString integer_range_refusal(const QString& table, const QVariantHash& values) {
    const SchemaTable* t = Schema::instance().table(table);
    for (auto it = values.begin(); t && it != values.end(); ++it) {
        const SchemaColumn* col = t->column(it.key());
        if (col && it.value().typeId() == QMetaType::LongLong && !col->holds_integer(it.value().toLongLong()))
            return QStringLiteral("【%1】的值超出该字段的数值范围，不能保存！").arg(it.key());
    }
    return {};
}

}  // namespace md::forms
