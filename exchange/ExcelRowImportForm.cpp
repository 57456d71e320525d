/*
 * Builds the dialog shared by the row imports and carries out the steps that do not depend on the
 * kind of import. The boxes describe a rectangle of one worksheet; check_input tests their texts,
 * and read_range then loads the workbook and cuts out the rectangle. Reading the columns fills the
 * source list and then calls the derived window's columns_read. The other two step buttons go
 * straight to the derived window's read_target_fields and run_import, which use the helpers here
 * for checks, messages and button state.
 */
#include "exchange/ExcelRowImportForm.h"

#include "exchange/FieldLists.h"
#include "exchange/ImportEngine.h"
#include "exchange/ImportWidgets.h"

#include "forms/Widgets.h"
#include "platform/excel/Workbook.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::exchange {

// Lays the form out from top to bottom and leaves own_ as an empty grid for the derived window. No
// virtual function is called while it runs, because the derived controls those functions use do
// not exist until the derived constructor has finished.
ExcelRowImportForm::ExcelRowImportForm(const RowImportTexts& texts, QWidget* parent) : QDialog(parent) {
    setObjectName(texts.object_name);
    setWindowTitle(texts.caption);
    auto* root = new QVBoxLayout(this);

    auto* boxes = new QGridLayout;
    path_ = forms::make_box(QStringLiteral("编辑框_EXCEL文档"), this, 0, true);
    QPushButton* choose = forms::make_button(QStringLiteral("按钮_选择"), QStringLiteral("选择"), this);
    sheet_name_ = forms::make_box(QStringLiteral("编辑框_工作表名称"), this);
    // This and the other preset texts describe the range A1 to F10 of sheet1, merely as a start
    // for the user.
    sheet_name_->setText(QStringLiteral("sheet1"));
    start_column_ = forms::make_box(QStringLiteral("编辑框_起始列"), this);
    start_column_->setText(QStringLiteral("A"));
    start_row_ = forms::make_box(QStringLiteral("编辑框_起始行"), this);
    start_row_->setText(QStringLiteral("1"));
    end_column_ = forms::make_box(QStringLiteral("编辑框_终止列"), this);
    end_column_->setText(QStringLiteral("F"));
    end_row_ = forms::make_box(QStringLiteral("编辑框_终止行"), this);
    end_row_->setText(QStringLiteral("10"));
    boxes->addWidget(forms::make_label(QStringLiteral("标签1"), QStringLiteral("EXCEL文档"), this), 0, 0);
    boxes->addWidget(path_, 0, 1, 1, 6);
    boxes->addWidget(choose, 0, 7);
    boxes->addWidget(forms::make_label(QStringLiteral("标签2"), QStringLiteral("工作表(sheet)名称"), this), 1, 0);
    boxes->addWidget(sheet_name_, 1, 1);
    boxes->addWidget(forms::make_label(QStringLiteral("标签3"), QStringLiteral("数据起始列（大写字母）"), this), 1, 2);
    boxes->addWidget(start_column_, 1, 3);
    boxes->addWidget(forms::make_label(QStringLiteral("标签4"), QStringLiteral("数据起始行（正整数，应为列名行）"), this), 1, 4);
    boxes->addWidget(start_row_, 1, 5);
    boxes->addWidget(forms::make_label(QStringLiteral("标签5"), QStringLiteral("终止列（大写字母）"), this), 2, 2);
    boxes->addWidget(end_column_, 2, 3);
    boxes->addWidget(forms::make_label(QStringLiteral("标签6"), QStringLiteral("终止行（正整数）"), this), 2, 4);
    boxes->addWidget(end_row_, 2, 5);
    QLabel* note = forms::make_label(QStringLiteral("标签11"), texts.note, this, true);
    note->setWordWrap(true);
    boxes->addWidget(note, 3, 0, 1, 8);
    root->addLayout(boxes);

    // Added to the root layout while still empty, which fixes its place between the range boxes
    // and the lists. The derived constructor fills it later through own_controls().
    own_ = new QGridLayout;
    root->addLayout(own_);

    FieldListNames s;
    s.available_list = QStringLiteral("列表框_可导出字段");
    s.chosen_list = QStringLiteral("列表框_拟导出字段");
    s.available_group = QStringLiteral("可供值表列");
    s.chosen_group = QStringLiteral("分组框6");
    s.available_caption = QStringLiteral("可供值表列");
    s.chosen_caption = QStringLiteral("拟供值表列");
    s.count_caption = QStringLiteral("拟供值的EXCEL列数");
    s.across = QStringLiteral("按钮_导出字段选择");
    s.back = QStringLiteral("按钮_导出字段取消");
    s.up = QStringLiteral("按钮_上移导出字段");
    s.down = QStringLiteral("按钮_下移导出字段");
    s.across_text = QStringLiteral(">>>");
    s.back_text = QStringLiteral("<<<");
    // After a move the selection stays near the same row, so repeated clicks on the move button
    // walk down the list.
    s.keep_place = true;
    FieldListNames t;
    t.available_list = QStringLiteral("列表框_可接收字段");
    t.chosen_list = QStringLiteral("列表框_拟接收字段");
    t.available_group = QStringLiteral("分组框7");
    t.chosen_group = QStringLiteral("分组框8");
    t.available_caption = texts.available_target_caption;
    t.chosen_caption = texts.chosen_target_caption;
    t.count_caption = QStringLiteral("拟修改字段");
    t.across = QStringLiteral("按钮_接收字段选择");
    t.back = QStringLiteral("按钮_接收字段取消");
    t.up = QStringLiteral("按钮_上移接收字段");
    t.down = QStringLiteral("按钮_下移接收字段");
    // The target pair is mirrored: its chosen list stands to the left of its offered list, so
    // moving a field across points left.
    t.across_text = QStringLiteral("<<<");
    t.back_text = QStringLiteral(">>>");
    t.keep_place = true;
    source_ = new FieldListPair(s, this);
    target_ = new FieldListPair(t, this);
    auto* lists = new QHBoxLayout;
    // This order puts the two chosen lists next to each other, with only the target pair's own
    // order of widgets reversed. The n-th source column and the n-th target field can then be
    // compared side by side.
    lists->addWidget(source_->available_group());
    lists->addWidget(source_->buttons());
    lists->addWidget(source_->chosen_group());
    lists->addWidget(target_->chosen_group());
    lists->addWidget(target_->buttons());
    lists->addWidget(target_->available_group());
    root->addLayout(lists, 1);

    QPlainTextEdit* rules = forms::make_memo(QStringLiteral("编辑框_说明"), this);
    rules->setReadOnly(true);
    rules->setPlainText(texts.rules);
    rules->setMaximumHeight(90);
    root->addWidget(rules);

    auto* steps = new QHBoxLayout;
    bar1_ = make_progress_bar(QStringLiteral("进度条1"), this);
    bar2_ = make_progress_bar(QStringLiteral("进度条2"), this);
    auto* bars = new QVBoxLayout;
    bars->addWidget(bar1_);
    bars->addWidget(bar2_);
    read_columns_ = forms::make_button(QStringLiteral("按钮_读入表列"), QStringLiteral("读入表列"), this);
    read_fields_ = forms::make_button(QStringLiteral("按钮_读入接收字段"), QStringLiteral("读入接收字段"), this);
    run_ = forms::make_button(QStringLiteral("按钮_执行导入"), QStringLiteral("执行导入"), this);
    steps->addLayout(bars, 1);
    steps->addWidget(read_columns_);
    steps->addWidget(read_fields_);
    steps->addWidget(run_);
    root->addLayout(steps);

    connect(choose, &QPushButton::clicked, this, &ExcelRowImportForm::on_choose_clicked);
    connect(read_columns_, &QPushButton::clicked, this, &ExcelRowImportForm::on_read_columns_clicked);
    // The virtual calls sit inside click handlers, so they happen only once the derived window is
    // complete.
    connect(read_fields_, &QPushButton::clicked, this, [this] { read_target_fields(); });
    connect(run_, &QPushButton::clicked, this, [this] { run_import(); });
    resize(1000, 640);
}

