// links: md_platform_chart md_platform_ui md_platform_text
// The statistics chart control: bar, pie and line charts driven by numbered properties in the
// order the statistics windows write them, pictures and prints.
#include "platform/chart/Chart.h"
#include "platform/ui/MessageBox.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QImageReader>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <set>

using namespace md::chart;

namespace {

// One item of a chart as the tests feed it in. The colour keeps red in the lowest byte, the
// reverse of the usual web notation: 0x0060C0 is red C0, green 60, blue 00, so Qt names it
// #c06000.
struct Row {
    QString label;
    double value;
    int colour;   // 0x00BBGGRR
};

// The tests that draw these rows pass a maximum of 10000, which 12345.67 exceeds, so the axis has
// to grow. The three colours differ, so each bar lands in a bar set of its own.
const QList<Row> sample_rows = {
    {QStringLiteral("办公用品"), 800, 0x0060C0},
    {QStringLiteral("活动经费"), 12345.67, 0xFF0000},
    {QStringLiteral("慰问"), 300, 0x00FF00},
};

// The bar chart as the statistics windows draw it: numbers of the bar control, in their order.
void draw_bar_by_numbers(Chart& c, const QList<Row>& rows, double maximum, const QString& unit,
                         const QString& series) {
    // The same number means different things on each kind of chart: a value is written through 34
    // here, 29 on the pie and 33 on the line.
    c.set(22, maximum);
    c.set(23, 10);
    c.set(15, QStringLiteral("柱状图"));
    c.set(18, QString());
    c.set(19, unit);
    // Both counts must be set before the loop, because writes to a series or item outside the
    // counts are dropped.
    c.set(27, 1);
    c.set(31, int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        // 32 selects the item and 28 the series; the label, colour, series name and value that
        // follow go to that selection. The loop leaves the last item selected, which later reads
        // of current-item properties rely on.
        c.set(32, i);
        c.set(33, rows[i].label);
        c.set(28, 0);
        c.set(30, rows[i].colour);
        c.set(29, series);
        c.set(34, rows[i].value);
    }
}

// Gives the chart's single series, or null when there are none, several, or one of another type.
// The cast is part of the check: QStackedBarSeries and QBarSeries are siblings, so asking for one
// when the other was drawn yields null. Tests that use the result unchecked would crash rather
// than fail.
template <class T>
T* only_series(QChart* c) {
    const auto all = c->series();
    return all.size() == 1 ? qobject_cast<T*>(all.first()) : nullptr;
}

// Gives the single axis of that orientation, or null when the number or the type is wrong. This
// also catches a redraw that adds new axes without removing the old ones.
template <class T>
T* axis(QChart* c, Qt::Orientation o) {
    const auto axes = c->axes(o);
    return axes.size() == 1 ? qobject_cast<T*>(axes.first()) : nullptr;
}

// Samples every fourth pixel in both directions, so the result is a lower bound on the real number
// of colours. For a 1024x768 picture that is 256 x 192 = 49152 samples, enough to tell a drawn
// chart from a blank one.
int distinct_colours(const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

}  // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills a table first, and its
// partner then runs once per row. No chart is shared between tests, so each can run alone.
class TestChart : public QObject {
    Q_OBJECT
private slots:
    void colours_in_the_program_format_data() {
        QTest::addColumn<int>("bgr");
        QTest::addColumn<QString>("rgb");
        // Each row has different red and blue parts, so a conversion that forgets to swap the
        // bytes fails on all of them.
        QTest::newRow("dark red") << 0x000080 << "#800000";
        QTest::newRow("orange-brown") << 0x0060C0 << "#c06000";
        QTest::newRow("blue") << 0xFF0000 << "#0000ff";
        QTest::newRow("violet") << 0xE03058 << "#5830e0";
        QTest::newRow("orange") << 0x0080FF << "#ff8000";
    }
    void colours_in_the_program_format() {
        QFETCH(int, bgr);
        QFETCH(QString, rgb);
        // Checked in both directions, so that a colour read back and written again stays the same
        // number.
        QCOMPARE(colour_from_bgr(bgr).name(), rgb);
        QCOMPARE(bgr_from_colour(QColor(rgb)), bgr);
    }

