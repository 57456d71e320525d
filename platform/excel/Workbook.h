#pragma once
// Reads workbooks for the imports: .xlsx by our own reader (libzip + QXmlStreamReader), .xls by
// libfreexl. The reader is chosen by the file's first bytes, not by its name, so a workbook
// saved under the other extension still reads. Rows and columns count from 1, as in a sheet;
// sheets count from 0 (their place in sheet_names()).
//
// open() reads the whole workbook at once: a damaged part is found there, never half-way
// through an import. A file that cannot be read gives false and an error kind; the file is
// only ever read. A small file can unpack into a huge one, so every read stays within
// WorkbookLimits, checked before the work they bound is done.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>

namespace md::excel {

enum class WorkbookError {
    none,
    missing,          // no such file (or a folder)
    unreadable,       // exists but cannot be read (rights)
    damaged,          // looks like a workbook but cannot be read: truncated, bad XML, bad zip
    encrypted,        // protected with a password to open
    too_large,        // over one of the WorkbookLimits (Workbook::exceeded_limit() says which)
    unknown_format,   // neither an .xlsx nor an .xls workbook
    cancelled,        // stopped through ReadControl::cancel
};

// Which of the limits a too_large workbook went over.
enum class WorkbookLimit {
    none,
    file_size,       // the file itself
    unpacked_size,   // all the parts read, unpacked, together
    part_size,       // any one part, unpacked
    packed_ratio,    // a large part that unpacks to many times what it takes in the file
    elements,        // XML elements of all parts together
    sheets,          // worksheets in the workbook
    cells,           // cells of all sheets, formatted empty ones included
    strings,         // items of the shared string table
    shared_part,     // one part given as the cells of two sheets
    nesting,         // elements nested inside one another
    format_code,     // the code of one number format
    text_run,        // one run of text, a comment or a tag's attributes in a part
};

// No member register comes near these; they keep a hostile file from taking the machine's
// memory or minutes of its time.
struct WorkbookLimits {
    qint64 file_bytes = qint64(256) << 20;
    qint64 unpacked_bytes = qint64(1) << 30;
    qint64 part_bytes = qint64(1) << 30;
    // Sheets of real data pack to a tenth or so; a zip bomb to a thousandth. Parts of up to
    // 1 MB unpacked are not held to it. 0: no limit.
    int packed_ratio = 100;
    qint64 elements = 30000000;
    int sheets = 256;
    // The program's own export of a register of 100,000 members holds about 7 million.
    qint64 cells = 10000000;
    qint64 strings = 10000000;   // no more than there are cells
    int nesting = 64;
    // The spreadsheet programs keep a number format's code to 255 characters.
    int format_code_chars = 1024;
    // Bytes of a part between two '<': a cell's text (32,767 characters at most) with its
    // escapes fits many times over.
    qint64 text_run_bytes = qint64(1) << 20;
};

// For a read off the window's thread: `progress` is called from the reading thread with 0..100
// whenever the figure grows; a read whose `cancel` becomes true stops soon with `cancelled`.
struct ReadControl {
    std::function<void(int percent)> progress;
    const std::atomic<bool>* cancel = nullptr;
};

// The text for the user's message box; empty for none. A too_large error names the limit
// when one is given.
QString workbook_error_message(WorkbookError error, WorkbookLimit limit = WorkbookLimit::none,
                               const WorkbookLimits& limits = {});

// The cells in use: from the first to the last row and column holding a value or a format of
// its own (as the spreadsheet's used range counts them). All 0 for an empty sheet.
struct UsedRange {
    int first_row = 0;
    int last_row = 0;
    int first_column = 0;
    int last_column = 0;
    bool is_empty() const { return last_row == 0; }
    int row_count() const { return is_empty() ? 0 : last_row - first_row + 1; }
    int column_count() const { return is_empty() ? 0 : last_column - first_column + 1; }
};

// Column letters of cell addresses: "A" -> 1, "ab" -> 28, "XFD" -> 16384; 0 for anything else.
int column_number(const QString& letters);
// 1 -> "A", 28 -> "AB"; empty outside 1..16384.
QString column_letters(int column);

// The text form of a cell value: texts as they are, numbers without trailing zeros ("12.5"),
// dates as the program writes them ("2016-1-5", with a time "2016-1-5 8:3:9"; a time alone
// "8:3:9"), TRUE / FALSE, empty for an empty cell.
QString cell_text(const QVariant& value);

namespace detail { struct SheetData; }

// A view of one sheet; valid while its workbook stays open with the same file.
class Sheet {
public:
    QString name() const;
    UsedRange used_range() const;
    // QString for a text (an error value such as "#N/A" reads as its text), double for a
    // number, QDateTime for a date-formatted number or a date cell, bool, or an invalid
    // QVariant for an empty cell or an address outside the sheet. A formula gives the value it
    // had when the file was saved.
    QVariant value(int row, int column) const;
    QString text(int row, int column) const { return cell_text(value(row, column)); }
    // A formula saved without the value it gives (as some libraries write them): value() is
    // empty there, though the cell is not; the spreadsheet program fills it in on recalculating.
    bool is_formula_without_value(int row, int column) const;
    // Blocks of merged cells; the value of a block is that of its first (top left) cell, the
    // others are empty.
    QList<UsedRange> merged_blocks() const;

private:
    friend class Workbook;
    explicit Sheet(const detail::SheetData* data) : d_(data) {}
    const detail::SheetData* d_;
};

class Workbook {
public:
    enum class Format { none, xlsx, xls };

    explicit Workbook(const WorkbookLimits& limits = {});
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Reads the workbook at `path`; whatever was open before is dropped first. May run on
    // another thread than the one that uses the workbook afterwards, never at the same time.
    bool open(const QString& path, const ReadControl& control = {});
    void close();
    bool is_open() const;
    WorkbookError error() const;
    WorkbookLimit exceeded_limit() const;
    QString error_message() const;
    Format format() const;
    const WorkbookLimits& limits() const;
    void set_limits(const WorkbookLimits& limits);

    // Worksheets in workbook order (chart sheets are not among them).
    int sheet_count() const;
    QStringList sheet_names() const;
    // Index of the sheet named `name`, compared without regard to case; -1 when there is none.
    int sheet_index(const QString& name) const;
    // An index outside 0..sheet_count()-1 gives an empty sheet without a name.
    Sheet sheet(int index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace md::excel
