/*
 * Loads a JSON report template, lets callers fill it through small handles, fetches the rows and
 * renders the result to a PDF, a printer, a preview or a given device. The order is load_template,
 * then the handles and a query or rows, then an output call, which runs ready, fetch and
 * render_with. Handles keep a pointer to the report and a name or index and look the target up at
 * each use, so the report must outlive them. Errors go through fail(), which shows the first one
 * and blocks output until release() or the next load_template.
 */
#include "platform/report/ReportObject.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ini/RunDir.h"
#include "platform/report/ReportRender.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureBox.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

namespace md {

namespace {

// A picture file for a print, decoded no larger than a photo box needs: 2400 pixels is a box of
// 10 cm at 600 dpi, so a phone's large photo prints without holding its whole size in memory.
QImage printed_picture_file(const QString& path) {
    // A file that cannot be opened gives a null image, not an error.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? ui::decode_picture(f.readAll(), QSize(2400, 2400)) : QImage();
}

// Shared by the reports created without a connection of their own and not owned here; it must
// still be open when fetch runs.
Connection* g_program_connection = nullptr;

// report/<base><to> for a name given with or without a folder and with one of the suffixes
// `from` (the suffixes the callers' names carry) or `to` (the file's). Only the base name counts, so the file is always one
// of the report folder. Empty when nothing usable is left.
QString report_file(const QString& name, const QStringList& from, const QString& to) {
    // With from {".grf"} and to ".json", "\report\card.GRF" becomes "card.GRF", then "card", then
    // "report/card.json".
    QString base = name;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1).trimmed();
    for (const QString& s : from + QStringList{to})
        if (base.endsWith(s, Qt::CaseInsensitive)) {
            // One suffix at most comes off, so dots inside the name survive: "a.b.grf" gives
            // "a.b".
            base.chop(s.size());
            break;
        }
    // Refusing a leading dot rules out ".." and hidden files along with the empty name.
    if (base.isEmpty() || base.startsWith(QLatin1Char('.'))) return QString();
    return QStringLiteral("report/") + base + to;
}

QString picture_path(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(p).isAbsolute() ? p : md::run_path(p);
}

QPageLayout page_layout(const report::Template& t) {
    return QPageLayout(t.page_size, t.orientation, t.margins, QPageLayout::Millimeter);
}

}  // namespace

// ---- handles ----------------------------------------------------------------------------------

bool ReportParameter::is_valid() const { return r_->t_ && r_->t_->parameter_index(name_) >= 0; }

bool ReportParameter::set_value(const QVariant& value) {
    if (!is_valid()) return false;   // the lookup has reported it
    // The value lives in the loaded template, so it is gone after release() or another load.
    r_->t_->parameters[r_->t_->parameter_index(name_)].value = value;
    return true;
}

QVariant ReportParameter::value() const {
    return is_valid() ? r_->t_->parameters[r_->t_->parameter_index(name_)].value : QVariant();
}

// Several items may share one name; the setters below change each of them.
bool ReportControl::is_valid() const { return r_->t_ && !r_->t_->items_named(name_).isEmpty(); }

bool ReportControl::set_text(const QString& text) {
    if (!is_valid()) return false;
    for (report::Item* it : r_->t_->items_named(name_)) {
        // Items ahead of one of the wrong kind are already changed at this point, but fail()
        // blocks output, so the half-filled template is not printed.
        if (it->kind != report::ItemKind::Text)
            return r_->fail(QStringLiteral("报表模板中的“%1”不是文字框，不能打印！").arg(name_));
        it->text = text;
        it->literal = true;
    }
    return true;
}

// An empty path clears the picture. An item that names a parameter is then filled from that
// parameter by render_with.
bool ReportControl::set_picture_file(const QString& path) {
    if (!is_valid()) return false;
    const QString p = path.isEmpty() ? QString() : picture_path(path);
    for (report::Item* it : r_->t_->items_named(name_)) {
        if (it->kind != report::ItemKind::Picture)
            return r_->fail(QStringLiteral("报表模板中的“%1”不是图片框，不能打印！").arg(name_));
        it->file = p;
        // Decoded now, so a later change to the file does not show in the print.
        it->picture = p.isEmpty() ? QImage() : printed_picture_file(p);
    }
    return true;
}

