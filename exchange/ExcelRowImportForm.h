#pragma once
// The form the two row imports share: the workbook, the worksheet and the rectangle of its
// range, the sheet-column and target-column lists with their tools, the three step buttons and
// the two progress bars. Each window adds its own controls and its own steps.
#include "exchange/ImportWidgets.h"
#include "exchange/SheetRange.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace md::exchange {

class FieldListPair;

struct RowImportTexts {
    QString object_name, caption;
    QString note;                    // 标签11
    QString rules;                   // 编辑框_说明
    QString available_target_caption, chosen_target_caption;
};

class ExcelRowImportForm : public QDialog {
    Q_OBJECT
protected:
    ExcelRowImportForm(const RowImportTexts& texts, QWidget* parent);

    // The window's own controls go here, below the range boxes.
    QGridLayout* own_controls() const { return own_; }
    // Reads the range of the boxes (only its row of names when `names_only`); false after a
    // message.
    bool read_range(bool names_only, SheetRange& range);
    // The input checks; false after the message.
    bool check_input();
    // Checks shared by both imports: both chosen lists filled, equal counts.
    bool check_pairs();
    void say(const QString& text);
    void set_busy(bool busy);

    virtual void columns_read(const SheetRange& range) = 0;
    virtual void read_target_fields() = 0;
    virtual void run_import() = 0;

    QLineEdit* path_;
    QLineEdit* sheet_name_;
    QLineEdit* start_column_;
    QLineEdit* start_row_;
    QLineEdit* end_column_;
    QLineEdit* end_row_;
    FieldListPair* source_;
    FieldListPair* target_;
    QPushButton* read_columns_;
    QPushButton* read_fields_;
    QPushButton* run_;
    QProgressBar* bar1_;
    QProgressBar* bar2_;

private:
    void on_choose_clicked();
    void on_read_columns_clicked();
    QGridLayout* own_;
    ChosenWorkbook book_;
};

}  // namespace md::exchange
