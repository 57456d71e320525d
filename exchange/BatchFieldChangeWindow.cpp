/*
 * Gives one column of the member table the same new value for a fixed list of members. The dialog
 * gathers the value through a text box, a pick list or the organisation tree, but all three end up
 * in value_, the one place the apply step reads. From there batch_change_value checks and converts
 * the text, and write_batch_change stores the result in one transaction. batch_change_fields is
 * shared by the field combo, the check and the write, so a column left out of it can be neither
 * offered nor changed.
 */
#include "exchange/BatchFieldChangeWindow.h"

#include "exchange/BatchFieldChangeHelpWindow.h"
#include "exchange/ImportEngine.h"

#include "core/AppState.h"
#include "core/OrgTree.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"
#include "register/RegisterState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace md::exchange {

namespace {

const QString kMembers = QStringLiteral("党员信息表");
const QString kOrgField = QStringLiteral("所属党组织");

// Collects the first column of the result in row order; a query that cannot be opened gives an
// empty list.
QStringList option_values(const QString& sql) {
    QStringList out;
    Recordset rs(app().shared_connection);
    if (rs.open(sql))
        for (; !rs.eof(); rs.move_next())
            out << rs.text(0);
    return out;
}

// The pick list of a column; empty for a column typed freely.
QStringList pick_list(const QString& field, bool* has_list) {
    *has_list = true;
    // has_list tells "no list" from "a list without entries". If an option table yields no rows it
    // stays true, and batch_change_value then refuses every non-empty text for that column.
    if (field == QStringLiteral("当前身份"))
        return option_values(QStringLiteral("SELECT 身份名称 FROM 党员身份选项表 ORDER BY 身份编号"));
    if (field == QStringLiteral("党员类别"))
        return option_values(QStringLiteral("SELECT 类别名称 FROM 党员类别表 ORDER BY 类别编号"));
    if (field == QStringLiteral("经济状况"))
        return {QStringLiteral("正常"), QStringLiteral("困难")};
    if (field == QStringLiteral("在册状态"))
        return {QStringLiteral("在册"), QStringLiteral("转出"), QStringLiteral("亡故")};
    if (field == QStringLiteral("是否党务工作者"))
        return {QStringLiteral("是"), QStringLiteral("否")};
    *has_list = false;
    return {};
}

}  // namespace

QStringList batch_change_fields() {
    QStringList out;
    // Without the table's schema the list stays empty, which makes both the check and the write
    // refuse every field.
    if (const SchemaTable* t = Schema::instance().table(kMembers))
        for (const SchemaColumn& c : t->columns)
            if (!c.hidden && c.kind != ColumnKind::AutoNumber && c.kind != ColumnKind::Bytes && c.name != QStringLiteral("党员编号"))
                out << c.name;
    return out;
}

// Tests run from the column to the text: known field, empty text, pick list, then conversion. On
// false, message is filled and value is left as it was.
bool batch_change_value(const QString& field, const QString& text, QVariant& value, QString& message) {
    const SchemaTable* t = Schema::instance().table(kMembers);
    const SchemaColumn* col = t ? t->column(field) : nullptr;
    if (!col || !batch_change_fields().contains(field)) {
        message = QStringLiteral("【%1】不是可以批量修改的字段，请从列表中选择！").arg(field);
        return false;
    }
    if (text.isEmpty()) {
        // Decided before the pick list is consulted, so a column such as 是否党务工作者 can be cleared
        // although its list has no blank entry.
        value = (col->kind == ColumnKind::Text || col->kind == ColumnKind::Memo) ? QVariant(QString(QLatin1String(""))) : QVariant();
        return true;
    }
    bool has_list = false;
    const QStringList items = pick_list(field, &has_list);
    if (has_list && !items.contains(text)) {
        message = QStringLiteral("字段值“%1”不是【%2】的可选值（%3），请从列表中选择，本次未修改任何数据。")
                      .arg(text, field, items.join(QStringLiteral("、")));
        return false;
    }
    const Converted v = convert_for_column(*col, text);
    if (!v.ok) {
        message = QStringLiteral("字段值“%1”不能存入【%2】：%3。请点击【操作说明】查看字段值的要求，本次未修改任何数据。")
                      .arg(text, field, v.reason);
        return false;
    }
    value = v.value;
    return true;
}

