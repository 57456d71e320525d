/*
 * Turns the rows of a worksheet range into new rows of one target table. The shared form supplies
 * the range boxes and the two paired column lists, and this window adds a sort column, a numbering
 * choice and a log. Reading the sheet columns fills the sort box, reading the target fields fills
 * the receiving list, and run_import needs both to have been done. It sorts the range, lets
 * check_new_rows_import build a plan and passes that to write_import_plan. The outcome of the rows
 * comes back through a callback and is written to the log.
 */
#include "exchange/ExcelNewRecordsImportWindow.h"

#include "exchange/FieldLists.h"
#include "exchange/ImportEngine.h"
#include "exchange/ImportWidgets.h"

#include "core/AppState.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "register/RegisterState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace md::exchange {

namespace {

RowImportTexts new_rows_texts() {
    RowImportTexts t;
    t.object_name = QStringLiteral("ExcelNewRecordsImportWindow");
    t.caption = QStringLiteral("从EXCEL导入新数据");
    t.note = QStringLiteral("【注意】列名行不能为空值，必须有列名存在,否则可能造成程序假死");
    t.rules = QStringLiteral(
        "【导入规范】1、确保EXCEL提供值的列与目标表要修改的列对应。2、尽可能确保EXCEL各列的数据类型全部为文本型，且同列中各单元格数据类型相同。"
        "3、EXCEL表单中不能出现合并单元格、多层表头等复杂样式。4、尽量采用自动编号的方式导入，否则必须确保源数据中的编号字段值符合系统规范。"
        "5、确保数据起始行为列名行，并且每一列均有列名存在。");
    t.available_target_caption = QStringLiteral("可接收字段");
    t.chosen_target_caption = QStringLiteral("拟接收字段");
    return t;
}

}  // namespace

ExcelNewRecordsImportWindow::ExcelNewRecordsImportWindow(QWidget* parent) : ExcelRowImportForm(new_rows_texts(), parent) {
    table_ = forms::make_box(QStringLiteral("编辑框_目标表名"), this, 0, true);
    // The name is copied from the register state once, here. Later steps read the box, so a change
    // of reg().target_table_name while the window is open has no effect on them.
    table_->setText(reg().target_table_name);
    sort_column_ = new QComboBox(this);
    sort_column_->setObjectName(QStringLiteral("组合框_排序列"));
    auto_number_ = new QComboBox(this);
    auto_number_->setObjectName(QStringLiteral("组合框_是否自动编号"));
    // run_import compares the shown text with 是, so the wording matters. As the first item added,
    // 是 is also the choice the box starts with.
    auto_number_->addItems({QStringLiteral("是"), QStringLiteral("否")});
    log_ = forms::make_memo(QStringLiteral("编辑框_状态输出"), this);
    log_->setReadOnly(true);
    log_->setMaximumHeight(110);
    QGridLayout* g = own_controls();
    g->addWidget(forms::make_label(QStringLiteral("标签7"), QStringLiteral("目标表名"), this), 0, 0);
    g->addWidget(table_, 0, 1);
    g->addWidget(forms::make_label(QStringLiteral("标签8"), QStringLiteral("Excel数据排序列名称"), this), 0, 2);
    g->addWidget(sort_column_, 0, 3);
    g->addWidget(forms::make_label(QStringLiteral("标签9"), QStringLiteral("是否自动编号"), this), 0, 4);
    g->addWidget(auto_number_, 0, 5);
    g->addWidget(forms::make_label(QStringLiteral("标签12"), QStringLiteral("【EXCEL中的数据将按排序列排序后再导入到数据库】"), this), 1, 2, 1, 2);
    auto* note = forms::make_label(QStringLiteral("标签10"),
                                   QStringLiteral("为确保数据规范，新数据导入请尽量选择自动编号方式。如果不用自动编号方式，要确保编号字段值符合系统要求，并且具有唯一性。"),
                                   this);
    note->setWordWrap(true);
    g->addWidget(note, 1, 4, 1, 2);
    g->addWidget(log_, 2, 0, 1, 6);
}

