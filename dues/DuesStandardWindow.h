#pragma once
// 缴纳标准设置: the monthly dues standard (base, percentage, monthly amount) of the chosen members.
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QProgressBar;

namespace md {

class DuesStandardWindow : public QDialog {
    Q_OBJECT
public:
    // `members`: the 党员编号 of the chosen members; empty numbers are passed over.
    explicit DuesStandardWindow(const QStringList& members, QWidget* parent = nullptr);

private:
    void on_amount_inputs_changed();
    void on_ok_clicked();

    QStringList members_;
    QLineEdit* base_ = nullptr;      // 编辑框_计算基数
    QLineEdit* ratio_ = nullptr;     // 编辑框_缴纳比例
    QLineEdit* amount_ = nullptr;    // 编辑框_应缴党费
    QProgressBar* progress_ = nullptr;
};

}  // namespace md