// Kinds are checked and the file is read before the first item changes, so a failure leaves the
// items as they were. Just the base name of the path counts: "x/letter.rtf" reads
// report/letter.html.
bool ReportControl::load_file(const QString& path) {
    if (!is_valid()) return false;
    for (report::Item* it : r_->t_->items_named(name_))
        if (it->kind != report::ItemKind::RichText)
            return r_->fail(QStringLiteral("报表模板中的“%1”不是富文本框，不能打印！").arg(name_));
    const QString rel = report_file(path, {QStringLiteral(".rtf"), QStringLiteral(".htm")}, QStringLiteral(".html"));
    QFile f(rel.isEmpty() ? QString() : md::run_path(rel));
    // When no usable name is left, the message shows the path as the caller gave it.
    if (rel.isEmpty() || !f.open(QIODevice::ReadOnly))
        return r_->fail(QStringLiteral("找不到报表文字文件 %1，不能打印！").arg(rel.isEmpty() ? path : rel));
    const QString html = QString::fromUtf8(f.readAll());
    for (report::Item* it : r_->t_->items_named(name_)) it->html = html;
    return true;
}

bool ReportControl::set_visible(bool visible) {
    if (!is_valid()) return false;
    for (report::Item* it : r_->t_->items_named(name_)) it->visible = visible;
    return true;
}

// The handle holds a position, not a name: once the columns are removed and new ones added, an old
// handle points to whatever column now has that index.
bool ReportColumn::is_valid() const {
    return r_->t_ && r_->t_->grid.present && index_ >= 0 && index_ < r_->t_->grid.columns.size();
}

// Tells a handle that was bad from the start (-1, already reported) from a column removed since,
// which is reported here.
bool ReportColumn::check() const {
    if (index_ < 0) return false;   // the lookup has reported it
    if (!is_valid()) return r_->fail(QStringLiteral("报表明细表格中已没有这一列，不能打印！"));
    return true;
}

QString ReportColumn::name() const { return is_valid() ? r_->t_->grid.columns[index_].name : QString(); }

// Returns from the enclosing setter, so it must be the last statement there and argument checks go
// before it. expr is one macro argument: a comma outside round brackets would split it, and braces
// do not protect it.
#define MD_COLUMN_SET(expr) \
    if (!check()) return false; \
    report::Column& c = r_->t_->grid.columns[index_]; \
    expr; \
    return true

bool ReportColumn::set_width_cm(double cm) {
    if (cm < 0) return r_->fail(QStringLiteral("报表列宽不能为负数，不能打印！"));
    MD_COLUMN_SET(c.width_cm = cm);
}
bool ReportColumn::set_title(const QString& title) { MD_COLUMN_SET(c.title = title); }
// Replaces the whole list of fields by one name and ends row numbering on the column.
bool ReportColumn::set_field(const QString& field) { MD_COLUMN_SET(c.field = QStringList{field}; c.row_number = false); }
// Accepts sizes above 0 up to and including 200 points.
bool ReportColumn::set_content_font_size(double pt) {
    if (pt <= 0 || pt > 200) return r_->fail(QStringLiteral("报表字号 %1 无效，不能打印！").arg(pt));
    MD_COLUMN_SET(c.font.size = pt);
}
bool ReportColumn::set_title_font_size(double pt) {
    if (pt <= 0 || pt > 200) return r_->fail(QStringLiteral("报表字号 %1 无效，不能打印！").arg(pt));
    MD_COLUMN_SET(c.title_font.size = pt);
}
bool ReportColumn::set_visible(bool visible) { MD_COLUMN_SET(c.visible = visible); }
bool ReportColumn::set_align(Qt::Alignment a) { MD_COLUMN_SET(c.align = a); }
bool ReportColumn::set_title_align(Qt::Alignment a) { MD_COLUMN_SET(c.title_align = a); }
bool ReportColumn::set_word_wrap(bool wrap) { MD_COLUMN_SET(c.wrap = wrap); }
bool ReportColumn::set_format(const QString& f) { MD_COLUMN_SET(c.format = f); }
bool ReportColumn::set_row_number(bool on) { MD_COLUMN_SET(c.row_number = on); }
// Empty text removes the total; the three words are matched with regard to case, so "Sum" is
// refused.
bool ReportColumn::set_total(const QString& how) {
    if (!how.isEmpty() && !QStringList{"sum", "count", "avg"}.contains(how))
        return r_->fail(QStringLiteral("报表合计方式“%1”无效，不能打印！").arg(how));
    MD_COLUMN_SET(c.total = how);
}
#undef MD_COLUMN_SET

