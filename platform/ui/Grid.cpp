#include "platform/ui/Grid.h"

#include "platform/text/Text.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace md::ui {

namespace {
// Where a cell keeps its number (for cell_value) and the last tick state seen, so that only a
// real change of the tick reaches check_changed.
constexpr int kNumberRole = Qt::UserRole + 1;
constexpr int kLastCheckRole = Qt::UserRole + 2;
constexpr Qt::ItemFlags kBaseFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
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

Grid::Grid(QWidget* parent) : QWidget(parent), table_(new QTableWidget(this)) {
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
    initial_default_width_ = h->defaultSectionSize();
    // Fixed row heights: computing them per row is what makes big fills slow.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);

    connect(table_, &QTableWidget::cellClicked, this,
            [this](int r, int c) { emit cell_clicked(r + 1, c); });
    connect(table_, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { emit cell_double_clicked(r + 1, c); });
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        if (r >= 0) {
            header_cursor_column_ = -1;
            emit cursor_changed(r + 1, c);
        }
    });
    connect(table_, &QTableWidget::itemChanged, this, &Grid::on_item_changed);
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

void Grid::reset() {
    RefillGuard guard(*this);
    table_->clear();
    table_->setRowCount(0);
    table_->setColumnCount(0);
    rows_ = 0;
    kinds_.clear();
    column_read_only_.clear();
    header_cursor_column_ = -1;
    default_width_ = 0;
    table_->horizontalHeader()->setDefaultSectionSize(initial_default_width_);
    data_background_ = header_background_ = QColor();
    table_->setPalette(QPalette());
    table_->horizontalHeader()->setPalette(QPalette());
}

int Grid::columns() const { return table_->columnCount(); }

void Grid::set_rows(int n) {
    const int old = rows_;
    rows_ = qMax(0, n);
    table_->setRowCount(qMax(0, rows_ - 1));
    // New rows of a check-box column get their tick boxes.
    for (int c = 0; c < kinds_.size(); ++c)
        if (kinds_[c] == CheckBoxColumn)
            for (int r = qMax(1, old); r < rows_; ++r)
                if (!item_at(r, c))
                    place(r, c, new_item(c));
}

void Grid::set_columns(int n) {
    n = qMax(0, n);
    table_->setColumnCount(n);
    kinds_.resize(n, TextColumn);
    column_read_only_.resize(n, false);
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
    table_->removeRow(row - 1);
    --rows_;
}

QTableWidgetItem* Grid::item_at(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns())
        return nullptr;
    return row == 0 ? table_->horizontalHeaderItem(column) : table_->item(row - 1, column);
}

void Grid::apply_flags(QTableWidgetItem* it, int column) const {
    Qt::ItemFlags f = kBaseFlags;
    const bool ro = column >= 0 && column < column_read_only_.size() && column_read_only_[column];
    const bool check = it->data(Qt::CheckStateRole).isValid();
    if (!ro)
        f |= check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    it->setFlags(f);
}

QTableWidgetItem* Grid::new_item(int column) const {
    auto* it = new QTableWidgetItem;
    if (kinds_[column] == CheckBoxColumn) {
        it->setData(kLastCheckRole, false);
        it->setData(Qt::CheckStateRole, Qt::Unchecked);
    }
    apply_flags(it, column);
    if (data_background_.isValid())
        it->setBackground(data_background_);
    return it;
}

QTableWidgetItem* Grid::place(int row, int column, QTableWidgetItem* it) {
    if (row == 0)
        table_->setHorizontalHeaderItem(column, it);
    else
        table_->setItem(row - 1, column, it);
    return it;
}

QTableWidgetItem* Grid::make_item(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns())
        return nullptr;
    if (QTableWidgetItem* it = item_at(row, column))
        return it;
    return place(row, column, row == 0 ? new QTableWidgetItem : new_item(column));
}

// Writes go into a new item before it enters the table where they can: one model change per
// cell instead of several is what keeps big fills fast.
void Grid::set_text(int row, int column, const QString& text) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns())
        return;
    if (QTableWidgetItem* it = item_at(row, column)) {
        if (it->data(kNumberRole).isValid())
            it->setData(kNumberRole, QVariant());
        it->setText(text);
        return;
    }
    QTableWidgetItem* it = row == 0 ? new QTableWidgetItem : new_item(column);
    it->setText(text);
    place(row, column, it);
}

void Grid::set_number(int row, int column, double value) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns())
        return;
    QTableWidgetItem* it = item_at(row, column);
    const bool fresh = !it;
    if (fresh)
        it = row == 0 ? new QTableWidgetItem : new_item(column);
    it->setData(kNumberRole, value);
    it->setText(number_cell_text(value));
    if (fresh)
        place(row, column, it);
}

