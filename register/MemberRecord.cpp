/*
 * Keeps one row of the member table in memory as converted values and moves it between recordsets,
 * typed texts and the database. A single column list gives each column a position and a kind; the
 * record's value and held arrays are indexed by that position, so all access by name goes through
 * the same lookup. Loading or setting a column marks it held, and storing writes held columns
 * only, which is what makes partial updates possible. Inserting a member draws a number that no
 * table naming members uses any more, then writes a copy of the record. Small helpers for dues,
 * identity numbers and categories follow.
 */
#include "register/MemberRecord.h"

#include "core/AppState.h"
#include "core/RecordCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/text/Text.h"

#include <QHash>

namespace md {

namespace {

const QString kNumber = QStringLiteral("党员编号");
const QString kKey = QStringLiteral("党员ID");
const QString kPhoto = QStringLiteral("照片");

// Period (year and month) plus this many digits is the form of a member number.
constexpr int kSequenceWidth = 4;

// No fixed prefix, then year and month, then four digits: the twelfth number of May 2024 is
// 2024050012.
const RecordNumberScheme& member_number_scheme() {
    static const RecordNumberScheme s{QString(), CodePeriod::YearMonth, kSequenceWidth};
    return s;
}

// The order here fixes each column's position in values_ and held_, so both arrays need at least
// as many slots as this list has entries. The kind decides how to_kind, load and store treat the
// value.
QList<MemberColumn> make_columns() {
    using K = MemberValueKind;
    const std::pair<const char*, K> list[] = {
        {"党员ID", K::Integer}, {"党员编号", K::Text}, {"党员证编号", K::Text}, {"自定义排序号", K::Integer},
        {"姓名", K::Text}, {"身份证号", K::Text}, {"性别", K::Text}, {"出生日期", K::Date}, {"民族", K::Text},
        {"籍贯", K::Text}, {"现居住地", K::Text}, {"户口所在地派出所", K::Text}, {"联系电话", K::Text},
        {"备用电话", K::Text}, {"QQ号码", K::Text}, {"微信账号", K::Text}, {"微博账号", K::Text},
        {"电子邮箱", K::Text}, {"最后学历", K::Text}, {"最后学位", K::Text}, {"毕业学校", K::Text},
        {"入学时间", K::Date}, {"毕业时间", K::Date}, {"教育类别", K::Text}, {"参加工作时间", K::Date},
        {"到当前单位时间", K::Date}, {"工作单位", K::Text}, {"工作岗位", K::Text}, {"行政职务", K::Text},
        {"行政任职日期", K::Date}, {"技术职称", K::Text}, {"专技任职日期", K::Date}, {"党内职务", K::Text},
        {"党内任职日期", K::Date}, {"党务工作内容", K::Text}, {"申请入党时间", K::Date},
        {"成为积极分子时间", K::Date}, {"成为发展对象时间", K::Date}, {"支部大会通过时间", K::Date},
        {"上级组织批准时间", K::Date}, {"入党时间", K::Date}, {"转正时间", K::Date}, {"入党介绍人1", K::Text},
        {"入党介绍人2", K::Text}, {"入党时所在支部", K::Text}, {"所属党组织", K::Text}, {"转出时间", K::Date},
        {"转出党组织名称", K::Text}, {"转入党组织名称", K::Text}, {"当前身份", K::Text}, {"经济状况", K::Text},
        {"党员类别", K::Text}, {"转入时间", K::Date}, {"登记时间", K::DateTime}, {"档案所在", K::Text},
        {"亡故时间", K::Date}, {"亡故原因", K::Text}, {"在册状态", K::Text}, {"月固定收入", K::Real},
        {"党费计算基数", K::Real}, {"党费缴纳比例", K::Real}, {"每月应缴党费", K::Real}, {"家庭年人均收入", K::Real},
        {"家庭状况说明", K::Text}, {"是否党务工作者", K::Text}, {"备注", K::Text}, {"照片", K::Bytes},
    };
    QList<MemberColumn> out;
    for (const auto& [name, kind] : list)
        out.append({QString::fromUtf8(name), kind});
    return out;
}

// Position of a member column (names compare case-insensitively, as the database's do); -1 if none.
int column_index(const QString& name) {
    // Built once, on first use, from lower-cased names, so qq号码 finds QQ号码. The list must not
    // change afterwards, or the cached positions would point at other columns.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QList<MemberColumn>& cols = member_columns();
        for (int i = 0; i < cols.size(); ++i)
            h.insert(cols[i].name.toLower(), i);
        return h;
    }();
    return index.value(name.toLower(), -1);
}

// Brings a value from a form or a query to the one type its column kind holds, so that later reads
// need not ask where it came from. Texts go through the text parsers, other types through
// QVariant's own conversion; a null stays null whatever the kind.
QVariant to_kind(MemberValueKind kind, const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    const bool is_text = v.typeId() == QMetaType::QString;
    switch (kind) {
    case MemberValueKind::Integer:
        return qlonglong(is_text ? text::parse_int(v.toString()) : v.toLongLong());
    case MemberValueKind::Real:
        return is_text ? text::parse_real(v.toString()) : v.toDouble();
    case MemberValueKind::Date:
    case MemberValueKind::DateTime: {
        QDateTime d;
        if (v.typeId() == QMetaType::QDate)
            d = QDateTime(v.toDate(), QTime(0, 0));
        else if (is_text)
            d = v.toString().trimmed().isEmpty() ? QDateTime() : text::parse_date(v.toString());
        else
            d = v.toDateTime();
        // A blank or unreadable date is kept as a null value; text() then gives an empty text and
        // store() writes NULL.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case MemberValueKind::Bytes:
        return v.toByteArray();
    case MemberValueKind::Text:
        return v.toString();
    }
    return {};
}

// The leading ASCII digits of a text as a number; 0 when it starts with none.
int leading_digits(const QString& s) {
    int n = 0, i = 0;
    // Stopping after nine digits keeps the sum within an int: the greatest result is 999999999.
    for (; i < s.size() && i < 9 && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i)
        n = n * 10 + (s[i].unicode() - '0');
    return n;
}

// A number any table still names: the member's own row, or rows a removal kept.
bool member_number_taken(Connection& c, const QString& number) {
    for (const auto& [table, column] : member_number_columns()) {
        const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {number});
        // A count that comes back without a value is treated as taken: drawing another number
        // costs nothing, while reusing one could tie a new member to someone else's rows.
        if (!n.isValid() || n.toLongLong() > 0) return true;
    }
    return false;
}

// The form of a member number (period and at least four digits), so that a year-and-sequence
// number such as 20240512 does not pass for sequence 12 of May 2024.
QString member_form_filter(const QString& column) { return QStringLiteral("LENGTH(%1) >= ?").arg(column); }

}  // namespace