namespace {
// Finds the field without regard to case or appends one of unknown kind. The reference points into
// the list, so use it before another field is added.
report::FieldDef& field_def(report::Grid& g, const QString& name) {
    for (report::FieldDef& f : g.fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f;
    g.fields.append(report::FieldDef{name, report::KindUnknown, QString()});
    return g.fields.last();
}
}  // namespace

// A field name not seen before is no error: its definition is created here, after the kind has
// been checked.
bool ReportField::set_type(int kind) {
    if (!r_->ensure_grid()) return false;
    if (kind < 1 || kind > 7) return r_->fail(QStringLiteral("报表字段类型 %1 无效，不能打印！").arg(kind));
    field_def(r_->t_->grid, name_).kind = kind;
    return true;
}

bool ReportField::set_format(const QString& format) {
    if (!r_->ensure_grid()) return false;
    field_def(r_->t_->grid, name_).format = format;
    return true;
}

// The silent question, for callers that want to know; ensure_grid() asks the same but reports a
// missing grid as an error.
bool ReportDetailGrid::exists() const { return r_->t_ && r_->t_->grid.present; }

// Stores the query without running it, so an error in the SQL appears at output time. Query and
// given rows exclude each other: the later call wins.
bool ReportDetailGrid::set_query(const QString& sql, const QVariantList& params) {
    if (!r_->ensure_grid()) return false;
    r_->sql_ = sql;
    r_->params_ = params;
    r_->has_query_ = true;
    r_->given_rows_.reset();
    return true;
}

bool ReportDetailGrid::set_rows(const QStringList& names, const QList<int>& kinds, const QList<QVariantList>& rows) {
    if (!r_->ensure_grid()) return false;
    auto d = std::make_shared<report::Data>();
    d->names = names;
    // The kinds may be fewer than the names: three names with kinds {2, 0} give 2, unknown,
    // unknown.
    for (int i = 0; i < names.size(); ++i)
        d->kinds << (i < kinds.size() && kinds[i] > 0 ? kinds[i] : int(report::KindUnknown));
    d->rows = rows;
    r_->sql_.clear();
    r_->params_.clear();
    r_->has_query_ = false;
    r_->given_rows_ = std::move(d);
    return true;
}

int ReportDetailGrid::column_count() const { return exists() ? int(r_->t_->grid.columns.size()) : 0; }

// A failed lookup still returns a handle, with index -1, whose setters then return false without a
// second report.
ReportColumn ReportDetailGrid::column(const QString& name) const {
    if (!r_->ensure_grid()) return ReportColumn(r_, -1);
    const int i = r_->t_->column_index(name);
    if (i < 0) r_->fail(QStringLiteral("报表明细表格中没有名为“%1”的列，不能打印！").arg(name));
    return ReportColumn(r_, i);
}

// Numbers start at 1 for callers; the handle keeps the index from 0.
ReportColumn ReportDetailGrid::column(int number) const {
    if (!r_->ensure_grid()) return ReportColumn(r_, -1);
    if (number < 1 || number > r_->t_->grid.columns.size()) {
        r_->fail(QStringLiteral("报表明细表格中没有第 %1 列，不能打印！").arg(number));
        return ReportColumn(r_, -1);
    }
    return ReportColumn(r_, number - 1);
}

// If the template asks for automatic columns, an empty list makes render_with build one column per
// data field.
bool ReportDetailGrid::remove_all_columns() {
    if (!r_->ensure_grid()) return false;
    r_->t_->grid.columns.clear();
    return true;
}

ReportColumn ReportDetailGrid::add_column(const QString& name, const QString& title, const QString& field,
                                          double width_cm) {
    if (!r_->ensure_grid()) return ReportColumn(r_, -1);
    if (name.isEmpty() || width_cm < 0) {
        r_->fail(QStringLiteral("报表明细表格的新列“%1”无效，不能打印！").arg(name));
        return ReportColumn(r_, -1);
    }
    report::Column c;
    c.name = name;
    c.title = title;
    // Without a field the column shows the field that has the column's own name.
    c.field = QStringList{field.isEmpty() ? name : field};
    c.width_cm = width_cm;
    r_->t_->grid.columns.append(c);
    return ReportColumn(r_, int(r_->t_->grid.columns.size()) - 1);
}

// Declaring a field that is already there changes its kind instead of adding a second entry.
bool ReportDetailGrid::add_field(const QString& name, int kind) {
    if (!r_->ensure_grid()) return false;
    if (name.isEmpty() || kind < 1 || kind > 7)
        return r_->fail(QStringLiteral("报表字段“%1”的类型 %2 无效，不能打印！").arg(name).arg(kind));
    field_def(r_->t_->grid, name).kind = kind;
    return true;
}

// No check here; the definition is looked up or created when a setter of the handle runs.
ReportField ReportDetailGrid::field(const QString& name) const { return ReportField(r_, name); }

// ---- the report object ------------------------------------------------------------------------

ReportObject::ReportObject(Connection* connection) : conn_(connection) {}
ReportObject::~ReportObject() = default;

void ReportObject::set_program_connection(Connection* c) { g_program_connection = c; }

QString ReportObject::template_name() const { return t_ ? t_->name : QString(); }

// Always returns false, so callers can report and leave in one statement. errors_ also collects
// the messages that are not shown.
bool ReportObject::fail(const QString& message) {
    errors_ << message;
    // One message per attempt: what follows an error fails silently and nothing prints.
    if (!failed_) {
        // Set before the box opens, so an error raised while it is open does not open another.
        failed_ = true;
        md::ui::message_box(message, md::ui::Buttons::Ok, QString(), parent_);
    }
    return false;
}

bool ReportObject::ensure_grid() {
    if (!t_) return fail(QStringLiteral("尚未载入报表模板，不能打印！"));
    if (!t_->grid.present) return fail(QStringLiteral("报表模板 %1 中没有明细表格，不能打印！").arg(t_->name));
    return true;
}

// Clears the error state along with template, query and rows. Handles from before stay usable
// objects but now look into whatever is loaded next.
void ReportObject::release() {
    t_.reset();
    sql_.clear();
    params_.clear();
    has_query_ = false;
    given_rows_.reset();
    failed_ = false;
    errors_.clear();
    pages_ = 0;
}

// The old template goes first and t_ is set at the very end, so after a failure no template is
// loaded, rather than the former or a partial one.
bool ReportObject::load_template(const QString& name) {
    release();
    const QString rel = report_file(name, {QStringLiteral(".grf")}, QStringLiteral(".json"));
    if (rel.isEmpty()) return fail(QStringLiteral("报表模板名称“%1”无效，不能打印！").arg(name));
    QFile f(md::run_path(rel));
    if (!f.exists()) return fail(QStringLiteral("找不到报表模板文件 %1，不能打印！").arg(rel));
    if (!f.open(QIODevice::ReadOnly)) return fail(QStringLiteral("报表模板文件 %1 无法读取，不能打印！").arg(rel));
    QString error;
    const QString base = QFileInfo(rel).completeBaseName();
    std::optional<report::Template> t = report::parse_template(f.readAll(), base, &error);
    if (!t) return fail(QStringLiteral("报表模板文件 %1 已损坏，不能打印！\n%2").arg(rel, error));
    // Pictures and letter parts the template names itself come from the report folder.
    for (report::Item* it : t->all_items()) {
        // Files are resolved for rich text and pictures only; a file named by another kind of item
        // is left alone.
        if (it->file.isEmpty()) continue;
        const bool rich = it->kind == report::ItemKind::RichText;
        if (!rich && it->kind != report::ItemKind::Picture) continue;
        // Rich text is reduced to its base name by report_file, while a picture keeps its
        // subfolders and so depends on the check below.
        const QString frel = rich ? report_file(it->file, {QStringLiteral(".rtf"), QStringLiteral(".htm")}, QStringLiteral(".html"))
                                  : QStringLiteral("report/") + it->file;
        // mid(7) takes "report/" off again, as the check wants a path relative to the folder:
        // "report/../x.png" is tested as "../x.png" and refused.
        if (frel.isEmpty() || !md::path_stays_inside(QStringLiteral("report"), frel.mid(7)))
            return fail(QStringLiteral("报表模板文件 %1 引用的文件“%2”不在报表文件夹中，不能打印！").arg(rel, it->file));
        QFile part(md::run_path(frel));
        if (!part.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("找不到报表模板 %1 用到的文件 %2，不能打印！").arg(rel, frel));
        if (rich) it->html = QString::fromUtf8(part.readAll());
        else it->picture = QImage::fromData(part.readAll());
    }
    t_ = std::make_unique<report::Template>(std::move(*t));
    return true;
}

// Returns a handle even when the name is unknown; the error is reported here once, and the
// handle's setters then just return false.
ReportParameter ReportObject::parameter_by_name(const QString& name) {
    if (!t_) fail(QStringLiteral("尚未载入报表模板，不能打印！"));
    else if (t_->parameter_index(name) < 0)
        fail(QStringLiteral("报表模板 %1 中没有名为“%2”的参数，不能打印！").arg(t_->name, name));
    return ReportParameter(this, name);
}

ReportControl ReportObject::control_by_name(const QString& name) {
    if (!t_) fail(QStringLiteral("尚未载入报表模板，不能打印！"));
    else if (t_->items_named(name).isEmpty())
        fail(QStringLiteral("报表模板 %1 中没有名为“%2”的控件，不能打印！").arg(t_->name, name));
    return ReportControl(this, name);
}

// After an earlier error this refuses without a new message, since the user has already seen the
// first one.
bool ReportObject::ready() {
    if (!t_) return fail(QStringLiteral("尚未载入报表模板，不能打印！"));
    return !failed_;
}

// Needs a loaded template, so ready() goes first. Given rows win over a query, and with no grid or
// no source of rows the result is empty data and success.
bool ReportObject::fetch(report::Data& out) {
    if (t_->grid.present && given_rows_) {
        out = *given_rows_;
        return true;
    }
    if (!t_->grid.present || !has_query_) return true;
    // The report's own connection comes before the program's.
    Connection* c = conn_ ? conn_ : g_program_connection;
    if (!c || !c->is_open()) return fail(QStringLiteral("没有打开的数据库连接，报表不能打印！"));
    Recordset rs(c);
    if (!rs.open(sql_, params_)) {
        // The database's own text goes into errors_ alone; the user sees the general message that
        // follows.
        errors_ << rs.last_error();
        return fail(QStringLiteral("报表数据查询失败，不能打印！"));
    }
    const int n = rs.field_count();
    for (int i = 0; i < n; ++i) {
        out.names << rs.field_name(i);
        const int ado = rs.field_type(i);
        // An expression column has no type of its own: its values tell.
        out.kinds << (ado == 0 ? report::KindUnknown : report::field_kind_for_ado_type(ado));
    }
    out.rows.reserve(rs.record_count());
    if (rs.record_count() > 0 && rs.move_first()) {
        while (!rs.eof()) {
            QVariantList row;
            row.reserve(n);
            // Values are copied out row by row, so rendering no longer needs the recordset or the
            // connection.
            for (int i = 0; i < n; ++i) row << rs.value(i);
            out.rows << row;
            rs.move_next();
        }
    }
    rs.close();
    return true;
}

bool ReportObject::render_with(QPagedPaintDevice* device, const report::Data& data) {
    // Works on a copy, as the preview may paint many times: the columns and pictures added below
    // must not pile up in the loaded template.
    report::Template t = *t_;
    if (t.grid.present && t.grid.columns.isEmpty() && t.grid.auto_columns)
        for (const QString& n : data.names) {
            // Title and field both take the name from the data, and the columns share one width.
            report::Column c;
            c.name = c.title = n;
            c.field = QStringList{n};
            c.width_cm = t.grid.auto_width_cm;
            t.grid.columns << c;
        }
    // Pictures whose path a parameter holds.
    for (report::Item* it : t.all_items())
        if (it->kind == report::ItemKind::Picture && it->picture.isNull() && !it->parameter.isEmpty()) {
            // Reached only while the item has no picture yet, so one loaded with the template or
            // through set_picture_file takes precedence over the parameter.
            const int p = t.parameter_index(it->parameter);
            const QString path = p >= 0 ? t.parameters[p].value.toString() : QString();
            if (!path.isEmpty()) it->picture = printed_picture_file(picture_path(path));
        }
    report::Renderer r(t, data);
    const bool ok = r.render(device);
    // Taken even when rendering failed.
    pages_ = r.page_count();
    return ok;
}

bool ReportObject::render(QPagedPaintDevice* device) {
    if (!ready()) return false;
    report::Data data;
    if (!fetch(data)) return false;
    if (!render_with(device, data)) return fail(QStringLiteral("报表绘制失败，不能打印！"));
    return true;
}

bool ReportObject::export_pdf(const QString& path) {
    if (!ready()) return false;
    report::Data data;
    if (!fetch(data)) return false;
    bool ok = false;
    {
        // The writer finishes the file when it is destroyed; the inner block makes that happen
        // before the size is checked.
        QPdfWriter w(path);
        w.setPageLayout(page_layout(*t_));
        w.setResolution(1200);
        w.setCreator(QStringLiteral("memberdesk"));
        w.setTitle(t_->title.isEmpty() ? t_->name : t_->title);
        ok = render_with(&w, data);
    }
    if (!ok || QFileInfo(path).size() <= 0) {
        // Leaves no partial file behind under the requested name.
        QFile::remove(path);
        return fail(QStringLiteral("报表文件 %1 写入失败！").arg(path));
    }
    return true;
}

bool ReportObject::print(bool show_dialog) {
    if (!ready()) return false;
    report::Data data;
    // Fetched before the dialog, so a failing query is reported before the user chooses a printer.
    if (!fetch(data)) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(page_layout(*t_));
    printer.setDocName(t_->title.isEmpty() ? t_->name : t_->title);
    // Cancelling returns false but sets no error, so the same report can be printed again without
    // loading it anew.
    if (show_dialog && !md::ui::print_dialog(&printer, parent_)) return false;   // cancelled
    if (!render_with(&printer, data)) return fail(QStringLiteral("打印失败，请检查打印机是否可用！"));
    return true;
}

bool ReportObject::print_preview(QWidget* parent) {
    if (!ready()) return false;
    // Fetched once: repaints and a print from the preview show the same rows even if the database
    // changes meanwhile.
    report::Data data;
    if (!fetch(data)) return false;
    bool painted = true, first = true;
    const QPageLayout layout = page_layout(*t_);
    const bool shown = md::ui::print_preview(
        [&](QPrinter* printer) {
            // The template's page first; what the user then picks in the preview stays.
            if (first) printer->setPageLayout(layout);
            first = false;
            // Only noted here and reported after the preview closes, so no message box opens in
            // the middle of painting. One failed pass is enough, even if a later one succeeds.
            if (!render_with(printer, data)) painted = false;
        },
        parent ? parent : parent_);
    if (!painted) return fail(QStringLiteral("报表绘制失败，不能打印！"));
    return shown;
}

}  // namespace md
