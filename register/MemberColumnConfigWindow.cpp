/*
 * Edits, for one tab of the member list at a time, an ordered list of chosen columns beside a list
 * of the columns still on offer. Picking a tab loads the chosen list from the ini file first and
 * then derives the offered list from what is not chosen. The move buttons change just the two list
 * widgets; nothing is stored until save, so changing the tab before that drops the edits. After a
 * save the open member list is told to reload its current tab.
 */
#include "register/MemberColumnConfigWindow.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberListWindow.h"
#include "register/MemberRecord.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

namespace {

// This column leads the stored value and is kept out of both lists, so the user can neither remove
// nor move it.
const QString kNumber = QStringLiteral("党员编号");

// Returns a copy of the texts, so a caller may change the list widget while it walks the result.
QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

bool holds(const QListWidget* list, const QString& text) {
    return !list->findItems(text, Qt::MatchExactly).isEmpty();
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

}  // namespace

// {"姓名", "性别"} gives "党员编号,姓名,性别", and an empty choice gives just "党员编号". load_chosen_list relies
// on this layout when it skips the first part. A comma inside an item would split it in two on
// reading.
QString member_column_set_value(const QStringList& chosen) {
    QString value = kNumber;
    for (const QString& item : chosen) value += QLatin1Char(',') + item;
    return value;
}

MemberColumnConfigWindow::MemberColumnConfigWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MemberColumnConfigWindow"));
    setWindowTitle(QStringLiteral("表单显示项目配置"));
    resize(560, 520);

    auto* options = new QGroupBox(QStringLiteral("配置选项"), this);
    auto* options_row = new QHBoxLayout(options);
    tab_chooser_ = new QComboBox(options);
    tab_chooser_->setObjectName(QStringLiteral("组合框_选项卡名称"));
    options_row->addWidget(new QLabel(QStringLiteral("选择拟配置的选项卡"), options));
    options_row->addWidget(tab_chooser_, 1);

    chosen_group_ = new QGroupBox(this);
    chosen_group_->setObjectName(QStringLiteral("分组框6"));
    chosen_ = new QListWidget(chosen_group_);
    chosen_->setObjectName(QStringLiteral("列表框_表单显示项目"));
    (new QVBoxLayout(chosen_group_))->addWidget(chosen_);
    auto* offered_group = new QGroupBox(QStringLiteral("待选择项目"), this);
    offered_ = new QListWidget(offered_group);
    offered_->setObjectName(QStringLiteral("列表框_待选择项目"));
    (new QVBoxLayout(offered_group))->addWidget(offered_);

    auto* right = button(this, "按钮_右移", ">>>");
    auto* left = button(this, "按钮_左移", "<<<");
    auto* up = button(this, "按钮_上移", "上移");
    auto* down = button(this, "按钮_下移", "下移");
    auto* all = button(this, "按钮_全选", "全选");
    auto* clear = button(this, "按钮_清空", "清空");
    auto* save = button(this, "按钮_保存配置", "保存配置");
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton* b : {right, left, up, down, all, clear}) middle->addWidget(b);
    middle->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(options, 0, 0, 1, 3);
    grid->addWidget(chosen_group_, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(offered_group, 1, 2);
    grid->addWidget(save, 2, 0, 1, 3, Qt::AlignRight);

    connect(right, &QPushButton::clicked, this, &MemberColumnConfigWindow::on_move_right_clicked);
    connect(left, &QPushButton::clicked, this, &MemberColumnConfigWindow::on_move_left_clicked);
    connect(up, &QPushButton::clicked, this, &MemberColumnConfigWindow::on_move_up_clicked);
    connect(down, &QPushButton::clicked, this, &MemberColumnConfigWindow::on_move_down_clicked);
    connect(all, &QPushButton::clicked, this, &MemberColumnConfigWindow::on_take_all_clicked);
    connect(clear, &QPushButton::clicked, this, &MemberColumnConfigWindow::on_clear_clicked);
    connect(save, &QPushButton::clicked, this, &MemberColumnConfigWindow::on_save_clicked);

    // The member list's tabs, the tab index as the item's value.
    if (MemberListWindow* list = MemberListWindow::current()) {
        const QStringList captions = list->tab_captions();
        for (int i = 0; i < captions.size(); ++i) tab_chooser_->addItem(captions[i], i);
    }
    if (tab_chooser_->count() > 0) tab_chooser_->setCurrentIndex(0);
    // The chosen list comes first because the offered list leaves out what it holds. The signal is
    // connected after both loads, so filling the combo above does not trigger loads of its own.
    load_chosen_list();
    load_offered_list();
    connect(tab_chooser_, &QComboBox::currentIndexChanged, this, &MemberColumnConfigWindow::on_tab_chosen);
}

QStringList MemberColumnConfigWindow::chosen_items() const { return texts(chosen_); }

QStringList MemberColumnConfigWindow::offered_items() const { return texts(offered_); }

