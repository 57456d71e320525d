#pragma once
// 自定义选择导出: chosen member fields, computed ages among them, of the members of one identity
// class, optionally narrowed by a keyword, into a workbook.
#include <QDate>
#include <QDialog>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace md::forms {
class MemberFieldPicker;
class RefillCombo;
}

namespace md::exchange {

// The columns 组合框_查询字段 offers: member columns but 照片, 党员编号, 自定义排序号 and those
// whose name holds 时间 or 日期.
QStringList custom_export_search_fields();
// The fields the picker offers: member columns but 照片, then 年龄, 党龄, 成预备党员年数, 成积极分子月份数.
QStringList custom_export_fields();

struct CustomExportQuery {
    QStringList fields;
    QString identity;          // "所有" or a 身份名称
    QString search_field;      // empty: no keyword condition
    QString keyword;
};
// The statement and its values; false when a field or the search column is not one offered.
bool custom_export_sql(const CustomExportQuery& q, const QDate& today, QString& sql, QVariantList& params);

class CustomExportWindow : public QDialog {
    Q_OBJECT
public:
    explicit CustomExportWindow(QWidget* parent = nullptr);

private:
    void on_export_clicked();
    void fill_identities();

    QCheckBox* with_keyword_;
    forms::RefillCombo* search_field_;
    QLineEdit* keyword_;
    QComboBox* identity_;
    forms::MemberFieldPicker* picker_;
};

}  // namespace md::exchange
