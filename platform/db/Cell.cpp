// Cell storage and the typed reads of cells, shared by both backends so that a column reads the
// same on either.
#include "platform/db/Backend.h"
#include "platform/db/SqlText.h"
#include "platform/text/Text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace md {

RawCell MemResult::raw(int r, int c) const
{
    const Cell& x = cells_[size_t(r) * size_t(ncols_) + size_t(c)];
    RawCell v;
    v.type = x.type;
    switch (x.type) {
    case RawCell::Int: v.i = x.u.i; break;
    case RawCell::Real: v.d = x.u.d; break;
    case RawCell::Text:
    case RawCell::Blob:
    case RawCell::HexBlob:
        v.p = arena_.data() + x.u.off;
        v.n = int(x.len);
        break;
    case RawCell::Null: break;
    }
    return v;
}

void MemResult::push(const RawCell& v)
{
    Cell x;
    x.type = v.type;
    switch (v.type) {
    case RawCell::Int: x.u.i = v.i; break;
    case RawCell::Real: x.u.d = v.d; break;
    case RawCell::Text:
    case RawCell::Blob:
    case RawCell::HexBlob:
        x.u.off = arena_.size();
        x.len = unsigned(v.n);
        arena_.append(v.p ? v.p : "", size_t(v.n));
        break;
    case RawCell::Null: break;
    }
    cells_.push_back(x);
}

namespace {

bool is_numeric_ado(int ado)
{
    return ado == AdoType::Single || ado == AdoType::Double || ado == AdoType::Currency || ado == AdoType::Numeric;
}

QByteArray decode_hex(const char* p, int n)
{
    // PostgreSQL's hex form: "\x" followed by two hex digits per byte.
    if (n >= 2 && p[0] == '\\' && p[1] == 'x')
        return QByteArray::fromHex(QByteArray::fromRawData(p + 2, n - 2));
    return QByteArray(p, n);
}

QString utf8(const RawCell& v) { return QString::fromUtf8(v.p, v.n); }

// A number text as the server writes numeric values ("12.3400"); anything else takes the
// program's leading-number rule.
double number_of_text(const RawCell& v)
{
    double d = 0;
    const auto r = std::from_chars(v.p, v.p + v.n, d);
    if (r.ec == std::errc() && r.ptr == v.p + v.n) return d;
    return md::text::parse_real(utf8(v));
}

bool truthy_text(const QString& s)
{
    const QString t = s.trimmed().toLower();
    if (t == u"true" || t == u"t" || t == u"yes" || t == u"y" || t == u"on" || t == u"真" || t == u"是") return true;
    return md::text::parse_real(t) != 0;
}

}  // namespace