    void palette_and_random_pick() {
        const QList<int>& p = statistics_palette();
        QCOMPARE(p.size(), 28);
        // The ends and one middle entry pin the order of the palette as well as its length.
        QCOMPARE(p.first(), 0x000080);
        QCOMPARE(p.last(), 0x0080FF);
        QCOMPARE(p.at(14), 0xE03058);
        std::set<int> drawn;
        // With an even pick, the chance that one given colour is missed in 2000 draws is
        // (27/28)^2000, about 1 in 10^31, so the count of 28 below does not fail by bad luck.
        for (int i = 0; i < 2000; ++i) {
            const int c = random_colour(p);
            QVERIFY(p.contains(c));
            drawn.insert(c);
        }
        QCOMPARE(int(drawn.size()), 28);   // first and last entries are reachable too
        // An empty list has nothing to pick from and must give 0 instead of an index out of range.
        QCOMPARE(random_colour({}), 0);
    }

    void bar_chart_by_numbers() {
        Chart c(Kind::Bar);
        draw_bar_by_numbers(c, sample_rows, 10000, QStringLiteral("元"), QStringLiteral("支出"));
        QChart* qc = c.chart();
        QCOMPARE(qc->title(), QStringLiteral("柱状图"));
        QCOMPARE(qc->titleFont().family(), QStringLiteral("Noto Sans CJK SC"));

        auto* categories = axis<QBarCategoryAxis>(qc, Qt::Horizontal);
        QVERIFY(categories);
        QCOMPARE(categories->categories(),
                 (QStringList{QStringLiteral("办公用品"), QStringLiteral("活动经费"), QStringLiteral("慰问")}));
        // The caption was written as an empty string, and an empty caption must not take up room
        // under the axis.
        QVERIFY(!categories->isTitleVisible());

        // The given maximum stays the control's setting; the drawn axis rises above the largest bar.
        auto* values = axis<QValueAxis>(qc, Qt::Vertical);
        // 12345.67 is above the given 10000, so the axis ends at 13000, while axis_maximum() still
        // returns what was written. Storing the raised figure would keep the axis too high after
        // the values shrink, which the 9000 step below would show.
        QVERIFY(values);
        QCOMPARE(c.axis_maximum(), 10000.0);
        QCOMPARE(values->min(), 0.0);
        QCOMPARE(values->max(), 13000.0);
        // Ten divisions have eleven tick marks, counting both ends.
        QCOMPARE(values->tickCount(), 11);
        QCOMPARE(values->titleText(), QStringLiteral("元"));

        auto* bars = only_series<QStackedBarSeries>(qc);
        QVERIFY(bars);
        QCOMPARE(bars->name(), QStringLiteral("支出"));
        QCOMPARE(bars->count(), 3);
        // A bar set has one colour for all its bars, so bars of different colours need separate
        // sets. Set i holds the value of item i and zeros elsewhere; stacked, the zeros add no
        // height and one full-width bar remains in each category.
        for (int i = 0; i < 3; ++i) {
            QBarSet* set = bars->barSets().at(i);
            QCOMPARE(set->color(), colour_from_bgr(sample_rows[i].colour));
            for (int j = 0; j < 3; ++j)
                QCOMPARE(set->at(j), j == i ? sample_rows[i].value : 0.0);
        }
        QCOMPARE(c.get(31).toInt(), 3);
        QCOMPARE(c.get(33).toString(), QStringLiteral("慰问"));   // the current item's label

        // Within the maximum the axis is the maximum itself.
        c.set(32, 1);
        c.set(28, 0);
        c.set(34, 9000);
        QCOMPARE(axis<QValueAxis>(c.chart(), Qt::Vertical)->max(), 10000.0);

        // Two series stand side by side, each named and in its first item's colour.
        c.set(27, 2);
        c.set(32, 0);
        c.set(28, 1);
        c.set(29, QStringLiteral("收入"));
        c.set(30, 0x00FFFF);
        c.set(34, 50);
        auto* grouped = only_series<QBarSeries>(c.chart());
        QVERIFY(grouped);
        QCOMPARE(grouped->count(), 2);
        QCOMPARE(grouped->barSets().at(0)->label(), QStringLiteral("支出"));
        QCOMPARE(grouped->barSets().at(1)->label(), QStringLiteral("收入"));
        // 0x00FFFF has red and green full and blue empty, which is yellow.
        QCOMPARE(grouped->barSets().at(1)->color(), QColor(0xFF, 0xFF, 0));
        QCOMPARE(grouped->barSets().at(1)->at(0), 50.0);
        QCOMPARE(grouped->barSets().at(1)->at(1), 0.0);
    }