bool write_batch_change(const QString& field, const QVariant& value, const QStringList& numbers) {
    Connection* c = app().shared_connection;
    // A column name cannot be bound as a parameter, so it has to be one of the offered columns
    // before it goes into the statement text.
    if (!c || !batch_change_fields().contains(field))
        return false;
    const QString sql = QStringLiteral("UPDATE 党员信息表 SET %1 = ? WHERE 党员编号 = ?").arg(db::quote_identifier(field, c->kind()));
    // Any return before commit leaves the transaction uncommitted: if the third of five members
    // fails, the first two are not changed either.
    Transaction t(*c);
    if (!t.ok())
        return false;
    for (const QString& number : numbers)
        if (!c->execute(sql, {value, number}))
            return false;
    return t.commit();
}

// The member numbers are copied, so ticks changed in the list later do not alter whom this dialog
// changes.
BatchFieldChangeWindow::BatchFieldChangeWindow(const QStringList& member_numbers, QWidget* parent)
    : QDialog(parent), numbers_(member_numbers) {
    setObjectName(QStringLiteral("BatchFieldChangeWindow"));
    setWindowTitle(QStringLiteral("批量修改党员信息字段"));
    auto* g = new QGridLayout(this);
    field_ = new forms::RefillCombo(QStringLiteral("组合框_拟修改字段"), forms::ComboSource::generated([] { return batch_change_fields(); }),
                                    this, false);
    // The starting column has no pick list, which fits the initial state built below: an editable
    // value_ with the combo, the button and the tree hidden. No signal handler has to run for it.
    field_->set_shown_text(QStringLiteral("工作单位"));
    value_ = forms::make_box(QStringLiteral("编辑框_字段值"), this);
    value_->setFixedWidth(272);
    values_ = new QComboBox(this);
    values_->setObjectName(QStringLiteral("组合框_字段值"));
    values_->setFixedWidth(272);
    values_->hide();
    choose_ = forms::make_button(QStringLiteral("按钮_选择"), QStringLiteral("选择"), this);
    choose_->hide();
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("树型框1"));
    tree_->setHeaderHidden(true);
    tree_->hide();
    QPushButton* apply = forms::make_button(QStringLiteral("按钮_确定"), QStringLiteral("确定修改"), this);
    QPushButton* help = forms::make_button(QStringLiteral("按钮_操作说明"), QStringLiteral("操作说明"), this);
    g->addWidget(forms::make_label(QStringLiteral("标签1"), QStringLiteral("选择拟修改的字段"), this), 0, 0);
    g->addWidget(field_, 0, 1, 1, 2);
    g->addWidget(forms::make_label(QStringLiteral("标签2"), QStringLiteral("拟修改的字段值"), this), 1, 0);
    g->addWidget(value_, 1, 1);
    // Shares the grid cell of value_ on purpose; on_field_picked decides whether the combo shows
    // behind the text box.
    g->addWidget(values_, 1, 1);
    g->addWidget(choose_, 1, 2);
    g->addWidget(tree_, 2, 1, 1, 2);
    g->addWidget(apply, 3, 1);
    g->addWidget(help, 3, 2);
    g->setRowStretch(2, 1);

    // textActivated fires on a user's choice and not on changes made by code, so refilling values_
    // does not write into value_.
    connect(field_, &QComboBox::textActivated, this, &BatchFieldChangeWindow::on_field_picked);
    connect(values_, &QComboBox::textActivated, this, &BatchFieldChangeWindow::on_value_picked);
    connect(choose_, &QPushButton::clicked, this, &BatchFieldChangeWindow::on_choose_org_clicked);
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { on_org_picked(item); });
    connect(apply, &QPushButton::clicked, this, &BatchFieldChangeWindow::on_apply_clicked);
    connect(help, &QPushButton::clicked, this, &BatchFieldChangeWindow::on_help_clicked);
    resize(460, 260);
}

