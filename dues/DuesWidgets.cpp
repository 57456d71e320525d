#include "dues/DuesWidgets.h"
#include "core/PopUpComboBox.h"
#include "dues/DuesPeriods.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace md::dues {

QLineEdit* named_box(const char* name, QWidget* parent, bool read_only, int max_length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(read_only);
    if (max_length > 0) e->setMaxLength(max_length);
    return e;
}

QPushButton* named_push_button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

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

void add_labelled(QGridLayout* grid, int row, const QString& label, QWidget* box, int column) {
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, column);
    grid->addWidget(box, row, column + 1);
}

namespace {
void fill_years(QComboBox* combo, int from, int to) {
    const QString kept = combo->currentText();
    const QSignalBlocker block(combo);
    combo->clear();
    const int year = today().year();
    for (int y = year + from; y <= year + to; ++y) combo->addItem(year_text(y));
    if (!kept.isEmpty()) set_year(combo, kept);
}
}  // namespace

PopUpComboBox* year_combo(const char* name, int from, int to, QWidget* parent) {
    auto* c = new PopUpComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setEditable(false);
    fill_years(c, from, to);
    QObject::connect(c, &PopUpComboBox::will_pop_up, c, [c, from, to] { fill_years(c, from, to); });
    return c;
}

void set_year(QComboBox* combo, const QString& year_text) {
    int i = combo->findText(year_text);
    if (i < 0) {
        // Keep the list in year order.
        i = 0;
        while (i < combo->count() && year_number(combo->itemText(i)) < year_number(year_text)) ++i;
        combo->insertItem(i, year_text);
    }
    combo->setCurrentIndex(i);
}

QComboBox* month_combo(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setEditable(false);
    for (int m = 1; m <= 12; ++m) c->addItem(month_text(m));
    return c;
}

QDateEdit* date_picker(const char* name, QWidget* parent) {
    auto* d = new QDateEdit(today(), parent);
    d->setObjectName(QString::fromUtf8(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-M-d"));
    return d;
}

}  // namespace md::dues