    void pie_chart_by_numbers() {
        Chart c(Kind::Pie);
        c.set(16, QStringLiteral("饼状图"));
        c.set(19, QStringLiteral("元"));
        c.set(25, 3);
        const QList<Row> rows = {{QStringLiteral("办公用品:支出合计为："), 1234.5, 0x000080},
                                 {QStringLiteral("慰问:支出合计为："), 300, 0xFFFF00},
                                 {QStringLiteral("退款:支出合计为："), -50, 0x808080}};
        for (int i = 0; i < rows.size(); ++i) {
            // The pie has no series to select: 26 picks the item, then 27, 28 and 29 write its
            // label, colour and value.
            c.set(26, i);
            c.set(27, rows[i].label);
            c.set(28, rows[i].colour);
            c.set(29, rows[i].value);
        }
        QChart* qc = c.chart();
        QCOMPARE(qc->title(), QStringLiteral("饼状图"));
        auto* pie = only_series<QPieSeries>(qc);
        QVERIFY(pie);
        QCOMPARE(pie->count(), 3);
        // The slice text is the label, the value and the unit joined, so the label is written with
        // its own closing colon.
        QCOMPARE(pie->slices().at(0)->label(), QStringLiteral("办公用品:支出合计为：1234.5元"));
        QCOMPARE(pie->slices().at(0)->value(), 1234.5);
        QCOMPARE(pie->slices().at(0)->color(), QColor(0x80, 0, 0));
        QCOMPARE(pie->slices().at(1)->color(), QColor(0, 0xFF, 0xFF));
        QVERIFY(pie->slices().at(1)->isLabelVisible());
        // A negative sum has no share to show: no slice area, no label over the others.
        QCOMPARE(pie->slices().at(2)->value(), 0.0);
        QVERIFY(!pie->slices().at(2)->isLabelVisible());
        // The drawn slice is clamped to 0, but the stored number keeps its sign. A pie's values
        // are read as series 0.
        QCOMPARE(c.value(0, 2), -50.0);

        // The bar's numbers mean nothing here.
        QVERIFY(!c.set(34, 1.0));
        QVERIFY(!c.set(22, 100));
    }