QString member_table() { return QStringLiteral("党员信息表"); }

const QList<MemberColumn>& member_columns() {
    static const QList<MemberColumn> cols = make_columns();
    return cols;
}

const QStringList& member_standard_columns() {
    static const QStringList names = [] {
        QStringList out;
        for (const MemberColumn& c : member_columns())
            if (c.name != kPhoto)
                out << c.name;
        return out;
    }();
    return names;
}

std::optional<MemberValueKind> member_column_kind(const QString& name) {
    const int i = column_index(name);
    if (i < 0)
        return std::nullopt;
    return member_columns()[i].kind;
}

bool is_empty_member_date(const QDateTime& d) {
    if (!d.isValid())
        return true;
    // The year is compared as text, so 1000 to 1009 all count as empty while 1010 is a real year.
    const QString year = QString::number(d.date().year());
    return year.startsWith(QLatin1String("100")) || year == QLatin1String("1899");
}

QString member_date_text(const QDateTime& d) {
    return is_empty_member_date(d) ? QString() : text::date_text_cn(d.date());
}

// Tells a column that was loaded or set, even to null, from one the record knows nothing about;
// value() returns a null for both.
bool MemberRecord::has(const QString& column) const {
    const int i = column_index(column);
    return i >= 0 && held_[size_t(i)];
}

QVariant MemberRecord::value(const QString& column) const {
    const int i = column_index(column);
    return i < 0 ? QVariant() : values_[size_t(i)];
}

QString MemberRecord::text(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull())
        return {};
    // Numbers and dates need their own formatting here; QVariant's conversion would serve neither
    // the shared number format nor the rule that placeholder dates show as nothing.
    if (v.typeId() == QMetaType::Double)
        return text::number_text(v.toDouble());
    if (v.typeId() == QMetaType::QDateTime)
        return member_date_text(v.toDateTime());
    return v.toString();
}

qint64 MemberRecord::integer(const QString& column) const { return value(column).toLongLong(); }

double MemberRecord::real(const QString& column) const { return value(column).toDouble(); }

// Placeholder dates come back as an invalid QDateTime, so callers need only test isValid().
QDateTime MemberRecord::date(const QString& column) const {
    const QDateTime d = value(column).toDateTime();
    return is_empty_member_date(d) ? QDateTime() : d;
}

QByteArray MemberRecord::photo() const { return value(kPhoto).toByteArray(); }

QString MemberRecord::number() const { return text(kNumber); }

bool MemberRecord::set(const QString& column, const QVariant& v) {
    const int i = column_index(column);
    if (i < 0)
        return false;
    values_[size_t(i)] = to_kind(member_columns()[i].kind, v);
    // Held even when the converted value is null: setting a column to null makes store() clear it
    // in the database.
    held_[size_t(i)] = true;
    return true;
}

