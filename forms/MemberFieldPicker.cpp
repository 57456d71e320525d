/*
 * Moves texts between two list widgets as six buttons are pressed. The widgets themselves hold the
 * whole state: the handlers edit them directly, and chosen() reads back the items in their present
 * order. Call set_chosen() before fill_available(), because filling leaves out whatever the chosen
 * list holds at that time.
 */
#include "forms/MemberFieldPicker.h"
#include "forms/Widgets.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace md::forms {

namespace {

QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

bool holds(const QListWidget* list, const QString& text) { return !list->findItems(text, Qt::MatchExactly).isEmpty(); }

}  // namespace

// The lists and groups are kept as plain pointers and must outlive the picker's use of them;
// either group may be null. The lists are not filled here.
MemberFieldPicker::MemberFieldPicker(const FieldPickerConfig& config, QListWidget* available, QListWidget* chosen,
                                     QGroupBox* available_group, QGroupBox* chosen_group, QWidget* button_parent)
    : QObject(button_parent), config_(config), available_(available), chosen_(chosen), available_group_(available_group),
      chosen_group_(chosen_group) {
    // The order of this table is also the order of buttons().
    struct B { const char* name; const char* text; void (MemberFieldPicker::*slot)(); };
    const B defs[] = {
        {"按钮_右移", ">>>", &MemberFieldPicker::on_right_clicked}, {"按钮_左移", "<<<", &MemberFieldPicker::on_left_clicked},
        {"按钮_上移", "上移", &MemberFieldPicker::on_up_clicked},   {"按钮_下移", "下移", &MemberFieldPicker::on_down_clicked},
        {"按钮_全选", "全选", &MemberFieldPicker::on_all_clicked},  {"按钮_清空", "清空", &MemberFieldPicker::on_clear_clicked},
    };
    for (const B& d : defs) {
        QPushButton* b = make_button(QString::fromUtf8(d.name), QString::fromUtf8(d.text), button_parent);
        connect(b, &QPushButton::clicked, this, d.slot);
        buttons_ << b;
    }
}

// Leaves the available list and both captions as they are, so fill_available() has to follow if
// the new items should vanish from the other side.
void MemberFieldPicker::set_chosen(const QStringList& items) {
    chosen_->clear();
    chosen_->addItems(items);
}

QStringList MemberFieldPicker::chosen() const { return texts(chosen_); }
QStringList MemberFieldPicker::available() const { return texts(available_); }

// Candidates A, B, A, C with B chosen give A, C and the count 2. Without a candidates function the
// list ends up empty and the caption keeps its old text.
void MemberFieldPicker::fill_available() {
    available_->clear();
    if (!config_.candidates) return;
    for (const QString& c : config_.candidates())
        if (!holds(chosen_, c) && !holds(available_, c)) available_->addItem(c);
    if (available_group_) available_group_->setTitle(QStringLiteral("%1(%2)").arg(config_.filled_caption).arg(available_->count()));
}

void MemberFieldPicker::set_counts() {
    if (chosen_group_) chosen_group_->setTitle(QStringLiteral("自定义导出字段(%1)").arg(chosen_->count()));
    if (available_group_) available_group_->setTitle(QStringLiteral("数据表字段(%1)").arg(available_->count()));
}

// A list with fewer than two items keeps the pick it has. With four chosen items the pick goes to
// row 3, or to row 0 when chosen_pick_last is off.
void MemberFieldPicker::after_move() {
    if (available_->count() > 1) available_->setCurrentRow(0);
    if (chosen_->count() > 1) chosen_->setCurrentRow(config_.chosen_pick_last ? chosen_->count() - 1 : 0);
    set_counts();
}

void MemberFieldPicker::on_right_clicked() {
    QListWidgetItem* it = available_->currentItem();
    if (it && !holds(chosen_, it->text())) {
        chosen_->addItem(it->text());
        // takeItem() hands the item over to the caller, so it must be deleted here, and only after
        // its text was copied to the other list.
        delete available_->takeItem(available_->row(it));
    }
    after_move();
}

void MemberFieldPicker::on_left_clicked() {
    QListWidgetItem* it = chosen_->currentItem();
    if (it && !holds(available_, it->text())) {
        // The item goes to the end, not back to its place among the candidates; only a refill
        // restores that order.
        available_->addItem(it->text());
        delete chosen_->takeItem(chosen_->row(it));
    }
    after_move();
}

// The row is -1 when nothing is picked, so one test covers both that and the top row.
void MemberFieldPicker::on_up_clicked() {
    const int r = chosen_->currentRow();
    if (r <= 0) return;
    chosen_->insertItem(r - 1, chosen_->takeItem(r));
    chosen_->setCurrentRow(r - 1);
}

void MemberFieldPicker::on_down_clicked() {
    const int r = chosen_->currentRow();
    if (r < 0 || r >= chosen_->count() - 1) return;
    // The item is taken out before the insertion counts rows: in A, B, C with row 0 picked, B, C
    // remain and inserting at 1 gives B, A, C. The pick is then set again so that repeated presses
    // keep moving the same item.
    chosen_->insertItem(r + 1, chosen_->takeItem(r));
    chosen_->setCurrentRow(r + 1);
}

void MemberFieldPicker::on_all_clicked() {
    // Every available item after the ones chosen already, which stay.
    for (const QString& t : texts(available_))
        if (!holds(chosen_, t)) chosen_->addItem(t);
    // Also drops the items skipped above, whose text the chosen list already holds.
    available_->clear();
    set_counts();
}

void MemberFieldPicker::on_clear_clicked() {
    // Must come before the refill, which would otherwise leave out the items being cleared.
    chosen_->clear();
    fill_available();
}

}  // namespace md::forms
