#include "platform/ui/Grid.h"

#include "platform/text/Text.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace md::ui {

namespace {
constexpr Qt::ItemFlags kBaseFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
// What a cell is, one byte per cell: a number (its value in the column's numbers, its text made
// when shown), a tick box and its state, and a read-only mark of its own that overrides the
// column's.
enum CellBits : quint8 { kNumber = 1, kCheck = 2, kChecked = 4, kOwnReadOnly = 8, kReadOnly = 16 };

// A colour over an inclusive range of grid rows and columns; later ranges paint over earlier.
struct Paint {
    int row1, column1, row2, column2;
    QColor colour;
    bool covers(int r, int c) const { return r >= row1 && r <= row2 && c >= column1 && c <= column2; }
};

void add_paint(QVector<Paint>& paints, const Paint& p) {
    // A range painted over completely is gone, so repainting a row never piles ranges up.
    paints.erase(std::remove_if(paints.begin(), paints.end(),
                                [&](const Paint& o) {
                                    return o.row1 >= p.row1 && o.row2 <= p.row2 && o.column1 >= p.column1 &&
                                           o.column2 <= p.column2;
                                }),
                 paints.end());
    paints.push_back(p);
}

QColor paint_at(const QVector<Paint>& paints, int r, int c) {
    for (auto it = paints.crbegin(); it != paints.crend(); ++it)
        if (it->covers(r, c))
            return it->colour;
    return {};
}
}  // namespace

// The text of a number without trailing zeros, as md::text::number_text gives it. The shortest
// round-trip form is the same text whenever it has at most 15 significant digits and no
// exponent, and it is many times cheaper: big fills are mostly numbers.
static QString number_cell_text(double value) {
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    const QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
    int digits = 0;
    for (QChar ch : s) {
        if (ch == QLatin1Char('e'))
            return md::text::number_text(value);
        if (ch.isDigit())
            ++digits;
    }
    // Leading zeros of a fraction ("0.0025") are no significant digits.
    int leading = 0;
    for (QChar ch : s) {
        if (ch == QLatin1Char('0'))
            ++leading;
        else if (ch != QLatin1Char('.') && ch != QLatin1Char('-'))
            break;
    }
    return digits - leading <= 15 ? s : md::text::number_text(value);
}

// The cells, column by column. Data row r of the grid is model row r - 1.
class Grid::Model : public QAbstractTableModel {
public:
    struct Column {
        QString header;
        ColumnKind kind = TextColumn;
        bool read_only = false;   // whole-column read-only: cells without their own mark take it
        // The texts of the column one after another in one buffer, each cell's where and how
        // long: a million cells cost no million strings to make and free. A longer text than
        // the one before goes to the end; the buffer is let go whole.
        QString chars;
        QVector<qint32> start, length;
        QVector<double> number;   // sized only once the column holds a number
        QVector<quint8> bits;

        QString text(int i) const { return QString(chars.constData() + start[i], length[i]); }
        void set_text(int i, const QString& t) {
            const qint32 n = qint32(t.size());
            if (n > length[i]) {
                start[i] = qint32(chars.size());
                chars.append(t);
            } else if (n > 0) {
                std::copy(t.cbegin(), t.cend(), chars.begin() + start[i]);
            }
            length[i] = n;
        }
        void set_utf8(int i, const char* p, qsizetype n) {
            // Decoded at the end (UTF-16 takes no more units than UTF-8 has bytes), then moved
            // into the cell's old place when it fits there.
            const qsizetype at = chars.size();
            chars.resize(at + n);
            QChar* out = chars.data() + at;
            qsizetype k = 0;
            for (; k < n && uchar(p[k]) < 0x80; ++k)
                out[k] = QChar(uchar(p[k]));
            QChar* end = out + k;
            // QString::fromUtf8 drops a byte order mark at the very start, and only there.
            if (k == 0 && n >= 3 && p[0] == '\xEF' && p[1] == '\xBB' && p[2] == '\xBF')
                k = 3;
            if (k < n) {
                static QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
                end = utf8.appendToBuffer(end, QByteArrayView(p + k, n - k));
            }
            const qint32 used = qint32(end - out);
            if (used <= length[i]) {
                std::copy(out, end, chars.data() + start[i]);
                chars.resize(at);
            } else {
                start[i] = qint32(at);
                chars.resize(at + used);
            }
            length[i] = used;
        }
    };

