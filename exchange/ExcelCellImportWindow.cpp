#include "exchange/ExcelCellImportWindow.h"

#include "exchange/FieldLists.h"
#include "exchange/ImportEngine.h"
#include "exchange/ImportHelpWindow.h"
#include "exchange/ImportWidgets.h"

#include "core/AppState.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/excel/Workbook.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "register/RegisterState.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::exchange {

namespace {

const QString kMemberNumber = QStringLiteral("党员编号");

FieldListNames source_names() {
    FieldListNames n;
    n.available_list = QStringLiteral("列表框_可导出字段");
    n.chosen_list = QStringLiteral("列表框_拟导出字段");
    n.available_group = QStringLiteral("分组框5");
    n.chosen_group = QStringLiteral("分组框6");
    n.available_caption = QStringLiteral("可导出字段");
    n.chosen_caption = n.count_caption = QStringLiteral("拟导出字段");
    n.across = QStringLiteral("按钮_导出字段选择");
    n.back = QStringLiteral("按钮_导出字段取消");
    n.up = QStringLiteral("按钮_上移导出字段");
    n.down = QStringLiteral("按钮_下移导出字段");
    n.take_all = QStringLiteral("按钮_全选导出字段");
    n.across_text = QStringLiteral(">>>");
    n.back_text = QStringLiteral("<<<");
    return n;
}

FieldListNames receiving_names() {
    FieldListNames n;
    n.available_list = QStringLiteral("列表框_可接收字段");
    n.chosen_list = QStringLiteral("列表框_拟接收字段");
    n.available_group = QStringLiteral("分组框7");
    n.chosen_group = QStringLiteral("分组框8");
    n.available_caption = QStringLiteral("可接收字段");
    n.chosen_caption = n.count_caption = QStringLiteral("拟接收字段");
    n.across = QStringLiteral("按钮_接收字段选择");
    n.back = QStringLiteral("按钮_接收字段取消");
    n.up = QStringLiteral("按钮_上移接收字段");
    n.down = QStringLiteral("按钮_下移接收字段");
    n.take_all = QStringLiteral("按钮_全选接收字段");
    n.across_text = QStringLiteral("<<<");
    n.back_text = QStringLiteral(">>>");
    return n;
}

}  // namespace