void ExcelNewRecordsImportWindow::columns_read(const SheetRange& range) {
    sort_column_->clear();
    sort_column_->addItems(range.names);
    // read_range refuses a range without column names, so index 0 exists here.
    sort_column_->setCurrentIndex(0);
}

void ExcelNewRecordsImportWindow::read_target_fields() {
    const QString table = table_->text();
    // Emptied before the table is checked, so a refused table does not leave the fields of an
    // earlier read on offer.
    target_->clear();
    Connection* c = app().shared_connection;
    if (!is_import_table(table) || !c || !c->table_exists(table)) {
        say(QStringLiteral("目标表【%1】尚未在数据库中建立，没有可接收的字段！").arg(table));
        return;
    }
    QStringList offered;
    // The exclusion list limits what is offered here; check_columns in the engine tests against
    // importable_columns alone.
    for (const QString& col : importable_columns(table))
        if (!reg().import_excluded_fields.contains(col))
            offered << col;
    target_->offer(offered);
}

void ExcelNewRecordsImportWindow::run_import() {
    if (!check_input() || !check_pairs())
        return;
    // check_pairs has refused empty lists, so first() below is valid.
    const QStringList targets = target_->chosen_texts();
    const QString key = reg().import_key_field;
    if (targets.first() != key) {
        say(QStringLiteral("拟接收字段中第一项必须为 ") + key + QStringLiteral("字段！"));
        return;
    }
    Connection* c = app().shared_connection;
    if (!c)
        return;
    SheetRange range;
    // The workbook is read again, this time with its data rows. Its headers may no longer match
    // the names in the boxes, which is why the sort column is looked up afresh.
    if (!read_range(false, range))
        return;
    const int sort = range.column_index(sort_column_->currentText());
    if (sort < 0) {
        say(QStringLiteral("EXCEL表格中没有排序列【%1】，请重新读入表列！").arg(sort_column_->currentText()));
        return;
    }
    // Must come before the check: the plan keeps the row order of the range and numbers are handed
    // out in plan order, so the sort decides which row gets the lower number.
    range.sort_rows(sort);
    // From here on each way out has to call set_busy(false).
    set_busy(true);
    bar1_->setValue(0);
    bar2_->setValue(0);
    NewRowsSpec setup;
    setup.table = table_->text();
    setup.key_field = key;
    setup.auto_number = auto_number_->currentText() == QStringLiteral("是");
    setup.source_columns = source_->chosen_texts();
    setup.target_columns = targets;
    ImportPlan plan;
    QString problem;
    if (!check_new_rows_import(*c, range, setup, plan, problem)) {
        set_busy(false);
        say(problem);
        return;
    }
    bar2_->setValue(100);
    QStringList statements;
    QList<bool> row_ok;
    // The second callback runs after the last write attempt has ended, not during it, so a retried
    // import does not list its rows twice.
    const WriteResult result = write_import_plan(
        *c, plan, QDate::currentDate(), [this](int done, int total) { show_progress(bar1_, done, total); },
        [&](int row, const QString& number, bool ok) {
            statements << display_statement(plan, number, plan.rows[row]);
            row_ok << ok;
        });
    set_busy(false);
    // The import is one transaction: after a rollback no row is stored, whatever its statement did.
    QStringList lines;
    // With three rows of which the second is refused, the first is logged as 失败（已撤销）, the second
    // as 失败, and the third is missing because no outcome was reported for it.
    for (qsizetype i = 0; i < statements.size(); ++i)
        lines << QStringLiteral("语句：") + statements[i] + QStringLiteral("  结果：") +
                     (!row_ok[i] ? QStringLiteral("失败") : result.ok ? QStringLiteral("成功") : QStringLiteral("失败（已撤销）"));
    if (!result.ok) {
        lines << QStringLiteral("导入失败：已撤销本次导入的全部写入，没有数据被存入。");
        log_->appendPlainText(lines.join(u'\n'));
        say(QStringLiteral("导入失败，本次导入未存入任何数据！"));
        return;
    }
    lines << QStringLiteral("导入完毕：共导入%1行。").arg(result.written);
    log_->appendPlainText(lines.join(u'\n'));
    bar1_->setValue(100);
    if (setup.table == QStringLiteral("党员信息表"))
        run_member_query();
}

}  // namespace md::exchange
