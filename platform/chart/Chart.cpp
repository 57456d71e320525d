/*
 * Draws a bar, pie or line chart from one plain model, m_, and turns it into a picture, a file or
 * a printed page. Setters change the model and queue a redraw; refresh then discards the drawn
 * objects and builds them anew for the chart's kind. Numbered properties are translated by a table
 * into roles, which the same setters and getters serve. The current series and item work as a
 * cursor: select first, then set the name, label, colour or value. Saving and printing start from
 * a picture drawn by an off-screen copy.
 */
#include "platform/chart/Chart.h"

#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace md::chart {

namespace {

// The number of one role in each kind of chart. The same number can mean different things: 29 is
// the series name of a bar chart, the value of a pie and the colour of a line.
struct PropertyRow {
    Role role;
    int bar, pie, line;   // -1: the kind has no such property
};

// Within one column a number may occur once, -1 aside, because property_role returns the first row
// that matches.
constexpr PropertyRow property_table[] = {
    {Role::Visible, 5, 5, 5},
    {Role::Title, 15, 16, 14},
    {Role::CategoryCaption, 18, -1, 17},
    {Role::UnitCaption, 19, 19, 18},
    {Role::AxisMaximum, 22, -1, 21},
    {Role::Divisions, 23, -1, -1},
    {Role::SeriesCount, 27, -1, 26},
    {Role::CurrentSeries, 28, -1, 27},
    {Role::SeriesName, 29, -1, 28},
    {Role::Colour, 30, 28, 29},
    {Role::ItemCount, 31, 25, 30},
    {Role::CurrentItem, 32, 26, 31},
    {Role::ItemLabel, 33, 27, 32},
    {Role::Value, 34, 29, 33},
};

int number_for(const PropertyRow& row, Kind kind) {
    switch (kind) {
    case Kind::Bar: return row.bar;
    case Kind::Pie: return row.pie;
    case Kind::Line: return row.line;
    }
    return -1;
}

QFont chart_font(int point_size, bool bold = false) {
    QFont f(QStringLiteral("Noto Sans CJK SC"), point_size);
    f.setBold(bold);
    return f;
}

// Category axes refuse repeated or empty categories, which would shift every later bar onto the
// wrong label; such labels get invisible zero-width spaces until each is distinct.
QStringList distinct_categories(const QStringList& labels) {
    // Traced: "A", "A", "A" become "A", "A" with one space and "A" with two, which look alike but
    // differ as categories.
    QStringList out;
    QSet<QString> seen;
    for (QString label : labels) {
        if (label.isEmpty())
            label = QString(QChar(0x200B));
        while (seen.contains(label))
            label += QChar(0x200B);
        seen.insert(label);
        out.append(label);
    }
    return out;
}

// More items than bars can be told apart or their values read: one series of them is drawn as
// a line, without a marker or a value per point.
constexpr int kMaxBars = 60;
// About this many labels fit under a category axis.
constexpr int kReadableLabels = 30;

// Rounds a positive amount up at its second significant digit (12345.67 -> 13000).
double ceil_two_digits(double v) {
    // For 12345.67 the logarithm's floor is 4, so the step is 10^3, and 12.34567 steps round up to
    // 13. The small subtraction keeps an amount already on a step, such as 1200, from being lifted
    // to 1300 by a rounding error. Zero or a negative amount has no usable logarithm.
    const double step = std::pow(10.0, std::floor(std::log10(v)) - 1);
    return std::ceil(v / step - 1e-9) * step;
}

// The value printed inside a bar stays readable on light and dark palette colours alike.
void set_bar_colour(QBarSet* set, const QColor& colour) {
    set->setColor(colour);
    set->setBorderColor(colour);
    // The weights follow the eye's sensitivity: pure yellow gives about 226 and gets black text,
    // pure blue about 29 and gets white.
    const double luminance = 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue();
    set->setLabelColor(luminance > 150 ? Qt::black : Qt::white);
}

void clear_chart(QChart* c) {
    c->removeAllSeries();  // the value labels go first (refresh), they refer to the series
    const auto axes = c->axes();
    for (QAbstractAxis* a : axes) {
        // removeAxis hands the ownership back to the caller, so the axis must be deleted here or
        // it would leak at each redraw.
        c->removeAxis(a);
        delete a;
    }
}

QValueAxis* make_value_axis(double axis_maximum, const QList<double>& values, int divisions,
                            const QString& unit) {
    auto* axis = new QValueAxis;
    const auto [low, high] = Chart::value_range(axis_maximum, values);
    axis->setRange(low, high);
    // Both ends carry a tick, so 5 divisions need 6 ticks.
    axis->setTickCount(divisions + 1);
    // Up to ten significant digits, without trailing zeros.
    axis->setLabelFormat(QStringLiteral("%.10g"));
    axis->setLabelsFont(chart_font(9));
    axis->setTitleText(unit);
    axis->setTitleFont(chart_font(9));
    axis->setTitleVisible(!unit.isEmpty());
    return axis;
}

// The axis returned belongs to the caller until it is added to a chart. Up to kMaxBars labels give
// a true category axis; beyond that a numeric axis with selected labels takes its place.
QAbstractAxis* make_category_axis(const QStringList& labels, const QString& caption) {
    QAbstractAxis* axis = nullptr;
    if (labels.size() <= kMaxBars) {
        auto* bars = new QBarCategoryAxis;
        bars->append(distinct_categories(labels));
        axis = bars;
    } else {
        // Every item keeps its place on the axis (item i at i); only every step-th is labelled.
        const int step = int((labels.size() + kReadableLabels - 1) / kReadableLabels);
        // The step is rounded up, so the labels stay within kReadableLabels: 100 items give (100 +
        // 29) / 30 = 4, which labels items 0, 4, ... 96, 25 in total.
        QStringList shown;
        for (int i = 0; i < labels.size(); i += step)
            shown << labels[i];
        shown = distinct_categories(shown);
        auto* points = new QCategoryAxis;
        points->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Half a place is left free at both ends, as on a bar category axis: 100 items span -0.5
        // to 99.5.
        points->setRange(-0.5, double(labels.size()) - 0.5);
        for (int k = 0; k < shown.size(); ++k)
            points->append(shown[k], double(k * step));
        axis = points;
    }
    axis->setLabelsFont(chart_font(9));
    if (labels.size() > 12)
        axis->setLabelsAngle(-45);
    axis->setTitleText(caption);
    axis->setTitleFont(chart_font(9));
    axis->setTitleVisible(!caption.isEmpty());
    return axis;
}

}  // namespace

