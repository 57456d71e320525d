#pragma once
// 打印财务月报: the finance report of a period (by default this month) through cwyb.json: the
// balance before the period, the balance at its end and every entry of the period with its
// running balance.
#include <QDate>
#include <QDialog>

namespace md::forms {
class DateBoxPair;
}

namespace md::finance {

class FinanceMonthReportWindow : public QDialog {
    Q_OBJECT
public:
    // `today` gives the month proposed.
    explicit FinanceMonthReportWindow(QWidget* parent = nullptr, QDate today = QDate::currentDate());
    void on_print_clicked();

private:
    forms::DateBoxPair* start_ = nullptr;
    forms::DateBoxPair* end_ = nullptr;
};

}  // namespace md::finance