ExcelCellImportWindow::ExcelCellImportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ExcelCellImportWindow"));
    setWindowTitle(QStringLiteral("单元格读取方式从EXCEL导入数据"));
    auto* root = new QVBoxLayout(this);

    QGroupBox* source_box = forms::make_group(QStringLiteral("数据导入源"), QStringLiteral("数据导入源"), this);
    auto* sg = new QGridLayout(source_box);
    path_ = forms::make_box(QStringLiteral("编辑框_EXCEL文档"), source_box);
    QPushButton* choose = forms::make_button(QStringLiteral("按钮_选择"), QStringLiteral("选择"), source_box);
    header_row_box_ = forms::make_box(QStringLiteral("编辑框_EXCEL列名所在行号"), source_box);
    header_row_box_->setText(QStringLiteral("1"));
    sg->addWidget(path_, 0, 0, 1, 2);
    sg->addWidget(choose, 0, 2);
    sg->addWidget(forms::make_label(QStringLiteral("标签3"), QStringLiteral("EXCEL列名所在行号"), source_box), 1, 0);
    sg->addWidget(header_row_box_, 1, 1);
    sg->addWidget(forms::make_label(QStringLiteral("标签4"),
                                    QStringLiteral("提示：本窗口导入的数据不重新编号，请确保来自于EXCEL的数据有符合本系统规则的编号"),
                                    source_box),
                  2, 0, 1, 3);

    QGroupBox* table_box = forms::make_group(QStringLiteral("数据接收表"), QStringLiteral("数据接收表"), this);
    auto* tl = new QHBoxLayout(table_box);
    table_ = new forms::RefillCombo(QStringLiteral("组合框_数据接收表"),
                                    forms::ComboSource::generated([] { return import_table_names_list(); }), table_box, false);
    table_->set_shown_text(QStringLiteral("党员信息表"));
    QPushButton* help = forms::make_button(QStringLiteral("按钮_操作帮助"), QStringLiteral("操作帮助"), table_box);
    tl->addWidget(table_, 1);
    tl->addWidget(help);

    auto* top = new QHBoxLayout;
    top->addWidget(source_box, 2);
    top->addWidget(table_box, 1);
    root->addLayout(top);

    source_ = new FieldListPair(source_names(), this);
    receiving_ = new FieldListPair(receiving_names(), this);
    QGroupBox* from = forms::make_group(QStringLiteral("数据源头"), QStringLiteral("数据源头"), this);
    auto* fl = new QHBoxLayout(from);
    fl->addWidget(source_->available_group());
    fl->addWidget(source_->buttons());
    fl->addWidget(source_->chosen_group());
    QGroupBox* to = forms::make_group(QStringLiteral("数据目标"), QStringLiteral("数据目标"), this);
    auto* tol = new QHBoxLayout(to);
    tol->addWidget(receiving_->chosen_group());
    tol->addWidget(receiving_->buttons());
    tol->addWidget(receiving_->available_group());
    auto* lists = new QHBoxLayout;
    lists->addWidget(from);
    lists->addWidget(to);
    root->addLayout(lists, 1);

    auto* steps = new QHBoxLayout;
    read_receiving_ = forms::make_button(QStringLiteral("按钮_读入接收字段"), QStringLiteral("读入接收字段"), this);
    read_source_ = forms::make_button(QStringLiteral("按钮_读入源字段"), QStringLiteral("读入源字段"), this);
    run_ = forms::make_button(QStringLiteral("按钮_执行导入"), QStringLiteral("执行导入"), this);
    bar1_ = make_progress_bar(QStringLiteral("进度条1"), this);
    bar2_ = make_progress_bar(QStringLiteral("进度条2"), this);
    bar3_ = make_progress_bar(QStringLiteral("进度条3"), this);
    auto* bars = new QVBoxLayout;
    bars->addWidget(bar1_);
    bars->addWidget(bar2_);
    bars->addWidget(bar3_);
    steps->addLayout(bars, 1);
    steps->addWidget(read_receiving_);
    steps->addWidget(read_source_);
    steps->addWidget(run_);
    root->addLayout(steps);

    connect(choose, &QPushButton::clicked, this, &ExcelCellImportWindow::on_choose_clicked);
    connect(help, &QPushButton::clicked, this, &ExcelCellImportWindow::on_help_clicked);
    connect(read_receiving_, &QPushButton::clicked, this, &ExcelCellImportWindow::on_read_receiving_fields_clicked);
    connect(read_source_, &QPushButton::clicked, this, &ExcelCellImportWindow::on_read_source_fields_clicked);
    connect(run_, &QPushButton::clicked, this, &ExcelCellImportWindow::on_run_import_clicked);
    resize(960, 620);
}

void ExcelCellImportWindow::on_choose_clicked() { choose_workbook(path_, this); }

void ExcelCellImportWindow::on_help_clicked() {
    if (!help_)
        help_ = new ImportHelpWindow(this);
    help_->show();
    help_->raise();
}