    void line_chart_by_numbers() {
        Chart c(Kind::Line);
        // A maximum of 40 covers the first three points but not 1234.567, so the axis is expected
        // to end at 1300.
        c.set(21, 40);
        c.set(14, QStringLiteral("曲线图"));
        c.set(17, QStringLiteral("月份"));
        c.set(18, QStringLiteral("人"));
        c.set(26, 1);
        c.set(30, 4);
        const QList<Row> rows = {{QStringLiteral("2016-01"), 12, 0x000080},
                                 {QStringLiteral("2016-02"), 37, 0x00FF00},
                                 {QStringLiteral("2016-03"), 5, 0xFF0000},
                                 {QStringLiteral("2016-04"), 1234.567, 0xECECEC}};
        for (int i = 0; i < rows.size(); ++i) {
            c.set(31, i);
            c.set(32, rows[i].label);
            c.set(27, 0);
            c.set(29, rows[i].colour);
            c.set(28, QStringLiteral("年月"));
            c.set(33, rows[i].value);
        }
        QChart* qc = c.chart();
        QCOMPARE(qc->title(), QStringLiteral("曲线图"));
        auto* categories = axis<QBarCategoryAxis>(qc, Qt::Horizontal);
        QVERIFY(categories);
        QCOMPARE(categories->titleText(), QStringLiteral("月份"));
        QCOMPARE(categories->count(), 4);
        auto* values = axis<QValueAxis>(qc, Qt::Vertical);
        // An axis of the wrong kind would come back null here and crash the test, unlike the
        // category axis above, which is verified first.
        QCOMPARE(values->max(), 1300.0);
        QCOMPARE(values->titleText(), QStringLiteral("人"));
        auto* line = only_series<QLineSeries>(qc);
        QVERIFY(line);
        QCOMPARE(line->name(), QStringLiteral("年月"));
        QCOMPARE(line->count(), 4);
        for (int i = 0; i < 4; ++i) {
            // A point's x is its item index, so points line up with the categories by position and
            // not by label text. Each point also keeps its own colour, although the series is one
            // line.
            QCOMPARE(line->at(i), QPointF(i, rows[i].value));
            QCOMPARE(line->pointConfiguration(i).value(QXYSeries::PointConfiguration::Color).value<QColor>(),
                     colour_from_bgr(rows[i].colour));
        }
        // Each point carries its value in full.
        QStringList written;
        // The values are read from simple text items lying directly under the chart. Any other
        // such item there would end up in the list and break the comparison.
        for (QGraphicsItem* item : qc->childItems())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                written.append(text->text());
        // The order of child items is not what is tested, so the texts are sorted. They sort as
        // strings, which puts 1234.567 before 37 and 5 last.
        written.sort();
        QCOMPARE(written, (QStringList{QStringLiteral("12"), QStringLiteral("1234.567"), QStringLiteral("37"),
                                       QStringLiteral("5")}));
        QVERIFY(!c.set(23, 10));   // the line control has no divisions property
    }

    // The dues chart writes the same roles through named setters; both ways build one chart.
    void named_setters_match_numbers() {
        // The calls below follow the order of draw_bar_by_numbers step by step, so both charts end
        // with the same item and series selected.
        Chart by_number(Kind::Bar), by_name(Kind::Bar);
        draw_bar_by_numbers(by_number, sample_rows, 10000, QStringLiteral("元"), QStringLiteral("季度"));
        by_name.set_axis_maximum(10000);
        by_name.set_scale_setting(10);
        by_name.set_title(QStringLiteral("柱状图"));
        by_name.set_axis_caption(QString());
        by_name.set_unit(QStringLiteral("元"));
        by_name.set_series_count(1);
        by_name.set_item_count(int(sample_rows.size()));
        for (int i = 0; i < sample_rows.size(); ++i) {
            by_name.select_item(i);
            by_name.set_item_label(sample_rows[i].label);
            by_name.select_series(0);
            by_name.set_colour(sample_rows[i].colour);
            by_name.set_series_name(QStringLiteral("季度"));
            by_name.set_value(sample_rows[i].value);
        }
        // 15 and 34 are the lowest and highest numbers the bar drawing writes. Item properties
        // read through get() show just the selected item, so the loop after this compares the
        // other items through their indexed getters.
        for (int p = 15; p <= 34; ++p)
            QCOMPARE(by_name.get(p), by_number.get(p));
        for (int i = 0; i < sample_rows.size(); ++i) {
            QCOMPARE(by_name.item_label(i), by_number.item_label(i));
            QCOMPARE(by_name.colour(0, i), by_number.colour(0, i));
            QCOMPARE(by_name.value(0, i), by_number.value(0, i));
        }
    }

