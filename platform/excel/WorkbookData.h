#pragma once
// What the two workbook readers fill in; private to platform/excel.
#include "platform/excel/Workbook.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <atomic>

namespace md::excel::detail {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct SheetData {
    QString name;
    QHash<quint64, QVariant> cells;   // only cells with a value
    UsedRange range;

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
    void set(int row, int column, const QVariant& value) {
        extend(row, column);
        if (value.isValid())
            cells.insert(key(row, column), value);
    }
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

}  // namespace md::excel::detail
