#pragma once
// 批量缴费登记: the payment an organisation hands over for several members, each for the period
// and amount of the member's open prepayment, with its log and its A4 receipt.
#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace md {

namespace forms {
class DateBoxPair;
}

class DuesBatchPaymentWindow : public QDialog {
    Q_OBJECT
public:
    // `members`: the 党员编号 of the ticked members with an open prepayment, in grid order.
    explicit DuesBatchPaymentWindow(const QStringList& members, QWidget* parent = nullptr);

private:
    struct Outcome;
    void load_batch();
    void on_save();
    void on_print();
    bool store_batch(Outcome& out);
    void log(const QString& line);
    void flush_log();

    QStringList members_;
    QElapsedTimer repaint_clock_;
    QStringList pending_log_;
    QLineEdit* member_count_ = nullptr;   // 编辑框_缴费人数
    forms::DateBoxPair* time_ = nullptr;  // 编辑框_发生时间 and 日期框_发生时间
    QLineEdit* payer_ = nullptr;          // 编辑框_交款人
    QLineEdit* note_ = nullptr;           // 编辑框_备注
    QLineEdit* total_ = nullptr;          // 编辑框_缴费总金额
    QLineEdit* receiver_ = nullptr;       // 编辑框_收款人
    QLineEdit* paying_unit_ = nullptr;    // 编辑框_交款机构
    QLineEdit* receiving_unit_ = nullptr; // 编辑框_收款机构
    QLineEdit* reason_ = nullptr;         // 编辑框_交款事由
    QLineEdit* record_ = nullptr;         // 编辑框_汇总缴费记录号
    QPlainTextEdit* log_ = nullptr;       // 编辑框_执行结果
    QProgressBar* progress_ = nullptr;    // 进度条1
    QPushButton* save_ = nullptr;         // 按钮_保存批量收款
    QPushButton* print_ = nullptr;        // 按钮_打印当前票据
};

}  // namespace md