    void bad_writes_change_nothing() {
        Chart c(Kind::Bar);
        draw_bar_by_numbers(c, sample_rows, 10000, QStringLiteral("元"), QStringLiteral("支出"));
        // Item 2 is still selected after the drawing, so a text wrongly turned into 0 would
        // overwrite its 300 and be caught by the loop at the end.
        QVERIFY(!c.set(34, QStringLiteral("abc")));
        QVERIFY(!c.set(30, QVariant()));
        QVERIFY(!c.set(99, 1));
        QVERIFY(!c.set(-1, 1));
        // Items and series outside the counts are not written, and nothing breaks.
        c.set(32, 7);
        // The return value tells whether the number and the type of the value were accepted, not
        // whether something was stored: with item 7 selected the write gives true and is dropped.
        QVERIFY(c.set(34, 5.0));
        c.set(32, -1);
        c.set(33, QStringLiteral("x"));
        // Item 0 is valid again here, so it is the series index 3 alone that must stop the next
        // two writes.
        c.set(32, 0);
        c.set(28, 3);
        c.set(34, 1.0);
        c.set(29, QStringLiteral("y"));
        for (int i = 0; i < sample_rows.size(); ++i) {
            QCOMPARE(c.value(0, i), sample_rows[i].value);
            QCOMPARE(c.item_label(i), sample_rows[i].label);
        }
        QCOMPARE(c.series_name(0), QStringLiteral("支出"));
        QCOMPARE(only_series<QStackedBarSeries>(c.chart())->count(), 3);
    }

    // The expected limits round outward to two leading digits once a value passes the maximum:
    // 12345.67 gives 13000 and -1234 gives -1300, while 0.4 and -480 already fit and stay as they
    // are.
    void value_axis_range_data() {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("below the maximum") << 800.0 << QList<double>{800, 20} << 0.0 << 800.0;
        QTest::newRow("one bar above") << 10000.0 << QList<double>{12345.67} << 0.0 << 13000.0;
        QTest::newRow("in ten thousands") << 10.0 << QList<double>{9.5, 3} << 0.0 << 10.0;
        QTest::newRow("maximum 0, small value") << 0.0 << QList<double>{0.4} << 0.0 << 0.4;
        // With no values and a maximum of 0 the range still has to have some height, so it becomes
        // 0 to 1.
        QTest::newRow("no items") << 0.0 << QList<double>{} << 0.0 << 1.0;
        // Zero stays in the range even when all values are negative, since bars start from it.
        QTest::newRow("all negative") << 0.0 << QList<double>{-480, -20} << -480.0 << 0.0;
        QTest::newRow("mixed signs") << 100.0 << QList<double>{-1234, 50} << -1300.0 << 100.0;
    }
    void value_axis_range() {
        QFETCH(double, maximum);
        QFETCH(QList<double>, values);
        QFETCH(double, low);
        QFETCH(double, high);
        const auto [l, h] = Chart::value_range(maximum, values);
        // Compared with a small tolerance because rounding to a decimal step is not exact in
        // binary. The message shows the range that was computed.
        QVERIFY2(qAbs(l - low) < 1e-9 && qAbs(h - high) < 1e-9, qPrintable(QStringLiteral("%1..%2").arg(l).arg(h)));
    }

    // Groups without a value, or two groups whose texts look alike, still get one bar each,
    // under their own label.
    void empty_and_repeated_labels() {
        Chart c(Kind::Bar);
        draw_bar_by_numbers(c,
                            {{QString(), 4, 0x000080}, {QString(), 2, 0x008080},
                             {QStringLiteral("汉族"), 30, 0x808080}, {QStringLiteral("汉族"), 1, 0x0000FF}},
                            40, QStringLiteral("人"), QStringLiteral("民族"));
        // QBarCategoryAxis drops a category whose text it already has, which would leave fewer
        // categories than bars and shift the later ones.
        auto* categories = axis<QBarCategoryAxis>(c.chart(), Qt::Horizontal);
        QCOMPARE(categories->count(), 4);
        QStringList shown = categories->categories();
        // Zero-width spaces may be added to keep equal labels distinct. They are invisible to the
        // user, so they are removed before comparing.
        for (QString& s : shown)
            s.remove(QChar(0x200B));
        QCOMPARE(shown, (QStringList{QString(), QString(), QStringLiteral("汉族"), QStringLiteral("汉族")}));
        auto* bars = only_series<QStackedBarSeries>(c.chart());
        QCOMPARE(bars->barSets().at(3)->at(3), 1.0);

        // Redrawn with fewer items, the old ones are gone.
        draw_bar_by_numbers(c, {{QStringLiteral("汉族"), 3, 0x000080}}, 5, QStringLiteral("人"),
                            QStringLiteral("民族"));
        QCOMPARE(axis<QBarCategoryAxis>(c.chart(), Qt::Horizontal)->count(), 1);
        QCOMPARE(only_series<QStackedBarSeries>(c.chart())->count(), 1);

        // No items at all: an empty chart, not a failure.
        draw_bar_by_numbers(c, {}, 5, QStringLiteral("人"), QStringLiteral("民族"));
        QCOMPARE(only_series<QStackedBarSeries>(c.chart())->count(), 0);
    }

