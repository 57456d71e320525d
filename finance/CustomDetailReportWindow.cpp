/*
 * Builds a printed member register from the fields picked in the dialog. The picker's chosen list
 * becomes the select list, and the member list's own FROM text and parameters from the shared
 * register state supply the rows. A one-row run of that statement tells the names and types of its
 * fields, from which the column widths are planned and the report grid is built; the grid then
 * gets the full statement with the same parameters. Field names are checked before they are joined
 * into SQL.
 */
#include "finance/CustomDetailReportWindow.h"
#include "core/AppState.h"
#include "core/GridFill.h"
#include "finance/PrintReport.h"
#include "forms/MemberFieldPicker.h"
#include "forms/Widgets.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberListWindow.h"
#include "register/RegisterState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::finance {

namespace {

const QString kMemberTable = QStringLiteral("党员信息表");

// Matches anywhere in the name, so a column counts as a date by its name alone, whatever type the
// database gives it.
bool is_date_name(const QString& n) { return n.contains(QStringLiteral("时间")) || n.contains(QStringLiteral("日期")); }

// The width table: a field's own width and what it takes off the budget.
bool own_width(const QString& n, double& width, int& taken) {
    // The width is what the column gets, the taken part is what the whole-number budget loses, and
    // the two may differ: 籍贯 is 1.5 cm wide but takes 1, 性别 is 0.9 cm wide and takes nothing.
    struct W { const char* name; double width; int taken; };
    static const W table[] = {
        {"性别", 0.9, 0}, {"年龄", 0.9, 0}, {"党龄", 0.9, 0}, {"籍贯", 1.5, 1}, {"民族", 2, 2}, {"编号", 2.2, 2},
        {"姓名", 2, 2},   {"现居住地", 5, 5}, {"联系电话", 2.5, 2}, {"身份证号", 3.5, 3},
    };
    // The table needs the full name, and it is asked before the date rule. On false, width and
    // taken stay as the caller set them.
    for (const W& w : table)
        if (n == QString::fromUtf8(w.name)) {
            width = w.width;
            taken = w.taken;
            return true;
        }
    if (is_date_name(n)) {
        width = 2.2;
        taken = 2;
        return true;
    }
    return false;
}

}  // namespace

// Two passes, because the share of a free field is known only after all fixed widths are taken
// off. The result has one entry per field in the same order, which the caller relies on to match
// columns with field types by index. Example: 姓名, 性别, 出生日期, 工作单位, 备注 leave 27 - 2 - 0 - 2 = 23 for
// two free fields, 11.5 cm each.
QList<CustomReportColumn> plan_custom_report_columns(const QStringList& fields) {
    static const QStringList long_texts{QStringLiteral("所属党组织"), QStringLiteral("身份证号"), QStringLiteral("现居住地"),
                                        QStringLiteral("毕业学校"), QStringLiteral("工作单位")};
    QList<CustomReportColumn> out;
    int budget = 28 - 1;   // the 序号 column takes 1 of 28 cm
    int own = 0;
    for (const QString& f : fields) {
        CustomReportColumn c;
        c.name = f;
        int taken = 0;
        c.own_width = own_width(f, c.width_cm, taken);
        if (c.own_width) {
            budget -= taken;
            ++own;
        }
        c.date = is_date_name(f);
        // Independent of the width: 身份证号 has its own 3.5 cm and is still wrapped in small type.
        c.long_text = long_texts.contains(f);
        out << c;
    }
    // The first test also keeps the division from running with zero free fields. The cast makes it
    // a real division, so 23 over 2 is 11.5 and not 11.
    const int free = int(fields.size()) - own;
    // Nothing left for the free fields: 1 cm each, and the grid shrinks to the page.
    const double share = free > 0 && budget > 0 ? double(budget) / free : 1.0;
    for (CustomReportColumn& c : out)
        if (!c.own_width) c.width_cm = share;
    return out;
}

