#pragma once
// 党费预置管理: one prepayment row per chosen member for the period of the four combos.
#include "dues/DuesWidgets.h"
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QProgressBar;

namespace md {

class DuesPresetWindow : public QDialog {
    Q_OBJECT
public:
    // `members`: the 党员编号 of the chosen members; empty numbers are passed over.
    explicit DuesPresetWindow(const QStringList& members, QWidget* parent = nullptr);

private:
    void on_created();
    void update_month_count();
    void on_generate_clicked();
    bool write_prepayments(const QString& start, const QString& end, int months);

    QStringList members_;
    dues::PeriodCombos period_;
    QLineEdit* month_count_ = nullptr;   // 编辑框_缴费月数
    QProgressBar* progress_ = nullptr;
};

}  // namespace md
