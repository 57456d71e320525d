#pragma once
// The report engine every print goes through: load a template (report/<name>.json for the
// original's <name>.grf, format in FORMAT.md), fill its parameters and named boxes, give its
// detail grid a query that runs on the program's own connection, change its columns at run
// time, then preview, print or write a PDF.
//
//   md::ReportObject r;
//   if (!r.load_template("hzmxb.grf")) return;
//   r.control_by_name("报表标题").set_text(title);
//   r.detail_grid().set_query(sql, {member_no});
//   r.print_preview();
//
// Every failure (missing or damaged template, unknown parameter, box or column, failed query,
// failed output) shows one clear message through md::ui::message_box and returns false; after a
// failure the report does not print until a template is loaded again, so a caller that does not
// test every step still prints nothing wrong.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;
class QPagedPaintDevice;

namespace md {

class Connection;
class ReportObject;

namespace report { struct Template; struct Data; }

// The engine's field kinds, as ado_type_to_report_field_type gives them.
enum ReportFieldType { ReportFieldText = 1, ReportFieldInteger = 2, ReportFieldFloat = 3, ReportFieldCurrency = 4,
                       ReportFieldBoolean = 5, ReportFieldDateTime = 6, ReportFieldBinary = 7 };

// A template parameter, found by name.
class ReportParameter {
public:
    bool is_valid() const;
    bool set_value(const QVariant& value);
    QVariant value() const;
private:
    friend class ReportObject;
    ReportParameter(ReportObject* r, const QString& name) : r_(r), name_(name) {}
    ReportObject* r_;
    QString name_;
};

// A named box of the template, seen as the kind the caller expects.
class ReportControl {
public:
    bool is_valid() const;
    // Static box: the text shown as it is.
    bool set_text(const QString& text);
    // Picture box: a picture file (absolute, or relative to the run directory). A missing or
    // empty file shows an empty box, as an empty photo does.
    bool set_picture_file(const QString& path);
    // Rich-text box: our HTML letter part report/<base>.html for <base>.rtf (any folder in
    // `path` is ignored: letter parts live in report/). Its [#参数#] placeholders are filled with
    // the report's parameters when it is drawn.
    bool load_file(const QString& path);
    bool set_visible(bool visible);
private:
    friend class ReportObject;
    ReportControl(ReportObject* r, const QString& name) : r_(r), name_(name) {}
    ReportObject* r_;
    QString name_;
};

// A column of the detail grid, by name or by number (1-based, as the engine's collections count).
class ReportColumn {
public:
    bool is_valid() const;
    QString name() const;
    bool set_width_cm(double cm);
    bool set_title(const QString& title);             // title cell text
    bool set_field(const QString& field);             // content cell's data field
    bool set_content_font_size(double points);
    bool set_title_font_size(double points);
    bool set_visible(bool visible);
    bool set_align(Qt::Alignment align);              // content cell
    bool set_title_align(Qt::Alignment align);
    bool set_word_wrap(bool wrap);                    // long texts wrap and the row grows
    bool set_format(const QString& format);           // see FORMAT.md
    bool set_row_number(bool on);                     // shows the row's number (1, 2, ...)
    bool set_total(const QString& how);               // "sum", "count", "avg" or "" in the totals row
private:
    friend class ReportObject;
    friend class ReportDetailGrid;
    ReportColumn(ReportObject* r, int index) : r_(r), index_(index) {}
    bool check() const;
    ReportObject* r_;
    int index_;
};

// A field of the detail grid's recordset: its kind and display format.
class ReportField {
public:
    bool set_type(int kind);                // ReportFieldType
    bool set_format(const QString& format);
private:
    friend class ReportDetailGrid;
    ReportField(ReportObject* r, const QString& name) : r_(r), name_(name) {}
    ReportObject* r_;
    QString name_;
};

class ReportDetailGrid {
public:
    bool exists() const;
    // The engine's connection string is not used: the query runs on the program's connection,
    // so a print always shows the database in use. Kept so that callers read like the prints
    // they come from.
    void set_connection_string(const QString&) {}
    // The detail rows; the query runs when the report is shown. Values are bound parameters.
    bool set_query(const QString& sql, const QVariantList& params = {});
    bool set_query_sql(const QString& sql) { return set_query(sql); }
    // The detail rows handed over as they are (a list the program has computed, such as one with
    // a running balance), in place of a query: one value per name in each row; `kinds` (the
    // engine's field kinds, 0 for "by the values") may be empty.
    bool set_rows(const QStringList& names, const QList<int>& kinds, const QList<QVariantList>& rows);