// Switches the value row between three states: organisation (read-only box and tree button), pick
// list (read-only box over the combo) and free text. Each branch sets visibility, read-only flag
// and width, because any of the other states may have come before.
void BatchFieldChangeWindow::on_field_picked(const QString& field) {
    tree_->hide();
    choose_->setText(QStringLiteral("选择"));
    bool has_list = false;
    const QStringList items = pick_list(field, &has_list);
    // A picked value belongs to its column: text typed for another column does not carry over.
    if (field == kOrgField || has_list)
        value_->clear();
    if (field == kOrgField) {
        values_->hide();
        choose_->show();
        value_->setReadOnly(true);
        value_->setFixedWidth(240);
    } else if (has_list) {
        choose_->hide();
        values_->clear();
        values_->addItems(items);
        // addItems on an empty combo selects the first entry; undoing that keeps the combo from
        // showing a value that value_ does not hold.
        values_->setCurrentIndex(-1);
        values_->show();
        value_->setReadOnly(true);
        // The box is 14 pixels narrower than the 272 of the combo and lies on top of it, so the
        // chosen text shows while part of the combo stays free to click.
        value_->setFixedWidth(258);
        value_->raise();
    } else {
        choose_->hide();
        values_->hide();
        value_->setReadOnly(false);
        value_->setFixedWidth(272);
    }
}

void BatchFieldChangeWindow::on_value_picked(const QString& value) { value_->setText(value); }

void BatchFieldChangeWindow::on_choose_org_clicked() {
    // The button's caption is the open or closed state of the tree, so code that hides the tree
    // must also set the caption back to 选择. The tree is loaded anew at each opening.
    if (choose_->text() == QStringLiteral("选择")) {
        choose_->setText(QStringLiteral("关闭"));
        Recordset rs(app().shared_connection);
        load_org_tree(tree_, rs, QStringLiteral("无"));
        tree_->show();
    } else {
        tree_->hide();
        choose_->setText(QStringLiteral("选择"));
    }
}

void BatchFieldChangeWindow::on_org_picked(QTreeWidgetItem* item) {
    if (!item)
        return;
    // Stores the path of the picked unit, not just its own name.
    value_->setText(org_path(item));
    tree_->hide();
    choose_->setText(QStringLiteral("选择"));
}

void BatchFieldChangeWindow::on_apply_clicked() {
    const QString field = field_->shown_text();
    const QString text = value_->text();
    // Clearing a column gets a question of its own, ahead of the general one below, so an empty
    // value takes two confirmations.
    if (text.isEmpty() &&
        !ui::confirm(QStringLiteral("当前字段值为空，确定要将当前所选人员对应的字段值全部设置为空么？"), QString(), this))
        return;
    QVariant value;
    QString message;
    if (!batch_change_value(field, text, value, message)) {
        ui::message_box(message, ui::Buttons::Ok, QString(), this);
        return;
    }
    // With no members there is nothing to ask or write; without this stop an empty transaction
    // would count as success.
    if (numbers_.isEmpty())
        return;
    if (!ui::confirm(QStringLiteral("即将修改所选%1名党员的【%2】，此操作不能撤销，确定要修改么？").arg(numbers_.size()).arg(field), QString(),
                     this))
        return;
    if (!write_batch_change(field, value, numbers_)) {
        ui::message_box(QStringLiteral("修改失败，所选党员的【%1】均未修改！").arg(field), ui::Buttons::Ok, QString(), this);
        return;
    }
    // Reached only after the commit, so the member list is reloaded with stored values; the dialog
    // stays open for another change.
    refresh_member_list();
}

void BatchFieldChangeWindow::on_help_clicked() {
    // The help window deletes itself on closing and the QPointer then turns null, so a new one is
    // made. While it is still open, the same window is shown again.
    if (!help_)
        help_ = new BatchFieldChangeHelpWindow(this);
    help_->show();
}

}  // namespace md::exchange
