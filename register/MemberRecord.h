#pragma once
// The member record: one row of 党员信息表, its columns in the order of the standard select list,
// the numbering of new members and the value rules that every member window shares.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace md {

class Connection;
class Recordset;

// "党员信息表".
QString member_table();

enum class MemberValueKind { Integer, Text, Real, Date, DateTime, Bytes };

struct MemberColumn {
    QString name;
    MemberValueKind kind;
};

// Every column of the member table in table order: the 66 of the standard select list, then 照片.
const QList<MemberColumn>& member_columns();
// The 66 names of the standard select list, 党员ID through 备注 (照片 is never part of it).
const QStringList& member_standard_columns();
// The kind of a member column; nullopt for a name that is no member column.
std::optional<MemberValueKind> member_column_kind(const QString& name);

// A stored date counts as empty when it is absent, when its year begins with "100" (the empty date
// has the year 100) or when it lies in 1899 (the zero date of the old date type, 1899-12-30).
bool is_empty_member_date(const QDateTime& d);
// The member windows' date text, "2016年1月5日"; empty for an empty date.
QString member_date_text(const QDateTime& d);

// One row of 党员信息表 by column name. A column the record does not hold is left alone by
// store(); a held column may hold no value (NULL).
class MemberRecord {
public:
    bool has(const QString& column) const;
    // The stored value as read or set; a null QVariant for no value or a column not held.
    QVariant value(const QString& column) const;
    // "" for no value; a real as its plain decimal text, a date as member_date_text gives it.
    QString text(const QString& column) const;
    qint64 integer(const QString& column) const;     // 0 for no value
    double real(const QString& column) const;        // 0 for no value
    // An invalid QDateTime when there is no value or the date counts as empty.
    QDateTime date(const QString& column) const;
    QByteArray photo() const;
    QString number() const;                           // 党员编号

    // Brings `v` to the column's kind (a number text to its number, a date text to a date, an
    // empty date text to no value); a null QVariant sets no value. False for an unknown column.
    bool set(const QString& column, const QVariant& v);
    bool set_null(const QString& column) { return set(column, QVariant()); }
    void forget(const QString& column);               // no longer held: store() leaves it alone

    // The held columns, in table order.
    QStringList columns() const;

    // Reads every member column that the current row of `rs` holds; false when there is no row.
    bool load(const Recordset& rs);
    // Writes the held columns (or only those of `only`, when given) into the new or current row
    // of `rs`; update() is the caller's. 党员ID is assigned by the database and never written.
    // Dates go without their time of day, except 登记时间; an empty date and an empty photo go as
    // no value.
    bool store(Recordset& rs, const QStringList& only = {}) const;

private:
    static constexpr int kColumns = 67;   // member_columns().size()
    std::vector<QVariant> values_ = std::vector<QVariant>(kColumns);
    std::vector<bool> held_ = std::vector<bool>(kColumns, false);
};

// Opens `rs` on the member row whose 党员编号 is `number` (all columns); true when that row is current.
bool open_member_row(Recordset& rs, const QString& number);

// Every (table, column) of the schema that names a member by its 党员编号: the member table,
// the per-member tables, the five tables that name a member under another column (流动党员号,
// 出境党员, 评议对象, 人员编号) and any other table with a 党员编号 column.
QList<QPair<QString, QString>> member_number_columns();

// The next 党员编号 for `day`: the year and two-digit month followed by a four-digit monthly
// sequence continuing from the greatest number of that month that any table of
// member_number_columns() holds (by value: ...10000 follows ...9999), so a deleted member's number
// is never handed out again while rows that name it remain. Numbers of another form, such as year
// and sequence, are not counted. Empty when a query fails.
QString next_member_number(Connection& c, const QDate& day = QDate::currentDate());
// The window's own recordset form: runs on the connection `rs` is bound to.
QString next_member_number(Recordset& rs, const QDate& day = QDate::currentDate());

// Inserts `m` as a new row. Its own 党员编号, drawn when the member was started, is kept while no
// table names it; when another workstation stored it meanwhile, or it is empty, the next free number is
// taken and written back into `m`. Returns the number stored, empty when the insert failed (then
// nothing is stored). Safe inside a caller's transaction.
QString insert_member(Connection& c, MemberRecord& m, const QDate& day = QDate::currentDate());

// 每月应缴党费 from base and rate in percent: base × rate / 100, no decimals cut.
double monthly_dues(double base, double rate);
// The same from the texts of the boxes (each read as its leading number), as a plain decimal text
// without trailing zeros: "3000" and "0.5" give "15", an empty base gives "0".
QString monthly_dues_text(const QString& base_text, const QString& rate_text);

// Birth date text and sex read from an 18-character identity number; nullopt for any other length.
// Characters 7-10 give the year (below 1753: "1900"), 11-12 the month (outside 1-12: "01"), 13-14
// the day (outside 1-31: "01"), kept as typed: "1985年07月04日". Character 17 odd gives "男", else "女".
struct IdNumberFacts {
    QString birth_date_text;
    QString sex;
};
std::optional<IdNumberFacts> facts_from_id_number(const QString& id_number);

// 党员类别: the ticked category names in list order joined with a single "\"; "" for none.
QString join_member_categories(const QStringList& ticked_names);
// A 当前身份 names a party member (probationary or full) when it contains "党员".
bool is_party_member(const QString& identity);

}  // namespace md
