/*
 * Collects cells in an in-memory libxlsxwriter workbook and turns it into a file when close()
 * runs. open() must come first; the cell writers then go to the current sheet, making one if none
 * was added. Each of them finds or builds a shared format and passes the library's result through
 * check(), which remembers a failure. One rejected cell therefore makes close() drop the whole
 * workbook, even if later writes succeed. Every path that ends a workbook also clears the sheet
 * pointer and the format list, since both point into memory the workbook owns.
 */
#include "platform/excel/XlsxWriter.h"
#include <QFile>

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>

namespace md::excel {

namespace {
// Counted in UTF-16 units, so a character outside the basic plane uses two of them.
constexpr int kMaxCellText = 32767;   // what one cell can hold
}

QString date_number_format(bool with_time) {
    // The inner quotes make 年, 月 and 日 literal text. The first m is the month; mm between h and ss
    // is read as minutes.
    return with_time ? QStringLiteral("yyyy\"年\"m\"月\"d\"日\" h:mm:ss") : QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
}

struct XlsxWriter::Impl {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    QString target, temp, error;
    struct Format {
        QString number_format;
        bool border, bold;
        lxw_format* fmt;
    };
    // Formats made for the open workbook, which owns the pointers; the list must not outlive it.
    QList<Format> formats;
    QByteArray buffer;
    QStringEncoder encoder{QStringEncoder::Utf8};
    // Set by the first rejected write and cleared only by open().
    bool failed = false;

