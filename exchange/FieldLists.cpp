/*
 * Keeps an offered and a chosen list and moves texts between them. The state lives in the list
 * widgets themselves: the order shown is the order chosen_texts() returns, and the import pairs
 * two such lists by position. The buttons call the public move functions, and those that change
 * the number of chosen items refresh the count in the group title. The names passed in also decide
 * which buttons exist and how the selection behaves after a move.
 */
#include "exchange/FieldLists.h"

#include "forms/Widgets.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::exchange {

namespace {

QStringList texts_of(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QListWidget* make_list(const QString& name, QGroupBox* group) {
    auto* list = new QListWidget(group);
    list->setObjectName(name);
    auto* lay = new QVBoxLayout(group);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(list);
    return list;
}

}  // namespace

// Keeps a copy of the names, because move() and show_count() still need keep_place and
// count_caption later.
FieldListPair::FieldListPair(const FieldListNames& names, QWidget* parent) : QObject(parent), names_(names) {
    available_group_ = forms::make_group(names.available_group, names.available_caption, parent);
    chosen_group_ = forms::make_group(names.chosen_group, names.chosen_caption, parent);
    available_ = make_list(names.available_list, available_group_);
    chosen_ = make_list(names.chosen_list, chosen_group_);
    buttons_ = new QWidget(parent);
    auto* lay = new QVBoxLayout(buttons_);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addStretch();
    // An empty object name leaves the button out; the row imports set no take_all name and so get
    // no such button.
    auto add = [&](const QString& name, const QString& text, void (FieldListPair::*slot)()) {
        if (name.isEmpty())
            return;
        QPushButton* b = forms::make_button(name, text, buttons_);
        lay->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    add(names.across, names.across_text, &FieldListPair::move_across);
    add(names.back, names.back_text, &FieldListPair::move_back);
    add(names.up, QStringLiteral("上移"), &FieldListPair::move_up);
    add(names.down, QStringLiteral("下移"), &FieldListPair::move_down);
    add(names.take_all, QStringLiteral("全选"), &FieldListPair::take_all);
    lay->addStretch();
}

void FieldListPair::offer(const QStringList& items) {
    clear();
    available_->addItems(items);
}

void FieldListPair::clear() {
    available_->clear();
    chosen_->clear();
}

QStringList FieldListPair::chosen_texts() const { return texts_of(chosen_); }

void FieldListPair::move_across() { move(available_, chosen_, true); }
void FieldListPair::move_back() { move(chosen_, available_, false); }

// Does nothing without a current row or when the text is already part of the destination's joined
// texts.
void FieldListPair::move(QListWidget* from, QListWidget* to, bool into_chosen) {
    const int row = from->currentRow();
    if (row < 0)
        return;
    // Copied first, because the item is deleted before its text is added to the other list.
    const QString text = from->item(row)->text();
    if (texts_of(to).join(QLatin1Char(',')).contains(text))
        return;
    // takeItem() hands ownership to the caller, so the item has to be deleted here.
    delete from->takeItem(row);
    to->addItem(text);
    if (names_.keep_place) {
        to->setCurrentRow(to->count() - 1);
        // With three items and the last one moved, row is 2 and two items remain, so row 1 becomes
        // current.
        if (from->count() > 0)
            from->setCurrentRow(qMin(row, from->count() - 1));
    } else if (into_chosen && from->count() > 1) {
        from->setCurrentRow(0);
    }
    show_count();
}

void FieldListPair::move_up() {
    const int row = chosen_->currentRow();
    if (row <= 0)
        return;
    // The same item object is taken out and put back, so nothing is deleted. The current row has
    // to be set again because taking the item out moves the selection.
    QListWidgetItem* item = chosen_->takeItem(row);
    chosen_->insertItem(row - 1, item);
    chosen_->setCurrentRow(row - 1);
}

void FieldListPair::move_down() {
    const int row = chosen_->currentRow();
    // The last item has no neighbour below: with four items, row 3 stops here.
    if (row < 0 || row >= chosen_->count() - 1)
        return;
    QListWidgetItem* item = chosen_->takeItem(row);
    chosen_->insertItem(row + 1, item);
    chosen_->setCurrentRow(row + 1);
}

void FieldListPair::take_all() {
    // The offered texts must be copied before that list is cleared.
    chosen_->clear();
    chosen_->addItems(texts_of(available_));
    available_->clear();
    show_count();
}

void FieldListPair::show_count() {
    // Rebuilds the whole title, giving for example 拟修改字段(3).
    chosen_group_->setTitle(QStringLiteral("%1(%2)").arg(names_.count_caption).arg(chosen_->count()));
}

}  // namespace md::exchange