    explicit Model(Grid* g) : QAbstractTableModel(g), g_(g) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : qMax(0, g_->rows_ - 1); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns.size()); }

    QVariant data(const QModelIndex& index, int role) const override {
        const int r = index.row() + 1, c = index.column();
        if (!index.isValid() || !g_->inside(r, c))
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return shown_text(r, c);
        case Qt::CheckStateRole: {
            const quint8 b = bits(r, c);
            if (!(b & kCheck))
                return {};
            return (b & kChecked) ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::BackgroundRole: {
            const QColor colour = g_->back_colour(r, c);
            return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        case Qt::ForegroundRole: {
            const QColor colour = paint_at(fore, r, c);
            return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return columns[section].header;
        if (role == Qt::BackgroundRole) {
            const QColor colour = g_->back_colour(0, section);
            return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        if (role == Qt::ForegroundRole) {
            const QColor colour = paint_at(fore, 0, section);
            return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const int r = index.row() + 1, c = index.column();
        if (!index.isValid() || !g_->inside(r, c))
            return Qt::NoItemFlags;
        if (read_only(r, c))
            return kBaseFlags;
        return kBaseFlags | ((bits(r, c) & kCheck) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
    }

    // Only the user gets here, through the view: an edited text or a tick.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        const int r = index.row() + 1, c = index.column();
        if (!index.isValid() || !g_->inside(r, c) || read_only(r, c))
            return false;
        Column& col = columns[c];
        quint8& b = col.bits[r - 1];
        if (role == Qt::CheckStateRole) {
            if (!(b & kCheck))
                return false;
            const int state = value.metaType() == QMetaType::fromType<Qt::CheckState>() ? int(value.value<Qt::CheckState>())
                                                                                         : value.toInt();
            const bool checked = state == Qt::Checked;
            if (bool(b & kChecked) == checked)
                return true;
            b = checked ? (b | kChecked) : (b & ~kChecked);
            emit dataChanged(index, index, {Qt::CheckStateRole});
            emit g_->check_changed(r, c, checked);
            return true;
        }
        if (role != Qt::EditRole || (b & kCheck))
            return false;
        b &= ~kNumber;
        col.set_text(r - 1, value.toString());
        emit dataChanged(index, index);
        return true;
    }

    quint8 bits(int r, int c) const { return columns[c].bits[r - 1]; }
    bool read_only(int r, int c) const {
        const quint8 b = bits(r, c);
        return (b & kOwnReadOnly) ? bool(b & kReadOnly) : columns[c].read_only;
    }
    QString shown_text(int r, int c) const {
        if (r == 0)
            return columns[c].header;
        const Column& col = columns[c];
        return (col.bits[r - 1] & kNumber) ? number_cell_text(col.number[r - 1]) : col.text(r - 1);
    }

    // Every column holds `data_rows` cells; new cells of a check-box column are unticked boxes.
    void size_rows(int data_rows) {
        for (Column& col : columns) {
            const int old = int(col.bits.size());
            col.start.resize(data_rows);
            col.length.resize(data_rows);
            col.bits.resize(data_rows);
            if (!col.number.isEmpty())
                col.number.resize(data_rows);
            if (col.kind == CheckBoxColumn)
                for (int i = old; i < data_rows; ++i)
                    col.bits[i] = kCheck;
        }
    }

    // Structural changes: the view hears of them as they happen.
    void begin_reset() { beginResetModel(); }
    void end_reset() {
        announced_valid = false;
        endResetModel();
    }
    void begin_rows(int first, int last, bool insert) {
        insert ? beginInsertRows({}, first, last) : beginRemoveRows({}, first, last);
    }
    void end_rows(bool insert) { insert ? endInsertRows() : endRemoveRows(); }
    void begin_columns(int first, int last, bool insert) {
        insert ? beginInsertColumns({}, first, last) : beginRemoveColumns({}, first, last);
    }
    void end_columns(bool insert) {
        announced_valid = false;
        insert ? endInsertColumns() : endRemoveColumns();
    }
    void all_changed() {
        if (!columns.isEmpty()) {
            // A header announced anew makes the view lay out the whole table again (its scroll
            // bars included): only a header that looks different is announced.
            QVector<HeaderLook> now = header_looks();
            if (!announced_valid || now != announced) {
                emit headerDataChanged(Qt::Horizontal, 0, int(columns.size()) - 1);
                announced = std::move(now);
                announced_valid = true;
            }
            if (rowCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, int(columns.size()) - 1));
        }
    }
    void cell_changed(int r, int c) {
        if (r == 0) {
            announced_valid = false;
            emit headerDataChanged(Qt::Horizontal, c, c);
        }
        else
            emit dataChanged(index(r - 1, c), index(r - 1, c));
    }

    QVector<Column> columns;
    QVector<Paint> back, fore;

    // What the header shows of a column, as last announced to the view.
    struct HeaderLook {
        QString text;
        QColor back, fore;
        bool operator==(const HeaderLook& o) const { return text == o.text && back == o.back && fore == o.fore; }
    };
    QVector<HeaderLook> header_looks() const {
        QVector<HeaderLook> out;
        out.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            out.push_back({columns[c].header, g_->back_colour(0, c), paint_at(fore, 0, c)});
        return out;
    }
    QVector<HeaderLook> announced;
    bool announced_valid = false;

private:
    Grid* g_;
};

Grid::Grid(QWidget* parent) : QWidget(parent), table_(new QTableView(this)) {
    model_ = new Model(this);
    table_->setModel(model_);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(table_);
    table_->setObjectName(QStringLiteral("grid_table"));
    table_->verticalHeader()->hide();
    table_->setSortingEnabled(false);
    table_->setWordWrap(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* h = table_->horizontalHeader();
    h->setMinimumSectionSize(1);
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->setSectionResizeMode(QHeaderView::Interactive);
    initial_default_width_ = h->defaultSectionSize();
    // Fixed row heights: computing them per row is what makes big fills slow.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);

    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& i) { emit cell_clicked(i.row() + 1, i.column()); });
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cell_double_clicked(i.row() + 1, i.column()); });
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (i.isValid()) {
            header_cursor_column_ = -1;
            emit cursor_changed(i.row() + 1, i.column());
        }
    });
    connect(h, &QHeaderView::sectionClicked, this, &Grid::on_header_clicked);
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex idx = table_->indexAt(pos);
        const int row = idx.isValid() ? idx.row() + 1 : -1;
        const int col = idx.isValid() ? idx.column() : -1;
        emit right_clicked(row, col, table_->viewport()->mapToGlobal(pos));
    });
}

