/*
 * Checks worksheet data against the schema and writes it to the database. The check functions only
 * read: they convert the sheet values and either fill a plan or return a message about the first
 * problem. check_cell_import and check_new_rows_import both build an ImportPlan for
 * write_import_plan, while check_update_import builds an UpdatePlan for write_update_import. The
 * writers test table and column names again before putting them into SQL, and store a plan in one
 * transaction. Generated numbers are drawn during the write, not during the check, so that a retry
 * can draw new ones.
 */
#include "exchange/ImportEngine.h"
#include "exchange/DateTimeText.h"
#include "exchange/SheetRange.h"

#include "core/AppState.h"
#include "core/RecordCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"
#include "platform/text/Text.h"
#include "register/MemberRecord.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <cmath>

namespace md::exchange {

namespace {

const QString kMemberTable = QStringLiteral("党员信息表");
const QString kMemberNumber = QStringLiteral("党员编号");
// The most often a numbered import is started over as a whole, each time with newly drawn numbers.
constexpr int kWriteAttempts = 5;
// Upper limit for the rows of one INSERT, even when the connection would accept more bound values.
constexpr int kRowsPerStatement = 200;

// Holds the hook shared by set_keys_drawn_hook and write_import_plan. Being a static inside a
// function, it is created on first use; until a hook is set it is empty and nothing is called.
std::function<void(const QStringList&)>& keys_drawn_hook() {
    static std::function<void(const QStringList&)> hook;
    return hook;
}

QString quoted(Connection& c, const QString& name) { return db::quote_identifier(name, c.kind()); }

// A text made of blanks is not empty by this test: a text column stores it, while an integer
// column refuses it.
bool is_empty_value(const QVariant& v) {
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString value_text(const QVariant& v) { return v.typeId() == QMetaType::QString ? v.toString() : excel::cell_text(v); }

// Accepts 3.0 and gives 3, but refuses 3.5, infinity and NaN. The bound lies below 2^53, up to
// which a double represents each integer exactly, so the conversion loses nothing. The out value
// is untouched on refusal.
bool whole_number(double d, qint64& out) {
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
        return false;
    out = qint64(d);
    return true;
}

// An amount by the entry editor's rule (whole cents, at most two decimals, below 10^12), so that
// both backends store the same cents. A number cell counts as its shortest decimal text: 1.005
// and 0.1+0.2 (0.30000000000000004) have more than two decimals.
bool amount_cell(const QVariant& value, QVariant& out) {
    QString t;
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return false;
        t = QString::number(d, 'f', QLocale::FloatingPointShortest);
    } else if (value.typeId() == QMetaType::QString) {
        t = value.toString();
    } else {
        return false;
    }
    qint64 cents = 0;
    if (!text::parse_amount(t, cents))
        return false;
    // The amount passes through whole cents: 12.34 becomes 1234 and is stored as 12.34. On refusal
    // the out value stays as it was.
    out = double(cents) / 100.0;
    return true;
}

// AutoNumber belongs here because such a column can serve as an update condition and is then
// compared as an integer.
bool is_integer_kind(ColumnKind k) {
    return k == ColumnKind::Integer || k == ColumnKind::SmallInt || k == ColumnKind::BigInt || k == ColumnKind::AutoNumber;
}

// The stored member numbers, read once.
bool stored_keys(Connection& c, const QString& table, const QString& column, QSet<QString>& out) {
    // Works for whichever table and column it is given: the member numbers for linked tables, or
    // the existing keys of a target table. A failed read returns false, so that the caller stops
    // instead of mistaking it for an empty table.
    Recordset rs(&c);
    if (!rs.open(QStringLiteral("SELECT %1 FROM %2").arg(quoted(c, column), quoted(c, table))))
        return false;
    out.reserve(rs.record_count());
    for (; !rs.eof(); rs.move_next())
        out.insert(rs.text(0));
    return true;
}

// Checks a list of receiving columns against the table; an empty text when they are sound.
QString check_columns(const QString& table, const QStringList& columns) {
    // The allowed names come from the schema, so a name that passes is a real column of an import
    // table and not just some text from a list box.
    const QStringList allowed = importable_columns(table);
    QSet<QString> seen;
    for (const QString& col : columns) {
        if (!allowed.contains(col))
            return QStringLiteral("数据表【%1】中没有可接收数据的字段【%2】，请重新读入接收字段！").arg(table, col);
        // An INSERT or UPDATE that names a column twice is an error in SQL, so it is caught here
        // with a readable message.
        if (seen.contains(col))
            return QStringLiteral("拟接收字段【%1】重复，每个字段只能接收一列数据！").arg(col);
        seen.insert(col);
    }
    return {};
}

// The check functions can promise this because they run before anything is written.
const QString kNothingWritten = QStringLiteral("本次导入未写入任何数据。");

// The text an import has taken so far, against kMaxImportTextBytes.
class TextBudget {
public:
    // false once the import's texts together go over the bound
    bool take(const QVariant& v) {
        // Only texts count, at two bytes per QChar: 1000 characters add 2000. The sum never goes
        // down, so once the bound is passed each further call returns false as well.
        if (v.typeId() == QMetaType::QString)
            used_ += qint64(v.toString().size()) * qint64(sizeof(QChar));
        return used_ <= kMaxImportTextBytes;
    }
    static QString message() {
        // Shifting by 20 bits divides by 1048576, which turns the byte limit into MB.
        return QStringLiteral("本次导入的文字合计超过 %1 MB，请将表格分成几个文档分批导入。").arg(kMaxImportTextBytes >> 20) +
               kNothingWritten;
    }

private:
    qint64 used_ = 0;
};

}  // namespace

// Judges the raw cell, before it becomes text or a column value, because the loss of digits or of
// a formula result can no longer be seen afterwards. An empty answer lets the cell go on to
// convert_for_column.
QString sheet_cell_refusal(const SchemaColumn& column, const QVariant& value, bool formula_without_value) {
    if (formula_without_value)
        return QStringLiteral("该单元格是没有保存计算结果的公式，请在表格程序中重新计算并保存文档后再导入");
    if (value.typeId() == QMetaType::QString && value.toString().size() > kMaxCellChars)
        return QStringLiteral("超过一个单元格最多可容纳的%1个字符").arg(kMaxCellChars);
    const bool text_column = column.kind == ColumnKind::Text || column.kind == ColumnKind::Memo;
    // 1e14 is the smallest number with 15 digits. A long number typed into a numeric cell is
    // therefore refused for a text column, while 99999999999999, with 14 digits, passes. Numeric
    // columns are not affected.
    if (text_column && value.typeId() == QMetaType::Double && std::fabs(value.toDouble()) >= 1e14)
        return QStringLiteral("是15位以上的数字，表格只保存了它的前15位，请在表格中将该列设置为文本格式、重新输入后再导入");
    return {};
}

// Gives the key column of a table and the prefix its generated numbers start with. The member
// table has no prefix because draw_import_keys takes its numbers from next_member_number.
ImportKey import_key(const QString& table) {
    static const QHash<QString, ImportKey> keys = {
        {QStringLiteral("党员信息表"), {QStringLiteral("党员编号"), QString()}},
        {QStringLiteral("财务信息表"), {QStringLiteral("财务编号"), QStringLiteral("CW")}},
        {QStringLiteral("文件信息表"), {QStringLiteral("登记编号"), QStringLiteral("WJ")}},
        {QStringLiteral("帮扶记录表"), {QStringLiteral("记录编号"), QStringLiteral("BF")}},
        {QStringLiteral("被谈话记录表"), {QStringLiteral("记录编号"), QStringLiteral("TH")}},
        {QStringLiteral("党费记录表"), {QStringLiteral("记录编号"), QStringLiteral("DF")}},
        {QStringLiteral("党员简历表"), {QStringLiteral("记录编号"), QStringLiteral("JL")}},
        {QStringLiteral("党员奖惩记录表"), {QStringLiteral("记录编号"), QStringLiteral("JC")}},
        {QStringLiteral("党员考察记录表"), {QStringLiteral("记录编号"), QStringLiteral("KC")}},
        {QStringLiteral("党员考评记录表"), {QStringLiteral("记录编号"), QStringLiteral("KP")}},
        {QStringLiteral("党员任职记录表"), {QStringLiteral("记录编号"), QStringLiteral("ZW")}},
        {QStringLiteral("党员慰问记录表"), {QStringLiteral("记录编号"), QStringLiteral("WW")}},
        {QStringLiteral("党员政审对象信息表"), {QStringLiteral("记录编号"), QStringLiteral("ZS")}},
        {QStringLiteral("党员转出记录表"), {QStringLiteral("记录编号"), QStringLiteral("ZC")}},
        {QStringLiteral("考勤记录表"), {QStringLiteral("记录编号"), QStringLiteral("KQ")}},
        {QStringLiteral("培训记录表"), {QStringLiteral("记录编号"), QStringLiteral("PX")}},
        {QStringLiteral("社会关系信息表"), {QStringLiteral("记录编号"), QStringLiteral("GX")}},
        {QStringLiteral("违纪记录表"), {QStringLiteral("记录编号"), QStringLiteral("WJ")}},
        {QStringLiteral("专题教育记录表"), {QStringLiteral("记录编号"), QStringLiteral("ZT")}},
    };
    // A table not listed falls back to 记录编号 without a prefix, and check_new_rows_import then draws
    // no numbers for it. WJ serves two tables; their sequences stay apart because draw_import_keys
    // reads the target table alone.
    const auto it = keys.constFind(table);
    return it != keys.constEnd() ? *it : ImportKey{QStringLiteral("记录编号"), QString()};
}

// Lists the exceptions, so a table added to the imports counts as linked unless it is entered
// here. For a linked table check_cell_import demands that a received 党员编号 exists in the member
// table.
bool is_member_linked(const QString& table) {
    static const QStringList unlinked = {QStringLiteral("党员信息表"), QStringLiteral("财务信息表"),
                                         QStringLiteral("文件信息表"), QStringLiteral("专题教育记录表")};
    return !unlinked.contains(table);
}

// Both conditions matter: the name must be on the import list, and the schema must know it.
// Callers use the pointer from Schema::table() without a further test once this has returned true.
bool is_import_table(const QString& table) {
    return import_table_names_list().contains(table) && Schema::instance().table(table) != nullptr;
}

QStringList importable_columns(const QString& table) {
    QStringList out;
    // A table that takes no imports yields an empty list, so check_columns refuses any column for
    // it.
    const SchemaTable* t = is_import_table(table) ? Schema::instance().table(table) : nullptr;
    if (!t)
        return out;
    // AutoNumber values are assigned by the database, and a Bytes column has no form a worksheet
    // cell could supply.
    for (const SchemaColumn& col : t->columns)
        if (!col.hidden && col.kind != ColumnKind::AutoNumber && col.kind != ColumnKind::Bytes)
            out.append(col.name);
    return out;
}

// Turns one cell value into the type its column stores. Success with an invalid value means an
// empty cell, which the callers use to recognise blank rows; a refusal carries the reason for the
// message.
Converted convert_for_column(const SchemaColumn& column, const QVariant& value) {
    Converted r;
    if (is_empty_value(value))
        return r;
    auto refuse = [&](const QString& why) {
        r.ok = false;
        r.reason = why;
        return r;
    };
    switch (column.kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo: {
        const QString t = value_text(value);
        // Only Text has a length from the schema, and a length of 0 means no limit here.
        // QString::size() counts UTF-16 units, so a character outside the basic plane counts as
        // two.
        if (column.kind == ColumnKind::Text && column.length > 0 && t.size() > column.length)
            return refuse(QStringLiteral("长度超过该字段的%1个字").arg(column.length));
        r.value = t;
        return r;
    }
    case ColumnKind::DateTime: {
        if (value.typeId() == QMetaType::QDateTime) {
            r.value = value.toDateTime();
            return r;
        }
        // A plain number is refused and not read as a day count, so 45000 in a date column stops
        // the import.
        if (value.typeId() != QMetaType::QString)
            return refuse(QStringLiteral("不是可识别的日期"));
        const QDateTime d = parse_date_time_text(value.toString());
        if (!d.isValid())
            return refuse(QStringLiteral("不是可识别的日期"));
        r.value = d;
        return r;
    }
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::BigInt:
    case ColumnKind::AutoNumber: {
        // Numbers, booleans and texts are accepted: true gives 1, " 12 " gives 12 and "1e3" gives
        // 1000, whereas "12.5" fails the whole-number test below.
        double d = 0;
        bool ok = false;
        if (value.typeId() == QMetaType::Double)
            d = value.toDouble(), ok = true;
        else if (value.typeId() == QMetaType::Bool)
            d = value.toBool() ? 1 : 0, ok = true;
        else if (value.typeId() == QMetaType::QString)
            d = value.toString().trimmed().toDouble(&ok);
        qint64 n = 0;
        if (!ok || !whole_number(d, n))
            return refuse(QStringLiteral("不是整数"));
        // Being a whole number is not enough, since the integer kinds hold different ranges; the
        // column itself decides.
        if (!column.holds_integer(n))
            return refuse(QStringLiteral("超出该字段的数值范围"));
        r.value = n;
        return r;
    }
    case ColumnKind::Decimal:
        // amount_cell writes straight into r.value, which stays invalid when the amount is
        // refused.
        if (!amount_cell(value, r.value))
            return refuse(QStringLiteral("不是金额（最多两位小数，小于一万亿）"));
        return r;
    case ColumnKind::Double:
    case ColumnKind::Currency: {
        double d = 0;
        bool ok = false;
        if (value.typeId() == QMetaType::Double)
            d = value.toDouble(), ok = true;
        else if (value.typeId() == QMetaType::QString)
            d = value.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return refuse(QStringLiteral("不是数值"));
        r.value = d;
        return r;
    }
    case ColumnKind::Logical: {
        if (value.typeId() == QMetaType::Bool) {
            r.value = value.toBool();
            return r;
        }
        if (value.typeId() == QMetaType::Double) {
            // Any number other than 0 counts as true.
            r.value = value.toDouble() != 0;
            return r;
        }
        // Texts are compared exactly apart from blanks at the ends, so "TRUE" and "true" are
        // accepted but "True" is refused.
        const QString t = value_text(value).trimmed();
        static const QStringList yes = {QStringLiteral("是"), QStringLiteral("1"), QStringLiteral("TRUE"), QStringLiteral("true")};
        static const QStringList no = {QStringLiteral("否"), QStringLiteral("0"), QStringLiteral("FALSE"), QStringLiteral("false")};
        if (yes.contains(t))
            r.value = true;
        else if (no.contains(t))
            r.value = false;
        else
            return refuse(QStringLiteral("不是“是”或“否”"));
        return r;
    }
    case ColumnKind::Bytes:
        return refuse(QStringLiteral("该字段不能从表格导入"));
    }
    return r;
}

QString cell_problem_message(int sheet_row, int sheet_column, const QString& header, const QString& value,
                             const QString& target_column, const QString& reason) {
    // The row number is filled in first, and the five texts then go in with a single arg() call.
    // That call does not look for place markers in the texts it inserts, so a cell value like "%5"
    // appears unchanged in the message.
    return QStringLiteral("第%1行%2列（表头“%3”）的值“%4”不能存入【%5】：%6。").arg(sheet_row)
               .arg(excel::column_letters(sheet_column), header, value, target_column, reason) +
           kNothingWritten;
}

// ---- the cell import ----

namespace {

// Cells of the given sheet columns in rows first..last that lie in blocks of merged cells.
int merged_cells_in(const excel::Sheet& sheet, const QList<int>& columns, int first, int last) {
    int n = 0;
    for (const excel::UsedRange& block : sheet.merged_blocks()) {
        // Cuts the block down to the data rows: a block over rows 3 to 6 with data in rows 5 to 10
        // gives min(6, 10) - max(3, 5) + 1 = 2. A block outside them gives zero or less.
        const int rows = qMin(block.last_row, last) - qMax(block.first_row, first) + 1;
        if (rows <= 0)
            continue;
        // The set counts a sheet column once even when it feeds several fields, and column 0,
        // which marks a header that was not found, is left out.
        for (const int col : QSet<int>(columns.cbegin(), columns.cend()))
            if (col > 0 && col >= block.first_column && col <= block.last_column)
                n += rows;
    }
    return n;
}

}  // namespace

// Builds a plan from the sheet below its header row, matching columns by header text and always
// generating the key. The plan is reset at the start and filled as rows pass, so after a false
// return it may hold part of the sheet and must not be written.
bool check_cell_import(Connection& c, const excel::Sheet& sheet, const CellImportSpec& setup, ImportPlan& plan,
                       QString& message, const Progress& progress) {
    plan = ImportPlan{};
    plan.table = setup.table;
    plan.columns = setup.receiving_columns;
    if (!is_import_table(setup.table)) {
        message = QStringLiteral("数据接收表【%1】不能接收导入的数据！").arg(setup.table);
        return false;
    }
    if (!c.table_exists(setup.table)) {
        message = QStringLiteral("数据接收表【%1】尚未在数据库中建立，不能导入！").arg(setup.table);
        return false;
    }
    message = check_columns(setup.table, setup.receiving_columns);
    if (!message.isEmpty())
        return false;
    const SchemaTable* t = Schema::instance().table(setup.table);
    const ImportKey key = import_key(setup.table);
    // The key has to exist in the schema and must not be received from the sheet as well, or the
    // INSERT would name it twice.
    if (!t->column(key.column) || setup.receiving_columns.contains(key.column)) {
        message = QStringLiteral("数据接收表【%1】的编号由导入生成，不能接收表格中的【%2】！").arg(setup.table, key.column);
        return false;
    }
    plan.generate_keys = true;
    plan.key_column = key.column;
    // Unless the sheet supplies the status itself, each new member is stored as 在册. The extra
    // values are the same for all rows, so they are held once in the plan.
    if (setup.table == kMemberTable && !setup.receiving_columns.contains(QStringLiteral("在册状态"))) {
        plan.extra_columns << QStringLiteral("在册状态");
        plan.extra_values << QStringLiteral("在册");
    }

    const excel::UsedRange used = sheet.used_range();
    const int h = setup.header_row;
    // Each source text reads the last sheet column whose header equals it.
    QHash<QString, int> header_column;
    // Ascending order lets a later column replace an earlier one: with 姓名 in columns 2 and 5 the
    // map holds 5.
    for (int col = 1; col <= used.last_column; ++col)
        header_column.insert(sheet.text(h, col), col);
    QList<int> source_col;
    QList<const SchemaColumn*> target;
    for (int i = 0; i < setup.source_texts.size(); ++i) {
        // Sheet columns count from 1, so 0 can stand for a text that is no header; its cells are
        // treated as empty below. The receiving columns are read at the same index and must be at
        // least as many as the source texts.
        source_col << header_column.value(setup.source_texts[i], 0);
        target << t->column(setup.receiving_columns[i]);
    }
    // -1 switches the member check off, either because the table is not linked to members or
    // because no member number is received.
    const int member_pair = is_member_linked(setup.table) ? int(setup.receiving_columns.indexOf(kMemberNumber)) : -1;
    QSet<QString> members;
    if (member_pair >= 0 && !stored_keys(c, kMemberTable, kMemberNumber, members)) {
        message = QStringLiteral("读取党员信息表失败，不能导入！");
        return false;
    }

    const int last = used.last_row;
    // With the header in row 5 and the last used row 3 the difference is negative; the total
    // becomes 0 and the loop does not run.
    const int total = qMax(0, last - h);
    plan.merged_cells = merged_cells_in(sheet, source_col, h + 1, last);
    TextBudget budget;
    for (int r = h + 1; r <= last; ++r) {
        ImportRow row;
        row.sheet_row = r;
        bool any = false;
        for (int i = 0; i < source_col.size(); ++i) {
            const QVariant cell = source_col[i] > 0 ? sheet.value(r, source_col[i]) : QVariant();
            // The raw cell is tested first, and only a cell that passes is converted. Either
            // refusal ends in the same message.
            const QString refused =
                sheet_cell_refusal(*target[i], cell, source_col[i] > 0 && sheet.is_formula_without_value(r, source_col[i]));
            const Converted v = refused.isEmpty() ? convert_for_column(*target[i], cell) : Converted{false, {}, refused};
            if (!v.ok) {
                message = cell_problem_message(r, source_col[i], setup.source_texts[i], value_text(cell),
                                               setup.receiving_columns[i], v.reason);
                return false;
            }
            // Measured on the converted value, which is what the plan keeps in memory.
            if (!budget.take(v.value)) {
                message = TextBudget::message();
                return false;
            }
            any = any || v.value.isValid();
            row.values << v.value;
        }
        // Tested before the member number, so that blank rows inside or below the data are counted
        // and skipped instead of being refused for lacking a member.
        if (!any) {
            ++plan.skipped_empty_rows;
            continue;
        }
        // The number must already be in the member table, otherwise the new row would belong to
        // nobody. An empty number in a row with other data is refused here too, unless an empty
        // number is itself stored.
        if (member_pair >= 0 && !members.contains(row.values[member_pair].toString())) {
            message = QStringLiteral("第%1行%2列（表头“%3”）的党员编号“%4”在党员信息表中不存在，该行数据无法归属任何党员。")
                          .arg(r)
                          .arg(excel::column_letters(source_col[member_pair]), setup.source_texts[member_pair],
                               row.values[member_pair].toString()) +
                      kNothingWritten;
            return false;
        }
        plan.rows << row;
        // Skipped rows do not get here, so a step is missed when every 200th row happens to be
        // blank. The call after the loop reports the end in any case.
        if (progress && (r - h) % 200 == 0)
            progress(r - h, total);
    }
    if (progress)
        progress(total, total);
    return true;
}

// ---- numbering and writing ----

QStringList draw_import_keys(Connection& c, const QString& table, int count, const QDate& day, bool* ok) {
    // Works out the next free numbers from what is stored, without reserving them. The caller has
    // to hold the numbering lock until the rows are written, as write_import_plan does through
    // write_numbered. An empty list is a success only when ok is set, which happens when no keys
    // were asked for.
    QStringList keys;
    if (ok)
        *ok = false;
    if (count <= 0) {
        if (ok)
            *ok = true;
        return keys;
    }
    QString prefix;
    qint64 last = 0;
    if (table == kMemberTable) {
        // The register's own numbering (year, month, four digits), so the two never collide.
        const QString first = next_member_number(c, day);
        // A usable number has digits after the six of year and month; anything shorter is taken as
        // a failure to get one.
        if (first.size() <= 6)
            return keys;
        // For 2024050012 the prefix is 202405 and last becomes 11, so that the first key drawn
        // below is the register's own next number.
        prefix = first.left(6);
        last = first.mid(6).toLongLong() - 1;
    } else {
        const ImportKey key = import_key(table);
        if (!Schema::instance().has_column(table, key.column))
            return keys;
        Recordset rs(&c);
        // LIKE narrows the rows to those with the prefix; escaping keeps a % or _ in a prefix from
        // acting as a wildcard.
        if (!rs.open(QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ? ESCAPE '\\'").arg(quoted(c, key.column), quoted(c, table)),
                     {escape_like_pattern(key.prefix) + QLatin1Char('%')}))
            return keys;
        // The sequence continues across years and is read by value: …9999 is followed by …10000.
        for (; !rs.eof(); rs.move_next()) {
            // What follows the prefix is a four-digit year and a sequence of at least four digits,
            // hence the minimum of 8. CW20240012 leaves 20240012, and from its fifth character on
            // the value is 12. Shorter numbers or ones with other characters do not take part in
            // the sequence.
            const QString rest = rs.text(0).mid(key.prefix.size());
            if (rest.size() < 8)
                continue;
            bool digits = true;
            for (QChar ch : rest)
                digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
            if (!digits)
                continue;
            // The maximum is taken by value over all rows, since as text 9999 would sort after
            // 10000.
            last = qMax(last, rest.mid(4).toLongLong());
        }
        // The year is that of the import day, while the count goes on: after CW20230012 an import
        // in 2024 starts with CW20240013.
        prefix = key.prefix + QString::number(day.year());
    }
    keys.reserve(count);
    // The numbers run on without gaps from the highest one found; the key at index i belongs to
    // the plan row at index i.
    for (int i = 1; i <= count; ++i)
        keys << make_next_code(prefix, 4, last + i - 1);
    if (ok)
        *ok = true;
    return keys;
}

// The hook runs in each write attempt, after its numbers have been drawn and before the first row
// is stored. Setting an empty function turns it off.
void set_keys_drawn_hook(std::function<void(const QStringList&)> hook) { keys_drawn_hook() = std::move(hook); }

namespace {

// The number of values bound for one row. It must agree with the columns in insert_sql and the
// values in add_row, since the batch size is computed from it.
int written_columns(const ImportPlan& plan) {
    return int(plan.columns.size() + plan.extra_columns.size()) + (plan.generate_keys ? 1 : 0);
}

// One statement storing `rows` rows.
QString insert_sql(Connection& c, const ImportPlan& plan, int rows) {
    // The order is key, plan columns, extra columns. add_row appends its values in the same order,
    // and a change in one place needs the same change in the other.
    QStringList cols;
    if (plan.generate_keys)
        cols << plan.key_column;
    cols << plan.columns << plan.extra_columns;
    QStringList names;
    for (const QString& col : cols)
        names << quoted(c, col);
    return db::insert_statement(quoted(c, plan.table), names, rows);
}

// Rows without drawn keys: one transaction and no numbering lock.
bool write_all(Connection& c, const std::function<bool(QStringList&)>& write) {
    Transaction t(c);
    // Needed only because write has the signature that write_numbered expects; rows without drawn
    // keys put nothing into it.
    QStringList tried;
    // commit() is reached only when write has returned true.
    return t.ok() && write(tried) && t.commit();
}

}  // namespace

// Produces readable text for the log with the values written in. The import itself runs a
// parameterised statement built by insert_sql, so this text need not match it in quoting or date
// format.
QString display_statement(const ImportPlan& plan, const QString& key, const ImportRow& row) {
    QStringList cols, values;
    auto shown = [](const QVariant& v) {
        if (!v.isValid() || v.isNull())
            return QStringLiteral("NULL");
        if (v.typeId() == QMetaType::QDateTime)
            return QLatin1Char('\'') + text::date_text(v.toDateTime(), false) + QLatin1Char('\'');
        // A single quote is doubled as in an SQL literal: it's becomes 'it''s'.
        if (v.typeId() == QMetaType::QString)
            return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return excel::cell_text(v);
    };
    // The key argument is ignored when the plan takes its keys from the sheet; the key is then
    // among row.values.
    if (plan.generate_keys) {
        cols << plan.key_column;
        values << shown(key);
    }
    cols << plan.columns << plan.extra_columns;
    for (const QVariant& v : row.values)
        values << shown(v);
    for (const QVariant& v : plan.extra_values)
        values << shown(v);
    return QStringLiteral("INSERT INTO  %1  (%2)  VALUES(%3)").arg(plan.table, cols.join(u','), values.join(u','));
}

// Stores the plan as a whole or not at all. Progress is reported between batches, but the final
// step comes only after the commit. Outcomes are reported once, after the last attempt, in plan
// order.
WriteResult write_import_plan(Connection& c, const ImportPlan& plan, const QDate& day, const Progress& progress,
                              const RowOutcome& outcome) {
    WriteResult result;
    // Names cannot be bound as parameters and go into the SQL text, so they are tested again here,
    // whatever built the plan. Such a refusal leaves attempts at 0, and no outcome is reported.
    if (!is_import_table(plan.table) || !check_columns(plan.table, plan.columns).isEmpty() ||
        (plan.generate_keys && !Schema::instance().has_column(plan.table, plan.key_column)))
        return result;
    // The extra columns are set by the check and not chosen by the user, so it is enough that the
    // table has them.
    for (const QString& col : plan.extra_columns)
        if (!Schema::instance().has_column(plan.table, col))
            return result;
    const int n = int(plan.rows.size());
    // Many rows go in one statement: on the server a round trip and a parse per row cost more
    // than the rows themselves.
    const int batch = qBound(1, c.max_bound_values() / qMax(1, written_columns(plan)), kRowsPerStatement);
    // With a limit of 999 bound values and 10 columns a batch holds 99 rows; with a limit of 50000
    // it is cut to 200. It is never below 1, or the loop over the rows would not advance. Both
    // texts are built once, and a shorter last batch gets its own.
    const QString one_row = insert_sql(c, plan, 1), full_batch = insert_sql(c, plan, batch);
    QStringList keys;
    auto add_row = [&](int i, QVariantList& params) {
        if (plan.generate_keys)
            params << keys[i];
        params << plan.rows[i].values << plan.extra_values;
    };
    // One complete attempt. write_numbered may run it several times, so it starts by clearing what
    // the previous attempt left in failed_row and keys.
    auto write = [&](QStringList& tried) {
        ++result.attempts;
        result.failed_row = -1;
        keys.clear();
        if (plan.generate_keys) {
            bool drawn = false;
            // Drawn inside the attempt, so that a repeat sees rows stored by others in the
            // meantime and gets other numbers.
            keys = draw_import_keys(c, plan.table, n, day, &drawn);
            if (!drawn)
                return false;
            if (keys_drawn_hook())
                keys_drawn_hook()(keys);
        }
        QVariantList params;
        // 450 rows with a batch of 200 go in as 200, 200 and 50.
        for (int first = 0; first < n; first += batch) {
            const int count = qMin(batch, n - first);
            params.clear();
            for (int i = first; i < first + count; ++i)
                add_row(i, params);
            bool stored = false;
            if (count > 1) {
                // In a savepoint, so that a refused batch leaves the transaction usable for
                // finding the refused row.
                Transaction part(c);
                // A batch counts as stored only once its savepoint is committed. A batch of one
                // row skips this and goes directly to the single statement below.
                stored = part.ok() && c.execute(count == batch ? full_batch : insert_sql(c, plan, count), params) && part.commit();
            }
            // After a refused batch the same rows are sent one at a time, which shows the row at
            // fault. If each of them is accepted alone, the import simply carries on with the next
            // batch.
            for (int i = first; !stored && i < first + count; ++i) {
                params.clear();
                add_row(i, params);
                if (!c.execute(one_row, params)) {
                    result.failed_row = i;
                    // Another workstation storing this number is worth a whole write with fresh ones.
                    if (plan.generate_keys)
                        tried << keys[i];
                    return false;
                }
            }
            // The last batch is not reported here, because full progress should appear only when
            // the commit has succeeded.
            if (progress && first + count < n)
                progress(first + count, n);
        }
        return true;
    };
    // Numbered rows take the key column's numbering lock; other rows only need the transaction.
    const bool ok = plan.generate_keys ? write_numbered(c, plan.table, plan.key_column, write, kWriteAttempts)
                                       : write_all(c, write);
    if (ok) {
        if (progress)
            progress(n, n);
        if (outcome)
            for (int k = 0; k < n; ++k)
                outcome(k, plan.generate_keys ? keys[k] : QString(), true);
        result.ok = true;
        result.written = n;
        // These are the keys of the attempt that succeeded; those of earlier attempts were
        // cleared.
        result.keys = keys;
        return result;
    }
    // On failure the rows up to the refused one are reported, the earlier ones as accepted. If no
    // single row was at fault, as when the commit fails, failed_row is -1 and all rows are
    // reported as failed. The size test protects keys[k]: when drawing failed the list is empty
    // and nothing is reported.
    if (outcome && result.attempts > 0 && (keys.size() == n || !plan.generate_keys))
        for (int k = 0; k < n && (result.failed_row < 0 || k <= result.failed_row); ++k)
            outcome(k, plan.generate_keys ? keys[k] : QString(), k != result.failed_row && result.failed_row >= 0);
    return result;
}

// ---- the row imports ----

QString check_range_input(const QString& path, const QString& sheet_name, const QString& start_column,
                          const QString& start_row, const QString& end_column, const QString& end_row) {
    // Returns the message for the first problem in the order of the form's boxes, or an empty
    // text.
    if (path.isEmpty())
        return QStringLiteral("请选择要导入的 EXCEL文档！");
    if (sheet_name.isEmpty())
        return QStringLiteral("请输入EXCEL工作表名称。具体见EXCEL 表格下方的选项卡，默认是 sheet1、sheet2 等，如果被自定义修改过，请以自定义的名称为准。");
    const int sr = int(text::parse_int(start_row)), er = int(text::parse_int(end_row));
    // Equal rows are allowed and describe a range that holds just the row of names.
    if (sr <= 0 || er <= 0 || er < sr)
        return QStringLiteral("数据起始行 和 终止行 均必须大于 1 ，并且 起始行号 不能大于 终止行号！");
    auto letters = [](const QString& s) {
        // Only capital letters A to Z pass, so "a" and "A1" are refused. Whether the end column
        // lies after the start column is not compared here.
        if (s.isEmpty())
            return false;
        for (QChar ch : s)
            if (ch < QLatin1Char('A') || ch > QLatin1Char('Z'))
                return false;
        return excel::column_number(s) > 0;
    };
    if (!letters(start_column))
        return QStringLiteral("输入的数据 起始列 不符合要求！");
    if (!letters(end_column))
        return QStringLiteral("输入的 数据 终止列 不符合要求！");
    return {};
}

namespace {

// Algorithm of the row imports: a sheet value as its text; a column named as a date reads as a date.
Converted row_value(const SheetRange& range, int row, int column, const SchemaColumn& target) {
    // The sheet's header, not the target column, decides whether a value is read as a date.
    const QString name = range.names[column];
    const QVariant raw = range.rows[row][column];
    // Tested on the raw value, because the text made from it below no longer shows that a long
    // number came from a numeric cell.
    if (const QString refused = sheet_cell_refusal(target, raw, range.is_formula_without_value(row, column));
        !refused.isEmpty())
        return Converted{false, {}, refused};
    // From here on a number travels as text, and convert_for_column parses it back for a numeric
    // column.
    QVariant v = range.value_text(row, column);
    // An empty cell stays an empty text and ends up as no value. Otherwise v becomes a QDateTime
    // even for a text column, and convert_for_column then writes it out through cell_text.
    if (name.contains(QStringLiteral("日期")) || name.contains(QStringLiteral("时间"))) {
        if (raw.typeId() == QMetaType::QDateTime) {
            v = raw.toDateTime();
        } else if (!v.toString().isEmpty()) {
            const QDateTime d = parse_date_time_text(v.toString());
            if (!d.isValid()) {
                Converted r;
                r.ok = false;
                r.reason = QStringLiteral("不是可识别的日期");
                return r;
            }
            v = d;
        }
    }
    return convert_for_column(target, v);
}

bool pair_columns(const SheetRange& range, const QString& table, const QStringList& sources, const QStringList& targets,
                  QList<int>& source_index, QList<const SchemaColumn*>& target_columns, QString& message) {
    // The two result lists run in parallel: index i holds the sheet column and the table column of
    // one pair. There must be at least as many targets as sources.
    message = check_columns(table, targets);
    if (!message.isEmpty())
        return false;
    const SchemaTable* t = Schema::instance().table(table);
    for (int i = 0; i < sources.size(); ++i) {
        // A name may be missing because the sheet or the range boxes changed after the columns
        // were read.
        const int k = range.column_index(sources[i]);
        if (k < 0) {
            message = QStringLiteral("EXCEL表格中没有列【%1】，请重新读入表列！").arg(sources[i]);
            return false;
        }
        source_index << k;
        target_columns << t->column(targets[i]);
    }
    return true;
}

bool mapped_cells_empty(const SheetRange& range, int row, const QList<int>& columns) {
    // A formula without a saved result counts as content, so its row is not passed over as blank
    // but is refused with a message.
    for (const int column : columns)
        if (!range.value_text(row, column).isEmpty() || range.is_formula_without_value(row, column))
            return false;
    return true;
}

QString range_problem(const SheetRange& range, int row, int column, const QString& target, const QString& reason) {
    // Translates positions in the range into positions on the sheet: a range starting in column B,
    // number 2, has its index 3 in column 5, which is E.
    return cell_problem_message(range.sheet_rows[row], range.first_column + column, range.names[column],
                                excel::cell_text(range.rows[row][column]), target, reason);
}

}  // namespace

// Builds the update plan and makes sure that no two sheet rows aim at the same condition value. As
// with the other checks, a plan left by a false return is incomplete and must not be written.
bool check_update_import(Connection& c, const SheetRange& range, const UpdateSpec& setup, UpdatePlan& plan,
                         QString& message) {
    plan = UpdatePlan{};
    plan.setup = setup;
    if (!is_import_table(setup.table) || !c.table_exists(setup.table)) {
        message = QStringLiteral("目标表【%1】不能接收导入的数据！").arg(setup.table);
        return false;
    }
    const SchemaTable* t = Schema::instance().table(setup.table);
    const SchemaColumn* cond = t->column(setup.condition_column);
    // The same rule as for the list in the update window: AutoNumber is allowed as a condition,
    // hidden and Bytes columns are not.
    if (!cond || cond->hidden || cond->kind == ColumnKind::Bytes) {
        message = QStringLiteral("目标表【%1】中没有接收条件列【%2】！").arg(setup.table, setup.condition_column);
        return false;
    }
    const int cond_source = range.column_index(setup.condition_source);
    if (cond_source < 0) {
        message = QStringLiteral("EXCEL表格中没有条件供值列【%1】，请重新读入表列！").arg(setup.condition_source);
        return false;
    }
    // Repeats the window's filter, so that an identifying column cannot be changed even if the
    // setup was filled in another way.
    for (const QString& col : setup.target_columns)
        if (col.contains(QStringLiteral("编号"))) {
            message = QStringLiteral("拟修改字段【%1】是数据识别字段，只能作判断条件，不能修改！").arg(col);
            return false;
        }
    QList<int> src;
    QList<const SchemaColumn*> targets;
    if (!pair_columns(range, setup.table, setup.source_columns, setup.target_columns, src, targets, message))
        return false;
    QHash<QString, int> seen;   // condition text -> sheet row
    TextBudget budget;
    for (int r = 0; r < range.rows.size(); ++r) {
        const QString key_text = range.value_text(r, cond_source);
        const int sheet_row = range.sheet_rows[r];
        // Comes before the tests for an empty key, since a formula without a result must be
        // reported and not taken for a blank cell.
        if (const QString refused = sheet_cell_refusal(*cond, range.rows[r][cond_source],
                                                       range.is_formula_without_value(r, cond_source));
            !refused.isEmpty()) {
            message = range_problem(range, r, cond_source, setup.condition_column, refused);
            return false;
        }
        // A row is blank only if the condition and the mapped cells are all empty. With an empty
        // condition but other data the import stops, because the row to change is unknown.
        if (key_text.isEmpty() && mapped_cells_empty(range, r, src)) {
            ++plan.skipped_empty_rows;
            continue;
        }
        if (key_text.isEmpty()) {
            message = QStringLiteral("第%1行的条件供值列【%2】为空，无法确定要修改的数据。").arg(sheet_row).arg(setup.condition_source) +
                      kNothingWritten;
            return false;
        }
        UpdateRow row;
        row.sheet_row = sheet_row;
        QString canonical = key_text;
        // 12 and 12.0 both become the canonical text 12, so they are recognised as duplicates. An
        // integer column is compared with the number, any other column with that text.
        if (setup.whole_number) {
            bool ok = false;
            const double d = key_text.toDouble(&ok);
            qint64 n = 0;
            if (!ok || !whole_number(d, n)) {
                message = QStringLiteral("第%1行的条件供值列【%2】的值“%3”不是整数。").arg(sheet_row).arg(setup.condition_source, key_text) +
                          kNothingWritten;
                return false;
            }
            canonical = QString::number(n);
            if (is_integer_kind(cond->kind))
                row.condition = n;
            else
                row.condition = canonical;
        } else if (cond->kind == ColumnKind::Text || cond->kind == ColumnKind::Memo) {
            row.condition = key_text;
        } else {
            // Compared as the column's kind, as a date or a number is stored on either backend.
            const Converted v = convert_for_column(*cond, key_text);
            if (!v.ok) {
                message = QStringLiteral("第%1行的条件供值列【%2】的值“%3”不能作【%4】的条件：%5。")
                              .arg(sheet_row)
                              .arg(setup.condition_source, key_text, cond->name, v.reason) +
                          kNothingWritten;
                return false;
            }
            row.condition = v.value;
            // Built from the converted value, so two spellings that parse to the same date or
            // number count as the same condition.
            canonical = v.value.toString();
        }
        // Two rows with one condition would change the same stored data twice, and the later one
        // would win silently.
        if (const auto it = seen.constFind(canonical); it != seen.constEnd()) {
            message = QStringLiteral("第%1行与第%2行的条件供值列【%3】的值“%4”重复，无法确定要修改的数据。")
                          .arg(*it)
                          .arg(sheet_row)
                          .arg(setup.condition_source, key_text) +
                      kNothingWritten;
            return false;
        }
        seen.insert(canonical, sheet_row);
        // An empty cell is not left out: its invalid value takes its place in the row, which keeps
        // the values in step with the placeholders of the UPDATE.
        for (int i = 0; i < src.size(); ++i) {
            const Converted v = row_value(range, r, src[i], *targets[i]);
            if (!v.ok) {
                message = range_problem(range, r, src[i], setup.target_columns[i], v.reason);
                return false;
            }
            if (!budget.take(v.value)) {
                message = TextBudget::message();
                return false;
            }
            row.values << v.value;
        }
        plan.rows << row;
    }
    return true;
}

UpdateResult write_update_import(Connection& c, const UpdatePlan& plan, const Progress& progress) {
    UpdateResult result;
    const UpdateSpec& s = plan.setup;
    // Table and columns become part of the SQL text and are tested again here. An empty target
    // list would give an UPDATE with nothing to set.
    if (!is_import_table(s.table) || !Schema::instance().has_column(s.table, s.condition_column) ||
        !check_columns(s.table, s.target_columns).isEmpty() || s.target_columns.isEmpty())
        return result;
    QStringList sets;
    for (const QString& col : s.target_columns)
        sets << quoted(c, col) + QStringLiteral(" = ?");
    // With two target columns the text has the form UPDATE T SET A = ?,B = ? WHERE K = ?, so the
    // condition has to be bound last.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(quoted(c, s.table), sets.join(u','), quoted(c, s.condition_column));
    // Covers the loop and the commit; an early return in between leaves it uncommitted.
    Transaction t(c);
    if (!t.ok())
        return result;
    const int n = int(plan.rows.size());
    QVariantList params;
    for (int i = 0; i < n; ++i) {
        const UpdateRow& row = plan.rows[i];
        params = row.values;
        params << row.condition;
        // Returns a fresh result, because the counts gathered so far describe changes that are not
        // kept.
        if (!c.execute(sql, params))
            return UpdateResult{};
        // No match is not an error. Several stored rows changed by one sheet row still add just
        // one.
        if (c.rows_affected() > 0)
            ++result.found;
        else
            ++result.not_found;
        if (progress && (i + 1) % 200 == 0)
            progress(i + 1, n);
    }
    if (!t.commit())
        return UpdateResult{};
    if (progress)
        progress(n, n);
    // Set after the commit, so callers can take ok to mean that the changes are stored.
    result.ok = true;
    return result;
}

// Builds a plan of new rows whose key is either drawn during the write or taken from the sheet.
// Keys from the sheet are compared with each other and with the stored ones, so that a duplicate
// is reported with its row number before anything is written.
bool check_new_rows_import(Connection& c, const SheetRange& range, const NewRowsSpec& setup, ImportPlan& plan,
                           QString& message) {
    plan = ImportPlan{};
    plan.table = setup.table;
    if (!is_import_table(setup.table) || !c.table_exists(setup.table)) {
        message = QStringLiteral("目标表【%1】不能接收导入的数据！").arg(setup.table);
        return false;
    }
    // The code below relies on this position: it drops the first target when numbers are drawn and
    // otherwise reads the key from the first value.
    if (setup.target_columns.isEmpty() || setup.target_columns.first() != setup.key_field) {
        message = QStringLiteral("拟接收字段中第一项必须为 ") + setup.key_field + QStringLiteral("字段！");
        return false;
    }
    QList<int> src;
    QList<const SchemaColumn*> targets;
    if (!pair_columns(range, setup.table, setup.source_columns, setup.target_columns, src, targets, message))
        return false;
    const ImportKey key = import_key(setup.table);
    // Numbers are drawn for the key when the table is one the imports number.
    const bool drawn = setup.auto_number && setup.key_field == key.column &&
                       (setup.table == kMemberTable || !key.prefix.isEmpty());
    int first = 0;
    if (drawn) {
        // The key moves from the received columns to key_column, so the INSERT names it once. With
        // first at 1 the loop below leaves out its cells.
        plan.generate_keys = true;
        plan.key_column = key.column;
        plan.columns = setup.target_columns.mid(1);
        first = 1;
    } else {
        plan.columns = setup.target_columns;
    }
    QSet<QString> stored;
    // Stored keys matter only when the sheet supplies the numbers.
    if (!drawn && !stored_keys(c, setup.table, setup.key_field, stored)) {
        message = QStringLiteral("读取目标表【%1】失败，不能导入！").arg(setup.table);
        return false;
    }
    QHash<QString, int> seen;
    TextBudget budget;
    for (int r = 0; r < range.rows.size(); ++r) {
        ImportRow row;
        row.sheet_row = range.sheet_rows[r];
        bool any = false;
        for (int i = 0; i < src.size(); ++i) {
            const Converted v = row_value(range, r, src[i], *targets[i]);
            // Placed before the test of the result, so an unusable value in the ignored key cell
            // does not stop a numbered import.
            if (i < first)
                continue;
            if (!v.ok) {
                message = range_problem(range, r, src[i], setup.target_columns[i], v.reason);
                return false;
            }
            if (!budget.take(v.value)) {
                message = TextBudget::message();
                return false;
            }
            any = any || v.value.isValid();
            row.values << v.value;
        }
        // With drawn numbers the key cell does not count, so a row in which only that cell is
        // filled is skipped as blank.
        if (!any) {
            ++plan.skipped_empty_rows;
            continue;
        }
        if (!drawn) {
            // Without drawn numbers no column was dropped, so the first value is the key.
            const QString k = row.values.first().toString();
            if (k.isEmpty()) {
                message = QStringLiteral("第%1行的编号字段【%2】为空。").arg(row.sheet_row).arg(setup.key_field) + kNothingWritten;
                return false;
            }
            // The message names the earlier row first, which is why the map keeps the sheet row of
            // each key.
            if (const auto it = seen.constFind(k); it != seen.constEnd()) {
                message = QStringLiteral("第%1行与第%2行的编号“%3”重复。").arg(*it).arg(row.sheet_row).arg(k) + kNothingWritten;
                return false;
            }
            // Compared as text, the form in which stored_keys collects the existing numbers.
            if (stored.contains(k)) {
                message = QStringLiteral("第%1行的编号“%2”在目标表中已经存在。").arg(row.sheet_row).arg(k) + kNothingWritten;
                return false;
            }
            seen.insert(k, row.sheet_row);
        }
        plan.rows << row;
    }
    return true;
}

}  // namespace md::exchange