void MemberColumnConfigWindow::load_chosen_list() {
    chosen_->clear();
    const QString stored = ini::read(run_path(QStringLiteral("ini/sys.ini")), QStringLiteral("党员管理界面表单项目"),
                                     tab_chooser_->currentText());
    if (!stored.isEmpty()) {
        // Part 0 is the fixed number column, so the loop starts at 1: "党员编号,[姓名],性别" shows 姓名 and
        // 性别. With nothing stored the chosen list stays empty and the other columns are all on
        // offer.
        const QStringList parts = stored.split(QLatin1Char(','));
        // Stored names may carry square brackets ([姓名]); the list shows the plain names.
        for (int i = 1; i < parts.size(); ++i) {
            QString name = parts[i].trimmed();
            // "[姓名]" has 4 characters, and mid(1, 2) leaves 姓名. Without this the name would not
            // match its plain form in the offered list and would appear on both sides.
            if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2);
            chosen_->addItem(name);
        }
    }
    update_caption();
}

void MemberColumnConfigWindow::load_offered_list() {
    offered_->clear();
    // Every column the list can show (the photo cannot be shown in a grid), then the computed items.
    for (const QString& name : member_standard_columns() + member_computed_columns()) {
        if (name != kNumber && !holds(chosen_, name)) offered_->addItem(name);
    }
}

void MemberColumnConfigWindow::update_caption() {
    chosen_group_->setTitle(QStringLiteral("表单显示项目(%1)").arg(chosen_->count()));
}

void MemberColumnConfigWindow::on_tab_chosen() {
    load_chosen_list();
    load_offered_list();
}

// Selects the first offered and the last chosen item, so repeated presses of >>> take the offered
// columns in turn and append them in that order. A list with fewer than two items keeps the
// selection Qt gives it.
void MemberColumnConfigWindow::after_move() {
    if (offered_->count() > 1) offered_->setCurrentRow(0);
    if (chosen_->count() > 1) chosen_->setCurrentRow(chosen_->count() - 1);
    update_caption();
}

void MemberColumnConfigWindow::on_move_right_clicked() {
    QListWidgetItem* item = offered_->currentItem();
    if (!item) return;
    if (!holds(chosen_, item->text())) {
        chosen_->addItem(item->text());
        // takeItem hands the item over to the caller, so it must be deleted here. Its text is
        // copied to the other list before that.
        delete offered_->takeItem(offered_->row(item));
    }
    after_move();
}

void MemberColumnConfigWindow::on_move_left_clicked() {
    QListWidgetItem* item = chosen_->currentItem();
    if (!item) return;
    // The item leaves the chosen list even if the offered list already has its name, so no name is
    // offered twice. It is added at the end, not at its standard place.
    if (!holds(offered_, item->text())) offered_->addItem(item->text());
    delete chosen_->takeItem(chosen_->row(item));
    after_move();
}

void MemberColumnConfigWindow::on_move_up_clicked() {
    const int row = chosen_->currentRow();
    if (row <= 0) return;
    // takeItem runs before insertItem, as its argument. In A, B, C with C selected, A, B remain
    // and C goes in at 1, giving A, C, B. The number of items is unchanged, so the caption needs
    // no update.
    chosen_->insertItem(row - 1, chosen_->takeItem(row));
    chosen_->setCurrentRow(row - 1);
}

void MemberColumnConfigWindow::on_move_down_clicked() {
    const int row = chosen_->currentRow();
    // Nothing selected gives row -1, and the last row has nowhere to go.
    if (row < 0 || row >= chosen_->count() - 1) return;
    // The index counts in the list already shortened: moving B in A, B, C leaves A, C, and
    // inserting at 2 gives A, C, B.
    chosen_->insertItem(row + 1, chosen_->takeItem(row));
    chosen_->setCurrentRow(row + 1);
}

void MemberColumnConfigWindow::on_take_all_clicked() {
    // The items chosen already stay, in their order; every item on offer follows them.
    for (const QString& name : texts(offered_))
        if (!holds(chosen_, name)) chosen_->addItem(name);
    offered_->clear();
    update_caption();
}

void MemberColumnConfigWindow::on_clear_clicked() {
    chosen_->clear();
    // Rebuilt from the column tables instead of appending the removed items, which brings the
    // offered columns back to their standard order.
    load_offered_list();
    update_caption();
}

void MemberColumnConfigWindow::on_save_clicked() {
    const QString caption = tab_chooser_->currentText();
    // The tab caption is the key, so renaming a tab in the member list would leave its stored
    // columns under the old name.
    if (!ini::write(run_path(QStringLiteral("ini/sys.ini")), QStringLiteral("党员管理界面表单项目"), caption,
                    member_column_set_value(chosen_items()))) {
        ui::message_box(QStringLiteral("【失败】表单显示项目保存失败！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    ui::message_box(caption + QStringLiteral("表单显示项目保存完毕！党员管理界面刷新后可显示新配置效果！"), ui::Buttons::Ok,
                    QString(), this);
    // Reruns the tab change for the tab the member list currently shows, which need not be the one
    // just configured. This window stays open for further tabs.
    if (MemberListWindow* list = MemberListWindow::current()) list->on_tab_changed(list->current_tab_index());
}

}  // namespace md
