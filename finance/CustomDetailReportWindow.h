#pragma once
// 自定义明细报表: a register of the members the member list shows now (all pages, its filters and
// order), with the fields the user picks and orders, laid out on mxbb.json at run time.
#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QListWidget;

namespace md::forms {
class MemberFieldPicker;
}

namespace md::finance {

// How one field's column is laid out.
struct CustomReportColumn {
    QString name;
    double width_cm = 0;
    bool own_width = false;   // from the width table (else a share of what is left)
    bool date = false;        // printed yyyy/MM/dd
    bool long_text = false;   // small type, wrapped
};
// The columns after 序号 (1.2 cm) within 28 cm: the width table's fields first take theirs, the
// others share the rest, 1 cm each when nothing is left.
QList<CustomReportColumn> plan_custom_report_columns(const QStringList& fields);

class CustomDetailReportWindow : public QDialog {
    Q_OBJECT
public:
    // `today` is the day the computed columns (年龄, 党龄 ...) count to.
    explicit CustomDetailReportWindow(QWidget* parent = nullptr, QDate today = QDate::currentDate());

    forms::MemberFieldPicker* picker() const { return picker_; }
    // The statement of the last generation.
    QString report_sql() const { return sql_; }

    void on_generate_clicked();

private:
    QLineEdit* title_box_ = nullptr;
    QListWidget* chosen_ = nullptr;
    QListWidget* available_ = nullptr;
    QGroupBox* chosen_group_ = nullptr;
    QGroupBox* available_group_ = nullptr;
    forms::MemberFieldPicker* picker_ = nullptr;
    QDate today_;
    QString sql_;
};

}  // namespace md::finance