    int column_count() const;
    ReportColumn column(const QString& name) const;
    ReportColumn column(int number) const;         // 1-based
    bool remove_all_columns();
    // A new last column showing `field` (name, title and field as the engine takes them).
    ReportColumn add_column(const QString& name, const QString& title, const QString& field, double width_cm);
    // Declares a recordset field of a kind (1 text ... 7 binary); a field the query lacks stays empty.
    bool add_field(const QString& name, int kind);
    ReportField field(const QString& name) const;
private:
    friend class ReportObject;
    explicit ReportDetailGrid(ReportObject* r) : r_(r) {}
    ReportObject* r_;
};

class ReportObject {
public:
    explicit ReportObject(Connection* connection = nullptr);
    ~ReportObject();
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    // The connection the detail queries run on. Report objects made before the program has
    // connected use the program's connection, set once it is open.
    void set_connection(Connection* c) { conn_ = c; }
    static void set_program_connection(Connection* c);
    // Parent of the preview and print dialogs.
    void set_dialog_parent(QWidget* w) { parent_ = w; }

    // Loads report/<base>.json for "<base>.grf", "<base>.json" or "<base>"; a folder in the name
    // is ignored (templates live in report/ of the run directory). Forgets the previous template,
    // its query and any earlier failure.
    bool load_template(const QString& name);
    bool is_loaded() const { return bool(t_); }
    QString template_name() const;

    ReportParameter parameter_by_name(const QString& name);
    ReportControl control_by_name(const QString& name);
    ReportDetailGrid detail_grid() { return ReportDetailGrid(this); }
    // Shorthands.
    bool set_parameter(const QString& name, const QVariant& v) { return parameter_by_name(name).set_value(v); }
    bool set_box_text(const QString& name, const QString& text) { return control_by_name(name).set_text(text); }

    // Modal preview (md::ui::print_preview); the user prints from it. True when it was shown.
    bool print_preview(QWidget* parent = nullptr);
    // Prints at once, after the print dialog when asked (false when it was cancelled).
    bool print(bool show_dialog);
    // Writes the report as a PDF file (fonts embedded).
    bool export_pdf(const QString& path);
    // Paints the report on any paged device (the one painting path of the three above).
    bool render(QPagedPaintDevice* device);
    // Drops the template and its data; the object can load another one.
    void release();

    int last_page_count() const { return pages_; }
    // Every problem since the last load, for tests and the developer (already shown to the user).
    QStringList errors() const { return errors_; }
    bool failed() const { return failed_; }

private:
    friend class ReportParameter;
    friend class ReportControl;
    friend class ReportColumn;
    friend class ReportField;
    friend class ReportDetailGrid;
    bool fail(const QString& message);
    bool ready();
    bool fetch(report::Data& out);
    bool render_with(QPagedPaintDevice* device, const report::Data& data);
    bool ensure_grid();

    std::unique_ptr<report::Template> t_;
    QString sql_;
    QVariantList params_;
    bool has_query_ = false;
    std::shared_ptr<report::Data> given_rows_;
    Connection* conn_ = nullptr;
    QWidget* parent_ = nullptr;
    bool failed_ = false;
    QStringList errors_;
    int pages_ = 0;
};

}  // namespace md
