#pragma once
// The in-memory form of a report template (report/<name>.json, see FORMAT.md) and its parser.
// Lengths are millimetres, except column widths, which are centimetres as the callers give them.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace md::report {

// The engine's field kinds.
enum FieldKind { KindUnknown = 0, KindText = 1, KindInteger = 2, KindFloat = 3, KindCurrency = 4,
                 KindBoolean = 5, KindDateTime = 6, KindBinary = 7 };

// The field kind of an ADO type code (the codes our Recordset reports).
int field_kind_for_ado_type(int ado_type);

// A font as the template writes it; unset members inherit from the enclosing font.
struct FontSpec {
    std::optional<QString> family;
    std::optional<double> size;   // points
    std::optional<bool> bold, italic, underline;
    FontSpec inherit(const FontSpec& outer) const;   // this over outer
    QFont font() const;                              // defaults filled in
};

enum class ItemKind { Text, Field, Parameter, Picture, Line, Rect, RichText, PageNumber, PageCount, RowNumber };

// Border sides of a box.
struct Border {
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.2;   // mm
    bool any() const { return left || top || right || bottom; }
};

struct Item {
    ItemKind kind = ItemKind::Text;
    QString name;                 // the box's name for control_by_name
    QRectF rect;                  // mm, relative to the band
    QPointF from, to;             // line ends
    QString text;                 // text: with [#名#] placeholders unless `literal`
    bool literal = false;         // text set at run time is shown as it is
    QStringList field;            // field item / picture from a field: candidate names
    QString parameter;            // parameter item / picture path held by a parameter
    QString format;
    QString aggregate;            // "sum" / "count" / "avg" over the detail rows (footers)
    QString html;                 // rich text
    QString file;                 // picture or rich-text file: the template's own (in report/)
                                  // or, for pictures set at run time, a path the program built
    QImage picture;               // loaded picture
    bool keep_aspect = true;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = true;
    bool shrink = false;          // smaller font until the text fits the box
    Border border;
    QColor color = Qt::black;
    QColor background;            // invalid: none
    double line_width = 0.2;      // mm, lines and rectangles
    bool visible = true;
};

struct Band {
    bool present = false;
    double height = 0;            // mm
    QList<Item> items;
    FontSpec font;
    int columns_across = 1;       // free detail band: records side by side (cards)
};

struct Column {
    QString name, title;
    QStringList field;            // candidate field names, the first the data has wins
    double width_cm = 2.5;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment title_align = Qt::AlignCenter;
    QString format;
    FontSpec font, title_font;
    bool wrap = true;
    bool visible = true;
    bool row_number = false;      // shows the detail row's number instead of a field
    QString total;                // "sum" / "count" / "avg" in the totals row
};

struct FieldDef {
    QString name;
    int kind = KindUnknown;
    QString format;
};

struct Grid {
    bool present = false;
    QList<Column> columns;
    QList<FieldDef> fields;       // declared fields: kinds and formats over what the query gives
    double title_height = 8;      // mm; 0: no title row
    double row_height = 6;        // mm, the least height of a row
    double left = 0;              // mm from the left margin
    bool center = false;          // centre the grid on the page
    bool fit_width = false;       // shrink the columns when they are wider than the page
    bool auto_columns = false;    // no columns: one per query field
    double auto_width_cm = 3;
    double line_width = 0.2;      // mm; 0: no lines
    double padding = 0.8;         // mm, left and right inside a cell
    FontSpec font, title_font;
    QColor title_background;
    QString total_title = QStringLiteral("合计");
    Band free_detail;             // detail drawn from items instead of columns
    QStringList group_field;      // consecutive rows with one value of it form a group
    Band group_header, group_footer;   // around each group; footer totals cover the group
};

struct Parameter {
    QString name;
    QVariant value;
    QString format;
};

struct Template {
    QString name;                 // base name
    QPageSize page_size = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{15, 15, 15, 15};
    FontSpec font;
    QList<Parameter> parameters;
    Band report_header, page_header, column_header, report_footer, page_footer;
    Grid grid;
    QString title;

    int parameter_index(const QString& name) const;
    QList<Item*> all_items();                         // every band, the free detail included
    QList<Item*> items_named(const QString& name);
    int column_index(const QString& name) const;
};

// Parses template JSON. On failure returns nothing and `error` says where (for the message).
std::optional<Template> parse_template(const QByteArray& json, const QString& name, QString* error);

}  // namespace md::report