    // Bars of one colour share a set; a series too long to tell its bars apart is a line without
    // a marker or a value per point, and only some of its labels are written.
    void many_items() {
        Chart c(Kind::Bar);
        QList<Row> rows;
        // Even items are green and odd ones red, with values 1 to 6. The sets come in the order
        // the colours first appear: set 0 has 1, 3 and 5 at items 0, 2 and 4, and set 1 has 2, 4
        // and 6 at the others, with zeros in the gaps.
        for (int i = 0; i < 6; ++i) rows.append({QStringLiteral("第%1组").arg(i), double(i + 1), i % 2 ? 0x0000FF : 0x00FF00});
        draw_bar_by_numbers(c, rows, 10, QStringLiteral("人"), QStringLiteral("组"));
        auto* bars = only_series<QStackedBarSeries>(c.chart());
        QCOMPARE(bars->count(), 2);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(bars->barSets().at(i % 2)->at(i), double(i + 1));
            QCOMPARE(bars->barSets().at(1 - i % 2)->at(i), 0.0);
        }
        QVERIFY(bars->isLabelsVisible());

        rows.clear();
        // The colours are random, but nothing below depends on them, so the result is the same on
        // each run.
        for (int i = 0; i < 493; ++i) rows.append({QStringLiteral("%1月").arg(i), double(i % 7), random_colour(statistics_palette())});
        draw_bar_by_numbers(c, rows, 10, QStringLiteral("人"), QStringLiteral("入党月"));
        auto* line = only_series<QLineSeries>(c.chart());
        QVERIFY(line);
        QCOMPARE(line->count(), 493);
        QCOMPARE(line->at(100).y(), double(100 % 7));
        QVERIFY(!line->pointsVisible());
        QVERIFY(!c.chart()->legend()->isVisible());
        auto* points = axis<QCategoryAxis>(c.chart(), Qt::Horizontal);
        QVERIFY(points);
        // The exact number of labels is left open. For 493 items, 20 to 30 labels mean roughly one
        // for every 16 to 25 items.
        QVERIFY2(points->count() >= 20 && points->count() <= 30, qPrintable(QString::number(points->count())));
        QCOMPARE(points->categoriesLabels().first(), QStringLiteral("0月"));
        // Half a step is left free at both ends, as on a category axis, so items 0 to 492 span
        // -0.5 to 492.5.
        QCOMPARE(points->min(), -0.5);
        QCOMPARE(points->max(), 492.5);
        const QList<QGraphicsItem*> items = c.chart()->childItems();
        QVERIFY(std::none_of(items.begin(), items.end(), [](QGraphicsItem* i) { return dynamic_cast<QGraphicsSimpleTextItem*>(i); }));
    }

    void redraws_when_the_event_loop_runs() {
        Chart c(Kind::Line);
        c.set(14, QStringLiteral("曲线图"));
        c.set(30, 2);
        // The view is asked directly here, without chart(), which the other tests read straight
        // after their writes. QTRY_COMPARE runs the event loop until the title appears or the wait
        // times out, so the redraw has to come from the control itself.
        QTRY_COMPARE(c.view()->chart()->title(), QStringLiteral("曲线图"));
        QCOMPARE(c.view()->chart()->axes(Qt::Horizontal).size(), 1);
    }

