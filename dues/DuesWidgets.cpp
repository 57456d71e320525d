#include "dues/DuesWidgets.h"
#include "core/PopUpComboBox.h"
#include "dues/DuesPeriods.h"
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

void add_labelled(QGridLayout* grid, int row, const QString& label, QWidget* box, int column) {
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, column);
    grid->addWidget(box, row, column + 1);
}

forms::RefillCombo* year_combo(const char* name, int from, int to, QWidget* parent) {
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

QString shown_text(const QComboBox* combo) {
    if (auto* r = qobject_cast<const forms::RefillCombo*>(combo)) return r->shown_text();
    return combo->currentText();
}

void set_shown_text(QComboBox* combo, const QString& text) {
    if (auto* r = qobject_cast<forms::RefillCombo*>(combo)) r->set_shown_text(text);
    else combo->setCurrentIndex(combo->findText(text));
}

}  // namespace md::dues
