#pragma once
// A small .xlsx writer over libxlsxwriter. Rows and columns count from 0 (sheet row 1 = row 0).
// The file appears only when close() succeeds: the workbook is written to a temporary file in
// the same folder and then renamed over the target, so a failed write leaves nothing behind.
#include <QDateTime>
#include <QString>
#include <memory>

namespace md::excel {

// How a cell looks. number_format "@" is text, empty is General.
struct CellFormat {
    QString number_format;
    bool border = false;   // thin continuous borders on all four sides
    bool bold = false;
    static CellFormat text(bool border = true) { return {QStringLiteral("@"), border, false}; }
    static CellFormat general(bool border = true) { return {QString(), border, false}; }
};

// Number formats for dates as the program writes them (2016年1月5日, with a time 8:03:09).
QString date_number_format(bool with_time);

class XlsxWriter {
public:
    XlsxWriter();
    ~XlsxWriter();   // discards an unfinished workbook
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // Starts a workbook that close() will store at `path`. False when the folder cannot take
    // the file (checked at once, so nothing is written in vain).
    bool open(const QString& path);
    bool is_open() const;
    // Adds a worksheet and makes it current; an empty name gives Sheet1, Sheet2 ...
    bool add_sheet(const QString& name = QString());

    // Cell writes on the current sheet. False when the cell cannot be written (outside the
    // sheet's limits); texts longer than a cell can hold are cut to the limit.
    bool write_text(int row, int column, const QString& text, const CellFormat& f = {});
    bool write_number(int row, int column, double value, const CellFormat& f = {});
    bool write_bool(int row, int column, bool value, const CellFormat& f = {});
    // A date(-time) cell; with an empty number format the program's date format is used.
    bool write_date(int row, int column, const QDateTime& value, const CellFormat& f = {});
    bool write_date(int row, int column, const QDate& d, const QTime& t, const CellFormat& f = {});
    // A formatted empty cell (its borders show).
    bool write_blank(int row, int column, const CellFormat& f);
    // Width in characters.
    bool set_column_width(int first_column, int last_column, double width);

    // Writes the workbook and moves it into place; false (and no file) on any failure.
    bool close();
    // Drops the workbook and its temporary file.
    void discard();

    // For the developer only.
    QString last_error() const;
    QString path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace md::excel
