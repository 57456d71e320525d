/*
 * Turns a table picked in a small dialog into one SELECT and hands its open recordset to the Excel
 * export. The statement is built from the schema alone: the picked name has to be a known table
 * before any text is made, and an empty statement is the sign of refusal. The click handler tests
 * name, connection, statement and table in turn, and each failure ends in a message with nothing
 * exported.
 */
#include "exchange/TableExportWindow.h"

#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace md::exchange {

namespace {

const QString kMembers = QStringLiteral("党员信息表");

// The prefix goes before each name, so "A." gives A.x, A.y for a joined statement and an empty
// prefix gives bare names. Schema order is kept.
QStringList shown_columns(const SchemaTable& t, const QString& prefix) {
    QStringList out;
    for (const SchemaColumn& c : t.columns)
        if (!c.hidden)
            out << prefix + c.name;
    return out;
}

}  // namespace

QString table_export_sql(const QString& table) {
    const SchemaTable* t = Schema::instance().table(table);
    // The name must be in both the schema and the program's table list; one alone gives an empty
    // statement.
    if (!t || !all_table_names_list().contains(table))
        return {};
    if (table == kMembers) {
        // 党员编号 is put in by hand and skipped in the loop, so it comes first exactly once, even if
        // the schema hides it.
        QStringList cols{QStringLiteral("党员编号")};
        for (const SchemaColumn& c : t->columns)
            if (!c.hidden && c.kind != ColumnKind::Bytes && c.name != QStringLiteral("党员编号"))
                cols << c.name;
        return QStringLiteral("SELECT ") + cols.join(u',') + QStringLiteral(" FROM 党员信息表");
    }
    // These three are exported without the join even if they have a 党员编号 column, so their rows
    // that match no member stay in.
    static const QStringList whole = {QStringLiteral("财务信息表"), QStringLiteral("文件信息表"), QStringLiteral("组织机构信息表")};
    if (whole.contains(table) || !t->column(QStringLiteral("党员编号")))
        return QStringLiteral("SELECT ") + shown_columns(*t, QString()).join(u',') + QStringLiteral(" FROM ") + t->name;
    // Rows of no member are left out by the join.
    return QStringLiteral("SELECT B.姓名,") + shown_columns(*t, QStringLiteral("A.")).join(u',') + QStringLiteral(" FROM ") + t->name +
           QStringLiteral(" A, 党员信息表 B WHERE A.党员编号 = B.党员编号");
}

TableExportWindow::TableExportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TableExportWindow"));
    setWindowTitle(QStringLiteral("数据表导出"));
    auto* lay = new QHBoxLayout(this);
    table_ = new forms::RefillCombo(QStringLiteral("组合框_数据表"), forms::ComboSource::generated([] { return all_table_names_list(); }),
                                    this, false);
    table_->set_shown_text(kMembers);
    QPushButton* ok = forms::make_button(QStringLiteral("按钮_确定"), QStringLiteral("确定导出"), this);
    lay->addWidget(forms::make_label(QStringLiteral("标签1"), QStringLiteral("选择数据表"), this));
    lay->addWidget(table_, 1);
    lay->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &TableExportWindow::on_ok_clicked);
    resize(420, 80);
}

void TableExportWindow::on_ok_clicked() {
    const QString table = table_->shown_text();
    if (table.isEmpty()) {
        ui::message_box(QStringLiteral("请选择要导出的数据表！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    Connection* c = app().shared_connection;
    const QString sql = table_export_sql(table);
    // The null test stands first because table_exists is called through the connection.
    if (!c || sql.isEmpty() || !c->table_exists(table)) {
        ui::message_box(QStringLiteral("数据表【%1】尚未在数据库中建立，没有数据可导出！").arg(table), ui::Buttons::Ok, QString(), this);
        return;
    }
    Recordset rs(c);
    if (!rs.open(sql)) {
        ui::message_box(QStringLiteral("读取数据表【%1】失败，未导出数据！").arg(table), ui::Buttons::Ok, QString(), this);
        return;
    }
    // The export reads from the open recordset, so the close has to come after it.
    export_recordset_to_excel(rs, table, this);
    rs.close();
}

}  // namespace md::exchange