void ExcelCellImportWindow::on_read_receiving_fields_clicked() {
    const QString table = table_->shown_text();
    receiving_->clear();
    if (!import_table_names_list().contains(table)) {
        ui::message_box(QStringLiteral("请从列表中选择数据接收表！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    Connection* c = app().shared_connection;
    if (!is_import_table(table) || !c || !c->table_exists(table)) {
        ui::message_box(QStringLiteral("数据接收表【%1】尚未在数据库中建立，没有可接收的字段！").arg(table), ui::Buttons::Ok,
                        QString(), this);
        return;
    }
    QStringList columns = importable_columns(table);
    columns.removeAll(import_key(table).column);
    receiving_->offer(columns);
}

void ExcelCellImportWindow::on_read_source_fields_clicked() {
    if (path_->text().isEmpty()) {
        ui::message_box(QStringLiteral("请选择作为数据导入源的EXCEL表格文档！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    const int h = int(text::parse_int(header_row_box_->text()));
    if (h <= 0) {
        ui::message_box(QStringLiteral("请正确填写欲读取的EXCEL表格列名所在行号！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    set_busy(true);
    const excel::Workbook* book = book_.read(path_->text(), this);
    set_busy(false);
    if (!book)
        return;
    const excel::Sheet sheet = book->sheet(0);
    const excel::UsedRange used = sheet.used_range();
    header_row_ = h;
    row_count_ = used.last_row;
    column_count_ = used.last_column;
    const QString key = import_key(table_->shown_text()).column;
    QStringList headers;
    for (int col = 1; col <= column_count_; ++col) {
        const QString text = sheet.text(h, col);
        if (text != key)
            headers << text;
    }
    source_->offer(headers);
}

void ExcelCellImportWindow::on_run_import_clicked() {
    const QString table = table_->shown_text();
    const QStringList sources = source_->chosen_texts();
    const QStringList targets = receiving_->chosen_texts();
    auto say = [this](const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); };
    if (is_member_linked(table)) {
        if (!sources.contains(kMemberNumber)) {
            say(QStringLiteral("针对当前接收表而言，EXCEL源数据表必须有【党员编号】列而且每一行都要有符合系统中党员编号规范的值。当前拟导出字段中未发现【党员编号】字段，请予补充后再执行导入！"));
            return;
        }
        if (!targets.contains(kMemberNumber)) {
            say(QStringLiteral("针对当前接收表而言，拟接收字段中必须有【党员编号】字段。当前拟接收字段中未发现【党员编号】字段，请从右侧可接收字段中选择加入后再执行导入！"));
            return;
        }
        if (sources.lastIndexOf(kMemberNumber) != targets.lastIndexOf(kMemberNumber)) {
            say(QStringLiteral("拟导出 与 拟接收的 【党员编号】字段必须处于相同的顺序位置！"));
            return;
        }
    }
    if (sources.size() != targets.size()) {
        say(QStringLiteral("当前拟导出字段数和拟接收字段数不一致，请确保一致后再执行导入！"));
        return;
    }
    if (header_row_ <= 0) {
        say(QStringLiteral("请先读入源字段！"));
        return;
    }
    if (path_->text().isEmpty()) {
        say(QStringLiteral("请选择作为数据导入源的EXCEL表格文档！"));
        return;
    }
    Connection* c = app().shared_connection;
    if (!c)
        return;

    set_busy(true);
    bar1_->setValue(0);
    bar2_->setValue(0);
    bar3_->setValue(0);
    const excel::Workbook* book = book_.read(path_->text(), this);
    if (!book) {
        set_busy(false);
        return;
    }
    CellImportSpec setup;
    setup.table = table;
    setup.header_row = header_row_;
    setup.source_texts = sources;
    setup.receiving_columns = targets;
    ImportPlan plan;
    QString problem;
    const bool checked = check_cell_import(*c, book->sheet(0), setup, plan, problem,
                                           [this](int done, int total) { show_progress(bar3_, done, total); });
    if (!checked) {
        set_busy(false);
        say(problem);
        return;
    }
    bar2_->setValue(100);
    if (plan.rows.isEmpty()) {
        set_busy(false);
        say(QStringLiteral("EXCEL表格中列名行以下没有可导入的数据！"));
        return;
    }
    QString question = QStringLiteral("即将向【%1】导入%2行数据").arg(table).arg(plan.rows.size());
    if (plan.skipped_empty_rows > 0)
        question += QStringLiteral("（另有%1个空行不导入）").arg(plan.skipped_empty_rows);
    if (plan.merged_cells > 0)
        question += QStringLiteral("，其中%1个单元格位于合并单元格中（合并单元格的值只导入其第一个单元格，其余为空）")
                        .arg(plan.merged_cells);
    question += QStringLiteral("，确定要导入么？");
    if (!ui::confirm(question, QString(), this)) {
        set_busy(false);
        return;
    }
    const WriteResult written = write_import_plan(*c, plan, QDate::currentDate(),
                                                  [this](int done, int total) { show_progress(bar1_, done, total); });
    set_busy(false);
    if (!written.ok) {
        say(QStringLiteral("导入失败，数据库未接受写入，本次导入未存入任何数据！"));
        return;
    }
    bar1_->setValue(100);
    say(QStringLiteral("导入完毕！"));
    refresh_member_list();
}

void ExcelCellImportWindow::set_busy(bool busy) {
    read_receiving_->setEnabled(!busy);
    read_source_->setEnabled(!busy);
    run_->setEnabled(!busy);
}

}  // namespace md::exchange