namespace cell {

QString text(const RawCell& v, int ado)
{
    switch (v.type) {
    case RawCell::Null: return {};
    case RawCell::Int:
        if (ado == AdoType::Boolean) return v.i ? QStringLiteral("1") : QStringLiteral("0");
        return QString::number(v.i);
    case RawCell::Real: return md::text::number_text(v.d);
    case RawCell::Blob: return utf8(v);
    case RawCell::HexBlob: return QString::fromUtf8(decode_hex(v.p, v.n));
    case RawCell::Text: break;
    }
    if (ado == AdoType::Date) {
        // Its numbers, not a date object: lists pay for this in every date cell.
        db::IsoFields f;
        if (db::parse_iso_fields(v.p, v.n, f))
            return md::text::date_text(f.year, f.month, f.day, f.hour, f.minute, f.second,
                                       f.hour == 0 && f.minute == 0 && f.second == 0 && f.msec == 0);
        return utf8(v);
    }
    if (is_numeric_ado(ado)) return md::text::number_text(number_of_text(v));
    return utf8(v);
}

qint64 int64(const RawCell& v, int ado)
{
    switch (v.type) {
    case RawCell::Null: return 0;
    case RawCell::Int: return v.i;
    case RawCell::Real: return std::isfinite(v.d) ? qint64(std::llround(v.d)) : 0;
    case RawCell::Text:
        if (ado == AdoType::Date) return 0;
        if (is_numeric_ado(ado)) return qint64(std::llround(number_of_text(v)));
        return md::text::parse_int(utf8(v));
    case RawCell::Blob:
    case RawCell::HexBlob: return 0;
    }
    return 0;
}

double real(const RawCell& v, int ado)
{
    switch (v.type) {
    case RawCell::Null: return 0;
    case RawCell::Int: return double(v.i);
    case RawCell::Real: return v.d;
    case RawCell::Text: return ado == AdoType::Date ? 0 : number_of_text(v);
    case RawCell::Blob:
    case RawCell::HexBlob: return 0;
    }
    return 0;
}

bool boolean(const RawCell& v, int)
{
    switch (v.type) {
    case RawCell::Null: return false;
    case RawCell::Int: return v.i != 0;
    case RawCell::Real: return v.d != 0;
    case RawCell::Text: return truthy_text(utf8(v));
    case RawCell::Blob:
    case RawCell::HexBlob: return false;
    }
    return false;
}

QDateTime datetime(const RawCell& v, int)
{
    if (v.type != RawCell::Text) return md::text::empty_date();
    QDateTime d;
    if (db::parse_iso_datetime(v.p, v.n, d)) return d;
    return md::text::parse_date(utf8(v));
}

QByteArray bytes(const RawCell& v, int ado)
{
    switch (v.type) {
    case RawCell::Null: return {};
    case RawCell::Blob:
    case RawCell::Text: return QByteArray(v.p, v.n);
    case RawCell::HexBlob: return decode_hex(v.p, v.n);
    case RawCell::Int:
    case RawCell::Real: return text(v, ado).toUtf8();
    }
    return {};
}

QVariant variant(const RawCell& v, int ado)
{
    if (v.type == RawCell::Null) return {};
    switch (ado) {
    case AdoType::SmallInt:
    case AdoType::Integer:
    case AdoType::BigInt: return QVariant(qlonglong(int64(v, ado)));
    case AdoType::Single:
    case AdoType::Double:
    case AdoType::Currency:
    case AdoType::Numeric: return QVariant(real(v, ado));
    case AdoType::Date: return QVariant(datetime(v, ado));
    case AdoType::Boolean: return QVariant(boolean(v, ado));
    case AdoType::LongVarBinary: return QVariant(bytes(v, ado));
    default: return QVariant(text(v, ado));
    }
}

QVariant as_param(const RawCell& v)
{
    switch (v.type) {
    case RawCell::Null: return {};
    case RawCell::Int: return QVariant(qlonglong(v.i));
    case RawCell::Real: return QVariant(v.d);
    case RawCell::Text: return QVariant(utf8(v));
    case RawCell::Blob: return QVariant(QByteArray(v.p, v.n));
    case RawCell::HexBlob: return QVariant(QString::fromLatin1(v.p, v.n));
    }
    return {};
}

}  // namespace cell

// Computed columns (no origin in a table) get their type from the first non-null value, the same
// rule on both backends: integer 3, real 5, text 202 (a zero-padded "YYYY-MM-DD HH:MM:SS" text
// counts as a date, 7, as the server returns a timestamp there), bytes 205, all NULL 202. On the
// server the value type is the result column's type: integers 3, floating and numeric 5,
// timestamp and date 7, boolean 11, bytea 205, everything else 202.
int ado_type_of_value(const RawCell& v)
{
    switch (v.type) {
    case RawCell::Int: return AdoType::Integer;
    case RawCell::Real: return AdoType::Double;
    case RawCell::Blob:
    case RawCell::HexBlob: return AdoType::LongVarBinary;
    case RawCell::Text: {
        QDateTime d;
        if (v.n == 19 && db::parse_iso_datetime(v.p, v.n, d)) return AdoType::Date;
        return AdoType::VarWChar;
    }
    case RawCell::Null: break;
    }
    return AdoType::VarWChar;
}

}  // namespace md
