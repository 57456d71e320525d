/*
 * Takes a member's dues for a run of months, stores the payment and prints its receipt. On
 * opening, the member's monthly dues and the unpaid part of the prepayment period fill the boxes;
 * each change of period then passes to the month count and from there to the total. Saving checks
 * the input, asks again for paid months and writes the ledger row, one row per month and the
 * prepayment state in one transaction. Success locks the input and enables printing, which reads
 * the same boxes and the ledger number kept from the save.
 */
#include "dues/DuesPaymentWindow.h"
#include "core/AppState.h"
#include "core/PopUpComboBox.h"
#include "dues/DuesLedger.h"
#include "dues/DuesPeriods.h"
#include "dues/DuesWidgets.h"
#include "dues/Receipts.h"
#include "forms/DateBox.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

using namespace md::dues;

namespace {
const QString kLedgerTable = QStringLiteral("收费登记表");
}

// Builds the boxes, connects them and only then loads the data, so that the loaded values run
// through the same slots as the user's input.
DuesPaymentWindow::DuesPaymentWindow(const QString& member, QWidget* parent) : QDialog(parent), member_(member) {
    setObjectName(QStringLiteral("DuesPaymentWindow"));
    setWindowTitle(QStringLiteral("缴费登记"));

    auto* member_group = forms::make_group(QStringLiteral("分组框1"), QStringLiteral("基本信息"), this);
    number_ = forms::make_box(QStringLiteral("编辑框_党员编号"), member_group, 0, true);
    name_ = forms::make_box(QStringLiteral("编辑框_姓名"), member_group, 0, true);
    identity_ = forms::make_box(QStringLiteral("编辑框_当前身份"), member_group, 0, true);
    auto* member_grid = new QGridLayout(member_group);
    add_labelled(member_grid, 0, QStringLiteral("党员编号"), number_);
    add_labelled(member_grid, 0, QStringLiteral("姓名"), name_, 2);
    add_labelled(member_grid, 0, QStringLiteral("当前身份"), identity_, 4);

    period_group_ = forms::make_group(QStringLiteral("分组框2"), QStringLiteral("缴费信息"), this);
    period_ = make_period_combos(period_group_, -2, 2);
    month_count_ = forms::make_column_box(kLedgerTable, QStringLiteral("缴费月数"), period_group_);
    monthly_ = forms::make_column_box(kLedgerTable, QStringLiteral("月缴金额"), period_group_);
    total_ = forms::make_box(QStringLiteral("编辑框_缴费合计"), period_group_);
    // Stands only until loading changes the month count or the monthly amount, which recalculates
    // the total.
    total_->setText(QStringLiteral("100"));
    note_ = forms::make_column_box(kLedgerTable, QStringLiteral("备注"), period_group_);
    time_ = new forms::DateBoxPair(QStringLiteral("发生时间"), period_group_, forms::DateEntry::ReadOnly,
                                   forms::DateTextStyle::Hyphen);
    time_->set_with_time(true);
    auto* period_grid = new QGridLayout(period_group_);
    period_.lay_out(period_grid, 0, false);
    add_labelled(period_grid, 1, QStringLiteral("缴费月数"), month_count_);
    add_labelled(period_grid, 1, QStringLiteral("月缴金额"), monthly_, 2);
    add_labelled(period_grid, 1, QStringLiteral("缴费合计"), total_, 4);
    period_grid->addWidget(text_label(QStringLiteral("发生时间"), period_group_), 2, 0);
    period_grid->addWidget(time_, 2, 1, 1, 2);
    period_grid->addWidget(text_label(QStringLiteral("备注说明："), period_group_), 3, 0);
    period_grid->addWidget(note_, 3, 1, 1, 5);

    auto* button_group = forms::make_group(QStringLiteral("分组框3"), QString(), this);
    save_ = forms::make_button(QStringLiteral("按钮_保存缴费记录"), QStringLiteral("保存"), button_group);
    print_ = forms::make_button(QStringLiteral("按钮_打印收据"), QStringLiteral("打印收据"), button_group);
    // A receipt needs the number of a payment saved in this window.
    print_->setEnabled(false);
    auto* buttons = new QHBoxLayout(button_group);
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(print_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(member_group);
    layout->addWidget(period_group_);
    layout->addWidget(button_group);
    resize(640, 320);

    for (QComboBox* c : period_.all()) {
        connect(c, &QComboBox::currentIndexChanged, this, &DuesPaymentWindow::update_month_count);
        // The cast is unchecked: each combo that period_ returns must have been created as a
        // PopUpComboBox.
        connect(static_cast<PopUpComboBox*>(c), &PopUpComboBox::list_closed, this, [this, c] { on_period_list_closed(c); });
    }
    // textChanged also fires for setText, so a count set by update_month_count reaches the total
    // without a further call.
    connect(month_count_, &QLineEdit::textChanged, this, &DuesPaymentWindow::on_amount_inputs_changed);
    connect(monthly_, &QLineEdit::textChanged, this, &DuesPaymentWindow::on_amount_inputs_changed);
    connect(save_, &QPushButton::clicked, this, &DuesPaymentWindow::on_save);
    connect(print_, &QPushButton::clicked, this, &DuesPaymentWindow::on_print);
    on_created();
}

// The time is set once at opening and is the one stored and printed, not the moment of saving.
void DuesPaymentWindow::on_created() {
    time_->set_text(text::date_text(now(), false));
    load_member();
    load_prepayment_period();
}

void DuesPaymentWindow::load_member() {
    Recordset rs(app().shared_connection);
    QString name, identity;
    // Cleared before the query, so a member who is not found leaves 0. The value is kept apart
    // from the box because store_payment writes it as 应缴金额, while 实缴金额 comes from the box.
    payment_member_monthly_dues_ = 0;
    if (rs.open(QStringLiteral("SELECT 姓名, 当前身份, 每月应缴党费 FROM 党员信息表 WHERE 党员编号=?"), {member_}) &&
        rs.record_count() > 0) {
        name = rs.text(0);
        identity = rs.text(1);
        payment_member_monthly_dues_ = rs.real_value(2);
    }
    number_->setText(member_);
    name_->setText(name);
    identity_->setText(identity);
    monthly_->setText(text::number_text(payment_member_monthly_dues_));
}

// Proposes one unbroken run, since the combos can hold only a start and an end. For January to
// June with January, February and May paid, first stops at index 2 and last at 3, so March to
// April is shown; June is left for a later payment.
void DuesPaymentWindow::load_prepayment_period() {
    Connection* c = app().shared_connection;
    Recordset rs(c);
    if (c && rs.open(QStringLiteral("SELECT 起始年月, 截止年月 FROM 党费预交信息表 WHERE 党员编号=?"), {member_}) &&
        rs.record_count() > 0) {
        QString start = rs.text(0), end = rs.text(1);
        // Months paid meanwhile (a part payment, a batch) are not proposed again: the first run of
        // the period's unpaid months, so that the save is not refused for them.
        const QStringList months = build_month_list(start, end);
        bool ok = true;
        const QStringList paid = paid_months(*c, member_, months, &ok);
        // A paid list shorter than the period means that at least one month is unpaid, and this is
        // what stops the search for the first one inside the list. When all months are paid or the
        // query failed, the whole period is shown and on_save decides.
        if (ok && !paid.isEmpty() && paid.size() < months.size()) {
            qsizetype first = 0;
            while (paid.contains(months[first])) ++first;
            qsizetype last = first;
            while (last + 1 < months.size() && !paid.contains(months[last + 1])) ++last;
            start = months[first];
            end = months[last];
        }
        period_.show(start, end);
    }
    // Called in any case, so that the count is also filled when there is no prepayment or when
    // showing the period changed no combo.
    update_month_count();
}

void DuesPaymentWindow::update_month_count() {
    month_count_->setText(QString::number(period_.month_count()));
}

// Closing a list with nothing chosen fills in the current year from January to this month: in May,
// January to May. A combo that shows a text is left as it is.
void DuesPaymentWindow::on_period_list_closed(QComboBox* combo) {
    if (!shown_text(combo).isEmpty()) return;
    const QDate day = today();
    period_.show(year_month_text(day.year(), 1), year_month_text(day.year(), day.month()));
    update_month_count();
}

// Three months at 20 give 60. The product is only written to the box; store_payment later reads
// the total from there, so whatever the box shows is what gets stored.
void DuesPaymentWindow::on_amount_inputs_changed() {
    total_->setText(text::number_text(double(text::parse_int(month_count_->text())) * text::parse_real(monthly_->text())));
}

// The checks on the input come first and the query last. Each refusal returns with the input still
// enabled, so the user can correct it and save again.
void DuesPaymentWindow::on_save() {
    auto say = [this](const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); };
    if (!text::real_positive(text::parse_real(total_->text()))) return say(QStringLiteral("缴费合计值必须大于0"));
    if (!text::real_positive(text::parse_real(monthly_->text()))) return say(QStringLiteral("月缴金额必须大于0"));
    // Without a prepayment (cleared at another workstation) the years stay empty.
    if (year_number(shown_text(period_.start_year)) == 0 || year_number(shown_text(period_.end_year)) == 0)
        return say(QStringLiteral("请选择缴费的起始年和截止年！"));
    // Has to follow the year check, as the span has no meaning while a year is empty. The tests on
    // it come before months(), so a list is built only for a period that runs forward and is
    // within the limit.
    const int span = period_.month_count();
    // A reversed period has no months of its own: money would be stored with none, or with
    // months outside it.
    if (span <= 0) return say(QStringLiteral("截止年月不能早于起始年月！"));
    if (span > kMaxPeriodMonths) return say(kTooManyMonthsMessage);
    Connection* c = app().shared_connection;
    if (!c) return;
    const QStringList months = period_.months();
    bool ok = true;
    // Asked again although opening the window already skipped paid months: the user may have
    // changed the period, or another workstation may have taken a payment since.
    const QStringList paid = paid_months(*c, member_, months, &ok);
    // Must be tested before the list, because a failed query also returns an empty one and would
    // pass for "nothing paid".
    if (!ok) return say(QStringLiteral("缴费记录查询失败，数据未保存！"));
    if (!paid.isEmpty())
        return say(QStringLiteral("当前设置的年月已有部分存在缴费记录，请勿重复收费！请重新进入缴费预置，设置正确的 起迄年月！"));
    QString message;
    if (!store_payment(months, &message)) return say(message);
    // The input is locked because on_print takes period, name and total from the boxes; a later
    // change would make the receipt differ from the stored payment. It also keeps the same payment
    // from being saved twice.
    period_group_->setEnabled(false);
    save_->setEnabled(false);
    print_->setEnabled(true);
}

