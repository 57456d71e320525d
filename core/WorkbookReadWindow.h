#pragma once
// The small window shown while a workbook is read for an import: a progress bar and 取消.
// The reading runs off the window's thread (excel::WorkbookReadTask).
#include "platform/excel/Workbook.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace md {

namespace excel { class WorkbookReadTask; }

class WorkbookReadWindow : public QDialog {
    Q_OBJECT
public:
    // Reads `path` into `workbook` with this window shown over `parent` until the read ends:
    // what Workbook::open gives. A read stopped by 取消 ends with WorkbookError::cancelled,
    // which needs no message of its own; any other failure is the caller's to show.
    static bool read(excel::Workbook& workbook, const QString& path, QWidget* parent = nullptr);

private:
    void on_cancel_clicked();
    WorkbookReadWindow(excel::Workbook& workbook, QWidget* parent);
    void reject() override;   // Esc and the close box cancel as 取消 does

    excel::WorkbookReadTask* task_;
    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    bool ok_ = false;
};

}  // namespace md
