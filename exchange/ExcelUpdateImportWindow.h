#pragma once
// 从EXCEL导入修改既有数据: changes columns of stored rows from the rows of a sheet range, each
// sheet row finding its row by a condition column. Every value is checked first; all rows are
// changed in one transaction.
#include "exchange/ExcelRowImportForm.h"

class QComboBox;

namespace md::forms { class RefillCombo; }

namespace md::exchange {

class ExcelUpdateImportWindow : public ExcelRowImportForm {
    Q_OBJECT
public:
    explicit ExcelUpdateImportWindow(QWidget* parent = nullptr);

private:
    void columns_read(const SheetRange& range) override;
    void read_target_fields() override;
    void run_import() override;

    forms::RefillCombo* table_;
    QComboBox* condition_column_;
    QComboBox* value_kind_;
    QComboBox* condition_source_;
};

}  // namespace md::exchange
