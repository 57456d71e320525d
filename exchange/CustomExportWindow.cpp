#include "exchange/CustomExportWindow.h"

#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "core/RecordCodes.h"
#include "forms/MemberFieldPicker.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberListWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::exchange {

namespace {

QStringList member_columns() {
    QStringList out;
    if (const SchemaTable* t = Schema::instance().table(QStringLiteral("党员信息表")))
        for (const SchemaColumn& c : t->columns)
            if (!c.hidden && c.kind != ColumnKind::Bytes)
                out << c.name;
    return out;
}

}  // namespace

QStringList custom_export_search_fields() {
    QStringList out;
    for (const QString& c : member_columns())
        if (c != QStringLiteral("党员编号") && c != QStringLiteral("自定义排序号") && !c.contains(QStringLiteral("时间")) &&
            !c.contains(QStringLiteral("日期")))
            out << c;
    return out;
}

QStringList custom_export_fields() {
    return member_columns() << QStringLiteral("年龄") << QStringLiteral("党龄") << QStringLiteral("成预备党员年数")
                            << QStringLiteral("成积极分子月份数");
}

bool custom_export_sql(const CustomExportQuery& q, const QDate& today, QString& sql, QVariantList& params) {
    const QStringList offered = custom_export_fields();
    if (q.fields.isEmpty())
        return false;
    for (const QString& f : q.fields)
        if (!offered.contains(f))
            return false;
    params.clear();
    QString where = QStringLiteral(" WHERE 党员ID > 0");
    if (q.identity != QStringLiteral("所有")) {
        where += QStringLiteral(" AND 当前身份 = ?");
        params << q.identity;
    }
    if (!q.search_field.isEmpty()) {
        if (!custom_export_search_fields().contains(q.search_field))
            return false;
        where += QStringLiteral(" AND ") + app().dialect().like(q.search_field);
        params << like_contains_pattern(q.keyword);
    }
    sql = QStringLiteral("SELECT ") + member_select_list_sql(q.fields, today) + QStringLiteral(" FROM 党员信息表") + where;
    return true;
}

CustomExportWindow::CustomExportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CustomExportWindow"));
    setWindowTitle(QStringLiteral("自定义选择导出"));
    auto* root = new QVBoxLayout(this);

    QGroupBox* kw = forms::make_group(QStringLiteral("分组框1"), QStringLiteral("附加关键词条件"), this);
    auto* kl = new QHBoxLayout(kw);
    with_keyword_ = new QCheckBox(QStringLiteral("附加"), kw);
    with_keyword_->setObjectName(QStringLiteral("选择框_附加"));
    search_field_ = new forms::RefillCombo(QStringLiteral("组合框_查询字段"),
                                           forms::ComboSource::generated([] { return custom_export_search_fields(); }), kw, false);
    search_field_->set_shown_text(QStringLiteral("姓名"));
    keyword_ = forms::make_box(QStringLiteral("编辑框_关键词"), kw);
    kl->addWidget(with_keyword_);
    kl->addWidget(forms::make_label(QStringLiteral("标签1"), QStringLiteral("查询字段"), kw));
    kl->addWidget(search_field_);
    kl->addWidget(forms::make_label(QStringLiteral("标签2"), QStringLiteral("查询关键词"), kw));
    kl->addWidget(keyword_, 1);

    QGroupBox* kind = forms::make_group(QStringLiteral("分组框10"), QStringLiteral("类别选项"), this);
    auto* il = new QHBoxLayout(kind);
    identity_ = new QComboBox(kind);
    identity_->setObjectName(QStringLiteral("组合框_拟导出类别"));
    il->addWidget(forms::make_label(QStringLiteral("标签3"), QStringLiteral("当前身份类别"), kind));
    il->addWidget(identity_, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(kw, 3);
    top->addWidget(kind, 1);
    root->addLayout(top);

    QGroupBox* available_group = forms::make_group(QStringLiteral("分组框5"), QStringLiteral("数据表字段"), this);
    QGroupBox* chosen_group = forms::make_group(QStringLiteral("分组框6"), QStringLiteral("自定义导出字段"), this);
    auto* available = new QListWidget(available_group);
    available->setObjectName(QStringLiteral("列表框_数据表字段"));
    auto* chosen = new QListWidget(chosen_group);
    chosen->setObjectName(QStringLiteral("列表框_自定义导出字段"));
    (new QVBoxLayout(available_group))->addWidget(available);
    (new QVBoxLayout(chosen_group))->addWidget(chosen);
    auto* buttons = new QWidget(this);
    auto* bl = new QVBoxLayout(buttons);
    forms::FieldPickerConfig pc;
    pc.chosen_pick_last = false;
    pc.candidates = [] { return custom_export_fields(); };
    picker_ = new forms::MemberFieldPicker(pc, available, chosen, available_group, chosen_group, buttons);
    bl->addStretch();
    for (QPushButton* b : picker_->buttons())
        bl->addWidget(b);
    bl->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(chosen_group, 1);
    lists->addWidget(buttons);
    lists->addWidget(available_group, 1);
    root->addLayout(lists, 1);
    QPushButton* exp = forms::make_button(QStringLiteral("按钮_导出到EXCEL"), QStringLiteral("导出到EXCEL"), this);
    root->addWidget(exp, 0, Qt::AlignRight);
    connect(exp, &QPushButton::clicked, this, &CustomExportWindow::on_export_clicked);

    fill_identities();
    picker_->fill_available();
    resize(760, 560);
}

void CustomExportWindow::fill_identities() {
    identity_->clear();
    identity_->addItem(QStringLiteral("所有"));
    Recordset rs(app().shared_connection);
    if (rs.open(QStringLiteral("SELECT 身份名称 FROM 党员身份选项表 ORDER BY 身份编号")))
        for (; !rs.eof(); rs.move_next())
            identity_->addItem(rs.text(0));
    identity_->setCurrentText(QStringLiteral("所有"));
}

void CustomExportWindow::on_export_clicked() {
    auto say = [this](const QString& t) { ui::message_box(t, ui::Buttons::Ok, QString(), this); };
    CustomExportQuery q;
    q.fields = picker_->chosen();
    if (q.fields.isEmpty()) {
        say(QStringLiteral("请加入要导出的字段！"));
        return;
    }
    q.identity = identity_->currentText();
    if (with_keyword_->isChecked()) {
        if (keyword_->text().isEmpty()) {
            say(QStringLiteral("你选择了附加查询条件，请输入查询关键词！"));
            return;
        }
        q.search_field = search_field_->shown_text();
        q.keyword = keyword_->text();
    }
    QString sql;
    QVariantList params;
    if (!custom_export_sql(q, QDate::currentDate(), sql, params)) {
        say(QStringLiteral("所选字段或查询字段不是党员信息表的字段，请重新选择！"));
        return;
    }
    Recordset rs(app().shared_connection);
    if (!rs.open(sql, params)) {
        say(QStringLiteral("读取党员数据失败，未导出数据！"));
        return;
    }
    export_recordset_to_excel(rs, QStringLiteral("自定义选择导出"), this);
    rs.close();
}

}  // namespace md::exchange
