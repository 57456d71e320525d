/*
 * Changes stored rows of a chosen table from the rows of a worksheet range. Besides the paired
 * column lists of the shared form, the user picks a condition column in the table and the sheet
 * column that supplies its values. columns_read and read_target_fields fill those boxes, and
 * run_import needs both to be filled. It gathers the choices in an UpdateSpec, has
 * check_update_import turn the range into a plan, and lets write_update_import carry the plan out.
 * Sheet rows that match nothing are counted and reported, not treated as a failure.
 */
#include "exchange/ExcelUpdateImportWindow.h"

#include "exchange/FieldLists.h"
#include "exchange/ImportEngine.h"
#include "exchange/ImportWidgets.h"

#include "core/AppState.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "register/RegisterState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>

namespace md::exchange {

namespace {

RowImportTexts update_texts() {
    RowImportTexts t;
    t.object_name = QStringLiteral("ExcelUpdateImportWindow");
    t.caption = QStringLiteral("从EXCEL导入修改既有数据");
    t.note = QStringLiteral("【注意】列名行不能为空值，必须有列名存在，否则可能造成程序假死");
    t.rules = QStringLiteral(
        "【导入规范】1、确保EXCEL提供值的列与目标表要修改的列对应。可以不同名，但要一一对应。2、确保接收条件字段和EXCEL条件供值例的 "
        "内容均具有唯一性，并且EXCEL条件列值与目标表条件字段值应完全对应。一般应以数据编号类字段作为条件字段。3、EXCEL表单中不能出现合并单元格、"
        "多层表头等复杂样式。4、目标表中的数据识别字段（如编号）只能作判断条件，不应列入修改范围。5、确保数据起始行不为空行。");
    t.available_target_caption = QStringLiteral("可修改字段");
    t.chosen_target_caption = QStringLiteral("拟修改字段");
    return t;
}

// The table shown at the start. It also gets a fixed default condition column and a refreshed
// member list after an import.
const QString kMemberTable = QStringLiteral("党员信息表");

}  // namespace

ExcelUpdateImportWindow::ExcelUpdateImportWindow(QWidget* parent) : ExcelRowImportForm(update_texts(), parent) {
    // The choices come from import_table_names_list, the list is_import_table also consults.
    table_ = new forms::RefillCombo(QStringLiteral("组合框_目标表名"),
                                    forms::ComboSource::generated([] { return import_table_names_list(); }), this, false);
    table_->set_shown_text(kMemberTable);
    if (reg().target_table_name == kMemberTable)
        table_->set_shown_text(reg().target_table_name);
    condition_column_ = new QComboBox(this);
    condition_column_->setObjectName(QStringLiteral("组合框_接收条件列"));
    value_kind_ = new QComboBox(this);
    value_kind_->setObjectName(QStringLiteral("组合框_字段类型"));
    // run_import tests for 整数型 by its text. With that choice a condition such as 12.0 is compared
    // as 12; with 文本型 the value is taken as the column's own kind requires.
    value_kind_->addItems({QStringLiteral("文本型"), QStringLiteral("整数型")});
    condition_source_ = new QComboBox(this);
    condition_source_->setObjectName(QStringLiteral("组合框_条件供值列"));
    QGridLayout* g = own_controls();
    g->addWidget(forms::make_label(QStringLiteral("标签7"), QStringLiteral("目标表名"), this), 0, 0);
    g->addWidget(table_, 0, 1);
    g->addWidget(forms::make_label(QStringLiteral("标签8"), QStringLiteral("目标表接收条件列"), this), 0, 2);
    g->addWidget(condition_column_, 0, 3);
    g->addWidget(forms::make_label(QStringLiteral("标签13"), QStringLiteral("字段类型"), this), 0, 4);
    g->addWidget(value_kind_, 0, 5);
    g->addWidget(forms::make_label(QStringLiteral("标签14"), QStringLiteral("EXCEL条件供值列"), this), 0, 6);
    g->addWidget(condition_source_, 0, 7);
    g->addWidget(forms::make_label(QStringLiteral("标签10"), QStringLiteral("请确保接收条件字段的值在本字段列中具有唯一性"), this), 1, 2, 1, 2);
    g->addWidget(forms::make_label(QStringLiteral("标签9"), QStringLiteral("请确保每一列的值在本列中具有唯一性"), this), 1, 6, 1, 2);
}

void ExcelUpdateImportWindow::columns_read(const SheetRange& range) {
    condition_source_->clear();
    condition_source_->addItems(range.names);
    // Only a suggestion; the user can pick another column before the import.
    condition_source_->setCurrentIndex(first_number_column(range.names));
}

void ExcelUpdateImportWindow::read_target_fields() {
    const QString table = table_->shown_text();
    // Both lists are emptied before the table is checked, so after a refusal no column of the
    // previous table can be chosen.
    target_->clear();
    condition_column_->clear();
    Connection* c = app().shared_connection;
    if (!is_import_table(table) || !c || !c->table_exists(table)) {
        say(QStringLiteral("目标表【%1】尚未在数据库中建立，没有可修改的字段！").arg(table));
        return;
    }
    QStringList all;
    // is_import_table has already made sure that the schema knows the table, so the pointer is not
    // null. An AutoNumber column is kept here, unlike in importable_columns, because it can
    // identify a row even though it cannot receive a value.
    for (const SchemaColumn& col : Schema::instance().table(table)->columns)
        if (!col.hidden && col.kind != ColumnKind::Bytes)
            all << col.name;
    condition_column_->addItems(all);
    // Columns with 编号 in their name identify rows and are not offered for change.
    // check_update_import refuses them again.
    QStringList offered;
    for (const QString& col : importable_columns(table))
        if (!col.contains(QStringLiteral("编号")))
            offered << col;
    target_->offer(offered);
    condition_column_->setCurrentIndex(first_number_column(all));
    // Overrides the suggestion of the line before. On a box that is not editable, setCurrentText
    // leaves the selection as it was when the text is not in the list.
    if (table == kMemberTable)
        condition_column_->setCurrentText(QStringLiteral("党员编号"));
}

void ExcelUpdateImportWindow::run_import() {
    if (!check_input() || !check_pairs())
        return;
    // An empty text means that the columns or the fields have not been read yet, or that nothing
    // is selected.
    if (condition_column_->currentText().isEmpty() || condition_source_->currentText().isEmpty()) {
        say(QStringLiteral("接收条件列 和  条件供值列均必须选择！"));
        return;
    }
    Connection* c = app().shared_connection;
    if (!c)
        return;
    SheetRange range;
    // Reads the workbook anew with its data rows, so edits saved since the columns were read are
    // taken in.
    if (!read_range(false, range))
        return;
    // Comes after read_range, which enables the buttons when it has loaded the workbook.
    set_busy(true);
    bar1_->setValue(0);
    bar2_->setValue(0);
    UpdateSpec setup;
    setup.table = table_->shown_text();
    setup.condition_column = condition_column_->currentText();
    setup.condition_source = condition_source_->currentText();
    setup.whole_number = value_kind_->currentText() == QStringLiteral("整数型");
    setup.source_columns = source_->chosen_texts();
    setup.target_columns = target_->chosen_texts();
    UpdatePlan plan;
    QString problem;
    // Nothing has been written at this point, so a refusal needs no undoing.
    if (!check_update_import(*c, range, setup, plan, problem)) {
        set_busy(false);
        say(problem);
        return;
    }
    bar2_->setValue(100);
    const UpdateResult result = write_update_import(*c, plan, [this](int done, int total) { show_progress(bar1_, done, total); });
    set_busy(false);
    // write_update_import reports success only after its commit, so a failure at any row leaves
    // the table as it was.
    if (!result.ok) {
        say(QStringLiteral("导入失败，数据库未接受修改，本次导入未修改任何数据！"));
        return;
    }
    bar1_->setValue(100);
    // The counts refer to sheet rows. A sheet row whose condition matches several stored rows adds
    // one to the first number.
    QString done = QStringLiteral("导入完毕！EXCEL中%1行在目标表中找到并已修改，%2行在目标表中未找到").arg(result.found).arg(result.not_found);
    if (plan.skipped_empty_rows > 0)
        done += QStringLiteral("，另有%1个空行未导入").arg(plan.skipped_empty_rows);
    say(done + QStringLiteral("。"));
    if (setup.table == kMemberTable)
        refresh_member_list();
}

}  // namespace md::exchange
