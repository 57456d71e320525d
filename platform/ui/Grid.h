#pragma once
// The program's list grid. Row 0 is the header row (shown as the table's fixed horizontal
// header, so it never scrolls away), data rows are 1 .. rows() - 1, columns count from 0. A column can be a check-box column; cells hold texts, numbers or ticks.
// Colours are Windows RGB values (0x00BBGGRR) as the list code uses them, or QColor.
// It shows its cells through a QTableView (table()) over a model that keeps the cells compactly,
// column by column, so a fill of a million cells makes no widget item and the view draws only
// what is visible; view row r - 1 shows grid row r. Go through the Grid's own operations so
// that the row numbering stays right.
#include <QColor>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <functional>

class QTableView;

namespace md::ui {

class Grid : public QWidget {
    Q_OBJECT
public:
    // Column kinds as the list code passes them; only the check-box kind changes behaviour.
    enum ColumnKind { TextColumn = 0, CheckBoxColumn = 5 };

    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // A Windows RGB value (0x00BBGGRR) as a QColor and back.
    static QColor from_bgr(quint32 bgr);
    static quint32 to_bgr(const QColor& c);

    QTableView* table() const { return table_; }

    // No rows, no columns, no content, no colours, no widths.
    void reset();
    // Rows counting the header row 0: rows() == 0 means not even a header.
    int rows() const { return rows_; }
    int columns() const;
    void set_rows(int n);
    void set_columns(int n);
    // Appends one data row at the end (returns its row index); removes a data row (row >= 1).
    int add_row();
    void remove_row(int row);

    // Cells. Row 0 is the header. Writes outside the grid are ignored, reads give empty values.
    void set_text(int row, int column, const QString& text);
    // The same from UTF-8 bytes (as QString::fromUtf8 reads them), decoded straight into the
    // grid's storage: a big fill makes no string per cell.
    void set_text_utf8(int row, int column, const char* utf8, qsizetype size);
    // A number shown without trailing zeros; cell_value() gives it back as a double.
    void set_number(int row, int column, double value);
    // A tick in a check-box cell (the column need not be a check-box column).
    void set_check(int row, int column, bool checked);
    bool is_checked(int row, int column) const;
    bool is_check_cell(int row, int column) const;
    // The cell's text; a check-box cell reads "1" or "0"; the header row gives the header text.
    QString cell_text(int row, int column) const;
    // The stored value: QString, double or bool; invalid for an empty cell.
    QVariant cell_value(int row, int column) const;
    QString header_text(int column) const { return cell_text(0, column); }
    // The column whose header equals `title`, or -1.
    int column_of(const QString& title) const;

    // Column kind: a check-box column turns every data cell of the column into a tick box.
    void set_column_kind(int column, ColumnKind kind);
    ColumnKind column_kind(int column) const;

    // Widths in pixels; 0 hides the column. The default width applies to columns without one.
    // Inside a refill the view gets the widths at its end.
    void set_column_width(int column, int width);
    int column_width(int column) const;
    void set_default_column_width(int width);

    // Read-only ranges (inclusive). A read-only check cell cannot be ticked by the user either.
    void set_read_only(int row1, int column1, int row2, int column2, bool read_only = true);
    bool is_read_only(int row, int column) const;

    // Colours of ranges (inclusive); row 0 colours the header item.
    void set_back_colour(int row1, int column1, int row2, int column2, const QColor& colour);
    void set_back_colour(int row1, int column1, int row2, int column2, quint32 bgr);
    void set_text_colour(int row1, int column1, int row2, int column2, const QColor& colour);
    void set_text_colour(int row1, int column1, int row2, int column2, quint32 bgr);
    QColor back_colour(int row, int column) const;
    QColor text_colour(int row, int column) const;
    // Colour scheme: mode 1 paints data rows in `first` and the header in
    // `second`; any other mode gives the style's colours.
    void set_colour_scheme(int mode, quint32 first_bgr, quint32 second_bgr);

    // Cursor: the current cell. Row 0 means "the header row" (no data row current).
    void set_cursor(int row, int column);
    int cursor_row() const;
    int cursor_column() const;

    // While a RefillGuard lives, the grid emits none of its signals and does not repaint:
    // a refill never runs the windows' row handlers half-way. The view hears of the refill at
    // its end: the cells, the widths where they differ, and a reset only when the rows or
    // columns came out different, so a refill of the same shape redraws the cells alone.
    class RefillGuard {
    public:
        explicit RefillGuard(Grid& g);
        ~RefillGuard();
        RefillGuard(const RefillGuard&) = delete;
        RefillGuard& operator=(const RefillGuard&) = delete;
    private:
        Grid& g_;
        bool old_signals_, old_updates_;
    };
    bool refilling() const { return refill_depth_ > 0; }

signals:
    void cell_clicked(int row, int column);
    void cell_double_clicked(int row, int column);
    // The current cell moved (by the user or by set_cursor outside a refill).
    void cursor_changed(int row, int column);
    // The user ticked or unticked a box (set_check from code does not emit it).
    void check_changed(int row, int column, bool checked);
    void right_clicked(int row, int column, const QPoint& global_pos);
    // A click on the header of a check-box column: tick all when some rows are unticked,
    // otherwise untick all (the windows decide what to do).
    void tick_all_requested(int column);
    void untick_all_requested(int column);
    // The grid changed size, the first time when its window's layout gave it its width: columns
    // shared out of the width are sized again on it.
    void resized();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class Model;
    friend class Model;
    bool inside(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < columns(); }
    // A cell changed: the view learns it at once, or once at the end of a refill.
    void changed(int row, int column);
    void on_header_clicked(int section);
    // A reset deferred inside a refill reaches the view: as a reset when the shape changed.
    void end_pending_reset();
    // The widths written during a refill, given to the view where they differ.
    void apply_column_widths();
    // Gives the table the palette of the colour scheme when it changed (at a refill's end).
    void apply_colour_scheme();

    QTableView* table_ = nullptr;
    Model* model_ = nullptr;
    int rows_ = 0;
    int default_width_ = 0;
    int refill_depth_ = 0;
    bool refill_dirty_ = false;
    bool reset_pending_ = false;
    int view_rows_ = 0, view_columns_ = 0;   // the shape the view knows while a reset is pending
    // Widths written during a refill: per column -1 (none), 0 (hidden) or pixels; after a reset
    // or a new default, columns without one take pending_default_width_.
    QVector<int> pending_width_;
    bool widths_reset_ = false, show_all_columns_ = false;
    int pending_default_width_ = 0;
    int initial_default_width_ = 0;
    int header_cursor_column_ = -1;
    QColor data_background_, header_background_;   // from the colour scheme; invalid = style
    QColor shown_data_background_, shown_header_background_;   // the table's palette now
    friend class RefillGuard;
};

}  // namespace md::ui

namespace md {
using ui::Grid;
}
