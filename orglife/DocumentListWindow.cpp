#include "orglife/DocumentListWindow.h"

#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "forms/Widgets.h"
#include "orglife/DocumentEditWindow.h"
#include "orglife/OrgLifeData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace md::orglife {

namespace {
const QString kTable = QStringLiteral("文件信息表");
const QStringList kQueryFields{QStringLiteral("登记编号"), QStringLiteral("文件字号"), QStringLiteral("文件名称")};
const QStringList kKinds{QStringLiteral("收文"), QStringLiteral("发文")};
}

DocumentListWindow::DocumentListWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DocumentListWindow"));
    setWindowTitle(QStringLiteral("文件管理"));
    resize(1000, 620);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QPushButton* add = forms::make_button(QStringLiteral("按钮_添加文件"), QStringLiteral("添加文件"), this);
    QPushButton* modify = forms::make_button(QStringLiteral("按钮_修改文件"), QStringLiteral("修改文件"), this);
    QPushButton* remove = forms::make_button(QStringLiteral("按钮_删除文件"), QStringLiteral("删除文件"), this);
    QPushButton* export_button = forms::make_button(QStringLiteral("按钮_导出到EXCEL"), QStringLiteral("导出到EXCEL"), this);
    for (QPushButton* b : {add, modify, remove, export_button}) bar->addWidget(b);
    bar->addStretch();
    field_ = new QComboBox(this);
    field_->setObjectName(QStringLiteral("组合框_查询字段"));
    field_->addItems(kQueryFields);
    field_->setCurrentText(QStringLiteral("文件名称"));
    keyword_box_ = forms::make_box(QStringLiteral("编辑框_关键词"), this);
    QPushButton* query = forms::make_button(QStringLiteral("按钮_关键词查询"), QStringLiteral("关键词查询"), this);
    bar->addWidget(new QLabel(QStringLiteral("查询字段"), this));
    bar->addWidget(field_);
    bar->addWidget(keyword_box_);
    bar->addWidget(query);
    layout->addLayout(bar);
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("高级选择夹1"));
    for (const QString& k : kKinds) tabs_->addTab(k);
    layout->addWidget(tabs_);
    grid_ = new ui::Grid(this);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    layout->addWidget(grid_, 1);
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("文件打开菜单"));
    QAction* open = menu_->addAction(QStringLiteral("打开文件"));
    open->setObjectName(QStringLiteral("打开文件"));

    connect(add, &QPushButton::clicked, this, [this] { on_add_clicked(); });
    connect(modify, &QPushButton::clicked, this, [this] { on_modify_clicked(); });
    connect(remove, &QPushButton::clicked, this, [this] { on_delete_clicked(); });
    connect(export_button, &QPushButton::clicked, this, [this] { on_export_clicked(); });
    connect(query, &QPushButton::clicked, this, [this] { on_keyword_query_clicked(); });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int t) { list_documents(t); });
    connect(grid_, &ui::Grid::cursor_changed, this, [this](int r, int) { on_row_picked(r); });
    connect(grid_, &ui::Grid::cell_clicked, this, [this](int r, int) { on_row_picked(r); });
    connect(grid_, &ui::Grid::right_clicked, this, [this](int, int, const QPoint& p) { menu_->popup(p); });
    connect(open, &QAction::triggered, this, [this] { on_open_file(); });
    list_documents(0);
}

void DocumentListWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void DocumentListWindow::list_documents(int tab) {
    QStringList where{QStringLiteral("登记类别 = ?")};
    QVariantList params{kKinds.value(tab)};
    if (query_mode_ == 1 &&
        !add_keyword_condition(kTable, field_->currentText(), kQueryFields, keyword_, app().dialect(), where, params))
        where << QStringLiteral("1 = 0");
    Recordset rs(app().shared_connection);
    rs.open(QStringLiteral("select 登记编号,行文单位,文件字号,文件名称,保存路径,登记类别 from 文件信息表 where ") +
                where.join(QStringLiteral(" and ")) + order_by_code(QStringLiteral("登记编号")),
            params);
    {
        const ui::Grid::RefillGuard guard(*grid_);
        fill_grid_from_recordset(*grid_, {}, rs, false, true);
        grid_->set_cursor(0, 0);
    }
    rs.close();
    selected_no_.clear();
}

void DocumentListWindow::refresh_list() { list_documents(tabs_->currentIndex()); }

void DocumentListWindow::on_keyword_query_clicked() {
    // Keyword mode filters both tabs from now on.
    query_mode_ = 1;
    keyword_ = keyword_box_->text();
    refresh_list();
}

void DocumentListWindow::on_row_picked(int row) {
    if (row < 1 || row >= grid_->rows()) return;
    selected_no_ = grid_->cell_text(row, 1);
}

void DocumentListWindow::on_open_file() {
    QString stored;
    Recordset rs(app().shared_connection);
    if (rs.open(QStringLiteral("select 保存路径 from 文件信息表 where 登记编号 = ?"), {selected_no_}) && !rs.eof())
        stored = rs.text(0);
    rs.close();
    if (stored.isEmpty()) {
        say(QStringLiteral("当前文件没有路径信息，可能没有上传过对应的文件，请执行上传。"));
        return;
    }
    // Only a copy inside data/wjfj/ is handed to the desktop.
    const QString path = document_file_path(stored);
    if (path.isEmpty()) {
        say(QStringLiteral("文件保存路径无效，不能打开！"));
        return;
    }
    if (!QFileInfo::exists(path) || !ui::open_with_associated_program(path))
        say(QStringLiteral("文件打开失败，文件可能已被删除或没有关联的打开程序！"));
}

void DocumentListWindow::on_add_clicked() {
    DocumentEditWindow editor(1, QString(), this);
    connect(&editor, &DocumentEditWindow::saved, this, [this] { refresh_list(); });
    editor.exec();
}

void DocumentListWindow::on_modify_clicked() {
    if (selected_no_.isEmpty()) {
        say(QStringLiteral("请先选中要修改的文件"));
        return;
    }
    DocumentEditWindow editor(0, selected_no_, this);
    connect(&editor, &DocumentEditWindow::saved, this, [this] { refresh_list(); });
    editor.exec();
}

void DocumentListWindow::on_delete_clicked() {
    if (selected_no_.isEmpty()) {
        say(QStringLiteral("请先选中要删除的文件"));
        return;
    }
    if (!ui::confirm(QStringLiteral("确定要删除所选中的记录么？"), QString(), this)) return;
    Connection* c = app().shared_connection;
    // The stored copy stays in data/wjfj/.
    const bool deleted = c && c->execute(QStringLiteral("delete from 文件信息表 where 登记编号 = ?"), {selected_no_}) &&
                         c->rows_affected() > 0;
    if (!deleted) {
        say(QStringLiteral("删除失败！"));
        return;
    }
    refresh_list();
}

void DocumentListWindow::on_export_clicked() { export_grid_to_excel(*grid_, windowTitle(), this); }

}  // namespace md::orglife