void ExcelRowImportForm::on_choose_clicked() { choose_workbook(path_, this); }

// Needs the end row to be valid too, although only the row of names is read, because check_input
// tests the whole set of boxes.
void ExcelRowImportForm::on_read_columns_clicked() {
    if (!check_input())
        return;
    SheetRange range;
    if (!read_range(true, range))
        return;
    // offer() empties the chosen list as well, so reading the columns again discards the source
    // columns picked before.
    source_->offer(range.names);
    columns_read(range);
}

// Shows the first problem found, if there is one. read_range relies on this check having passed,
// as it converts the box texts without testing them again.
bool ExcelRowImportForm::check_input() {
    const QString problem = check_range_input(path_->text(), sheet_name_->text(), start_column_->text(),
                                              start_row_->text(), end_column_->text(), end_row_->text());
    if (!problem.isEmpty())
        say(problem);
    return problem.isEmpty();
}

bool ExcelRowImportForm::check_pairs() {
    const QStringList s = source_->chosen_texts(), t = target_->chosen_texts();
    if (s.isEmpty() || t.isEmpty()) {
        say(QStringLiteral("拟供值表列 和 拟修改字段 均必须至少有一项！"));
        return false;
    }
    // Columns are paired by position. pair_columns in the engine walks the sources and takes the
    // target at the same index, so unequal lists must not get that far.
    if (s.size() != t.size()) {
        say(QStringLiteral("当前拟供值表列数 和 拟修改字段数 不一致，请确保一致后再执行导入！"));
        return false;
    }
    return true;
}

// Expects check_input() to have passed. It ends the busy state itself after loading, so a caller
// that wants the buttons blocked for its own work has to call set_busy(true) after this function,
// not before.
bool ExcelRowImportForm::read_range(bool names_only, SheetRange& range) {
    set_busy(true);
    const excel::Workbook* book = book_.read(path_->text(), this);
    set_busy(false);
    if (!book)
        return false;
    // The name is looked up in the workbook just loaded; a negative index means that no sheet has
    // it.
    const int index = book->sheet_index(sheet_name_->text());
    if (index < 0) {
        say(QStringLiteral("EXCEL文档中没有名为“%1”的工作表，请以表格下方选项卡上的名称为准！").arg(sheet_name_->text()));
        return false;
    }
    const int first_row = int(text::parse_int(start_row_->text()));
    // For names only, the rectangle shrinks to its first row: boxes holding 1 and 10 give rows 1
    // to 1.
    const int last_row = names_only ? first_row : int(text::parse_int(end_row_->text()));
    range = read_sheet_range(book->sheet(index), excel::column_number(start_column_->text()), first_row,
                             excel::column_number(end_column_->text()), last_row);
    // check_range_input tests the letters of each column but not the order of the two, so a range
    // without any column is caught here.
    if (range.names.isEmpty()) {
        say(QStringLiteral("输入的 数据 终止列 不符合要求！"));
        return false;
    }
    return true;
}

void ExcelRowImportForm::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

// Blocks the three step buttons so that no second step starts during a running one. Calls do not
// nest: a single false enables the buttons again, however many times true was passed.
void ExcelRowImportForm::set_busy(bool busy) {
    read_columns_->setEnabled(!busy);
    read_fields_->setEnabled(!busy);
    run_->setEnabled(!busy);
}

}  // namespace md::exchange
