#pragma once
// What the Excel imports do without their windows: the check pass that converts every value of
// the sheet to its receiving column's kind before anything is written, the numbering of new
// rows, and the writes, each import in one transaction. The windows, the tests and the benchmark
// share it.
//
// Contract:
// - A check stops at the first value that does not fit and names its sheet row, column letter,
//   header and receiving column; nothing is written then.
// - Names reach SQL text only after the schema and the import table list accept them; every
//   value is bound.
// - New keys are drawn once inside the write transaction and counted on in memory. When another
//   workstation stored one of them meanwhile, the whole write runs again with fresh numbers, a
//   few times at most; then, or on any other failure, nothing is stored and the result says so.
#include "platform/excel/Workbook.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace md {
class Connection;
struct SchemaColumn;
}

namespace md::exchange {

struct SheetRange;

// The key column of a receiving table and the prefix of the keys the imports make.
struct ImportKey {
    QString column;
    QString prefix;
};
ImportKey import_key(const QString& table);
// Rows of the table belong to a member (they must name a stored 党员编号).
bool is_member_linked(const QString& table);
// The table is one the imports may write and the schema knows it.
bool is_import_table(const QString& table);
// Columns a user may map values into: the table's columns but autonumbers, pictures and the
// hidden key, in schema order.
QStringList importable_columns(const QString& table);

// One value brought to a column's kind: text within the column's length, a date from a date
// cell or a readable date text, a number; an empty value is no value (NULL).
struct Converted {
    bool ok = true;
    QVariant value;   // invalid for NULL
    QString reason;   // why it does not fit, for the message
};
Converted convert_for_column(const SchemaColumn& column, const QVariant& value);

// What refuses a sheet cell before its value is converted, whatever the receiving column's
// kind: a formula saved without its value, a text longer than a cell holds (32,767
// characters), a number of 15 digits or more going into a text column (the spreadsheet
// program kept only its first 15). The reason for cell_problem_message, empty for none.
QString sheet_cell_refusal(const SchemaColumn& column, const QVariant& value, bool formula_without_value);
constexpr int kMaxCellChars = 32767;
// Text one import takes at most, as held in memory: a sheet of long texts in many rows is
// refused before it takes the machine's memory or the database's room.
constexpr qint64 kMaxImportTextBytes = qint64(64) << 20;

// "第3行B列（表头“出生日期”）的值“abc”不能存入【出生日期】：不是可识别的日期。本次导入未写入任何数据。"
QString cell_problem_message(int sheet_row, int sheet_column, const QString& header, const QString& value,
                             const QString& target_column, const QString& reason);

// Rows checked and ready to write.
struct ImportRow {
    int sheet_row = 0;
    QVariantList values;   // one per column of the plan
};
struct ImportPlan {
    QString table;
    QStringList columns;             // receiving columns, in pair order
    QList<ImportRow> rows;
    int skipped_empty_rows = 0;      // rows whose mapped cells were all empty
    int merged_cells = 0;            // mapped cells inside blocks of merged cells
    bool generate_keys = false;      // a key column first, numbered at write time
    QString key_column;
    QVariantList extra_values;       // fixed values of extra_columns, on every row
    QStringList extra_columns;
};

// Progress of a long step: `done` of `total`.
using Progress = std::function<void(int done, int total)>;

// The cell import: pairs of a header text of the sheet and a receiving column.
struct CellImportSpec {
    QString table;
    int header_row = 1;
    QStringList source_texts;
    QStringList receiving_columns;
};
// Reads every row below the header row of `sheet` into `plan`; false with `message` at the first
// value that does not fit (or a name the schema lacks).
bool check_cell_import(Connection& c, const excel::Sheet& sheet, const CellImportSpec& setup, ImportPlan& plan,
                       QString& message, const Progress& progress = {});

// Input checks of the row imports' range boxes, in order; the first failing one's message, or
// an empty text.
QString check_range_input(const QString& path, const QString& sheet_name, const QString& start_column,
                          const QString& start_row, const QString& end_column, const QString& end_row);

// The update import.
struct UpdateSpec {
    QString table;
    QString condition_column;        // of the table
    QString condition_source;        // sheet column name
    bool whole_number = false;       // 整数型
    QStringList source_columns;      // sheet column names
    QStringList target_columns;
};
struct UpdateRow {
    int sheet_row = 0;
    QVariant condition;
    QVariantList values;
};
struct UpdatePlan {
    UpdateSpec setup;
    QList<UpdateRow> rows;
    int skipped_empty_rows = 0;      // rows whose condition and values were all empty
};
bool check_update_import(Connection& c, const SheetRange& range, const UpdateSpec& setup, UpdatePlan& plan,
                         QString& message);
struct UpdateResult {
    bool ok = false;
    int found = 0;       // sheet rows whose condition matched a stored row
    int not_found = 0;
};
UpdateResult write_update_import(Connection& c, const UpdatePlan& plan, const Progress& progress = {});

// The new-rows import: `range` already sorted. With `auto_number` and a table the imports
// number, the first column's values are drawn (the sheet's own are not used); otherwise the
// sheet's key values must be non-empty, unique and not stored yet.
struct NewRowsSpec {
    QString table;
    QString key_field;
    bool auto_number = true;
    QStringList source_columns;
    QStringList target_columns;
};
bool check_new_rows_import(Connection& c, const SheetRange& range, const NewRowsSpec& setup, ImportPlan& plan,
                           QString& message);

// The statement of one row as the log shows it (values for display only).
QString display_statement(const ImportPlan& plan, const QString& key, const ImportRow& row);

struct WriteResult {
    bool ok = false;
    int written = 0;
    QStringList keys;      // the keys made, in row order
    int attempts = 0;
    int failed_row = -1;   // the plan row whose statement failed last, -1 for none
};
// Called with each row's outcome of the final attempt (for a log), in order.
using RowOutcome = std::function<void(int row, const QString& key, bool ok)>;
WriteResult write_import_plan(Connection& c, const ImportPlan& plan, const QDate& day = QDate::currentDate(),
                              const Progress& progress = {}, const RowOutcome& outcome = {});

// The keys the next `count` rows of `table` get: drawn from the greatest stored one.
QStringList draw_import_keys(Connection& c, const QString& table, int count, const QDate& day, bool* ok = nullptr);

// Test seam: called inside each write attempt after the keys were drawn, before any row is
// written.
void set_keys_drawn_hook(std::function<void(const QStringList& keys)> hook);

}  // namespace md::exchange