    // The number format is a separate argument because write_date() may replace the one in `f`.
    // Null means the cell needs no format. Requires an open workbook, so callers run ready()
    // first.
    lxw_format* format(const CellFormat& f, const QString& number_format) {
        if (number_format.isEmpty() && !f.border && !f.bold)
            return nullptr;
        // A sheet uses a handful of formats: a look along them costs less per cell than
        // making a key to hash.
        for (const Format& k : formats)
            if (k.border == f.border && k.bold == f.bold && k.number_format == number_format)
                return k.fmt;
        lxw_format* fmt = workbook_add_format(workbook);
        if (number_format == QLatin1String("@"))
            format_set_num_format_index(fmt, 49);   // the built-in text format
        else if (!number_format.isEmpty())
            format_set_num_format(fmt, number_format.toUtf8().constData());
        if (f.border)
            format_set_border(fmt, LXW_BORDER_THIN);
        if (f.bold)
            format_set_bold(fmt);
        formats.append({number_format, f.border, f.bold, fmt});
        return fmt;
    }
    // `text` as UTF-8 ending in a zero, in a buffer kept between cells.
    const char* utf8(QStringView text) {
        // One UTF-16 unit takes at most 3 bytes in UTF-8, and a surrogate pair takes 4 for its two
        // units. "年a" reserves 2 * 3 + 1 = 7 bytes and fills 3 + 1 + 1 = 5. The returned pointer
        // holds only until the next call.
        buffer.resize(text.size() * 3 + 1);
        char* end = encoder.appendToBuffer(buffer.data(), text);
        *end = '\0';
        return buffer.constData();
    }
    bool check(lxw_error e) {
        if (e == LXW_NO_ERROR)
            return true;
        failed = true;
        error = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    // Makes sure there is a sheet to write to, adding one with the library's default name on first
    // use. False without an open workbook.
    bool ready() {
        if (sheet)
            return true;
        if (!workbook)
            return false;
        sheet = workbook_add_worksheet(workbook, nullptr);
        return sheet != nullptr;
    }
    void drop_temp() {
        if (!temp.isEmpty())
            QFile::remove(temp);
        temp.clear();
    }
};

XlsxWriter::XlsxWriter() : d_(std::make_unique<Impl>()) {}

XlsxWriter::~XlsxWriter() { discard(); }

bool XlsxWriter::open(const QString& path) {
    // An unfinished workbook is given up here, before its temporary name is overwritten below.
    discard();
    d_->error.clear();
    d_->failed = false;
    const QFileInfo fi(path);
    if (path.isEmpty() || fi.isDir()) {
        d_->error = QStringLiteral("not a file path");
        return false;
    }
    // The temporary file is made now: a folder that cannot be written is known before any work.
    QTemporaryFile probe(fi.absoluteDir().filePath(QStringLiteral(".export-XXXXXX.xlsx")));
    // The file must outlive `probe`, as its name is used until close(); from here drop_temp() is
    // what removes it.
    probe.setAutoRemove(false);
    if (!probe.open()) {
        d_->error = probe.errorString();
        return false;
    }
    d_->temp = probe.fileName();
    probe.close();
    d_->target = fi.absoluteFilePath();
    d_->workbook = workbook_new(QFile::encodeName(d_->temp).constData());
    if (!d_->workbook) {
        d_->error = QStringLiteral("workbook not created");
        d_->drop_temp();
        return false;
    }
    return true;
}

bool XlsxWriter::is_open() const { return d_->workbook != nullptr; }

bool XlsxWriter::add_sheet(const QString& name) {
    if (!d_->workbook)
        return false;
    const QByteArray n = name.toUtf8();
    // If this fails, the previous sheet stays current and `failed` is not set.
    lxw_worksheet* ws = workbook_add_worksheet(d_->workbook, name.isEmpty() ? nullptr : n.constData());
    if (!ws) {
        d_->error = QStringLiteral("worksheet not added");
        return false;
    }
    d_->sheet = ws;
    return true;
}

bool XlsxWriter::write_text(int row, int column, const QString& text, const CellFormat& f) {
    if (!d_->ready())
        return false;
    lxw_format* fmt = d_->format(f, f.number_format);
    // Empty text is stored as a blank cell if it has a format to show; otherwise nothing is
    // written and that counts as success.
    if (text.isEmpty())
        return fmt ? d_->check(worksheet_write_blank(d_->sheet, lxw_row_t(row), lxw_col_t(column), fmt)) : true;
    const char* utf8 = d_->utf8(QStringView(text).left(kMaxCellText));
    return d_->check(worksheet_write_string(d_->sheet, lxw_row_t(row), lxw_col_t(column), utf8, fmt));
}

bool XlsxWriter::write_number(int row, int column, double value, const CellFormat& f) {
    if (!d_->ready())
        return false;
    return d_->check(worksheet_write_number(d_->sheet, lxw_row_t(row), lxw_col_t(column), value,
                                            d_->format(f, f.number_format)));
}

bool XlsxWriter::write_bool(int row, int column, bool value, const CellFormat& f) {
    if (!d_->ready())
        return false;
    return d_->check(worksheet_write_boolean(d_->sheet, lxw_row_t(row), lxw_col_t(column), value ? 1 : 0,
                                             d_->format(f, f.number_format)));
}

bool XlsxWriter::write_date(int row, int column, const QDateTime& value, const CellFormat& f) {
    return write_date(row, column, value.date(), value.time(), f);
}

bool XlsxWriter::write_date(int row, int column, const QDate& d, const QTime& t, const CellFormat& f) {
    if (!d_->ready())
        return false;
    if (!d.isValid() || d.year() < 1900 || d.year() > 9999)   // outside what a sheet date can be
        return write_blank(row, column, f);
    // Midnight counts as a date without a time, so 2016-01-05 00:00 shows no clock part.
    const bool with_time = t.isValid() && t != QTime(0, 0);
    // "@" is replaced too: a date is stored as a number, and the text format would show that
    // number instead of the date.
    const QString nf = f.number_format.isEmpty() || f.number_format == QLatin1String("@")
                           ? date_number_format(with_time) : f.number_format;
    // Milliseconds become a fraction of the second: 9 s and 250 ms give 9.25.
    lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    return d_->check(worksheet_write_datetime(d_->sheet, lxw_row_t(row), lxw_col_t(column), &dt, d_->format(f, nf)));
}

bool XlsxWriter::write_blank(int row, int column, const CellFormat& f) {
    if (!d_->ready())
        return false;
    lxw_format* fmt = d_->format(f, f.number_format);
    if (!fmt)
        return true;
    return d_->check(worksheet_write_blank(d_->sheet, lxw_row_t(row), lxw_col_t(column), fmt));
}

bool XlsxWriter::set_column_width(int first_column, int last_column, double width) {
    if (!d_->ready())
        return false;
    return d_->check(worksheet_set_column(d_->sheet, lxw_col_t(first_column), lxw_col_t(last_column), width, nullptr));
}

bool XlsxWriter::close() {
    if (!d_->workbook)
        return false;
    d_->ready();   // a workbook needs at least one sheet
    const lxw_error e = workbook_close(d_->workbook);
    // workbook_close() frees the workbook even when it fails, so the pointer is cleared at once;
    // discard() would otherwise free it again.
    d_->workbook = nullptr;
    d_->sheet = nullptr;
    d_->formats.clear();
    if (e != LXW_NO_ERROR || d_->failed) {
        // A library error from closing takes the place of the cell error; without one, the message
        // from check() stays.
        if (e != LXW_NO_ERROR)
            d_->error = QString::fromUtf8(lxw_strerror(e));
        d_->drop_temp();
        return false;
    }
    // rename() replaces an existing file in one step.
    if (std::rename(QFile::encodeName(d_->temp).constData(), QFile::encodeName(d_->target).constData()) != 0) {
        d_->error = QStringLiteral("cannot move the workbook into place");
        d_->drop_temp();
        return false;
    }
    d_->temp.clear();
    // The temporary file was private; the workbook gets the permissions of a file saved normally.
    QFile::setPermissions(d_->target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

// Frees the workbook without writing it. Can be called at any time, also twice, and leaves
// last_error() and path() as they were.
void XlsxWriter::discard() {
    if (d_->workbook) {
        lxw_workbook_free(d_->workbook);
        d_->workbook = nullptr;
    }
    d_->sheet = nullptr;
    d_->formats.clear();
    d_->drop_temp();
}

QString XlsxWriter::last_error() const { return d_->error; }

QString XlsxWriter::path() const { return d_->target; }

}  // namespace md::excel
