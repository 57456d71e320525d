#pragma once
// The small caption-less window shown while an export writes its workbook.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace md {

class ExportProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ExportProgressWindow(QWidget* parent = nullptr);
    QProgressBar* cell_progress() const { return bar1_; }   // 进度条1: cells of the current row
    QProgressBar* row_progress() const { return bar2_; }    // 进度条2: rows
private:
    QProgressBar* bar1_;
    QProgressBar* bar2_;
    QLabel* label_;
};

}  // namespace md
