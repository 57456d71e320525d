#include "exchange/DuplicateCheckWindow.h"

#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "core/Rights.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberEditWindow.h"
#include "register/RegisterState.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::exchange {

namespace {

const QString kNoPick = QStringLiteral("当前可能没有数据被选择或没有数据可操作!");

}  // namespace

const QStringList& duplicate_check_fields() {
    static const QStringList fields = {QStringLiteral("姓名"), QStringLiteral("身份证号"), QStringLiteral("党员编号"),
                                       QStringLiteral("联系电话")};
    return fields;
}

bool open_duplicate_rows(Recordset& rs, const QString& field) {
    if (!duplicate_check_fields().contains(field))
        return false;
    // COUNT(F) leaves NULL out: members without a value are never listed; an empty text is one value.
    return rs.open(QStringLiteral("SELECT 党员编号,姓名,身份证号,性别,出生日期,民族,联系电话,所属党组织,党员ID FROM 党员信息表 "
                                  "WHERE %1 IN (SELECT %1 FROM 党员信息表 GROUP BY %1 HAVING COUNT(%1) > 1) ORDER BY %1, 党员ID")
                       .arg(field));
}

DuplicateCheckWindow::DuplicateCheckWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DuplicateCheckWindow"));
    setWindowTitle(QStringLiteral("党员信息重复检测"));
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    field_ = new QComboBox(this);
    field_->setObjectName(QStringLiteral("组合框_检测字段"));
    field_->addItems(duplicate_check_fields());
    field_->setCurrentText(QStringLiteral("身份证号"));
    bar->addWidget(forms::make_label(QStringLiteral("标签1"), QStringLiteral("检测字段"), this));
    bar->addWidget(field_);
    QPushButton* check = forms::make_button(QStringLiteral("按钮_重复情况检测"), QStringLiteral("数据检测"), this);
    QPushButton* modify = forms::make_button(QStringLiteral("按钮_修改数据"), QStringLiteral("修改数据"), this);
    QPushButton* remove = forms::make_button(QStringLiteral("按钮_删除数据"), QStringLiteral("删除数据"), this);
    QPushButton* exp = forms::make_button(QStringLiteral("按钮_导出表单"), QStringLiteral("导出表单"), this);
    for (QPushButton* b : {check, modify, remove, exp})
        bar->addWidget(b);
    bar->addStretch();
    root->addLayout(bar);
    QGroupBox* group = forms::make_group(QStringLiteral("分组框2"), QStringLiteral("检测结果"), this);
    auto* gl = new QVBoxLayout(group);
    grid_ = new ui::Grid(group);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    gl->addWidget(grid_);
    root->addWidget(group, 1);

    connect(field_, &QComboBox::activated, this, [this] { run_duplicate_check(); });
    connect(check, &QPushButton::clicked, this, &DuplicateCheckWindow::run_duplicate_check);
    connect(modify, &QPushButton::clicked, this, &DuplicateCheckWindow::on_modify_clicked);
    connect(remove, &QPushButton::clicked, this, &DuplicateCheckWindow::on_delete_clicked);
    connect(exp, &QPushButton::clicked, this, &DuplicateCheckWindow::on_export_clicked);
    connect(grid_, &ui::Grid::resized, this, &DuplicateCheckWindow::size_columns);
    connect(grid_, &ui::Grid::cursor_changed, this, [this](int row, int) { on_row_picked(row); });
    connect(grid_, &ui::Grid::cell_clicked, this, [this](int row, int) { on_row_picked(row); });
    resize(900, 560);
    run_duplicate_check();
}

void DuplicateCheckWindow::run_duplicate_check() {
    picked_number_.clear();
    picked_id_ = 0;
    Connection* c = app().shared_connection;
    if (!c)
        return;
    Recordset rs(c);
    {
        ui::Grid::RefillGuard guard(*grid_);
        if (!open_duplicate_rows(rs, field_->currentText())) {
            grid_->reset();
            ui::message_box(QStringLiteral("数据检测失败！"), ui::Buttons::Ok, QString(), this);
            return;
        }
        fill_grid_from_recordset(*grid_, {}, rs, true, true);
        rs.close();
        size_columns();
    }
    picked_number_.clear();
    picked_id_ = 0;
}

void DuplicateCheckWindow::size_columns() {
    if (grid_->columns() == 0)
        return;
    size_grid_columns(*grid_);
    grid_->set_column_width(grid_->columns() - 1, 0);   // 党员ID: the row key, never shown
}

void DuplicateCheckWindow::on_row_picked(int row) {
    if (grid_->refilling() || row < 1 || row >= grid_->rows())
        return;
    picked_number_ = grid_->cell_text(row, 2);
    picked_id_ = grid_->cell_text(row, grid_->columns() - 1).toLongLong();
    app().current_member_number = picked_number_;
}

bool DuplicateCheckWindow::has_pick() {
    const int row = grid_->cursor_row();
    if (row >= 1 && row < grid_->rows() && picked_id_ > 0)
        return true;
    ui::message_box(kNoPick, ui::Buttons::Ok, QString(), this);
    return false;
}

void DuplicateCheckWindow::on_modify_clicked() {
    if (!rights_test(right_member_modify, QStringLiteral("修改党员"), RightsVariant::Standard, QString(), this) || !has_pick())
        return;
    Connection* c = app().shared_connection;
    // The editor goes by 党员编号, UNIQUE in the member table; read it again by the row's key.
    const QString number = c->scalar(QStringLiteral("SELECT 党员编号 FROM 党员信息表 WHERE 党员ID = ?"), {picked_id_}).toString();
    if (number.isEmpty()) {
        ui::message_box(kNoPick, ui::Buttons::Ok, QString(), this);
        run_duplicate_check();
        return;
    }
    app().current_member_number = number;
    reg().member_editor_mode = 0;
    {
        MemberEditWindow editor(0, number, this);
        editor.exec();
    }
    run_duplicate_check();
}

void DuplicateCheckWindow::on_delete_clicked() {
    if (!rights_test(right_member_delete, QStringLiteral("删除党员"), RightsVariant::Standard, QString(), this) || !has_pick())
        return;
    if (!ui::confirm(QStringLiteral("确定删除当前数据？"), QString(), this))
        return;
    Connection* c = app().shared_connection;
    if (!c->execute(QStringLiteral("DELETE FROM 党员信息表 WHERE 党员ID = ?"), {picked_id_}) || c->rows_affected() != 1) {
        ui::message_box(QStringLiteral("数据删除失败！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    run_duplicate_check();
    run_member_query();
}

void DuplicateCheckWindow::on_export_clicked() {
    if (!rights_test(right_member_export, QStringLiteral("导出党员"), RightsVariant::Standard, QString(), this))
        return;
    // The list without its hidden key column.
    ui::Grid shown;
    shown.set_columns(grid_->columns() - 1);
    shown.set_rows(grid_->rows());
    for (int r = 0; r < grid_->rows(); ++r)
        for (int col = 0; col < shown.columns(); ++col) {
            if (grid_->is_check_cell(r, col))
                shown.set_check(r, col, grid_->is_checked(r, col));
            else
                shown.set_text(r, col, grid_->cell_text(r, col));
        }
    export_grid_to_excel(shown, QStringLiteral("党员信息重复检测"), this);
}

}  // namespace md::exchange