    void visible_property_and_right_button() {
        QWidget window;
        // The window owns the chart and deletes it when the test ends. It must be shown first,
        // because a child of a hidden window reports itself as not visible whatever property 5
        // says.
        auto* c = new Chart(Kind::Pie, &window);
        c->setGeometry(5, 15, 400, 300);
        window.resize(420, 330);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(c->set(5, false));
        QVERIFY(!c->isVisible());
        QVERIFY(c->set(5, true));
        QVERIFY(c->isVisible());

        QSignalSpy spy(c, &Chart::right_mouse_released);
        // A graphics view receives its mouse events on the viewport, so they are sent there and
        // not to the chart widget.
        QWidget* viewport = c->view()->viewport();
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(50, 60));
        QCOMPARE(spy.count(), 0);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(50, 60));
        QCOMPARE(spy.count(), 1);
        // The signal carries a screen position, which can be used to open a menu at the pointer
        // without further conversion.
        QCOMPARE(spy.at(0).at(0).toPoint(), viewport->mapToGlobal(QPoint(50, 60)));
    }

    void picture_capture_and_files() {
        QTemporaryDir dir;
        QWidget window;
        auto* c = new Chart(Kind::Bar, &window);
        c->setGeometry(5, 15, 500, 300);
        window.resize(520, 330);
        window.show();
        draw_bar_by_numbers(*c, sample_rows, 10000, QStringLiteral("元"), QStringLiteral("支出"));

        const QImage picture = c->capture();
        // The picture has a fixed size, independent of the 500x300 widget.
        QCOMPARE(picture.size(), QSize(1024, 768));
        QVERIFY(distinct_colours(picture) > 20);
        // The bars' colours are in the picture.
        for (const Row& r : sample_rows) {
            // An exact match needs a bar's inside to be painted in its plain colour. The smallest
            // bar is 300 on an axis up to 13000, at most about 17 of 768 pixels high, so a step of
            // 2 cannot jump over it.
            bool found = false;
            const QRgb want = colour_from_bgr(r.colour).rgb();
            for (int y = 0; y < picture.height() && !found; y += 2)
                for (int x = 0; x < picture.width() && !found; x += 2)
                    found = picture.pixel(x, y) == want;
            QVERIFY2(found, qPrintable(r.label));
        }
        QCOMPARE(c->size(), QSize(500, 300));   // the chart on the screen keeps its size
        QVERIFY(picture.save(dir.filePath(QStringLiteral("bar.png"))));

        const struct { const char* name; QByteArray format; } files[] = {
            {"a.png", "png"}, {"b.JPG", "jpeg"}, {"c.bmp", "bmp"}, {"d", "jpeg"}};
        // The format follows the file name without regard to case, and a name with no extension
        // becomes JPEG.
        for (const auto& f : files) {
            const QString path = dir.filePath(QString::fromLatin1(f.name));
            QVERIFY(c->save_picture(path));
            QImageReader reader(path);
            // Without this the reader would go by the extension first, and a file with the wrong
            // contents could pass.
            reader.setDecideFormatFromContent(true);
            QCOMPARE(reader.format(), f.format);
            QCOMPARE(reader.size(), QSize(1024, 768));
        }
        QVERIFY(!c->save_picture(dir.filePath(QStringLiteral("missing/folder/e.jpg"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/folder/e.jpg"))));
    }

    void export_through_the_save_dialog() {
        QTemporaryDir dir;
        Chart c(Kind::Pie);
        c.set(25, 1);
        c.set(26, 0);
        c.set(27, QStringLiteral("男:合计为："));
        c.set(28, 0x000080);
        c.set(29, 3);
        md::ui::TestHarness harness;
        const QString filter = QStringLiteral("JPG图片 (*.jpg)");

        // An empty name stands for a cancelled dialog: the export returns false, but shows no
        // message and leaves no file, since the user chose this.
        harness.queue_file_names({QString()});
        QVERIFY(!c.export_picture(QStringLiteral("保存统计图"), QStringLiteral("饼形统计图"), filter));
        QCOMPARE(harness.file_dialogs, QStringList{QStringLiteral("保存统计图")});
        QVERIFY(harness.messages.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);

        const QString path = dir.filePath(QStringLiteral("饼形统计图.jpg"));
        harness.queue_file_names({path});
        QVERIFY(c.export_picture(QStringLiteral("保存统计图"), QStringLiteral("饼形统计图"), filter));
        QCOMPARE(QImageReader(path).size(), QSize(1024, 768));
        QVERIFY(harness.messages.isEmpty());

        // A folder that cannot be written: the user is told, and it is not reported as saved.
        harness.queue_file_names({dir.filePath(QStringLiteral("no/such/folder.jpg"))});
        QVERIFY(!c.export_picture(QStringLiteral("保存统计图"), QStringLiteral("饼形统计图"), filter));
        // The list still held nothing after the two earlier exports, so this one message belongs
        // to the failed save.
        QCOMPARE(harness.messages.size(), 1);
    }

    void print_and_preview() {
        QTemporaryDir dir;
        Chart c(Kind::Line);
        c.set(14, QStringLiteral("曲线图"));
        c.set(26, 1);
        c.set(30, 1);
        c.set(31, 0);
        c.set(27, 0);
        c.set(32, QStringLiteral("2016"));
        c.set(33, 5);
        md::ui::TestHarness harness;

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        printer.setOutputFileName(pdf);
        // Refusing the print dialog must leave the output untouched, so the PDF may not even be
        // created.
        harness.print_dialog_result = false;
        QVERIFY(!c.print(nullptr, &printer));
        QVERIFY(!QFile::exists(pdf));

        harness.print_dialog_result = true;
        QVERIFY(c.print(nullptr, &printer));
        // The printer was not set to landscape by the test; print() has to do it.
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(harness.messages.isEmpty());
        // At one pixel a millimetre the landscape page shows the picture from (20, 20) to (277, 190).
        QProcess render;
        // 25.4 dots per inch is one pixel per millimetre, so pixel positions can be read as
        // millimetres on the page. With -singlefile the output is named page.png, without a page
        // number. The pdftoppm program must be installed, or the wait below fails.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                      pdf, dir.filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(60000));
        const QImage page(dir.filePath(QStringLiteral("page.png")));
        // A landscape A4 page is 297 by 210 mm; one pixel either way allows for rounding.
        QVERIFY2(qAbs(page.width() - 297) <= 1 && qAbs(page.height() - 210) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(page.width()).arg(page.height())));
        const auto white = [&](int x, int y) { return page.pixel(x, y) == qRgb(255, 255, 255); };
        // These points lie in the 20 mm margins: 15 is left of or above 20, and 282 and 195 are
        // beyond 277 and 190. The next line tests points 2 mm inside the four corners, which
        // relies on the picture's background not being pure white.
        QVERIFY(white(15, 15) && white(282, 195) && white(150, 15) && white(15, 100));
        QVERIFY(!white(22, 22) && !white(275, 188) && !white(22, 188) && !white(275, 22));

        const QString preview = dir.filePath(QStringLiteral("preview.pdf"));
        // The hook receives the printer of the preview and sends its output to a file, so that the
        // size check can tell a drawn page from an empty one.
        harness.on_print_preview = [&](QPrinter* p) { p->setOutputFileName(preview); };
        QVERIFY(c.print_preview());
        QCOMPARE(harness.previews, 1);
        QVERIFY(QFileInfo(preview).size() > 10000);
    }
};

// Supplies main() with the QApplication that widgets need. The class with Q_OBJECT is defined in a
// source file and not in a header, so its generated moc code has to be included after it.
QTEST_MAIN(TestChart)
#include "test_chart.moc"
