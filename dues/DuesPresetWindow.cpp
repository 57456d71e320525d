/*
 * Replaces the prepayment rows of the chosen members with new ones for one period. Changing a
 * combo refreshes the month count, and the button checks the members, the count and the months
 * already paid, in that order, before anything is written. The write runs in one transaction,
 * slice by slice, with deletes and inserts that move the progress bar. A refusal or failure leaves
 * the window open; success closes it with accept().
 */
#include "dues/DuesPresetWindow.h"
#include "core/AppState.h"
#include "dues/DuesLedger.h"
#include "dues/DuesMembers.h"
#include "dues/DuesPeriods.h"
#include "dues/DuesWidgets.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

using namespace md::dues;

DuesPresetWindow::DuesPresetWindow(const QStringList& members, QWidget* parent)
    : QDialog(parent), members_(chosen_members(members)) {
    setObjectName(QStringLiteral("DuesPresetWindow"));
    setWindowTitle(QStringLiteral("党费预置管理"));
    period_ = make_period_combos(this, -4, 5);
    // The count follows the period: a typed count would disagree with the months paid later.
    month_count_ = forms::make_box(QStringLiteral("编辑框_缴费月数"), this, 0, true);
    progress_ = named_progress_bar("进度条1", this);
    auto* generate = forms::make_button(QStringLiteral("按钮_批量生成党费预交"), QStringLiteral("党费收缴预置"), this);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    period_.lay_out(grid, 0, true);
    add_labelled(grid, 2, QStringLiteral("缴费月数"), month_count_);
    layout->addWidget(progress_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(generate);
    layout->addLayout(row);
    resize(420, 200);

    for (QComboBox* c : period_.all())
        connect(c, &QComboBox::currentTextChanged, this, &DuesPresetWindow::update_month_count);
    connect(generate, &QPushButton::clicked, this, &DuesPresetWindow::on_generate_clicked);
    on_created();
}

void DuesPresetWindow::on_created() {
    const QDate day = today();
    // The proposal runs from January to the current month, so in May it covers five months.
    period_.show(year_month_text(day.year(), 1), year_month_text(day.year(), day.month()));
    // Called directly too, because the combos signal only when their text changes, and show() may
    // leave it as it was.
    update_month_count();
}

void DuesPresetWindow::update_month_count() {
    month_count_->setText(QString::number(period_.month_count()));
}

void DuesPresetWindow::on_generate_clicked() {
    auto say = [this](const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); };
    if (!refuse_without_members(members_, this)) return;
    const int n = int(text::parse_int(month_count_->text()));
    // Stops a reversed period before its month list is used: by the count formula, May to March of
    // one year is 3 - 5 + 1 = -1.
    if (n <= 0) {
        say(QStringLiteral("缴费月数必须大于0"));
        return;
    }
    if (n > kMaxPeriodMonths) {
        say(kTooManyMonthsMessage);
        return;
    }
    Connection* c = app().shared_connection;
    if (!c) return;
    const QStringList months = period_.months();
    bool ok = true;
    // The flag is needed because an empty result alone would look the same as nobody having paid,
    // and a failed query must not lead to a write.
    const QHash<QString, QStringList> paid = paid_months(*c, members_, months, &ok);
    if (!ok) {
        say(QStringLiteral("缴费记录查询失败，党费预置未能完成！"));
        return;
    }
    QStringList refused;
    // Goes through members_ rather than the hash, whose order is arbitrary, so the message names
    // people in the order chosen. A member chosen twice is named once.
    for (const QString& member : members_)
        if (paid.contains(member) && !refused.contains(member)) refused << member;
    if (!refused.isEmpty()) {
        say(QStringLiteral("当前预置的时段中部分所选人员已存在缴费记录，具体人员编号为：") + refused.join(QLatin1Char(',')) +
            QStringLiteral("。请重新选择人员或改变预交起迄年月。"));
        return;
    }
    const QString start = period_.start_text(), end = period_.end_text();
    if (!write_prepayments(start, end, n)) {
        progress_->setValue(0);
        say(QStringLiteral("党费预置信息保存失败，数据未保存！"));
        return;
    }
    say(QStringLiteral("党费预交表生成完成。"));
    accept();
}

// All members or none: the old prepayments stay when any write fails.
bool DuesPresetWindow::write_prepayments(const QString& start, const QString& end, int months) {
    // Dereferenced unchecked: the caller has already returned if there is no connection.
    Connection& c = *app().shared_connection;
    Transaction tx(c);
    if (!tx.ok()) return false;
    progress_->setValue(0);
    QStringList members = members_;
    // Duplicates must go before slicing. The inserted row count is compared with the number of
    // values below, and an unregistered number given twice would come out of VALUES twice and get
    // two rows.
    members.removeDuplicates();
    // `number` names the member in `source`.
    auto insert = [&](const QString& number, const QString& standard, const QString& source, const QVariantList& values) {
        QVariantList state_values;
        const QString state = prepayment_state_sql(number, period_.months(), &state_values);
        // The values must follow the order of the ? marks: start, end, the months as a count, the
        // months again as the factor of the amount, then those of the state expression, then those
        // of the source. A standard of 20 over 5 months stores an amount of 100.
        return c.execute(QStringLiteral("INSERT INTO 党费预交信息表 (党员编号, 起始年月, 截止年月, 缴费月数, 月缴标准, 应缴党费, 缴费状态) "
                                        "SELECT %1, ?, ?, ?, %2, %2 * ?, ")
                                 .arg(number, standard) +
                             state + QStringLiteral(" FROM ") + source,
                         QVariantList{start, end, months, months} + state_values + values);
    };
    const int count = int(members.size());
    int done = 0;
    // The insert binds other values beside the member numbers, and their number grows with the
    // period: 5 months pass 4 + 5 + 1 = 10 here.
    const int slice = member_slice(c, 4 + int(period_.months().size()) + 1);
    const bool ok = for_each_value_slice(members, slice, [&](const QString& marks, const QVariantList& values) {
        // The delete comes first so that old rows neither remain beside the new ones nor satisfy
        // the NOT EXISTS test further down. COALESCE makes the amount 0 instead of NULL for a
        // member without a standard. The row count read next belongs to this insert, so nothing
        // may be executed in between.
        if (!c.execute(QStringLiteral("DELETE FROM 党费预交信息表 WHERE 党员编号 IN (") + marks + QLatin1Char(')'), values) ||
            !insert(QStringLiteral("m.党员编号"), QStringLiteral("COALESCE(m.每月应缴党费, 0)"),
                    QStringLiteral("党员信息表 m WHERE m.党员编号 IN (") + marks + QLatin1Char(')'), values))
            return false;
        // A member missing from the register still gets a prepayment, at a standard of 0.
        if (c.rows_affected() < values.size() &&
            !insert(QStringLiteral("v.column1"), QStringLiteral("0"),
                    QStringLiteral("(VALUES ") + QStringList(values.size(), QStringLiteral("(?)")).join(QLatin1Char(',')) +
                        QStringLiteral(") v WHERE NOT EXISTS (SELECT 1 FROM 党费预交信息表 p WHERE p.党员编号 = v.column1)"),
                    values))
            return false;
        // Counted per slice: 250 of 400 members done shows 62, as the integer division drops the
        // half.
        done += int(values.size());
        progress_->setValue(done * 100 / count);
        return true;
    });
    return ok && tx.commit();
}

}  // namespace md
