/*
 * Turns grouped (label, value) rows into a grid with a total row and into a bar, pie or line
 * chart. statistics_axis_rule() works out a maximum and whether amounts are charted in
 * ten-thousands, and the caller carries both over into ChartSetting. build_chart_panel() fills a
 * ChartSet, and show, export and print all ask its current() which chart is meant. Chart
 * properties are set by role through one helper, and the bar and line charts share the drawing of
 * their items. Colours come from one generator shared by all charts.
 */
#include "forms/StatisticsKit.h"
#include "platform/chart/Chart.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"

#include "forms/Widgets.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace md::stats {

using chart::Chart;
using chart::Kind;
using chart::Role;

// Null buttons are skipped, so a partly filled set works; the result is null when no button is
// checked or the checked one has no chart.
chart::Chart* ChartSet::current() const {
    if (bar_button && bar_button->isChecked()) return bar;
    if (pie_button && pie_button->isChecked()) return pie;
    if (line_button && line_button->isChecked()) return line;
    return nullptr;
}

// Examples: 34567 has 5 digits, is rounded at the ten-thousands and gives 30000. 256000 rounds to
// 300000 and gives 30 in ten-thousands. 96000 rounds up to 100000 and so gives 10 in
// ten-thousands, because the limit is tested after rounding. An empty list or one without positive
// values gives 0.
AxisRule statistics_axis_rule(const QList<double>& values) {
    double m = 0;
    for (double v : values)
        if (v - m > 0.0000001) m = v;
    const QString whole = QString::number(std::trunc(m), 'f', 0);
    const int digits = int(whole.size());
    const double rounded = md::text::round_places(m, 1 - digits);
    AxisRule r;
    const double t = std::trunc(rounded);
    // The cap comes before the cast, since converting a double beyond the int range is undefined.
    r.maximum = t >= 2147483647.0 ? 2147483647 : int(t);
    if (t >= 100000) {
        // Divides t and not the capped maximum, so 3000000000 gives 300000.
        r.maximum = int(std::trunc(t / 10000));
        r.in_ten_thousands = true;
    }
    return r;
}

QRandomGenerator& statistics_colour_generator() {
    // Seeded once, on the first call; seeding it again through the reference changes the draws of
    // every chart.
    static QRandomGenerator g(QRandomGenerator::global()->generate());
    return g;
}

int draw_statistics_colour(const QList<int>& palette) {
    if (palette.isEmpty()) return 0;
    // bounded() excludes its upper limit, so the index stays inside the palette. Each draw is
    // independent, and neighbouring items can get the same colour.
    return palette[int(statistics_colour_generator().bounded(int(palette.size())))];
}

void fill_statistics_grid(ui::Grid& grid, const QStringList& headers, const QList<StatisticsRow>& rows,
                          const QString& total_text) {
    ui::Grid::RefillGuard guard(grid);
    grid.reset();
    const int n = int(rows.size());
    // Row 0 is the header, rows 1 to n the data and row n + 1 the total; with no data the total
    // stands in row 1.
    grid.set_rows(n + 2);
    grid.set_columns(2);
    for (int c = 0; c < 2 && c < headers.size(); ++c) grid.set_text(0, c, headers[c]);
    for (int r = 0; r < n; ++r) {
        grid.set_text(r + 1, 0, rows[r].label);
        grid.set_number(r + 1, 1, rows[r].value);
    }
    grid.set_text(n + 1, 0, QStringLiteral("合计"));
    // The total is the caller's text and is not summed from the rows here.
    grid.set_text(n + 1, 1, total_text);
    grid.set_read_only(0, 0, n + 1, 1);
    grid.set_colour_scheme(1, 0xFFFFFF, 0xC0C0C0);
    grid.set_back_colour(n + 1, 0, n + 1, 1, quint32(0x008080));
    grid.set_column_width(0, 140);
    grid.set_column_width(1, 120);
    grid.set_cursor(1, 0);
}

namespace {

void set(Chart& c, Role role, const QVariant& v) {
    // A negative number means this chart kind has no such property; the role is then skipped,
    // which lets the bar and line charts share one item routine.
    const int p = Chart::property_number(c.kind(), role);
    if (p >= 0) c.set(p, v);
}

}  // namespace

namespace {

// The items of a bar or line chart, in the order the chart takes their properties.
void draw_series_items(Chart& c, const QList<StatisticsRow>& rows, const ChartSetting& s) {
    set(c, Role::SeriesCount, 1);
    set(c, Role::ItemCount, int(rows.size()));
    // CurrentItem and CurrentSeries select what the following properties apply to, so each must be
    // set before them.
    for (int i = 0; i < rows.size(); ++i) {
        set(c, Role::CurrentItem, i);
        set(c, Role::ItemLabel, rows[i].label);
        set(c, Role::CurrentSeries, 0);
        set(c, Role::Colour, draw_statistics_colour(s.palette));
        set(c, Role::SeriesName, s.series_name);
        set(c, Role::Value, rows[i].value / s.divisor);
    }
}

}  // namespace

// The axis maximum and the divisor must use the same unit: 256000 with divisor 10000 is drawn as
// 25.6 against a maximum of 30.
void draw_bar_chart(Chart& c, const QList<StatisticsRow>& rows, const ChartSetting& s) {
    set(c, Role::AxisMaximum, s.axis_maximum);
    set(c, Role::Divisions, 10);
    set(c, Role::Title, QStringLiteral("柱状图"));
    set(c, Role::CategoryCaption, QString());
    set(c, Role::UnitCaption, s.unit);
    draw_series_items(c, rows, s);
}

