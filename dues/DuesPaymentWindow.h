#pragma once
// 缴费登记: one payment of one member for a period of months, then its receipt.
#include "dues/DuesWidgets.h"
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace md {

namespace forms {
class DateBoxPair;
}

class DuesPaymentWindow : public QDialog {
    Q_OBJECT
public:
    // `member`: the 党员编号 of the member, who has an open prepayment.
    explicit DuesPaymentWindow(const QString& member, QWidget* parent = nullptr);

    // The 总账编号 of the payment saved in this window; empty before.
    QString payment_ledger_number() const { return payment_ledger_number_; }

private:
    void on_created();
    void load_member();
    void load_prepayment_period();
    void update_month_count();
    void on_period_list_closed(QComboBox* combo);
    void on_amount_inputs_changed();
    void on_save();
    void on_print();
    bool store_payment(const QStringList& months, QString* message);

    QString member_;
    double payment_member_monthly_dues_ = 0;
    QString payment_ledger_number_;

    QLineEdit* number_ = nullptr;        // 编辑框_党员编号
    QLineEdit* name_ = nullptr;          // 编辑框_姓名
    QLineEdit* identity_ = nullptr;      // 编辑框_当前身份
    QGroupBox* period_group_ = nullptr;  // 分组框2
    dues::PeriodCombos period_;
    QLineEdit* month_count_ = nullptr;   // 编辑框_缴费月数
    QLineEdit* monthly_ = nullptr;       // 编辑框_月缴金额
    QLineEdit* total_ = nullptr;         // 编辑框_缴费合计
    QLineEdit* note_ = nullptr;          // 编辑框_备注
    forms::DateBoxPair* time_ = nullptr; // 编辑框_发生时间 and 日期框_发生时间
    QPushButton* save_ = nullptr;        // 按钮_保存缴费记录
    QPushButton* print_ = nullptr;       // 按钮_打印收据
};

}  // namespace md