// The ledger row, its months and the prepayment's state in one transaction.
bool DuesPaymentWindow::store_payment(const QStringList& months, QString* message) {
    Connection& c = *app().shared_connection;
    *message = QStringLiteral("缴费记录保存失败，数据未保存！");
    // Parsed once and used for the ledger row and all its months, so they carry the same time.
    const QDateTime when = text::parse_date(time_->text());
    const double monthly = text::parse_real(monthly_->text());
    const QString receiver = app().user.current_user_name;
    // Each return before the commit leaves the transaction uncommitted, so a ledger row without
    // all its months is not kept.
    Transaction tx(c);
    if (!tx.ok()) return false;
    // May run more than once when a number clashes, so it must use the number passed in and change
    // nothing but the row it inserts.
    const StoredNumber ledger = insert_with_ledger_number(c, [&](const QString& number) {
        return c.execute(QStringLiteral("INSERT INTO 收费登记表 (总账编号, 人员编号, 发生时间, 起始年月, 截止年月, 缴费月数, 月缴金额, 合计金额, 收款人, 备注) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {number, member_, when, period_.start_text(), period_.end_text(), int(text::parse_int(month_count_->text())), monthly,
                          text::parse_real(total_->text()), receiver, note_->text()});
    });
    // Replaces the general failure text set above; in the other failing cases that text stays.
    if (ledger.outcome == NumberOutcome::MonthFull) *message = kNumbersFullMessage;
    if (ledger.outcome != NumberOutcome::Stored) return false;
    // One row per month, with detail numbers counted from 1: three months give 1, 2 and 3 under
    // the same ledger number. The monthly amount goes into each row, and the total stands only in
    // the ledger row.
    for (int j = 0; j < months.size(); ++j) {
        const QString& m = months[j];
        if (!c.execute(QStringLiteral("INSERT INTO 收费明细表 (明细编号, 总账编号, 人员编号, 发生时间, 姓名, 年度, 半年, 季度, 缴费年月, 应缴金额, 实缴金额, 收款人) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {detail_number(ledger.number, j + 1), ledger.number, member_, when, name_->text(), year_part(m),
                        half_year_text(m), quarter_text(m), m, payment_member_monthly_dues_, monthly, receiver}))
            return false;
    }
    // The state is found by counting 收费明细表 rows, so it can only be set after the loop; setting it
    // earlier would miss the months of this payment.
    if (!update_prepayment_status(c, member_) || !tx.commit()) return false;
    // Kept only after the commit, so a number that was rolled back does not reach a receipt.
    payment_ledger_number_ = ledger.number;
    return true;
}

void DuesPaymentWindow::on_print() {
    if (payment_ledger_number_.isEmpty()) return;
    const QString start = period_.start_text(), end = period_.end_text();
    // The A4 receipt gets the total and a date without the time. The ticket gets the time as shown
    // and a query that fetches the months and amounts by ledger number, so its lines come from the
    // stored rows.
    if (effective_print_mode(app().startup.print_mode) == A4Mode) {
        print_a4_receipt(start + QStringLiteral("至") + end + QStringLiteral("党费"), text::date_text(text::parse_date(time_->text()).date()),
                         name_->text(), app().user.current_user_name, payment_ledger_number_, text::parse_real(total_->text()),
                         app().startup.receipt_footer, this);
        return;
    }
    print_ticket_receipt(start + QStringLiteral("至") + end, time_->text(), name_->text(), app().user.current_user_name,
                         QStringLiteral("select 缴费年月,实缴金额 from 收费明细表 where 总账编号=? order by ID"),
                         {payment_ledger_number_}, payment_ledger_number_, this);
}

}  // namespace md
