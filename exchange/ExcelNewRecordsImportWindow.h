#pragma once
// 从EXCEL导入新数据: inserts one new row of the target table for every row of a sheet range,
// sorted by one of its columns, numbering new members itself when asked. Every value is checked
// first; all rows are written in one transaction, and the log shows each statement.
#include "exchange/ExcelRowImportForm.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace md::exchange {

class ExcelNewRecordsImportWindow : public ExcelRowImportForm {
    Q_OBJECT
public:
    explicit ExcelNewRecordsImportWindow(QWidget* parent = nullptr);

private:
    void columns_read(const SheetRange& range) override;
    void read_target_fields() override;
    void run_import() override;

    QLineEdit* table_;
    QComboBox* sort_column_;
    QComboBox* auto_number_;
    QPlainTextEdit* log_;
};

}  // namespace md::exchange