void draw_pie_chart(Chart& c, const QList<StatisticsRow>& rows, const ChartSetting& s) {
    set(c, Role::Title, QStringLiteral("饼状图"));
    set(c, Role::UnitCaption, s.unit);
    set(c, Role::ItemCount, int(rows.size()));
    // A row labelled A with the caption B reads "A:B合计为：".
    for (int i = 0; i < rows.size(); ++i) {
        set(c, Role::CurrentItem, i);
        set(c, Role::ItemLabel, rows[i].label + QLatin1Char(':') + s.pie_caption + QStringLiteral("合计为："));
        set(c, Role::Colour, draw_statistics_colour(s.palette));
        set(c, Role::Value, rows[i].value / s.divisor);
    }
}

void draw_line_chart(Chart& c, const QList<StatisticsRow>& rows, const ChartSetting& s) {
    set(c, Role::AxisMaximum, s.axis_maximum);
    set(c, Role::Title, QStringLiteral("曲线图"));
    set(c, Role::CategoryCaption, QStringLiteral("月份"));
    set(c, Role::UnitCaption, s.unit);
    draw_series_items(c, rows, s);
}

void show_statistics_chart(const ChartSet& set, const QList<StatisticsRow>& rows, const ChartSetting& s) {
    Chart* shown = set.current();
    // Runs before the null test, so with no chart selected all of them end up hidden. Only the
    // shown chart is drawn, and each call draws its colours anew.
    for (Chart* c : {set.bar, set.pie, set.line})
        if (c) c->setVisible(c == shown);
    if (!shown) return;
    if (shown == set.bar) draw_bar_chart(*shown, rows, s);
    else if (shown == set.pie) draw_pie_chart(*shown, rows, s);
    else draw_line_chart(*shown, rows, s);
}

bool export_statistics_chart(const ChartSet& set, QWidget* parent) {
    Chart* c = set.current();
    // False therefore also stands for no chart selected, not just for a cancelled dialog.
    if (!c) return false;
    const QString name = c == set.bar ? QStringLiteral("柱状统计图") : c == set.pie ? QStringLiteral("饼形统计图")
                                                                                    : QStringLiteral("曲线统计图");
    return c->export_picture(QStringLiteral("保存统计图"), name + QStringLiteral(".jpg"), QStringLiteral("JPG图片 (*.jpg)"), parent);
}

bool print_statistics_chart(const ChartSet& set, QWidget* parent) {
    Chart* c = set.current();
    return c && c->print(parent);
}

ChartPanel build_chart_panel(ChartSet& set, QWidget* owner) {
    ChartPanel p;
    p.box = forms::make_group(QStringLiteral("分组框3"), QString(), owner);
    auto* l3 = new QVBoxLayout(p.box);
    QGroupBox* g4 = forms::make_group(QStringLiteral("分组框4"), QString(), p.box);
    auto* l4 = new QHBoxLayout(g4);
    p.unit = forms::make_label(QStringLiteral("标签_货币单位"), QString(), g4);
    // The buttons share the parent g4, which makes Qt treat them as mutually exclusive; current()
    // relies on at most one being checked.
    auto radio = [g4](const char* name, const char* caption) {
        auto* r = new QRadioButton(QString::fromUtf8(caption), g4);
        r->setObjectName(QString::fromUtf8(name));
        return r;
    };
    set.pie_button = radio("单选框_饼形图", "饼形图");
    set.line_button = radio("单选框_曲线图", "曲线图");
    set.bar_button = radio("单选框_柱状图", "柱状图");
    set.bar_button->setChecked(true);
    l4->addWidget(p.unit);
    l4->addStretch();
    l4->addWidget(set.pie_button);
    l4->addWidget(set.line_button);
    l4->addWidget(set.bar_button);
    QGroupBox* g5 = forms::make_group(QStringLiteral("分组框5"), QString(), p.box);
    auto* l5 = new QGridLayout(g5);
    set.bar = new Chart(Kind::Bar, g5);
    set.bar->setObjectName(QStringLiteral("柱状图控件1"));
    set.pie = new Chart(Kind::Pie, g5);
    set.pie->setObjectName(QStringLiteral("饼形图控件1"));
    set.line = new Chart(Kind::Line, g5);
    set.line->setObjectName(QStringLiteral("曲线图控件1"));
    // One cell holds all three and nothing is hidden here; show_statistics_chart() leaves just the
    // selected one visible.
    for (Chart* c : {set.bar, set.pie, set.line}) l5->addWidget(c, 0, 0);   // stacked
    l3->addWidget(g4);
    l3->addWidget(g5, 1);

    p.menu = new QMenu(owner);
    QAction* print = p.menu->addAction(QStringLiteral("打印当前统计图"));
    print->setObjectName(QStringLiteral("菜单_打印当前统计图"));
    QAction* save = p.menu->addAction(QStringLiteral("导出当前统计图"));
    save->setObjectName(QStringLiteral("菜单_导出当前统计图"));
    const ChartSet* charts = &set;   // the window owns the set and outlives its menu
    // The chart is looked up when the action fires, so the menu follows the radio buttons. The
    // lambda keeps the address of the set, which must not move or die while owner lives; owner as
    // context ends the connection with it.
    QObject::connect(print, &QAction::triggered, owner, [charts, owner] { print_statistics_chart(*charts, owner); });
    QObject::connect(save, &QAction::triggered, owner, [charts, owner] { export_statistics_chart(*charts, owner); });
    QMenu* menu = p.menu;
    // With the menu as context the connections end when it is destroyed. popup() takes global
    // coordinates and returns at once.
    for (Chart* c : {set.bar, set.pie, set.line})
        QObject::connect(c, &Chart::right_mouse_released, menu, [menu](const QPoint& at) { menu->popup(at); });
    return p;
}

}  // namespace md::stats
