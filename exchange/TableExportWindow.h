#pragma once
// 数据表导出: one whole table of the program into a workbook; rows that belong to members carry
// the member's 姓名 in front, 党员信息表 its 党员编号 first and never the photograph.
#include <QDialog>

namespace md::forms { class RefillCombo; }

namespace md::exchange {

// The statement that exports `table` (one of all_table_names and the schema); empty otherwise.
QString table_export_sql(const QString& table);

class TableExportWindow : public QDialog {
    Q_OBJECT
public:
    explicit TableExportWindow(QWidget* parent = nullptr);

private:
    void on_ok_clicked();

    forms::RefillCombo* table_;
};

}  // namespace md::exchange
