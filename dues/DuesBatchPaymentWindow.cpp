/*
 * Registers one payment handed over for several members and prints its receipt. load_batch() fills
 * the form from the members' prepayments, on_save() checks the boxes, and store_batch() writes a
 * batch row, a ledger row per registered member and a detail row per unpaid month in one
 * transaction. The result or the reason for failure comes back in Outcome. Log lines gather in
 * pending_log_ while this runs, and on_save() flushes the rest at the end. Printing reads the
 * stored batch row by the number in record_.
 */
#include "dues/DuesBatchPaymentWindow.h"
#include "core/AppState.h"
#include "dues/DuesLedger.h"
#include "dues/DuesMembers.h"
#include "dues/DuesPeriods.h"
#include "dues/DuesWidgets.h"
#include "dues/Receipts.h"
#include "forms/DateBox.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include <QApplication>
#include <QSet>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

using namespace md::dues;

namespace {

const QString kBatchTable = QStringLiteral("机构汇总缴费信息表");

// A statement with its values written in, for the log only (it runs with bound values).
QString shown_statement(const QString& sql, const QVariantList& params) {
    // Takes the values from left to right, one for each question mark; a mark with no value left
    // stays as it is. Text is quoted with its inner quotes doubled, so "a=?" with the value O'B
    // reads a='O''B'.
    QString out;
    int next = 0;
    for (QChar ch : sql) {
        if (ch != QLatin1Char('?') || next >= params.size()) {
            out += ch;
            continue;
        }
        const QVariant& v = params[next++];
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            out += text::number_text(v.toDouble());
        else if (v.typeId() == QMetaType::QDateTime)
            out += QLatin1Char('\'') + text::date_text(v.toDateTime(), false) + QLatin1Char('\'');
        else
            out += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    return out;
}

// The eleven columns stand in the order in which ledger_values() in store_batch() lists its
// values. Both the insert and the logged statement depend on that match.
const QString kLedgerInsert = QStringLiteral(
    "INSERT INTO 收费登记表 (总账编号, 汇总缴费记录号, 人员编号, 发生时间, 起始年月, 截止年月, 缴费月数, 月缴金额, 合计金额, 收款人, 备注) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kMonthInsert = QStringLiteral(
    "INSERT INTO 收费明细表 (明细编号, 总账编号, 人员编号, 发生时间, 姓名, 年度, 半年, 季度, 缴费年月, 应缴金额, 实缴金额, 收款人) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

}  // namespace

// What store_batch() hands back to on_save(): record, members and amount are shown after success,
// message after failure. The amounts grow while the batch is being written, so they count only
// once it is committed.
struct DuesBatchPaymentWindow::Outcome {
    QString record;
    int members = 0;
    double amount = 0;
    QString message;   // shown when the batch is not stored
};

DuesBatchPaymentWindow::DuesBatchPaymentWindow(const QStringList& members, QWidget* parent)
    : QDialog(parent), members_(chosen_members(members)) {
    setObjectName(QStringLiteral("DuesBatchPaymentWindow"));
    setWindowTitle(QStringLiteral("批量缴费登记"));

    auto* form = forms::make_group(QStringLiteral("分组框1"), QString(), this);
    member_count_ = forms::make_box(QStringLiteral("编辑框_缴费人数"), form, 0, true);
    time_ = new forms::DateBoxPair(QStringLiteral("发生时间"), form, forms::DateEntry::ReadOnly, forms::DateTextStyle::Hyphen);
    time_->set_with_time(true);
    payer_ = forms::make_column_box(kBatchTable, QStringLiteral("交款人"), form);
    note_ = forms::make_column_box(kBatchTable, QStringLiteral("备注"), form);
    total_ = forms::make_box(QStringLiteral("编辑框_缴费总金额"), form, 0, true);
    receiver_ = forms::make_column_box(kBatchTable, QStringLiteral("收款人"), form);
    paying_unit_ = forms::make_column_box(kBatchTable, QStringLiteral("交款机构"), form);
    receiving_unit_ = forms::make_column_box(kBatchTable, QStringLiteral("收款机构"), form);
    reason_ = forms::make_column_box(kBatchTable, QStringLiteral("交款事由"), form);
    auto* grid = new QGridLayout(form);
    add_labelled(grid, 0, QStringLiteral("缴费人数"), member_count_);
    grid->addWidget(text_label(QStringLiteral("发生时间"), form), 0, 2);
    grid->addWidget(time_, 0, 3);
    add_labelled(grid, 1, QStringLiteral("交款人"), payer_);
    add_labelled(grid, 1, QStringLiteral("缴费总金额"), total_, 2);
    add_labelled(grid, 2, QStringLiteral("收款人"), receiver_);
    add_labelled(grid, 2, QStringLiteral("收款机构"), receiving_unit_, 2);
    add_labelled(grid, 3, QStringLiteral("交款机构"), paying_unit_);
    add_labelled(grid, 3, QStringLiteral("交款事由"), reason_, 2);
    add_labelled(grid, 4, QStringLiteral("备注说明："), note_);

    auto* button_group = forms::make_group(QStringLiteral("分组框2"), QString(), this);
    save_ = forms::make_button(QStringLiteral("按钮_保存批量收款"), QStringLiteral("保存"), button_group);
    print_ = forms::make_button(QStringLiteral("按钮_打印当前票据"), QStringLiteral("打印当前票据"), button_group);
    // Stays off until a batch is stored, since on_print() finds its row by the number that a
    // successful save puts into record_.
    print_->setEnabled(false);
    auto* buttons = new QHBoxLayout(button_group);
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(print_);

    record_ = forms::make_box(QStringLiteral("编辑框_汇总缴费记录号"), this, 0, true);
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("编辑框_执行结果"));
    log_->setReadOnly(true);
    progress_ = named_progress_bar("进度条1", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addWidget(button_group);
    auto* record_row = new QHBoxLayout;
    record_row->addWidget(text_label(QStringLiteral("汇总缴费记录号"), this));
    record_row->addWidget(record_);
    layout->addLayout(record_row);
    layout->addWidget(text_label(QStringLiteral("执行结果"), this));
    layout->addWidget(log_, 1);
    layout->addWidget(progress_);
    resize(720, 560);

    connect(save_, &QPushButton::clicked, this, &DuesBatchPaymentWindow::on_save);
    connect(print_, &QPushButton::clicked, this, &DuesBatchPaymentWindow::on_print);
    // Comes last because it writes into the boxes created above.
    load_batch();
}

// Proposes the form's values. The total is the sum of the full prepayments, without taking off
// months already paid; store_batch() works out the real charge and on_save() then replaces this
// figure. The paying unit and the reason are taken from the first member alone, so they may need
// editing when the members differ in unit or period.
void DuesBatchPaymentWindow::load_batch() {
    Connection* c = app().shared_connection;
    time_->set_text(text::date_text(now(), false));
    member_count_->setText(QString::number(members_.size()));
    double sum = 0;
    if (c && !members_.isEmpty()) {
        for_each_value_slice(members_, [&](const QString& marks, const QVariantList& values) {
            sum += c->scalar(QStringLiteral("SELECT SUM(应缴党费) FROM 党费预交信息表 WHERE 党员编号 IN (") + marks + QLatin1Char(')'), values)
                       .toDouble();
            return true;
        });
        Recordset rs(c);
        if (rs.open(QStringLiteral("SELECT 所属党组织 FROM 党员信息表 WHERE 党员编号=?"), {members_.first()}) && rs.record_count() > 0)
            paying_unit_->setText(rs.text(0));
        if (rs.open(QStringLiteral("SELECT 起始年月, 截止年月 FROM 党费预交信息表 WHERE 党员编号=?"), {members_.first()}) &&
            rs.record_count() > 0)
            reason_->setText(rs.text(0) + QStringLiteral("至") + rs.text(1) + QStringLiteral(" 党费"));
    }
    total_->setText(text::number_text(sum));
    const LoggedInUser& u = app().user;
    receiving_unit_->setText(u.current_user_department);
    // The administrator is entered by login name, other users by their real name.
    receiver_->setText(u.is_admin() ? u.current_user_name : u.current_user_real_name);
}

// The log and the progress repaint a few times a second; lines wait for the next repaint, so
// that the box lays out one block of them instead of every line on its own.
void DuesBatchPaymentWindow::log(const QString& line) {
    pending_log_ << line;
    // The first line is shown at once because the clock is not yet valid. With lines at 0, 40, 90
    // and 130 ms, the first appears alone and the other three together at 130 ms. Lines still
    // waiting at the end need the flush in on_save().
    if (!repaint_clock_.isValid() || repaint_clock_.elapsed() > 100) {
        flush_log();
        // This also delivers clicks in the middle of the save, which is why on_save() disables
        // both buttons before it calls store_batch().
        QApplication::processEvents();
        repaint_clock_.start();
    }
}

void DuesBatchPaymentWindow::flush_log() {
    if (pending_log_.isEmpty()) return;
    log_->appendPlainText(pending_log_.join(QLatin1Char('\n')));
    pending_log_.clear();
}

// Checks the boxes one after another and stops at the first that fails, with nothing written yet.
// A failed save enables the save button again for another try; after a successful one it stays
// disabled, so this window cannot store the same batch twice.
void DuesBatchPaymentWindow::on_save() {
    auto say = [this](const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); };
    if (!text::real_positive(text::parse_real(total_->text())))
        return say(QStringLiteral("缴费金额必须大于0！出现这个提示，说明所选择的党员预交信息可能应缴费为0，请检查党员每月应缴党费值是否正确。"));
    if (reason_->text().isEmpty()) return say(QStringLiteral("交款事由必须填写！"));
    if (paying_unit_->text().isEmpty()) return say(QStringLiteral("交款机构必须填写！"));
    if (payer_->text().isEmpty()) return say(QStringLiteral("交款人 不能为空。"));
    if (receiver_->text().isEmpty()) return say(QStringLiteral("收款人 不能为空。"));
    if (!app().shared_connection) return;

    save_->setEnabled(false);
    print_->setEnabled(false);
    Outcome out;
    const bool stored = store_batch(out);
    flush_log();
    if (!stored) {
        record_->clear();
        progress_->setValue(0);
        save_->setEnabled(true);
        say(out.message);
        return;
    }
    // Shows what was stored. Count and total can be lower than load_batch() proposed, because paid
    // months, repeated members and members whose prepayment is gone have dropped out.
    record_->setText(out.record);
    member_count_->setText(QString::number(out.members));
    total_->setText(text::number_text(out.amount));
    print_->setEnabled(true);
}

// The batch row and every registered member's rows in one transaction; any failed statement
// undoes the whole batch.
bool DuesBatchPaymentWindow::store_batch(Outcome& out) {
    Connection& c = *app().shared_connection;
    const QString failed = QStringLiteral("批量缴费登记失败，数据未保存！");
    // Set up front, so that a failure has a message even where no more exact one is chosen.
    out.message = failed;
    // Logs the message, passes it to on_save() and yields false, so a caller can write "return
    // give_up(...)". Leaving the function without commit() is what undoes the rows written so far.
    auto give_up = [&](const QString& message) {
        log(QStringLiteral("  ") + message);
        out.message = message;
        return false;
    };
    // A failed statement is logged in any case, a successful one if logged is true. The calls
    // below pass false, so that a large batch does not fill the log with its detail inserts.
    auto run = [&](const QString& sql, const QVariantList& params, bool logged) {
        const bool ok = c.execute(sql, params);
        if (!ok || logged)
            log(QStringLiteral("  SQL语句：【") + shown_statement(sql, params) + (ok ? QStringLiteral("】执行成功！") : QStringLiteral("】执行失败！")));
        return ok;
    };
    // Read once before the writing starts, so that the batch row and the ledger rows carry the
    // same time, receiver and note, even if a box is edited while log() processes events.
    const QDateTime when = text::parse_date(time_->text());
    const QString receiver = receiver_->text(), note = note_->text();

    Transaction tx(c);
    if (!tx.ok()) return give_up(failed);
    // The batch row has to come first because the ledger rows carry its number. Who will be
    // registered is not known yet, so it starts with 0 members and 0.0 as amount, and the UPDATE
    // at the end fills in both.
    const StoredNumber batch = insert_with_batch_number(c, [&](const QString& number) {
        return c.execute(QStringLiteral("INSERT INTO 机构汇总缴费信息表 (记录号, 发生时间, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款机构, 收款人, 备注) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {number, when, paying_unit_->text(), payer_->text(), reason_->text(), 0, 0.0, receiving_unit_->text(),
                          receiver, note});
    });
    if (batch.outcome != NumberOutcome::Stored) {
        log(QStringLiteral("  汇总缴费信息插入失败！"));
        // Running out of numbers gets its own message; other failures share the general one.
        out.message = batch.outcome == NumberOutcome::MonthFull ? kNumbersFullMessage : failed;
        return false;
    }
    out.record = batch.number;
    log(QStringLiteral("  汇总缴费信息插入成功！"));
    progress_->setValue(0);

    // Every chosen member's prepayment and paid months first, a few statements for all of them.
    struct Due {
        QString start, end, name;
        int month_total = 0;
        double standard = 0, due = 0;
        QStringList months, paid;
    };
    // Duplicates are dropped for the queries only. The loop over members_ further down still meets
    // them and logs the repeated choice.
    QStringList unique = members_;
    unique.removeDuplicates();
    QHash<QString, Due> dues;
    QHash<QString, QStringList> members_of;   // by period
    // The second argument of member_slice() leaves room for values bound besides the member
    // numbers; this statement has none. The LEFT JOIN keeps a prepayment whose member row is gone,
    // with an empty name.
    const bool read = for_each_value_slice(unique, member_slice(c, 0), [&](const QString& marks, const QVariantList& values) {
        Recordset rs(&c);
        if (!rs.open(QStringLiteral("SELECT p.党员编号, p.起始年月, p.截止年月, p.缴费月数, p.月缴标准, p.应缴党费, m.姓名 FROM 党费预交信息表 p "
                                    "LEFT JOIN 党员信息表 m ON m.党员编号 = p.党员编号 WHERE p.党员编号 IN (") +
                         marks + QLatin1Char(')'),
                     values))
            return false;
        for (; !rs.eof(); rs.move_next()) {
            Due d;
            d.start = rs.text(1);
            d.end = rs.text(2);
            d.month_total = rs.int_value(3);
            d.standard = rs.real_value(4);
            d.due = rs.real_value(5);
            d.name = rs.text(6);
            // Members with the same start and end share a key, so the month list is built and the
            // paid months are read once per period instead of once per member.
            members_of[d.start + QLatin1Char('\n') + d.end] << rs.text(0);
            dues.insert(rs.text(0), d);
        }
        return true;
    });
    if (!read) return give_up(failed);
    for (auto it = members_of.cbegin(); it != members_of.cend(); ++it) {
        const Due& first = dues[it.value().first()];
        const QStringList months = build_month_list(first.start, first.end);
        // Paid by months, as the single payment and the deletion settle the prepayment: a ledger
        // row of this period may cover only some of its months.
        bool ok = true;
        // A member without an entry in the result gets an empty list from value() below, which
        // means that nothing is paid yet.
        const QHash<QString, QStringList> paid = paid_months(c, it.value(), months, &ok);
        if (!ok) return give_up(failed);
        for (const QString& member : it.value()) {
            dues[member].months = months;
            dues[member].paid = paid.value(member);
        }
    }
    progress_->setValue(10);

    // Who is registered, in the order chosen; a member chosen twice is paid up the second time.
    QStringList registered;
    // The paid lists were read before this batch writes anything, so they cannot show that a
    // member was already taken earlier in this loop. This set does.
    QSet<QString> seen;
    for (const QString& member : std::as_const(members_)) {
        const auto it = dues.constFind(member);
        if (it == dues.cend()) {
            // Cleared at another workstation since the list was ticked.
            log(QStringLiteral("  当前党员") + member + QStringLiteral("已没有缴费预置信息，未作登记"));
            continue;
        }
        const Due& d = it.value();
        const bool again = seen.contains(member);
        seen.insert(member);
        // Paid up means that as many months are paid as the period has. A period that yields no
        // months does not count as paid up. Partly paid members pass and are charged for the rest.
        if (again || (!d.months.isEmpty() && d.paid.size() == d.months.size())) {
            log(QStringLiteral("  当前党员") + member + d.name + d.start + QStringLiteral("至") + d.end + QStringLiteral("已有缴费信息"));
            continue;
        }
        registered << member;
    }
    // Returning here also takes back the batch row inserted above, so no empty batch remains.
    if (registered.isEmpty()) return give_up(QStringLiteral("所选党员均已有缴费信息，本次没有登记任何缴费！"));

    // Months paid already are not charged again.
    auto charged_months = [&](const Due& d) { return d.month_total - int(d.paid.size()); };
    // A prepayment of 6 months at 10 each, 60 in all, with 2 months paid gives 4 charged months
    // and 60 - 10 * 2 = 40.
    auto charged = [&](const Due& d) { return d.due - d.standard * d.paid.size(); };
    auto ledger_values = [&](const QString& number, const QString& member) {
        const Due& d = dues[member];
        return QVariantList{number, batch.number, member, when, d.start, d.end, charged_months(d), d.standard, charged(d), receiver, note};
    };
    // Asks for all ledger numbers at once and inserts the rows together. numbers[i] belongs to
    // registered[i], and the log loop below relies on the same pairing, so registered must keep
    // its order from here on.
    const NumbersOutcome ledger = insert_with_ledger_numbers(c, int(registered.size()), [&](const QStringList& numbers) {
        QVariantList values;
        for (int i = 0; i < registered.size(); ++i) values << ledger_values(numbers[i], registered[i]);
        return insert_rows(c, kLedgerInsert, values);
    });
    if (ledger.outcome != NumberOutcome::Stored) {
        // The rows failed as a whole, so the first member's statement stands in the log as a
        // sample, with an empty ledger number because none was stored.
        log(QStringLiteral("  SQL语句：【") + shown_statement(kLedgerInsert, ledger_values(QString(), registered.first())) +
            QStringLiteral("】执行失败！"));
        return give_up(ledger.outcome == NumberOutcome::MonthFull ? kNumbersFullMessage : failed);
    }
    progress_->setValue(40);
    // The members whose period and paid months agree, in the order first seen.
    QStringList groups;
    QHash<QString, QStringList> members_in;
    for (int i = 0; i < registered.size(); ++i) {
        const QString& member = registered[i];
        const Due& d = dues[member];
        log(QStringLiteral("  SQL语句：【") + shown_statement(kLedgerInsert, ledger_values(ledger.numbers[i], member)) + QStringLiteral("】执行成功！"));
        log(QStringLiteral("  开始保存缴费年月明细"));
        // The paid months are part of the key because one list of unpaid months must fit the whole
        // group. Two members with the same period, of whom one has already paid the first month,
        // land in different groups.
        const QString group = d.start + QLatin1Char('\n') + d.end + QLatin1Char('\n') + d.paid.join(QLatin1Char(','));
        if (!members_in.contains(group)) groups << group;
        members_in[group] << member;
        ++out.members;
        // Adds the reduced charge, the same figure that went into the member's ledger row, so the
        // batch total equals the sum of its ledger rows.
        out.amount += charged(d);
    }
    // Each group's unpaid months, written from the ledger rows just stored.
    for (const QString& group : std::as_const(groups)) {
        const QStringList& members = members_in[group];
        const Due& d = dues[members.first()];
        QVariantList month_values;
        // The number suffix uses the month's place in the whole period, not among the unpaid ones.
        // If the first two of six months are paid, the first row written here gets place 3.
        for (int j = 0; j < d.months.size(); ++j) {
            const QString& m = d.months[j];
            if (d.paid.contains(m)) continue;
            // Five values per month, which the statement reads as mo.column1 to mo.column5: month,
            // number suffix, year, half year, quarter. Changing their order or count means
            // changing the SELECT and the division by 5 below as well.
            month_values << m << detail_number(QString(), j + 1) << year_part(m) << half_year_text(m) << quarter_text(m);
        }
        // With no month left, the VALUES list would be empty and the statement invalid.
        if (month_values.isEmpty()) continue;
        // The cross join pairs each ledger row of the group with each unpaid month: 3 members and
        // 4 months give 12 detail rows. Time, amount and receiver come from the ledger row, and
        // the detail number is the ledger number followed by the month's suffix.
        const QString sql = QStringLiteral(
            "INSERT INTO 收费明细表 (明细编号, 总账编号, 人员编号, 发生时间, 姓名, 年度, 半年, 季度, 缴费年月, 应缴金额, 实缴金额, 收款人) "
            "SELECT r.总账编号 || mo.column2, r.总账编号, r.人员编号, r.发生时间, m.姓名, mo.column3, mo.column4, mo.column5, mo.column1, "
            "r.月缴金额, r.月缴金额, r.收款人 FROM 收费登记表 r LEFT JOIN 党员信息表 m ON m.党员编号 = r.人员编号 CROSS JOIN (VALUES ") +
            QStringList(month_values.size() / 5, QStringLiteral("(?, ?, ?, ?, ?)")).join(QStringLiteral(", ")) +
            QStringLiteral(") mo WHERE r.汇总缴费记录号 = ? AND r.人员编号 IN (");
        // The month values and the batch number are bound again with each slice, so they take up
        // room beside the members: 4 months need 4 * 5 + 1 = 21 values. The order of binding is
        // months, batch number, members, as in the statement.
        const bool written = for_each_value_slice(members, member_slice(c, int(month_values.size()) + 1),
                                                  [&](const QString& marks, const QVariantList& values) {
                                                      return run(sql + marks + QLatin1Char(')'),
                                                                 month_values + QVariantList{batch.number} + values, false);
                                                  });
        if (!written) return give_up(failed);
    }
    progress_->setValue(80);
    // Runs inside the transaction, so the prepayment statuses and the payment rows are kept or
    // undone together.
    if (!update_prepayment_statuses(c, registered)) return give_up(failed);
    progress_->setValue(100);
    if (out.members == 0) return give_up(QStringLiteral("所选党员均已有缴费信息，本次没有登记任何缴费！"));
    // The batch row acknowledges what was registered, not what was ticked.
    if (!run(QStringLiteral("UPDATE 机构汇总缴费信息表 SET 交款总人数=?, 交款金额=? WHERE 记录号=?"), {out.members, out.amount, batch.number},
             false) ||
        !tx.commit())
        return give_up(failed);
    return true;
}

// Prints from the stored row and not from the boxes, so edits made after saving do not reach the
// receipt. If the query fails or finds no row, nothing is printed.
void DuesBatchPaymentWindow::on_print() {
    Recordset rs(app().shared_connection);
    if (!rs.open(QStringLiteral("SELECT 记录号, 发生时间, 交款机构, 交款人, 交款事由, 交款总人数, 交款金额, 收款机构, 收款人, 备注 "
                                "FROM 机构汇总缴费信息表 WHERE 记录号=?"),
                 {record_->text()}) ||
        rs.record_count() == 0)
        return;
    // The member count is appended to the reason, so 5 members add 【5名党员】, and the payer follows
    // the paying unit in brackets.
    print_a4_receipt(rs.text("交款事由") + QStringLiteral("【") + rs.text("交款总人数") + QStringLiteral("名党员】"), rs.text("发生时间"),
                     rs.text("交款机构") + QStringLiteral("（") + rs.text("交款人") + QStringLiteral("）"), rs.text("收款人"),
                     record_->text(), rs.real_value("交款金额"), rs.text("收款机构"), this);
}

}  // namespace md
