#pragma once
// What the two workbook readers fill in; private to platform/excel.
#include "platform/excel/Workbook.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <atomic>
#include <memory>

namespace md::excel::detail {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// The shared string table as runs of characters in large blocks: a table of millions of short
// texts takes a fraction of what as many QString objects would, and grows without copying.
class SharedStrings {
public:
    void reserve(qsizetype n) { items_.reserve(n); }
    void append(QStringView s);
    qsizetype size() const { return items_.size(); }
    QString at(qsizetype i) const;

private:
    struct Item {
        quint32 block, offset, length;
    };
    QList<QString> blocks_;
    QList<Item> items_;
};

// The cells of a sheet, held compactly: 24 bytes a cell, texts of the shared string table by
// their index. Cells come mostly in row order and are appended; finish() sorts the others in.
struct SheetData {
    QString name;
    UsedRange range;
    std::shared_ptr<const SharedStrings> shared;   // the workbook's shared string table

    static quint64 key(int row, int column) { return (quint64(row) << 16) | quint64(column); }
    // Counts a cell in the used range (with or without a value).
    void extend(int row, int column) {
        if (range.is_empty()) {
            range = {row, row, column, column};
            return;
        }
        range.first_row = qMin(range.first_row, row);
        range.last_row = qMax(range.last_row, row);
        range.first_column = qMin(range.first_column, column);
        range.last_column = qMax(range.last_column, column);
    }
    // An invalid value only counts the cell in the used range.
    void set(int row, int column, const QVariant& value);
    void set_date(int row, int column, QDate day, QTime time) {
        extend(row, column);
        append({key(row, column), {.msecs = day.toJulianDay() * 86400000 + time.msecsSinceStartOfDay()}, Kind::date});
    }
    // The shared string `index` (checked by the caller).
    void set_shared_text(int row, int column, int index) {
        extend(row, column);
        append({key(row, column), {.index = quint32(index)}, Kind::shared_text});
    }
    // Room for `n` cells, so that a large sheet is not copied as it grows.
    void reserve(qsizetype n) { cells_.reserve(n); }
    // Call once all cells are in: a cell given twice keeps its last value.
    void finish();
    QVariant value(int row, int column) const;
    void mark_formula_without_value(int row, int column) {
        extend(row, column);
        uncomputed.insert(key(row, column));
    }
    // Corners in either order; a block of one cell is no block.
    void add_merged_block(UsedRange block) {
        if (block.first_row > block.last_row)
            std::swap(block.first_row, block.last_row);
        if (block.first_column > block.last_column)
            std::swap(block.first_column, block.last_column);
        if (block.first_row != block.last_row || block.first_column != block.last_column)
            merged << block;
    }

    QSet<quint64> uncomputed;   // formulas saved without their value
    QList<UsedRange> merged;

private:
    enum class Kind : quint8 { number, date, boolean, text, shared_text };
    union Payload {
        double number;
        qint64 msecs;    // a date: days since the Julian epoch x 86400000 + the time of day
        quint32 index;   // a text: in texts_ or in *shared
    };
    struct Entry {
        quint64 key;
        Payload payload;
        Kind kind;
    };
    void append(const Entry& e) {
        sorted_ = sorted_ && (cells_.isEmpty() || cells_.last().key < e.key);
        cells_.append(e);
    }
    QList<Entry> cells_;
    QStringList texts_;
    bool sorted_ = true;
};

// What one read may use, how far it has come, and whether it is to stop.
class ReadContext {
public:
    ReadContext(const WorkbookLimits& limits, const ReadControl& control) : limits(limits), control_(control) {}
    const WorkbookLimits limits;
    WorkbookLimit exceeded = WorkbookLimit::none;

    WorkbookError refuse(WorkbookLimit limit) {
        exceeded = limit;
        return WorkbookError::too_large;
    }
    bool cancelled() const { return control_.cancel && control_.cancel->load(std::memory_order_relaxed); }
    // One more cell, stored or not; too_large past the limit.
    WorkbookError count_cell() { return ++cells_ > limits.cells ? refuse(WorkbookLimit::cells) : WorkbookError::none; }
    // Progress: `total` units of work are ahead; add_work() reports each one done.
    void set_work(qint64 total) { total_ = qMax<qint64>(total, 1); }
    void finish() {
        done_ = total_;
        add_work(0);
    }
    void add_work(qint64 done) {
        done_ += done;
        const int percent = int(qMin<qint64>(100, done_ * 100 / total_));
        if (percent > percent_ && control_.progress) {
            percent_ = percent;
            control_.progress(percent);
        }
    }

private:
    const ReadControl& control_;
    qint64 cells_ = 0;
    qint64 total_ = 1;
    qint64 done_ = 0;
    int percent_ = -1;
};

// The number formats of a workbook, each judged once when it is given, whether its numbers
// show as dates: a format that many cell formats use is not read again for each of them.
class NumberFormats {
public:
    explicit NumberFormats(int max_chars) : max_chars_(max_chars) {}
    // false for a code longer than the limit
    bool add(int id, QStringView code);
    // custom formats as given, the others by the built-in formats' ids
    bool is_date(int id) const;

private:
    int max_chars_;
    QHash<int, bool> custom_;
};

// The .xlsx reader: `file` is the whole file.
WorkbookError read_xlsx(const QByteArray& file, QList<SheetData>& sheets, ReadContext& ctx);

// The .xls reader, for OLE compound files: `file` is the whole file.
WorkbookError read_xls(const QByteArray& file, QList<SheetData>& sheets, ReadContext& ctx);

// A serial day number of the 1900 (or 1904) date system as a date and time; invalid when the
// number is no date (negative, past 9999-12-31).
QDateTime serial_to_date(double serial, bool date1904);
// The same as a day and a time of day; false when the number is no date.
bool serial_to_day(double serial, bool date1904, QDate& date, QTime& time);

}  // namespace md::excel::detail
