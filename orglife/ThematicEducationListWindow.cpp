#include "orglife/ThematicEducationListWindow.h"

#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "forms/Widgets.h"
#include "orglife/OrgLifeData.h"
#include "orglife/ThematicEducationEditWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::orglife {

namespace {
const QString kTable = QStringLiteral("专题教育记录表");
const QStringList kQueryFields{QStringLiteral("活动地点"), QStringLiteral("教育内容"), QStringLiteral("开展情况")};
}

ThematicEducationListWindow::ThematicEducationListWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ThematicEducationListWindow"));
    setWindowTitle(QStringLiteral("专题教育管理"));
    resize(1000, 620);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QPushButton* add = forms::make_button(QStringLiteral("按钮_添加专题"), QStringLiteral("添加专题"), this);
    QPushButton* modify = forms::make_button(QStringLiteral("按钮_修改专题"), QStringLiteral("修改专题"), this);
    QPushButton* remove = forms::make_button(QStringLiteral("按钮_删除专题"), QStringLiteral("删除专题"), this);
    QPushButton* export_button = forms::make_button(QStringLiteral("按钮_导出到EXCEL"), QStringLiteral("导出到EXCEL"), this);
    for (QPushButton* b : {add, modify, remove, export_button}) bar->addWidget(b);
    bar->addStretch();
    field_ = new QComboBox(this);
    field_->setObjectName(QStringLiteral("组合框_查询字段"));
    field_->addItems(kQueryFields);
    field_->setCurrentText(QStringLiteral("教育内容"));
    keyword_box_ = forms::make_box(QStringLiteral("编辑框_关键词"), this);
    QPushButton* query = forms::make_button(QStringLiteral("按钮_关键词查询"), QStringLiteral("关键词查询"), this);
    bar->addWidget(new QLabel(QStringLiteral("查询字段"), this));
    bar->addWidget(field_);
    bar->addWidget(keyword_box_);
    bar->addWidget(query);
    layout->addLayout(bar);
    grid_ = new ui::Grid(this);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    layout->addWidget(grid_, 1);

    connect(add, &QPushButton::clicked, this, [this] { on_add_clicked(); });
    connect(modify, &QPushButton::clicked, this, [this] { on_modify_clicked(); });
    connect(remove, &QPushButton::clicked, this, [this] { on_delete_clicked(); });
    connect(export_button, &QPushButton::clicked, this, [this] { on_export_clicked(); });
    connect(query, &QPushButton::clicked, this, [this] { on_keyword_query_clicked(); });
    connect(grid_, &ui::Grid::cursor_changed, this, [this](int r, int) { on_row_picked(r); });
    connect(grid_, &ui::Grid::cell_clicked, this, [this](int r, int) { on_row_picked(r); });
    load_list();
}

void ThematicEducationListWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void ThematicEducationListWindow::load_list() {
    QStringList where;
    QVariantList params;
    // An empty keyword lists the rows whose column holds a value.
    if (query_mode_ == 1 &&
        !add_keyword_condition(kTable, field_->currentText(), kQueryFields, keyword_, app().dialect(), where, params))
        where << QStringLiteral("1 = 0");
    QString sql = QStringLiteral("select 记录编号,开始时间,截止时间,活动地点,教育内容,开展情况,其他说明 from 专题教育记录表");
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    sql += order_by_code(QStringLiteral("记录编号"));
    Recordset rs(app().shared_connection);
    rs.open(sql, params);
    {
        const ui::Grid::RefillGuard guard(*grid_);
        fill_grid_from_recordset(*grid_, {}, rs, false, true);
        grid_->set_cursor(0, 0);
    }
    rs.close();
}

void ThematicEducationListWindow::on_keyword_query_clicked() {
    keyword_ = keyword_box_->text();
    query_mode_ = 1;
    load_list();
}

void ThematicEducationListWindow::on_row_picked(int row) {
    if (row < 1 || row >= grid_->rows()) return;
    picked_no_ = grid_->cell_text(row, 1);
}

void ThematicEducationListWindow::on_add_clicked() {
    ThematicEducationEditWindow editor(1, QString(), this);
    connect(&editor, &ThematicEducationEditWindow::saved, this, [this] { load_list(); });
    editor.exec();
}

void ThematicEducationListWindow::on_modify_clicked() {
    if (picked_no_.isEmpty()) {
        say(QStringLiteral("请先选中要修改的文件"));
        return;
    }
    ThematicEducationEditWindow editor(0, picked_no_, this);
    connect(&editor, &ThematicEducationEditWindow::saved, this, [this] { load_list(); });
    editor.exec();
}

void ThematicEducationListWindow::on_delete_clicked() {
    if (picked_no_.isEmpty()) {
        say(QStringLiteral("请先选中要删除的文件"));
        return;
    }
    if (!ui::confirm(QStringLiteral("确定要删除所选中的记录么？"), QString(), this)) return;
    Connection* c = app().shared_connection;
    const bool deleted = c && c->execute(QStringLiteral("delete from 专题教育记录表 where 记录编号 = ?"), {picked_no_}) &&
                         c->rows_affected() > 0;
    if (!deleted) {
        say(QStringLiteral("删除失败！"));
        return;
    }
    picked_no_.clear();
    load_list();
}

void ThematicEducationListWindow::on_export_clicked() { export_grid_to_excel(*grid_, windowTitle(), this); }

}  // namespace md::orglife
