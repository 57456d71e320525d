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
    start_year_ = year_combo("组合框_起始年", -4, 5, this);
    start_month_ = month_combo("组合框_起始月份", this);
    end_year_ = year_combo("组合框_截止年", -4, 5, this);
    end_month_ = month_combo("组合框_截止月份", this);
    // The count follows the period: a typed count would disagree with the months paid later.
    month_count_ = forms::make_box(QStringLiteral("编辑框_缴费月数"), this, 0, true);
    progress_ = named_progress_bar("进度条1", this);
    auto* generate = forms::make_button(QStringLiteral("按钮_批量生成党费预交"), QStringLiteral("党费收缴预置"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(text_label(QStringLiteral("起始年月"), this), 0, 0);
    grid->addWidget(start_year_, 0, 1);
    grid->addWidget(start_month_, 0, 2);
    grid->addWidget(text_label(QStringLiteral("截止年月"), this), 1, 0);
    grid->addWidget(end_year_, 1, 1);
    grid->addWidget(end_month_, 1, 2);
    grid->addWidget(text_label(QStringLiteral("缴费月数"), this), 2, 0);
    grid->addWidget(month_count_, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(progress_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(generate);
    layout->addLayout(row);
    resize(420, 200);

    for (QComboBox* c : {start_year_, start_month_, end_year_, end_month_})
        connect(c, &QComboBox::currentTextChanged, this, &DuesPresetWindow::update_month_count);
    connect(generate, &QPushButton::clicked, this, &DuesPresetWindow::on_generate_clicked);
    on_created();
}

void DuesPresetWindow::on_created() {
    const QDate day = today();
    set_shown_text(start_year_, year_text(day.year()));
    set_shown_text(end_year_, year_text(day.year()));
    set_shown_text(start_month_, month_text(1));
    set_shown_text(end_month_, month_text(day.month()));
    update_month_count();
}

void DuesPresetWindow::update_month_count() {
    month_count_->setText(QString::number(month_count(shown_text(start_year_), shown_text(start_month_),
                                                      shown_text(end_year_), shown_text(end_month_))));
}

void DuesPresetWindow::on_generate_clicked() {
    auto say = [this](const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); };
    if (!refuse_without_members(members_, this)) return;
    const int n = int(text::parse_int(month_count_->text()));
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
    const QStringList months = build_month_list(shown_text(start_year_), shown_text(start_month_), shown_text(end_year_),
                                                shown_text(end_month_));
    QStringList refused;
    for (const QString& member : members_) {
        bool ok = true;
        const bool paid = !paid_months(*c, member, months, &ok).isEmpty();
        if (!ok) {
            say(QStringLiteral("缴费记录查询失败，党费预置未能完成！"));
            return;
        }
        if (paid && !refused.contains(member)) refused << member;
    }
    if (!refused.isEmpty()) {
        say(QStringLiteral("当前预置的时段中部分所选人员已存在缴费记录，具体人员编号为：") + refused.join(QLatin1Char(',')) +
            QStringLiteral("。请重新选择人员或改变预交起迄年月。"));
        return;
    }
    const QString start = shown_text(start_year_) + shown_text(start_month_);
    const QString end = shown_text(end_year_) + shown_text(end_month_);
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
    Connection& c = *app().shared_connection;
    Transaction tx(c);
    if (!tx.ok()) return false;
    progress_->setValue(0);
    const int count = int(members_.size());
    for (int k = 0; k < count; ++k) {
        const QString& member = members_[k];
        if (!c.execute(QStringLiteral("DELETE FROM 党费预交信息表 WHERE 党员编号=?"), {member})) return false;
        const QVariant monthly = c.scalar(QStringLiteral("SELECT 每月应缴党费 FROM 党员信息表 WHERE 党员编号=?"), {member});
        const double s = monthly.isNull() ? 0.0 : monthly.toDouble();
        if (!c.execute(QStringLiteral("INSERT INTO 党费预交信息表 (党员编号, 起始年月, 截止年月, 缴费月数, 月缴标准, 应缴党费, 缴费状态) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {member, start, end, months, s, s * months, QStringLiteral("待缴费")}))
            return false;
        if (!update_prepayment_status(c, member, start, end)) return false;
        progress_->setValue((k + 1) * 100 / count);
    }
    return tx.commit();
}

}  // namespace md