void Grid::set_check(int row, int column, bool checked) {
    if (row < 1 || row >= rows_ || column < 0 || column >= columns())
        return;
    QTableWidgetItem* it = item_at(row, column);
    const bool fresh = !it;
    if (fresh)
        it = new_item(column);
    const bool was_check = it->data(Qt::CheckStateRole).isValid();
    // A tick from code is no user's tick: check_changed stays quiet.
    const QSignalBlocker block(table_);
    it->setData(kLastCheckRole, checked);
    it->setData(Qt::CheckStateRole, checked ? Qt::Checked : Qt::Unchecked);
    if (!was_check) {
        // An editable text cell becomes a tickable one; a read-only cell stays read-only.
        const bool editable = it->flags() & Qt::ItemIsEditable;
        it->setFlags(kBaseFlags | (editable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    }
    if (fresh)
        place(row, column, it);
}

bool Grid::is_checked(int row, int column) const {
    const QTableWidgetItem* it = item_at(row, column);
    return it && row > 0 && it->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

bool Grid::is_check_cell(int row, int column) const {
    const QTableWidgetItem* it = item_at(row, column);
    if (!it)
        return row > 0 && column >= 0 && column < kinds_.size() && kinds_[column] == CheckBoxColumn;
    return row > 0 && it->data(Qt::CheckStateRole).isValid();
}

QString Grid::cell_text(int row, int column) const {
    if (row > 0 && is_check_cell(row, column))
        return is_checked(row, column) ? QStringLiteral("1") : QStringLiteral("0");
    const QTableWidgetItem* it = item_at(row, column);
    return it ? it->text() : QString();
}

QVariant Grid::cell_value(int row, int column) const {
    if (row > 0 && is_check_cell(row, column))
        return is_checked(row, column);
    const QTableWidgetItem* it = item_at(row, column);
    if (!it)
        return {};
    const QVariant n = it->data(kNumberRole);
    if (n.isValid())
        return n.toDouble();
    const QString t = it->text();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

int Grid::column_of(const QString& title) const {
    for (int c = 0; c < columns(); ++c)
        if (header_text(c) == title)
            return c;
    return -1;
}

void Grid::set_column_kind(int column, ColumnKind kind) {
    if (column < 0 || column >= columns() || kinds_[column] == kind)
        return;
    kinds_[column] = kind;
    // Every data cell becomes an unticked box; cells made before keep their text.
    if (kind != CheckBoxColumn)
        return;
    for (int r = 1; r < rows_; ++r) {
        QTableWidgetItem* it = item_at(r, column);
        if (!it) {
            place(r, column, new_item(column));
        } else if (!it->data(Qt::CheckStateRole).isValid()) {
            const QSignalBlocker block(table_);
            it->setData(kLastCheckRole, false);
            it->setData(Qt::CheckStateRole, Qt::Unchecked);
            apply_flags(it, column);
        }
    }
}

Grid::ColumnKind Grid::column_kind(int column) const {
    return column >= 0 && column < kinds_.size() ? kinds_[column] : TextColumn;
}

void Grid::set_column_width(int column, int width) {
    if (column < 0 || column >= columns())
        return;
    if (width <= 0) {
        table_->setColumnHidden(column, true);
        return;
    }
    table_->setColumnHidden(column, false);
    table_->setColumnWidth(column, width);
}

int Grid::column_width(int column) const {
    if (column < 0 || column >= columns() || table_->isColumnHidden(column))
        return 0;
    return table_->columnWidth(column);
}

void Grid::set_default_column_width(int width) {
    if (width <= 0)
        return;
    default_width_ = width;
    table_->horizontalHeader()->setDefaultSectionSize(width);
}

void Grid::set_read_only(int row1, int column1, int row2, int column2, bool read_only) {
    row1 = qMax(0, row1);
    column1 = qMax(0, column1);
    row2 = qMin(rows_ - 1, row2);
    column2 = qMin(columns() - 1, column2);
    if (row1 > row2 || column1 > column2)
        return;
    // A range over every data row marks the whole column, so cells written later follow it
    // and the empty cells of the range need no item.
    const bool whole_columns = row1 <= 1 && row2 >= rows_ - 1;
    for (int c = column1; c <= column2; ++c) {
        if (whole_columns)
            column_read_only_[c] = read_only;
        for (int r = qMax(1, row1); r <= row2; ++r) {
            QTableWidgetItem* it = whole_columns ? table_->item(r - 1, c) : make_item(r, c);
            if (!it)
                continue;
            if (!whole_columns) {
                Qt::ItemFlags f = kBaseFlags;
                if (!read_only)
                    f |= it->data(Qt::CheckStateRole).isValid() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
                it->setFlags(f);
            } else {
                apply_flags(it, c);
            }
        }
    }
}

bool Grid::is_read_only(int row, int column) const {
    if (row == 0)
        return true;
    if (const QTableWidgetItem* it = item_at(row, column))
        return !(it->flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
    return column >= 0 && column < column_read_only_.size() && column_read_only_[column];
}

void Grid::for_each_cell(int row1, int column1, int row2, int column2,
                         const std::function<void(QTableWidgetItem*)>& f) {
    row2 = qMin(rows_ - 1, row2);
    column2 = qMin(columns() - 1, column2);
    for (int r = qMax(0, row1); r <= row2; ++r)
        for (int c = qMax(0, column1); c <= column2; ++c)
            if (QTableWidgetItem* it = make_item(r, c))
                f(it);
}

void Grid::set_back_colour(int row1, int column1, int row2, int column2, const QColor& colour) {
    for_each_cell(row1, column1, row2, column2, [&](QTableWidgetItem* it) { it->setBackground(colour); });
}

void Grid::set_back_colour(int row1, int column1, int row2, int column2, quint32 bgr) {
    set_back_colour(row1, column1, row2, column2, from_bgr(bgr));
}

void Grid::set_text_colour(int row1, int column1, int row2, int column2, const QColor& colour) {
    for_each_cell(row1, column1, row2, column2, [&](QTableWidgetItem* it) { it->setForeground(colour); });
}

void Grid::set_text_colour(int row1, int column1, int row2, int column2, quint32 bgr) {
    set_text_colour(row1, column1, row2, column2, from_bgr(bgr));
}

QColor Grid::back_colour(int row, int column) const {
    if (const QTableWidgetItem* it = item_at(row, column)) {
        const QVariant b = it->data(Qt::BackgroundRole);
        if (b.isValid())
            return b.value<QBrush>().color();
    }
    return row == 0 ? header_background_ : data_background_;
}

QColor Grid::text_colour(int row, int column) const {
    if (const QTableWidgetItem* it = item_at(row, column)) {
        const QVariant f = it->data(Qt::ForegroundRole);
        if (f.isValid())
            return f.value<QBrush>().color();
    }
    return {};
}

void Grid::set_colour_scheme(int mode, quint32 first_bgr, quint32 second_bgr) {
    if (mode != 1) {
        data_background_ = header_background_ = QColor();
        table_->setPalette(QPalette());
        table_->horizontalHeader()->setPalette(QPalette());
        return;
    }
    data_background_ = from_bgr(first_bgr);
    header_background_ = from_bgr(second_bgr);
    QPalette p = table_->palette();
    p.setColor(QPalette::Base, data_background_);
    p.setColor(QPalette::AlternateBase, header_background_);
    table_->setPalette(p);
    // A palette, not a style sheet: re-polishing the header on every refill costs more than
    // filling a page.
    QPalette hp = table_->horizontalHeader()->palette();
    hp.setColor(QPalette::Button, header_background_);
    hp.setColor(QPalette::Window, header_background_);
    table_->horizontalHeader()->setPalette(hp);
}

void Grid::set_cursor(int row, int column) {
    if (row <= 0) {
        table_->setCurrentItem(nullptr);
        table_->clearSelection();
        header_cursor_column_ = column;
        return;
    }
    if (row >= rows_ || column < 0 || column >= columns())
        return;
    table_->setCurrentCell(row - 1, column);
}

int Grid::cursor_row() const { return table_->currentRow() + 1; }

int Grid::cursor_column() const {
    return table_->currentRow() < 0 ? header_cursor_column_ : table_->currentColumn();
}

void Grid::on_item_changed(QTableWidgetItem* it) {
    const QVariant state = it->data(Qt::CheckStateRole);
    if (!state.isValid())
        return;
    const bool checked = state.toInt() == Qt::Checked;
    if (it->data(kLastCheckRole).toBool() == checked)
        return;
    {
        const QSignalBlocker block(table_);
        it->setData(kLastCheckRole, checked);
    }
    emit check_changed(it->row() + 1, it->column(), checked);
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
    : g_(g), old_signals_(g.signalsBlocked()), old_updates_(g.table_->updatesEnabled()) {
    ++g_.refill_depth_;
    g_.blockSignals(true);
    g_.table_->blockSignals(true);
    g_.table_->setUpdatesEnabled(false);
}

Grid::RefillGuard::~RefillGuard() {
    --g_.refill_depth_;
    if (g_.refill_depth_ == 0) {
        g_.table_->blockSignals(false);
        g_.table_->setUpdatesEnabled(old_updates_);
    }
    g_.blockSignals(old_signals_);
}

}  // namespace md::ui
