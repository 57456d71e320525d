/*
 * Gives all chosen members the same base, percentage and monthly amount. Editing the base or the
 * percentage recomputes the amount, which can also be typed directly, and the button saves
 * whatever the three boxes then hold. The members are updated one by one in a single transaction,
 * so one failed update means that none is committed. Success closes the window, while a failure
 * resets the progress bar and keeps the input.
 */
#include "dues/DuesStandardWindow.h"
#include "core/AppState.h"
#include "dues/DuesMembers.h"
#include "dues/DuesWidgets.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

using namespace md::dues;

DuesStandardWindow::DuesStandardWindow(const QStringList& members, QWidget* parent)
    : QDialog(parent), members_(chosen_members(members)) {
    setObjectName(QStringLiteral("DuesStandardWindow"));
    setWindowTitle(QStringLiteral("缴纳标准设置"));
    auto* grid = new QGridLayout;
    base_ = forms::make_box(QStringLiteral("编辑框_计算基数"), this, 0, false);
    ratio_ = forms::make_box(QStringLiteral("编辑框_缴纳比例"), this, 0, false);
    amount_ = forms::make_box(QStringLiteral("编辑框_应缴党费"), this, 0, false);
    add_labelled(grid, 0, QStringLiteral("党费计算基数"), base_);
    grid->addWidget(text_label(QStringLiteral("（一般指工资总额中相对固定的、经常性的税后工资收入）"), this), 0, 2);
    add_labelled(grid, 1, QStringLiteral("党费缴纳比例"), ratio_);
    grid->addWidget(text_label(QStringLiteral("%    填写 % 前的数字"), this), 1, 2);
    add_labelled(grid, 2, QStringLiteral("每月应缴党费"), amount_);

    auto* note1 = text_label(QStringLiteral("党员交纳党费的比例为：每月工资收入(税后)在3000元以下(含3000元)者，交纳月工资收入的0.5％；"
                                            "3000元以上至5000元(含5000元)者，交纳1％；5000元以上至10000元(含10000元)者，交纳1.5％；"
                                            "10000元以上者，交纳2％。"),
                             this, true);
    note1->setObjectName(QStringLiteral("透明标签1"));
    auto* note2 = text_label(QStringLiteral("对按月领工资的党员，应缴党费会根据以上两项自动计算生成。对无固定收入的党员，"
                                            "请直接填写每月应缴党费金额值。"),
                             this, true);
    note2->setObjectName(QStringLiteral("透明标签2"));
    progress_ = named_progress_bar("进度条1", this);
    auto* ok = forms::make_button(QStringLiteral("按钮_确定"), QStringLiteral("确定"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note1);
    layout->addWidget(note2);
    layout->addWidget(progress_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    layout->addLayout(row);
    resize(560, 300);

    // Only these two boxes trigger the calculation. An amount typed by hand therefore stays until
    // the base or the percentage is edited again, which overwrites it.
    connect(base_, &QLineEdit::textChanged, this, &DuesStandardWindow::on_amount_inputs_changed);
    connect(ratio_, &QLineEdit::textChanged, this, &DuesStandardWindow::on_amount_inputs_changed);
    connect(ok, &QPushButton::clicked, this, &DuesStandardWindow::on_ok_clicked);
}

void DuesStandardWindow::on_amount_inputs_changed() {
    // The ratio is a percentage: a base of 4000 at 1 gives 40.
    amount_->setText(text::number_text(text::parse_real(base_->text()) * text::parse_real(ratio_->text()) / 100));
}

void DuesStandardWindow::on_ok_clicked() {
    // Read from its box rather than recalculated, because members without a fixed income have an
    // amount typed in with no base or percentage behind it.
    const double amount = text::parse_real(amount_->text());
    if (!text::real_positive(amount)) {
        ui::message_box(QStringLiteral("每月应缴党费应当大于0 ！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    if (!refuse_without_members(members_, this)) return;
    Connection* c = app().shared_connection;
    const double base = text::parse_real(base_->text()), ratio = text::parse_real(ratio_->text());
    progress_->setValue(0);
    // A missing connection takes the same path as a failed write, down to the message and the
    // reset bar.
    bool ok = c != nullptr;
    if (ok) {
        // The transaction lives only in this block, so it has ended before a message box waits for
        // the user.
        Transaction tx(*c);
        ok = tx.ok();
        const int n = int(members_.size());
        // The first failure ends the loop, and the commit below is then skipped.
        for (int i = 0; ok && i < n; ++i) {
            ok = c->execute(QStringLiteral("UPDATE 党员信息表 SET 党费计算基数=?, 党费缴纳比例=?, 每月应缴党费=? WHERE 党员编号=?"),
                            {base, ratio, amount, members_[i]});
            // Multiplied before dividing, since i + 1 over n alone would be 0 until the last
            // member; the first of three shows 33.
            progress_->setValue((i + 1) * 100 / n);
        }
        ok = ok && tx.commit();
    }
    if (!ok) {
        progress_->setValue(0);
        ui::message_box(QStringLiteral("党费缴纳标准设置失败，数据未保存！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    // Lets pending paint events run, so the full bar can appear before the message box opens.
    QApplication::processEvents();
    ui::message_box(QStringLiteral("所选全部人员 党费缴纳标准设置完成！！"), ui::Buttons::Ok, QString(), this);
    accept();
}

}  // namespace md