CustomDetailReportWindow::CustomDetailReportWindow(QWidget* parent, QDate today) : QDialog(parent), today_(today) {
    setObjectName(QStringLiteral("CustomDetailReportWindow"));
    setWindowTitle(QStringLiteral("自定义明细报表"));
    title_box_ = forms::make_box(QStringLiteral("编辑框_报表名称"), this);
    chosen_group_ = forms::make_group(QStringLiteral("分组框6"), QStringLiteral("要输出打印的字段"), this);
    chosen_ = new QListWidget(chosen_group_);
    chosen_->setObjectName(QStringLiteral("列表框_自定义导出字段"));
    (new QVBoxLayout(chosen_group_))->addWidget(chosen_);
    available_group_ = forms::make_group(QStringLiteral("分组框5"), QStringLiteral("数据表字段"), this);
    available_ = new QListWidget(available_group_);
    available_->setObjectName(QStringLiteral("列表框_数据表字段"));
    (new QVBoxLayout(available_group_))->addWidget(available_);

    forms::FieldPickerConfig pc;
    pc.chosen_pick_last = true;
    pc.filled_caption = QStringLiteral("可选字段");
    // Runs when the picker asks for candidates, so it reads the target table name of that moment;
    // a table the schema does not know gives an empty list.
    pc.candidates = [] {
        QStringList out;
        if (const SchemaTable* t = Schema::instance().table(reg().target_table_name))
            for (const SchemaColumn& c : t->columns)
                if (!c.hidden && c.name != QStringLiteral("照片")) out << c.name;
        return out;
    };
    auto* buttons = new QWidget(this);
    auto* bl = new QVBoxLayout(buttons);
    picker_ = new forms::MemberFieldPicker(pc, available_, chosen_, available_group_, chosen_group_, buttons);
    for (QPushButton* b : picker_->buttons()) bl->addWidget(b);
    bl->addStretch();
    QPushButton* generate = forms::make_button(QStringLiteral("按钮_生成明细表"), QStringLiteral("生成明细报表"), this);
    connect(generate, &QPushButton::clicked, this, &CustomDetailReportWindow::on_generate_clicked);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("报表名称"), this));
    top->addWidget(title_box_, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(chosen_group_, 1);
    lists->addWidget(buttons);
    lists->addWidget(available_group_, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(lists, 1);
    main->addWidget(generate, 0, Qt::AlignRight);

    // Created: the name, the member list's columns as chosen, the other columns available.
    title_box_->setText(reg().current_tab_name + QStringLiteral("名册"));
    // Splitting an empty text gives one empty part, and a doubled comma gives another; both are
    // skipped so no blank field is listed.
    QStringList chosen;
    for (const QString& part : reg().member_display_columns.split(QLatin1Char(',')))
        if (!part.isEmpty()) chosen << part;
    picker_->set_chosen(chosen);
    chosen_group_->setTitle(QStringLiteral("要输出打印的字段(%1)").arg(chosen_->count()));
    picker_->fill_available();
}

void CustomDetailReportWindow::on_generate_clicked() {
    const QStringList fields = picker_->chosen();
    if (fields.isEmpty()) {
        ui::message_box(QStringLiteral("请加入要导出的字段！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    // Only member columns and the computed items reach the SQL text.
    for (const QString& f : fields)
        if (!member_computed_columns().contains(f) && (f == QStringLiteral("照片") || !Schema::instance().has_column(kMemberTable, f))) {
            ui::message_box(QStringLiteral("字段“%1”不是党员信息字段，不能生成报表！").arg(f), ui::Buttons::Ok, QString(), this);
            return;
        }
    const QString title = title_box_->text();
    // The FROM text and its parameters belong together: the placeholders in the one are filled
    // from the other. The fallback text has no placeholder, so its parameters must be empty.
    QString from = reg().member_list_from;
    QVariantList params = reg().member_list_params;
    if (from.isEmpty()) {
        from = QStringLiteral(" from 党员信息表 where 党员ID>0 ORDER BY 自定义排序号,党员编号");
        params.clear();
    }
    // Kept before the connection is tested, so report_sql() gives this statement even when no
    // report comes up.
    sql_ = QStringLiteral("select ") + member_select_list_sql(fields, today_) + from;
    Connection* conn = app().shared_connection;
    if (!conn) return;

    PrintReport report(ReportKind::custom_detail, QStringLiteral("mxbb.grf"), conn, this);
    if (!report.ok()) return;
    report->set_box_text(QStringLiteral("表单标题"), title);
    report->set_box_text(QStringLiteral("单位名称"), app().startup.user_unit_name);
    ReportDetailGrid grid = report->detail_grid();
    // The template's own columns go first; the grid then holds only 序号 and the picked fields.
    grid.remove_all_columns();
    grid.add_field(QStringLiteral("序号"), ReportFieldInteger);
    // The statement selects no 序号, so this column is filled by row numbering.
    grid.add_column(QStringLiteral("序号"), QStringLiteral("序号"), QStringLiteral("序号"), 1.2).set_row_number(true);
    grid.column(QStringLiteral("序号")).set_align(Qt::AlignCenter);

    // The fields as the statement gives them; a refused statement builds no columns and the
    // engine says so when it runs it.
    Recordset rs(conn);
    // The row limit is appended after the ORDER BY, and the parameters are the same as for the
    // full run, since the placeholders are the same. Only the field descriptions are used, not the
    // row.
    if (rs.open(sql_ + app().dialect().limit(1), params)) {
        QStringList names;
        QList<int> kinds;
        for (int i = 0; i < rs.field_count(); ++i) {
            // Names and types are copied out here because the recordset is closed before the
            // columns are built.
            names << rs.field_name(i);
            kinds << ado_type_to_report_field_type(rs.field_type(i));
        }
        rs.close();
        const QList<CustomReportColumn> plan = plan_custom_report_columns(names);
        for (int i = 0; i < plan.size(); ++i) {
            const CustomReportColumn& c = plan[i];
            ReportColumn col = grid.add_column(c.name, c.name, c.name, c.width_cm);
            grid.add_field(c.name, kinds[i]);
            col.set_title_align(Qt::AlignCenter);
            if (c.date) {
                // Replaces the type taken from the database, so the date format applies to a field
                // that is a date by name only.
                grid.field(c.name).set_type(ReportFieldDateTime);
                grid.field(c.name).set_format(QStringLiteral("yyyy/MM/dd"));
                col.set_align(Qt::AlignCenter);
            }
            if (c.long_text) {
                col.set_content_font_size(8);
                col.set_word_wrap(true);
            }
        }
    }
    // The unlimited statement, without the one-row limit used above. If the grid refuses it, no
    // preview opens.
    if (!grid.set_query(sql_, params)) return;
    report->print_preview(this);
}

}  // namespace md::finance
