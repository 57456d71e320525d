#pragma once
// The statistics chart control: a bar, pie or line chart over Qt Charts, driven the way the
// statistics windows drive it — numbered properties written one at a time (select an item, give
// it a label, a colour and a value) or the named setters of the same roles. Settings are kept in
// a small model and drawn into the QChart when the event loop next runs, or at once when the
// chart is read, captured or printed.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <utility>

class QAbstractAxis;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QXYSeries;
class QPrinter;

namespace md::chart {

enum class Kind { Bar, Pie, Line };

// What a numbered property stands for; the numbers differ by kind (property_number).
enum class Role {
    Visible,
    Title,
    CategoryCaption,
    UnitCaption,
    AxisMaximum,
    Divisions,
    SeriesCount,
    CurrentSeries,
    SeriesName,
    Colour,
    ItemCount,
    CurrentItem,
    ItemLabel,
    Value,
};

// The program's colour format 0x00BBGGRR: the low byte is red.
QColor colour_from_bgr(int bgr);
int bgr_from_colour(const QColor& colour);

// The 28 colours the statistics charts give their items, in 0x00BBGGRR, in their fixed order.
const QList<int>& statistics_palette();
// An entry of `palette` drawn uniformly at random; 0 (black) for an empty palette.
int random_colour(const QList<int>& palette);

class Chart : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize picture_size{1024, 768};

    explicit Chart(Kind kind, QWidget* parent = nullptr);
    ~Chart() override;

    Kind kind() const { return kind_; }

    // The number of `role` for `kind`, -1 when that kind has no such property.
    static int property_number(Kind kind, Role role);
    static Role property_role(Kind kind, int property, bool* known = nullptr);

    // Writes a numbered property; false (nothing changes) for a number this kind does not have or
    // a value of the wrong sort.
    bool set(int property, const QVariant& value);
    QVariant get(int property) const;

    // Named setters of the same roles. Writes to an item or series outside the counts are ignored.
    void set_title(const QString& title);
    void set_axis_caption(const QString& caption);   // category axis
    void set_unit(const QString& unit);              // value axis (pie: after each value)
    void set_axis_maximum(double maximum);
    void set_scale_setting(int divisions);           // value-axis divisions
    void set_series_count(int count);
    void select_series(int index);
    void set_series_name(const QString& name);
    void set_item_count(int count);
    void select_item(int index);
    void set_item_label(const QString& label);
    void set_colour(int bgr);                        // of the current item in the current series
    void set_value(double value);                    // of the current item in the current series

    QString title() const { return m_.title; }
    QString axis_caption() const { return m_.axis_caption; }
    QString unit() const { return m_.unit; }
    double axis_maximum() const { return m_.axis_maximum; }
    int scale_setting() const { return m_.divisions; }
    int series_count() const { return int(m_.series.size()); }
    int current_series() const { return m_.current_series; }
    QString series_name(int series) const;
    int item_count() const { return int(m_.labels.size()); }
    int current_item() const { return m_.current_item; }
    QString item_label(int item) const;
    // -1 for a colour never set.
    int colour(int series, int item) const;
    double value(int series, int item) const;

    // The value axis as drawn: from 0 (lower when a value is negative) to the axis maximum, raised
    // when a value lies above it so that no bar or point is cut off.
    static std::pair<double, double> value_range(double axis_maximum, const QList<double>& values);

    // The drawn chart, brought up to date first.
    QChart* chart();
    QChartView* view() const { return view_; }
    void refresh();

    // A picture of the chart drawn at `size` (off screen; the chart on the screen stays as it is).
    QImage capture(QSize size = picture_size) const;
    // Writes capture() to `path`: PNG, BMP or JPEG by the extension, JPEG for any other.
    bool save_picture(const QString& path) const;
    // Asks for a file name through the file dialog and saves the picture there; false when the
    // dialog was cancelled (nothing written) or the write failed (the user is told).
    bool export_picture(const QString& caption, const QString& default_name, const QString& filter,
                        QWidget* parent = nullptr) const;
    // Paints the picture on a landscape page 20 mm from the top left, 257 × 170 mm (shrunk to fit
    // a smaller page).
    bool paint_page(QPrinter* printer) const;
    // The print dialog, then the page; on `printer` when given, else on a printer of its own.
    // False when cancelled or when the printer could not be used (the user is told).
    bool print(QWidget* parent = nullptr, QPrinter* printer = nullptr) const;
    bool print_preview(QWidget* parent = nullptr) const;

signals:
    void right_mouse_released(const QPoint& global_position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Series {
        QString name;
        QList<double> values;
        QList<int> colours;   // -1: not set
    };
    struct Model {
        QString title, axis_caption, unit;
        double axis_maximum = 0;
        int divisions = 5;
        QStringList labels;
        QList<Series> series{Series{}};
        int current_series = 0;
        int current_item = 0;
    };

    bool item_in_range() const;
    void changed();
    std::pair<QAbstractAxis*, QAbstractAxis*> add_axes();   // category, value
    void draw_bar();
    void draw_pie();
    void draw_line();
    void place_value_labels();

    // Values written over the points of a line chart, placed again when the plot area moves.
    struct ValueLabel {
        QGraphicsSimpleTextItem* item;
        QXYSeries* series;
        QPointF point;
    };

    Kind kind_;
    Model m_;
    QList<ValueLabel> value_labels_;
    QChartView* view_ = nullptr;
    bool pending_ = false;
};

}  // namespace md::chart