// The opposite of setting null: the column is no longer held, so store() skips it and the database
// keeps its present value.
void MemberRecord::forget(const QString& column) {
    const int i = column_index(column);
    if (i < 0)
        return;
    values_[size_t(i)] = QVariant();
    held_[size_t(i)] = false;
}

QStringList MemberRecord::columns() const {
    QStringList out;
    const QList<MemberColumn>& cols = member_columns();
    for (int i = 0; i < cols.size(); ++i)
        if (held_[size_t(i)])
            out << cols[i].name;
    return out;
}

bool MemberRecord::load(const Recordset& rs) {
    if (!rs.is_open() || rs.eof())
        return false;
    const QList<MemberColumn>& cols = member_columns();
    for (int i = 0; i < cols.size(); ++i) {
        const int f = rs.field_index(cols[i].name);
        // A column the recordset lacks keeps its earlier value and held mark, so loading a partial
        // select into a used record refreshes only the selected columns. Start from a new record
        // when the old values must not remain.
        if (f < 0)
            continue;
        QVariant v;
        // A null field leaves `v` null but is still marked held below, so it is known to be empty
        // rather than unknown.
        if (!rs.is_null(f)) {
            switch (cols[i].kind) {
            case MemberValueKind::Integer: v = qlonglong(rs.int64_value(f)); break;
            case MemberValueKind::Real: v = rs.real_value(f); break;
            case MemberValueKind::Date:
            case MemberValueKind::DateTime: v = rs.datetime_value(f); break;
            case MemberValueKind::Bytes: v = rs.bytes_value(f); break;
            case MemberValueKind::Text: v = rs.text(f); break;
            }
        }
        values_[size_t(i)] = v;
        held_[size_t(i)] = true;
    }
    return true;
}

