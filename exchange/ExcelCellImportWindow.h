#pragma once
// 单元格读取方式从EXCEL导入数据: appends rows to one of the importable tables from the first
// worksheet of a workbook. The user pairs header texts of the sheet with columns of the table;
// every row below the header row becomes a new row with a key the import makes. The whole sheet
// is checked before anything is written, and all rows are written in one transaction.
#include "exchange/ImportWidgets.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace md::forms { class RefillCombo; }

namespace md::exchange {

class FieldListPair;
class ImportHelpWindow;

class ExcelCellImportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ExcelCellImportWindow(QWidget* parent = nullptr);

private:
    void on_choose_clicked();
    void on_read_receiving_fields_clicked();
    void on_read_source_fields_clicked();
    void on_run_import_clicked();
    void on_help_clicked();
    void set_busy(bool busy);

    QLineEdit* path_;
    QLineEdit* header_row_box_;
    forms::RefillCombo* table_;
    FieldListPair* source_;
    FieldListPair* receiving_;
    QPushButton* read_receiving_;
    QPushButton* read_source_;
    QPushButton* run_;
    QProgressBar* bar1_;
    QProgressBar* bar2_;
    QProgressBar* bar3_;
    QPointer<ImportHelpWindow> help_;
    ChosenWorkbook book_;
    int header_row_ = 0;        // taken when the source fields were last read
    int row_count_ = 0;
    int column_count_ = 0;
};

}  // namespace md::exchange