Grid::~Grid() = default;

void Grid::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    emit resized();
}

QColor Grid::from_bgr(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 Grid::to_bgr(const QColor& c) {
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

void Grid::changed(int row, int column) {
    if (refill_depth_ > 0)
        refill_dirty_ = true;
    else
        model_->cell_changed(row, column);
}

void Grid::reset() {
    // Inside a refill the view is told at the end, and only when the grid then has another
    // shape: a page of the same rows and columns keeps the view's sections and scroll bars, so
    // that only the cells are drawn again. What the view would lose in a reset it loses here.
    const bool defer = refill_depth_ > 0;
    RefillGuard guard(*this);
    if (defer && !reset_pending_) {
        reset_pending_ = true;
        view_rows_ = rows_;
        view_columns_ = columns();
        table_->selectionModel()->clear();
        table_->horizontalScrollBar()->setValue(0);
        table_->verticalScrollBar()->setValue(0);
        refill_dirty_ = true;
    }
    if (!reset_pending_)
        model_->begin_reset();
    model_->columns.clear();
    model_->back.clear();
    model_->fore.clear();
    rows_ = 0;
    if (!reset_pending_)
        model_->end_reset();
    header_cursor_column_ = -1;
    default_width_ = 0;
    // Every column shown at the first default width, when the refill ends.
    widths_reset_ = show_all_columns_ = true;
    pending_default_width_ = initial_default_width_;
    pending_width_.clear();
    data_background_ = header_background_ = QColor();
    apply_colour_scheme();
}

void Grid::end_pending_reset() {
    if (!reset_pending_)
        return;
    reset_pending_ = false;
    if (rows_ != view_rows_ || columns() != view_columns_) {
        model_->begin_reset();
        model_->end_reset();
    }
}

int Grid::columns() const { return int(model_->columns.size()); }

void Grid::set_rows(int n) {
    n = qMax(0, n);
    const int old_data = qMax(0, rows_ - 1), data = qMax(0, n - 1);
    if (data == old_data) {
        rows_ = n;
        return;
    }
    const bool insert = data > old_data;
    if (reset_pending_) {
        rows_ = n;
        model_->size_rows(data);
        return;
    }
    model_->begin_rows(insert ? old_data : data, (insert ? data : old_data) - 1, insert);
    rows_ = n;
    model_->size_rows(data);
    model_->end_rows(insert);
}

void Grid::set_columns(int n) {
    n = qMax(0, n);
    const int old = columns();
    if (n == old)
        return;
    const bool insert = n > old;
    if (!reset_pending_)
        model_->begin_columns(insert ? old : n, (insert ? n : old) - 1, insert);
    model_->columns.resize(n);
    model_->size_rows(qMax(0, rows_ - 1));
    if (!reset_pending_)
        model_->end_columns(insert);
}

int Grid::add_row() {
    if (rows_ == 0)
        rows_ = 1;
    set_rows(rows_ + 1);
    return rows_ - 1;
}

void Grid::remove_row(int row) {
    if (row < 1 || row >= rows_)
        return;
    end_pending_reset();
    model_->begin_rows(row - 1, row - 1, false);
    for (Model::Column& col : model_->columns) {
        col.start.remove(row - 1);
        col.length.remove(row - 1);
        col.bits.remove(row - 1);
        if (!col.number.isEmpty())
            col.number.remove(row - 1);
    }
    --rows_;
    model_->end_rows(false);
}

void Grid::set_text(int row, int column, const QString& text) {
    if (!inside(row, column))
        return;
    Model::Column& col = model_->columns[column];
    if (row == 0) {
        col.header = text;
    } else {
        col.set_text(row - 1, text);
        col.bits[row - 1] &= ~kNumber;
    }
    changed(row, column);
}

void Grid::set_text_utf8(int row, int column, const char* utf8, qsizetype size) {
    if (!inside(row, column))
        return;
    Model::Column& col = model_->columns[column];
    if (row == 0) {
        col.header = QString::fromUtf8(utf8, size);
    } else {
        col.set_utf8(row - 1, utf8, size);
        col.bits[row - 1] &= ~kNumber;
    }
    changed(row, column);
}

void Grid::set_number(int row, int column, double value) {
    if (!inside(row, column))
        return;
    Model::Column& col = model_->columns[column];
    if (row == 0) {
        col.header = number_cell_text(value);
    } else {
        if (col.number.isEmpty())
            col.number.resize(rows_ - 1);
        col.number[row - 1] = value;
        col.length[row - 1] = 0;
        col.bits[row - 1] |= kNumber;
    }
    changed(row, column);
}

void Grid::set_check(int row, int column, bool checked) {
    if (row < 1 || !inside(row, column))
        return;
    // A tick from code is no user's tick: check_changed stays quiet. A read-only cell stays so.
    quint8& b = model_->columns[column].bits[row - 1];
    b = (b | kCheck) & ~kChecked;
    if (checked)
        b |= kChecked;
    changed(row, column);
}

bool Grid::is_checked(int row, int column) const {
    return row > 0 && inside(row, column) && (model_->bits(row, column) & kChecked);
}

bool Grid::is_check_cell(int row, int column) const {
    return row > 0 && inside(row, column) && (model_->bits(row, column) & kCheck);
}

QString Grid::cell_text(int row, int column) const {
    if (!inside(row, column))
        return {};
    if (is_check_cell(row, column))
        return is_checked(row, column) ? QStringLiteral("1") : QStringLiteral("0");
    return model_->shown_text(row, column);
}

QVariant Grid::cell_value(int row, int column) const {
    if (!inside(row, column))
        return {};
    if (is_check_cell(row, column))
        return is_checked(row, column);
    if (row > 0 && (model_->bits(row, column) & kNumber))
        return model_->columns[column].number[row - 1];
    const QString t = model_->shown_text(row, column);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

int Grid::column_of(const QString& title) const {
    for (int c = 0; c < columns(); ++c)
        if (model_->columns[c].header == title)
            return c;
    return -1;
}

void Grid::set_column_kind(int column, ColumnKind kind) {
    if (column < 0 || column >= columns() || model_->columns[column].kind == kind)
        return;
    Model::Column& col = model_->columns[column];
    col.kind = kind;
    // Every data cell becomes a box (unticked unless it was one); cells keep their text.
    if (kind != CheckBoxColumn)
        return;
    for (quint8& b : col.bits)
        b |= kCheck;
    if (refill_depth_ > 0)
        refill_dirty_ = true;
    else
        model_->all_changed();
}

Grid::ColumnKind Grid::column_kind(int column) const {
    return column >= 0 && column < columns() ? model_->columns[column].kind : TextColumn;
}

void Grid::set_column_width(int column, int width) {
    if (column < 0 || column >= columns())
        return;
    if (refill_depth_ > 0) {
        if (pending_width_.size() <= column)
            pending_width_.resize(column + 1, -1);
        pending_width_[column] = qMax(0, width);
        return;
    }
    if (width <= 0) {
        table_->setColumnHidden(column, true);
        return;
    }
    table_->setColumnHidden(column, false);
    table_->setColumnWidth(column, width);
}

int Grid::column_width(int column) const {
    if (column < 0 || column >= columns())
        return 0;
    if (refill_depth_ > 0) {
        if (column < pending_width_.size() && pending_width_[column] >= 0)
            return pending_width_[column];
        if (widths_reset_ && (show_all_columns_ || !table_->isColumnHidden(column)))
            return pending_default_width_;
    }
    if (table_->isColumnHidden(column))
        return 0;
    return table_->columnWidth(column);
}

void Grid::set_default_column_width(int width) {
    if (width <= 0)
        return;
    default_width_ = width;
    if (refill_depth_ > 0) {
        // As the header does it: every shown column takes the new default, hidden ones stay so.
        widths_reset_ = true;
        pending_default_width_ = width;
        for (int& w : pending_width_)
            if (w > 0)
                w = -1;
        return;
    }
    table_->horizontalHeader()->setDefaultSectionSize(width);
}

void Grid::apply_column_widths() {
    // The widths a refill wrote reach the view once, and only where they differ from what it
    // shows: every change of a width redraws the table with its scroll bars.
    QHeaderView* h = table_->horizontalHeader();
    if (widths_reset_ && h->defaultSectionSize() != pending_default_width_)
        h->setDefaultSectionSize(pending_default_width_);
    for (int c = 0; c < columns(); ++c) {
        int width = c < pending_width_.size() ? pending_width_[c] : -1;
        if (width < 0) {
            if (!widths_reset_)
                continue;
            width = !show_all_columns_ && table_->isColumnHidden(c) ? 0 : pending_default_width_;
        }
        if (width == 0) {
            if (!table_->isColumnHidden(c))
                table_->setColumnHidden(c, true);
            continue;
        }
        if (table_->isColumnHidden(c))
            table_->setColumnHidden(c, false);
        if (table_->columnWidth(c) != width)
            table_->setColumnWidth(c, width);
    }
    pending_width_.clear();
    widths_reset_ = show_all_columns_ = false;
}

void Grid::set_read_only(int row1, int column1, int row2, int column2, bool read_only) {
    row1 = qMax(0, row1);
    column1 = qMax(0, column1);
    row2 = qMin(rows_ - 1, row2);
    column2 = qMin(columns() - 1, column2);
    if (row1 > row2 || column1 > column2)
        return;
    // A range over every data row marks the whole column (cells written later follow it, and
    // the cells' own marks give way to it); a smaller range marks its cells.
    const bool whole_columns = row1 <= 1 && row2 >= rows_ - 1;
    for (int c = column1; c <= column2; ++c) {
        Model::Column& col = model_->columns[c];
        if (whole_columns) {
            col.read_only = read_only;
            for (quint8& b : col.bits)
                b &= ~(kOwnReadOnly | kReadOnly);
            continue;
        }
        for (int r = qMax(1, row1); r <= row2; ++r) {
            quint8& b = col.bits[r - 1];
            b = (b | kOwnReadOnly) & ~kReadOnly;
            if (read_only)
                b |= kReadOnly;
        }
    }
}

bool Grid::is_read_only(int row, int column) const {
    if (row == 0)
        return true;
    if (!inside(row, column))
        return column >= 0 && column < columns() && model_->columns[column].read_only;
    return model_->read_only(row, column);
}

void Grid::set_back_colour(int row1, int column1, int row2, int column2, const QColor& colour) {
    add_paint(model_->back, {row1, column1, row2, column2, colour});
    if (refill_depth_ > 0)
        refill_dirty_ = true;
    else
        model_->all_changed();
}

void Grid::set_back_colour(int row1, int column1, int row2, int column2, quint32 bgr) {
    set_back_colour(row1, column1, row2, column2, from_bgr(bgr));
}

void Grid::set_text_colour(int row1, int column1, int row2, int column2, const QColor& colour) {
    add_paint(model_->fore, {row1, column1, row2, column2, colour});
    if (refill_depth_ > 0)
        refill_dirty_ = true;
    else
        model_->all_changed();
}

void Grid::set_text_colour(int row1, int column1, int row2, int column2, quint32 bgr) {
    set_text_colour(row1, column1, row2, column2, from_bgr(bgr));
}

QColor Grid::back_colour(int row, int column) const {
    if (!inside(row, column))
        return {};
    const QColor painted = paint_at(model_->back, row, column);
    if (painted.isValid())
        return painted;
    return row == 0 ? header_background_ : data_background_;
}

QColor Grid::text_colour(int row, int column) const {
    return inside(row, column) ? paint_at(model_->fore, row, column) : QColor();
}

void Grid::set_colour_scheme(int mode, quint32 first_bgr, quint32 second_bgr) {
    data_background_ = mode == 1 ? from_bgr(first_bgr) : QColor();
    header_background_ = mode == 1 ? from_bgr(second_bgr) : QColor();
    apply_colour_scheme();
}

void Grid::apply_colour_scheme() {
    // A new palette repaints the whole table, its header and scroll bars: a refill that ends
    // in the colours it started with sets none.
    if (refill_depth_ > 0 || (data_background_ == shown_data_background_ && header_background_ == shown_header_background_))
        return;
    shown_data_background_ = data_background_;
    shown_header_background_ = header_background_;
    QPalette p, hp;   // the style's colours
    if (data_background_.isValid()) {
        p.setColor(QPalette::Base, data_background_);
        p.setColor(QPalette::AlternateBase, header_background_);
        // A palette, not a style sheet: re-polishing the header on every refill costs more than
        // filling a page.
        hp.setColor(QPalette::Button, header_background_);
        hp.setColor(QPalette::Window, header_background_);
    }
    table_->setPalette(p);
    table_->horizontalHeader()->setPalette(hp);
}

void Grid::set_cursor(int row, int column) {
    end_pending_reset();
    if (row <= 0) {
        table_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        table_->clearSelection();
        header_cursor_column_ = column;
        return;
    }
    if (row >= rows_ || column < 0 || column >= columns())
        return;
    table_->setCurrentIndex(model_->index(row - 1, column));
}

int Grid::cursor_row() const {
    const QModelIndex i = table_->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int Grid::cursor_column() const {
    const QModelIndex i = table_->currentIndex();
    return i.isValid() ? i.column() : header_cursor_column_;
}

void Grid::on_header_clicked(int section) {
    if (column_kind(section) != CheckBoxColumn)
        return;
    bool all = rows_ > 1;
    for (int r = 1; r < rows_ && all; ++r)
        all = is_checked(r, section);
    if (all)
        emit untick_all_requested(section);
    else
        emit tick_all_requested(section);
}

Grid::RefillGuard::RefillGuard(Grid& g)
    : g_(g), old_signals_(g.signalsBlocked()), old_updates_(g.table_->viewport()->updatesEnabled()) {
    ++g_.refill_depth_;
    g_.blockSignals(true);
    // The cells only: enabling the whole table again would repaint its scroll bars too.
    g_.table_->viewport()->setUpdatesEnabled(false);
}

Grid::RefillGuard::~RefillGuard() {
    --g_.refill_depth_;
    if (g_.refill_depth_ == 0) {
        g_.end_pending_reset();
        g_.apply_column_widths();
        // The cells written during the refill reach the view in one change.
        if (g_.refill_dirty_) {
            g_.refill_dirty_ = false;
            g_.model_->all_changed();
        }
        g_.apply_colour_scheme();
        g_.table_->viewport()->setUpdatesEnabled(old_updates_);
    }
    g_.blockSignals(old_signals_);
}

}  // namespace md::ui