// Copies held columns into the recordset's current row without saving it; the caller runs
// update(). An empty `only` means every held column. It stops at the first failure with earlier
// fields already set, so update() must not follow a false result.
bool MemberRecord::store(Recordset& rs, const QStringList& only) const {
    const QList<MemberColumn>& cols = member_columns();
    for (int i = 0; i < cols.size(); ++i) {
        const MemberColumn& col = cols[i];
        // The row key is skipped even when held, so a record loaded from one row can be stored
        // into another without carrying the key along.
        if (!held_[size_t(i)] || col.name == kKey)
            continue;
        if (!only.isEmpty() && !only.contains(col.name, Qt::CaseInsensitive))
            continue;
        const QVariant& v = values_[size_t(i)];
        bool ok = true;
        switch (col.kind) {
        case MemberValueKind::Date:
        case MemberValueKind::DateTime: {
            const QDateTime d = v.toDateTime();
            // Placeholder dates are written as NULL, so storing a row that held one replaces it.
            // The last argument sets date-only columns apart from those with a time, such as 登记时间.
            ok = is_empty_member_date(d) ? rs.set_null(col.name)
                                         : rs.set_datetime(col.name, d, col.kind == MemberValueKind::Date);
            break;
        }
        case MemberValueKind::Bytes:
            ok = v.toByteArray().isEmpty() ? rs.set_null(col.name) : rs.set_bytes(col.name, v.toByteArray());
            break;
        default:
            ok = rs.set_value(col.name, v);
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// False covers both a failed query and a number without a row; on true the recordset stands on the
// member's row.
bool open_member_row(Recordset& rs, const QString& number) {
    return rs.open(QStringLiteral("SELECT * FROM 党员信息表 WHERE 党员编号 = ?"), {number}) && !rs.eof();
}

QList<QPair<QString, QString>> member_number_columns() {
    const Schema& schema = Schema::instance();
    // The member table goes in first and without a schema check, so the list is never empty. Both
    // the taken test and the numbering run one query per entry.
    QList<QPair<QString, QString>> out{{member_table(), kNumber}};
    auto add = [&](const QString& table, const QString& column) {
        // Tables or columns the schema lacks are dropped here, since a query naming one would fail
        // and block the numbering.
        if (!schema.has_column(table, column)) return;
        for (const auto& [t, col] : out)
            if (t.compare(table, Qt::CaseInsensitive) == 0 && col.compare(column, Qt::CaseInsensitive) == 0) return;
        out.append({table, column});
    };
    // The per-member tables, then the five that name a member under another column, then any
    // later table that names one by 党员编号.
    for (const QString& t : member_record_tables_list()) add(t, kNumber);
    const std::pair<const char*, const char*> others[] = {{"党员流动信息表", "流动党员号"},
                                                          {"党员出境信息表", "出境党员"},
                                                          {"党员民主评议记录表", "评议对象"},
                                                          {"收费登记表", "人员编号"},
                                                          {"收费明细表", "人员编号"}};
    for (const auto& [t, col] : others) add(QString::fromUtf8(t), QString::fromUtf8(col));
    // This sweep meets the member table and the per-member tables again; the duplicate test in
    // `add` drops them.
    for (const QString& t : schema.table_names()) add(t, kNumber);
    return out;
}

QString next_member_number(Connection& c, const QDate& day) {
    const RecordNumberScheme& s = member_number_scheme();
    // The number follows the greatest one any table still links rows to: after the newest member
    // is deleted, the rows its removal kept (dues, appraisals, mobility) must not pass to the
    // next new member.
    qint64 last = 0;
    // Example for May 2024: if the member table's greatest sequence is 3 but a dues row still
    // names 7, `last` ends as 7 and the new number is 2024050008.
    for (const auto& [table, column] : member_number_columns()) {
        // The value bound to the length filter is the prefix plus four digits, 10 for 202405, so
        // the eight-character 20240512 is passed over.
        const qint64 n = s.greatest_stored_number(c, table, column, day, member_form_filter(column),
                                                  {s.full_prefix(day).size() + kSequenceWidth});
        // A negative answer means the table could not be read; giving no number is better than
        // giving one that table may already use.
        if (n < 0) return {};
        last = qMax(last, n);
    }
    return make_next_code(s.full_prefix(day), s.width, last);
}

QString next_member_number(Recordset& rs, const QDate& day) {
    return rs.connection() ? next_member_number(*rs.connection(), day) : QString();
}

// Returns the number the member was stored under, or an empty text on failure. `m` takes the
// number only after success, so a failed insert leaves the caller's record as it was.
QString insert_member(Connection& c, MemberRecord& m, const QDate& day) {
    auto insert = [&](const QString& number) {
        Recordset rs(&c);
        // The condition is never true: the recordset opens with every column and no rows, ready
        // for add_new().
        if (!rs.open(QStringLiteral("SELECT * FROM 党员信息表 WHERE 1 = 0")))
            return false;
        // The drawn number goes into a copy, because this attempt may still fail.
        MemberRecord row = m;
        row.set(kNumber, number);
        const bool ok = rs.add_new() && row.store(rs) && rs.update();
        rs.close();
        return ok;
    };
    // The number shown since the member was started counts while no table names it yet; it is
    // checked under the numbering lock, so two workstations showing one number do not both get it.
    QString proposed = m.number();
    auto draw = [&] {
        QString number = proposed;
        // The proposal is used up by the first call; if another draw is asked for, it takes a
        // fresh number instead of offering the same one again.
        proposed.clear();
        if (number.isEmpty() || member_number_taken(c, number))
            number = next_member_number(c, day);
        return number;
    };
    const QString number = insert_with_drawn_code(c, member_table(), kNumber, draw, insert);
    if (!number.isEmpty())
        m.set(kNumber, number);
    return number;
}

// The rate is a percentage: a base of 5000 at 0.5 gives 25.
double monthly_dues(double base, double rate) { return base * rate / 100.0; }

QString monthly_dues_text(const QString& base_text, const QString& rate_text) {
    return text::number_text(monthly_dues(text::parse_real(base_text), text::parse_real(rate_text)));
}

// Reads the birth date from characters 7 to 14 and the sex from the 17th; any length but 18 gives
// nothing. Each date part is checked by itself and replaced when out of range: 19851345 has month
// 13 and day 45, so it becomes 1985年01月01日. A year below 1753 becomes 1900.
std::optional<IdNumberFacts> facts_from_id_number(const QString& id_number) {
    if (id_number.size() != 18)
        return std::nullopt;
    const QString y = id_number.mid(6, 4), mo = id_number.mid(10, 2), d = id_number.mid(12, 2);
    const int month = leading_digits(mo), day = leading_digits(d);
    IdNumberFacts f;
    f.birth_date_text = (leading_digits(y) >= 1753 ? y : QStringLiteral("1900")) + QStringLiteral("年")
                        + (month >= 1 && month <= 12 ? mo : QStringLiteral("01")) + QStringLiteral("月")
                        + (day >= 1 && day <= 31 ? d : QStringLiteral("01")) + QStringLiteral("日");
    f.sex = leading_digits(id_number.mid(16, 1)) % 2 == 1 ? QStringLiteral("男") : QStringLiteral("女");
    return f;
}

// Several categories share one column, separated by backslashes, so a filter on 党员类别 has to test
// containment, not equality.
QString join_member_categories(const QStringList& ticked_names) { return ticked_names.join(QLatin1Char('\\')); }

// True for both 正式党员 and 预备党员, as each contains the word; 积极分子 does not.
bool is_party_member(const QString& identity) { return identity.contains(QStringLiteral("党员")); }

}  // namespace md
