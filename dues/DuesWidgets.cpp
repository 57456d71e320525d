/*
 * Builds the small controls the dues windows share and carries years, months and days between them
 * and the query code. A year list can show a text that is not among its entries, so combo texts
 * are read and set through shown_text and set_shown_text, which tell such a list from a plain one.
 * PeriodCombos rests on that pair and hands the four texts to the month arithmetic of DuesPeriods.
 * Nothing here keeps state between calls; load_paid_years alone reads the database, over the
 * shared connection.
 */
#include "dues/DuesWidgets.h"
#include "core/PopUpComboBox.h"
#include "core/AppState.h"
#include "dues/DuesPeriods.h"
#include "dues/DuesStatisticsQuery.h"
#include "platform/db/Recordset.h"
#include "forms/DateBox.h"
#include "forms/RefillCombo.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace md::dues {

QLabel* text_label(const QString& text, QWidget* parent, bool wrap) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(wrap);
    return l;
}

QProgressBar* named_progress_bar(const char* name, QWidget* parent) {
    auto* p = new QProgressBar(parent);
    p->setObjectName(QString::fromUtf8(name));
    p->setRange(0, 100);
    p->setValue(0);
    return p;
}

// One pair takes two columns, so the next pair in the same row starts two further on: columns 0,
// 2, 4.
void add_labelled(QGridLayout* grid, int row, const QString& label, QWidget* box, int column) {
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, column);
    grid->addWidget(box, row, column + 1);
}

forms::RefillCombo* year_combo(const char* name, int from, int to, QWidget* parent) {
    // Captured by value because the combo keeps this function after year_combo has returned. It
    // asks for today's date at each run, so a window left open over New Year gets the new years.
    // With from -1 and to 1 in 2024 it yields 2023, 2024 and 2025; with from above to it yields an
    // empty list.
    auto years = [from, to] {
        QStringList out;
        const int year = today().year();
        for (int y = year + from; y <= year + to; ++y) out << year_text(y);
        return out;
    };
    auto* c = new forms::RefillCombo(QString::fromUtf8(name), forms::ComboSource::generated(years), parent, false);
    c->refill();
    return c;
}

QComboBox* month_combo(const char* name, QWidget* parent) {
    auto* c = new PopUpComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setEditable(false);
    for (int m = 1; m <= 12; ++m) c->addItem(month_text(m));
    return c;
}

// The cast picks the case at run time, which lets PeriodCombos hold both kinds as plain QComboBox
// pointers.
QString shown_text(const QComboBox* combo) {
    if (auto* r = qobject_cast<const forms::RefillCombo*>(combo)) return r->shown_text();
    return combo->currentText();
}

// On a plain list an unknown text gives findText -1, and index -1 leaves the combo with nothing
// chosen.
void set_shown_text(QComboBox* combo, const QString& text) {
    if (auto* r = qobject_cast<forms::RefillCombo*>(combo)) r->set_shown_text(text);
    else combo->setCurrentIndex(combo->findText(text));
}

// Both boxes are read and checked before the first write to `state`, so one bad day cannot leave a
// new start beside an old end.
bool read_day_range(const forms::DateBoxPair* start, const forms::DateBoxPair* end, DuesQueryState& state) {
    const forms::DateRead a = start->read(), b = end->read();
    if (a.status != forms::DateRead::Status::Date || b.status != forms::DateRead::Status::Date) return false;
    state.start_day = a.value.date();
    state.end_day = b.value.date();
    return true;
}

// When the query fails or finds no rows, the list still holds this year.
void load_paid_years(QComboBox* combo) {
    combo->clear();
    Recordset rs(app().shared_connection);
    const Statement st = year_list_statement();
    if (rs.open(st.sql, st.params))
        for (; !rs.eof(); rs.move_next()) combo->addItem(rs.text(0));
    const QString this_year = year_text(today().year());
    // The year must be in the list before setCurrentText, which on a list that cannot be edited
    // chooses existing entries only. findText keeps it from appearing twice.
    if (combo->findText(this_year) < 0) combo->addItem(this_year);
    combo->setCurrentText(this_year);
}

QString PeriodCombos::start_text() const { return shown_text(start_year) + shown_text(start_month); }
QString PeriodCombos::end_text() const { return shown_text(end_year) + shown_text(end_month); }

int PeriodCombos::month_count() const {
    // The `dues::` is needed: inside the struct the bare name finds the member without parameters,
    // which hides the free function.
    return dues::month_count(shown_text(start_year), shown_text(start_month), shown_text(end_year), shown_text(end_month));
}

QStringList PeriodCombos::months() const {
    return build_month_list(shown_text(start_year), shown_text(start_month), shown_text(end_year), shown_text(end_month));
}

void PeriodCombos::show(const QString& start_year_month, const QString& end_year_month) {
    if (!start_year_month.isEmpty()) {
        set_shown_text(start_year, year_part(start_year_month));
        set_shown_text(start_month, month_part(start_year_month));
    }
    if (!end_year_month.isEmpty()) {
        set_shown_text(end_year, year_part(end_year_month));
        set_shown_text(end_month, month_part(end_year_month));
    }
}

void PeriodCombos::lay_out(QGridLayout* grid, int row, bool stacked) const {
    QWidget* parent = grid->parentWidget();
    grid->addWidget(text_label(QStringLiteral("起始年月"), parent), row, 0);
    grid->addWidget(start_year, row, 1);
    grid->addWidget(start_month, row, 2);
    // Stacked, the end trio goes one row down from column 0; otherwise it follows in the same row.
    // From row 2 that is rows 2 and 3 with columns 0 to 2, or row 2 alone with columns 0 to 5.
    const int r = stacked ? row + 1 : row, c = stacked ? 0 : 3;
    grid->addWidget(text_label(QStringLiteral("截止年月"), parent), r, c);
    grid->addWidget(end_year, r, c + 1);
    grid->addWidget(end_month, r, c + 2);
}

PeriodCombos make_period_combos(QWidget* parent, int from, int to) {
    PeriodCombos p;
    p.start_year = year_combo("组合框_起始年", from, to, parent);
    p.start_month = month_combo("组合框_起始月份", parent);
    p.end_year = year_combo("组合框_截止年", from, to, parent);
    p.end_month = month_combo("组合框_截止月份", parent);
    return p;
}

}  // namespace md::dues