// Red is in the lowest byte, the reverse of the usual RGB notation: 0x0060C0 has red 0xC0, green
// 0x60 and blue 0. bgr_from_colour is the inverse and drops the alpha.
QColor colour_from_bgr(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int bgr_from_colour(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

const QList<int>& statistics_palette() {
    static const QList<int> palette = {
        0x000080, 0x008080, 0x808080, 0x0000FF, 0x80A080, 0x00FFFF, 0x0060C0,
        0xFF0000, 0x00FF00, 0xFF8080, 0x00E080, 0x00D8D8, 0x800000, 0x800080,
        0xE03058, 0xFF0090, 0xFFA8FF, 0xC080FF, 0x80E000, 0xC06000, 0xC0C0C0,
        0x808000, 0x606060, 0xFFFF00, 0xECECEC, 0xFF00FF, 0x008000, 0x0080FF,
    };
    return palette;
}

// An empty palette yields 0, which is black. The bound is exclusive, so the index stays inside the
// list.
int random_colour(const QList<int>& palette) {
    if (palette.isEmpty())
        return 0;
    return palette[int(QRandomGenerator::global()->bounded(qsizetype(palette.size())))];
}

Chart::Chart(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* c = new QChart;
    c->setAnimationOptions(QChart::NoAnimation);
    c->setTitleFont(chart_font(12, true));
    c->legend()->setFont(chart_font(9));
    // The value labels are plain text items that the chart does not lay out, so they are moved
    // whenever the plot area changes.
    connect(c, &QChart::plotAreaChanged, this, &Chart::place_value_labels);
    // The view takes ownership of the chart.
    view_ = new QChartView(c, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->viewport()->installEventFilter(this);
    layout->addWidget(view_);
    refresh();
}

Chart::~Chart() = default;

// Gives -1 for a role the kind lacks, such as the axis maximum of a pie.
int Chart::property_number(Kind kind, Role role) {
    for (const PropertyRow& row : property_table)
        if (row.role == role)
            return number_for(row, kind);
    return -1;
}

// The test for a negative number is needed because -1 marks a missing property in the table and
// would otherwise match such a row. An unknown number also returns Role::Visible, so callers have
// to look at `known`.
Role Chart::property_role(Kind kind, int property, bool* known) {
    for (const PropertyRow& row : property_table) {
        if (property >= 0 && number_for(row, kind) == property) {
            if (known) *known = true;
            return row.role;
        }
    }
    if (known) *known = false;
    return Role::Visible;
}

// False means an unknown number, an invalid variant or a value that does not convert to a number.
// True means the value was passed on; a setter may still ignore it when the current series or item
// is out of range.
bool Chart::set(int property, const QVariant& value) {
    bool known = false;
    const Role role = property_role(kind_, property, &known);
    if (!known || !value.isValid())
        return false;
    bool ok = true;
    switch (role) {
    case Role::Visible: setVisible(value.toBool()); return true;
    case Role::Title: set_title(value.toString()); return true;
    case Role::CategoryCaption: set_axis_caption(value.toString()); return true;
    case Role::UnitCaption: set_unit(value.toString()); return true;
    case Role::SeriesName: set_series_name(value.toString()); return true;
    case Role::ItemLabel: set_item_label(value.toString()); return true;
    case Role::AxisMaximum:
    case Role::Value: {
        const double v = value.toDouble(&ok);
        if (!ok) return false;
        role == Role::Value ? set_value(v) : set_axis_maximum(v);
        return true;
    }
    case Role::Colour: {
        const qlonglong v = value.toLongLong(&ok);
        if (!ok) return false;
        // The mask keeps three colour bytes, so a negative input cannot be stored as -1, the mark
        // for no colour: -1 becomes 0xFFFFFF, white.
        set_colour(int(v & 0xFFFFFF));
        return true;
    }
    case Role::Divisions:
    case Role::SeriesCount:
    case Role::CurrentSeries:
    case Role::ItemCount:
    case Role::CurrentItem: {
        const int v = value.toInt(&ok);
        if (!ok) return false;
        switch (role) {
        case Role::Divisions: set_scale_setting(v); break;
        case Role::SeriesCount: set_series_count(v); break;
        case Role::CurrentSeries: select_series(v); break;
        case Role::ItemCount: set_item_count(v); break;
        default: select_item(v); break;
        }
        return true;
    }
    }
    return false;
}

// Reads from the model, so a change still waiting to be drawn is already visible here. An unknown
// number gives an invalid variant.
QVariant Chart::get(int property) const {
    bool known = false;
    const Role role = property_role(kind_, property, &known);
    if (!known)
        return {};
    switch (role) {
    // isHidden reports the chart's own setting; isVisible would also be false while the parent
    // window is not shown.
    case Role::Visible: return !isHidden();
    case Role::Title: return m_.title;
    case Role::CategoryCaption: return m_.axis_caption;
    case Role::UnitCaption: return m_.unit;
    case Role::AxisMaximum: return m_.axis_maximum;
    case Role::Divisions: return m_.divisions;
    case Role::SeriesCount: return series_count();
    case Role::CurrentSeries: return m_.current_series;
    case Role::SeriesName: return series_name(m_.current_series);
    case Role::Colour: return colour(m_.current_series, m_.current_item);
    case Role::ItemCount: return item_count();
    case Role::CurrentItem: return m_.current_item;
    case Role::ItemLabel: return item_label(m_.current_item);
    case Role::Value: return value(m_.current_series, m_.current_item);
    }
    return {};
}

void Chart::set_title(const QString& title) { m_.title = title; changed(); }
void Chart::set_axis_caption(const QString& caption) { m_.axis_caption = caption; changed(); }
void Chart::set_unit(const QString& unit) { m_.unit = unit; changed(); }
void Chart::set_axis_maximum(double maximum) { m_.axis_maximum = maximum; changed(); }
// One division at least, so that the value axis keeps its two end ticks.
void Chart::set_scale_setting(int divisions) { m_.divisions = std::max(1, divisions); changed(); }

// Keeps the rule the drawing code indexes by: a series holds exactly one value and one colour per
// item. New places get 0 and -1, meaning no colour; existing ones keep their data.
void Chart::set_series_count(int count) {
    count = std::max(0, count);
    m_.series.resize(count);
    for (Series& s : m_.series) {
        s.values.resize(item_count(), 0.0);
        s.colours.resize(item_count(), -1);
    }
    changed();
}

// Stored unchecked and without a redraw, since nothing drawn depends on the cursor. The setters
// that use it do the range test, so an index may be selected before its series exists.
void Chart::select_series(int index) { m_.current_series = index; }

void Chart::set_series_name(const QString& name) {
    if (m_.current_series < 0 || m_.current_series >= series_count())
        return;
    m_.series[m_.current_series].name = name;
    changed();
}

// Labels, values and colours are resized together; a smaller count cuts off the last items for
// good.
void Chart::set_item_count(int count) {
    count = std::max(0, count);
    m_.labels.resize(count);
    for (Series& s : m_.series) {
        s.values.resize(count, 0.0);
        s.colours.resize(count, -1);
    }
    changed();
}

void Chart::select_item(int index) { m_.current_item = index; }

bool Chart::item_in_range() const {
    return m_.current_item >= 0 && m_.current_item < item_count() && m_.current_series >= 0 &&
           m_.current_series < series_count();
}

void Chart::set_item_label(const QString& label) {
    if (m_.current_item < 0 || m_.current_item >= item_count())
        return;
    m_.labels[m_.current_item] = label;
    changed();
}

void Chart::set_colour(int bgr) {
    if (!item_in_range())
        return;
    m_.series[m_.current_series].colours[m_.current_item] = bgr & 0xFFFFFF;
    changed();
}

void Chart::set_value(double value) {
    if (!item_in_range())
        return;
    m_.series[m_.current_series].values[m_.current_item] = value;
    changed();
}

QString Chart::series_name(int series) const {
    return series >= 0 && series < series_count() ? m_.series[series].name : QString();
}

QString Chart::item_label(int item) const {
    return item >= 0 && item < item_count() ? m_.labels[item] : QString();
}

// -1 stands both for an item without a colour and for an index out of range.
int Chart::colour(int series, int item) const {
    if (series < 0 || series >= series_count() || item < 0 || item >= item_count())
        return -1;
    return m_.series[series].colours[item];
}

double Chart::value(int series, int item) const {
    if (series < 0 || series >= series_count() || item < 0 || item >= item_count())
        return 0;
    return m_.series[series].values[item];
}

// The range starts as 0 to `axis_maximum` and is widened by values outside it. With a maximum of
// 100 and the values 80, 12345.67 and -37, the top becomes 13000 and the bottom -37. A maximum
// that is large enough is kept as given.
std::pair<double, double> Chart::value_range(double axis_maximum, const QList<double>& values) {
    double high = axis_maximum, low = 0;
    for (double v : values) {
        if (v - high > 1e-7)
            high = ceil_two_digits(v);
        if (low - v > 1e-7)
            low = -ceil_two_digits(-v);
    }
    // An empty chart, or one of zeros only, still gets an axis with a span.
    if (high - low <= 1e-7)
        high = low + 1;
    return {low, high};
}

// Merges a run of setter calls into one redraw when control returns to the event loop; filling 10
// items with label, value and colour draws once, not 30 times. The queued call tests pending_
// again because chart() may have drawn in the meantime.
void Chart::changed() {
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this, [this]() { if (pending_) refresh(); }, Qt::QueuedConnection);
}

// Draws waiting changes first, so the caller does not get a chart older than the model.
QChart* Chart::chart() {
    if (pending_)
        refresh();
    return view_->chart();
}

// The labels go before the series they point to. Their list is emptied as well, because a change
// of the plot area during the rebuild calls place_value_labels, which would otherwise touch
// deleted items.
void Chart::refresh() {
    pending_ = false;
    QChart* c = view_->chart();
    for (const ValueLabel& v : value_labels_)
        delete v.item;
    value_labels_.clear();
    clear_chart(c);
    c->setTitle(m_.title);
    switch (kind_) {
    case Kind::Bar: draw_bar(); break;
    case Kind::Pie: draw_pie(); break;
    case Kind::Line: draw_line(); break;
    }
}

// The value axis covers the values of all series together, so they share one scale. The chart owns
// both axes from here on; the callers attach their series to them.
std::pair<QAbstractAxis*, QAbstractAxis*> Chart::add_axes() {
    QChart* c = view_->chart();
    QList<double> all;
    for (const Series& s : m_.series)
        all += s.values;
    auto* categories = make_category_axis(m_.labels, m_.axis_caption);
    auto* values = make_value_axis(m_.axis_maximum, all, m_.divisions, m_.unit);
    c->addAxis(categories, Qt::AlignBottom);
    c->addAxis(values, Qt::AlignLeft);
    return {categories, values};
}

void Chart::draw_bar() {
    // Several series stay bars whatever their number of items; the line replaces a single crowded
    // series.
    if (series_count() == 1 && item_count() > kMaxBars) {
        draw_line();
        return;
    }
    QChart* c = view_->chart();
    const auto [categories, values] = add_axes();

    QAbstractBarSeries* bars = nullptr;
    if (series_count() == 1) {
        // One series: every bar has its own colour. The items of one colour share a set that
        // holds their values and 0 elsewhere; stacked, the sets stand as one bar per category,
        // with as many sets as colours (a palette of a few dozen), not one per item.
        const Series& s = m_.series.first();
        bars = new QStackedBarSeries;
        QHash<int, QBarSet*> by_colour;
        for (int i = 0; i < item_count(); ++i) {
            // The reference points into the hash, so assigning the new set below also files it
            // under its colour. Items coloured red, blue, red with the values 5, 7, 3 give a red
            // set (5, 0, 3) and a blue set (0, 7, 0).
            QBarSet*& set = by_colour[s.colours[i]];
            if (!set) {
                set = new QBarSet(m_.labels[i]);
                for (int j = 0; j < item_count(); ++j)
                    set->append(0.0);
                if (s.colours[i] >= 0)
                    set_bar_colour(set, colour_from_bgr(s.colours[i]));
                set->setLabelFont(chart_font(8));
                bars->append(set);
            }
            set->replace(i, s.values[i]);
        }
        bars->setName(s.name);
        // The legend would list the colour sets, each named after its first item, and not the
        // series.
        c->legend()->hide();
    } else {
        // Several series side by side; each series in the colour given to its first item.
        bars = new QBarSeries;
        for (const Series& s : m_.series) {
            auto* set = new QBarSet(s.name);
            set->append(s.values);
            if (!s.colours.isEmpty() && s.colours.first() >= 0)
                set_bar_colour(set, colour_from_bgr(s.colours.first()));
            set->setLabelFont(chart_font(8));
            bars->append(set);
        }
        c->legend()->setVisible(series_count() > 1);
    }
    // A value is written in its bar only while the bars are wide enough to hold it.
    const int bar_count = item_count() * (series_count() == 1 ? 1 : series_count());
    bars->setLabelsVisible(bar_count <= kReadableLabels);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    bars->setLabelsPrecision(10);
    // The series has to be in the chart before an axis can be attached to it.
    c->addSeries(bars);
    bars->attachAxis(categories);
    bars->attachAxis(values);
}

// Draws the first series only. Without a series a blank one stands in, whose lists are empty,
// hence the size tests in the loop; the items then count as 0.
void Chart::draw_pie() {
    QChart* c = view_->chart();
    auto* pie = new QPieSeries;
    const Series& s = m_.series.isEmpty() ? Series{} : m_.series.first();
    for (int i = 0; i < item_count(); ++i) {
        const double v = i < s.values.size() ? s.values[i] : 0.0;
        auto* slice = new QPieSlice(m_.labels[i] + text::number_text(v) + m_.unit,
                                    // a share cannot be negative; such an item gets no slice
                                    std::max(0.0, v));
        if (i < s.colours.size() && s.colours[i] >= 0)
            slice->setColor(colour_from_bgr(s.colours[i]));
        slice->setLabelFont(chart_font(9));
        // Slices of no width would stack their labels on one spot, so items at or below zero go
        // unlabelled.
        slice->setLabelVisible(v > 1e-7);
        pie->append(slice);
    }
    pie->setPieSize(0.6);
    c->addSeries(pie);
    c->legend()->hide();
}

void Chart::draw_line() {
    QChart* c = view_->chart();
    const auto [categories, values] = add_axes();
    // Too many points for a marker and a value each: the line alone shows the course.
    const bool dense = item_count() > kMaxBars;
    for (const Series& s : m_.series) {
        auto* line = new QLineSeries;
        line->setName(s.name);
        // The item's index is its x position, which puts the point at the centre of its category
        // on either sort of category axis.
        for (int i = 0; i < item_count(); ++i)
            line->append(i, s.values[i]);
        // Every point shows its item's colour. One line is dark grey, so that a light palette
        // colour cannot hide it; several lines take their first items' colours to tell them apart.
        QPen pen(QColor(0x50, 0x50, 0x50));
        if (series_count() > 1 && !s.colours.isEmpty() && s.colours.first() >= 0)
            pen.setColor(colour_from_bgr(s.colours.first()));
        pen.setWidth(2);
        line->setPen(pen);
        c->addSeries(line);
        line->attachAxis(categories);
        line->attachAxis(values);
        // The line itself is already in the chart; what is skipped is its markers and value
        // labels.
        if (dense)
            continue;
        line->setPointsVisible(true);
        line->setMarkerSize(9);
        // An item without a colour keeps the line's own.
        for (int i = 0; i < item_count(); ++i)
            if (s.colours[i] >= 0)
                line->setPointConfiguration(i, QXYSeries::PointConfiguration::Color,
                                            colour_from_bgr(s.colours[i]));
        // Qt's own point labels keep six digits only (12345.7); the values are written in full.
        for (int i = 0; i < item_count(); ++i) {
            auto* label = new QGraphicsSimpleTextItem(text::number_text(s.values[i]), c);
            label->setFont(chart_font(8));
            label->setZValue(10);
            // The entry keeps the series and the point in chart coordinates, so the label can be
            // placed again after a resize without redrawing.
            value_labels_.append({label, line, QPointF(i, s.values[i])});
        }
    }
    // A bar chart's one series drawn as a line has no legend, as its bars had none.
    c->legend()->setVisible(series_count() > 1 || (series_count() == 1 && kind_ == Kind::Line));
    // Runs after the axes and the legend are settled, as both affect where a point lands on the
    // screen.
    place_value_labels();
}

// Centres each text above its point with a gap of 6: a point at (100, 80) with a text of 20 by 12
// puts the label at (90, 62). A label whose point falls outside the plot area is hidden.
void Chart::place_value_labels() {
    QChart* c = view_->chart();
    for (const ValueLabel& v : value_labels_) {
        const QPointF at = c->mapToPosition(v.point, v.series);
        const QRectF box = v.item->boundingRect();
        v.item->setPos(at.x() - box.width() / 2, at.y() - box.height() - 6);
        v.item->setVisible(c->plotArea().contains(at));
    }
}

// The release is reported and still passed on, so the view handles it as usual.
bool Chart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton)
            emit right_mouse_released(me->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

QImage Chart::capture(QSize size) const {
    // A copy drawn off screen at the picture's size, so the window on the screen keeps its layout.
    Chart copy(kind_);
    // The model holds changes not yet drawn on screen, so the picture is up to date even while a
    // redraw is pending.
    copy.m_ = m_;
    copy.setAttribute(Qt::WA_DontShowOnScreen);
    copy.resize(size);
    copy.refresh();
    // Showing the widget, off screen by the attribute above, has its layout done at the requested
    // size before the grab.
    copy.show();
    QImage image = copy.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // On a scaled display the grab has more pixels than asked for, 1600 x 1200 for 800 x 600 at a
    // factor of 2, and is brought back to the requested size.
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The suffix picks the format regardless of case; one other than png or bmp, or none, is written
// as JPEG.
bool Chart::save_picture(const QString& path) const {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const char* format = suffix == QLatin1String("png")   ? "PNG"
                         : suffix == QLatin1String("bmp") ? "BMP"
                                                          : "JPEG";
    const QImage image = capture();
    // Writes to a temporary file that replaces the target on commit, so a failed save leaves an
    // existing picture intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The quality matters to JPEG only; for PNG it would turn compression off.
    if (!image.save(&file, format, qstrcmp(format, "JPEG") == 0 ? 95 : -1)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// False covers both a cancelled dialog and a failed save; a message appears for the failure alone.
bool Chart::export_picture(const QString& caption, const QString& default_name, const QString& filter,
                           QWidget* parent) const {
    const QString path = ui::save_file_name(caption, default_name, filter, parent);
    if (path.isEmpty())
        return false;
    if (!save_picture(path)) {
        ui::message_box(QStringLiteral("统计图保存失败，请检查保存位置是否可以写入！"), ui::Buttons::Ok,
                        QString(), parent);
        return false;
    }
    return true;
}

bool Chart::paint_page(QPrinter* printer) const {
    // Measures from the edge of the paper instead of the printable area, which the millimetre box
    // below relies on.
    printer->setFullPage(true);
    const QImage image = capture();
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // The picture box in millimetres on an A4 landscape page; a smaller page shrinks it whole.
    const QRectF paper = printer->paperRect(QPrinter::Millimeter);
    // 277 and 190 are the margin of 20 plus the picture's 257 and 170. A4 landscape, 297 x 210,
    // keeps the factor 1; A5 landscape, 210 x 148, gives 210 / 277, about 0.76.
    const double fit = std::min({1.0, paper.width() / 277.0, paper.height() / 190.0});
    // Dots per millimetre: 300 dpi gives about 11.8.
    const double dots = printer->resolution() / 25.4;
    const QRectF box(20 * fit * dots, 20 * fit * dots, 257 * fit * dots, 170 * fit * dots);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, image);
    return painter.end();
}

namespace {
void landscape_a4(QPrinter* printer) {
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
}
}  // namespace

// Uses the caller's printer if there is one, and changes its page setup. The setup comes before
// the dialog, so the user's choice there has the last word. Cancelling returns false without a
// message.
bool Chart::print(QWidget* parent, QPrinter* printer) const {
    QPrinter own(QPrinter::HighResolution);
    QPrinter* p = printer ? printer : &own;
    landscape_a4(p);
    if (!ui::print_dialog(p, parent))
        return false;
    if (!paint_page(p)) {
        ui::message_box(QStringLiteral("打印失败，请检查打印机是否可用！"), ui::Buttons::Ok, QString(), parent);
        return false;
    }
    return true;
}

// The callback can run more than once as the preview repaints, so both flags live outside it. One
// failed painting is enough to report failure, even if a later one succeeds.
bool Chart::print_preview(QWidget* parent) const {
    bool first = true, painted = true;
    const bool shown = ui::print_preview(
        [&](QPrinter* p) {
            // Landscape to begin with; what the user then picks in the preview stays.
            if (first) landscape_a4(p);
            first = false;
            if (!paint_page(p)) painted = false;
        },
        parent);
    if (!painted) {
        ui::message_box(QStringLiteral("打印失败，请检查打印机是否可用！"), ui::Buttons::Ok, QString(), parent);
        return false;
    }
    return shown;
}

}  // namespace md::chart
