/*
 * Shows one member's dues basis and payments, with the months of the chosen payment, and lets the
 * user reprint or delete that payment. The constructor builds the controls, then loads the basis
 * and the payment list, which chooses its last entry. Choosing an entry sets
 * history_selected_ledger_number_, the key from which the details, the month rows, the receipt and
 * the deletion all work. A successful deletion loads the list again, so the selection and the
 * panels follow the database.
 */
#include "dues/MemberDuesHistoryWindow.h"
#include "core/AppState.h"
#include "core/GridFill.h"
#include "dues/DuesLedger.h"
#include "dues/DuesWidgets.h"
#include "dues/Receipts.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

namespace md {

using namespace md::dues;

namespace {
QLineEdit* shown_box(const char* name, QWidget* parent) { return forms::make_box(QString::fromUtf8(name), parent, 0, true); }
}  // namespace

MemberDuesHistoryWindow::MemberDuesHistoryWindow(const QString& member, QWidget* parent) : QDialog(parent), member_(member) {
    setObjectName(QStringLiteral("MemberDuesHistoryWindow"));
    setWindowTitle(QStringLiteral("个人党费缴纳记录"));

    group1_ = forms::make_group(QStringLiteral("分组框1"), QStringLiteral("基本信息"), this);
    number_ = shown_box("编辑框_党员编号", group1_);
    name_ = shown_box("编辑框_姓名", group1_);
    identity_ = shown_box("编辑框_当前身份", group1_);
    base_ = shown_box("编辑框_党费计算基数", group1_);
    ratio_ = shown_box("编辑框_党费缴纳比例", group1_);
    monthly_dues_ = shown_box("编辑框_每月应缴党费", group1_);
    auto* g1 = new QGridLayout(group1_);
    add_labelled(g1, 0, QStringLiteral("党员编号"), number_);
    add_labelled(g1, 0, QStringLiteral("姓名"), name_, 2);
    add_labelled(g1, 0, QStringLiteral("当前身份"), identity_, 4);
    add_labelled(g1, 1, QStringLiteral("党费计算基数"), base_);
    add_labelled(g1, 1, QStringLiteral("党费缴纳比例"), ratio_, 2);
    g1->addWidget(text_label(QStringLiteral("%"), group1_), 1, 4);
    add_labelled(g1, 1, QStringLiteral("每月应缴党费"), monthly_dues_, 5);

    // The contents of this group, of group3_ and of group5_ have no Qt layout; layout() places
    // them by hand. group1_ and group4_ arrange their boxes with grids.
    group2_ = forms::make_group(QStringLiteral("分组框2"), QString(), this);
    auto* list_label = text_label(QStringLiteral("缴费总账列表"), group2_);
    list_label->move(4, 36);
    ledgers_ = new QListWidget(group2_);
    ledgers_->setObjectName(QStringLiteral("列表框1"));
    modify_ = forms::make_button(QStringLiteral("按钮_修改总账"), QStringLiteral("修改"), group2_);
    modify_->setEnabled(false);
    delete_ = forms::make_button(QStringLiteral("按钮_删除总账"), QStringLiteral("删除"), group2_);

    group3_ = forms::make_group(QStringLiteral("分组框3"), QString(), this);
    group4_ = forms::make_group(QStringLiteral("分组框4"), QString(), group3_);
    time_ = shown_box("编辑框_发生时间", group4_);
    start_ = shown_box("编辑框_起始年月", group4_);
    end_ = shown_box("编辑框_截止年月", group4_);
    months_ = shown_box("编辑框_缴费月数", group4_);
    monthly_ = shown_box("编辑框_月缴金额", group4_);
    total_ = shown_box("编辑框_合计金额", group4_);
    receiver_ = shown_box("编辑框_收款人", group4_);
    note_ = shown_box("编辑框_备注", group4_);
    print_ = forms::make_button(QStringLiteral("按钮_打印党费收据"), QStringLiteral("打印当前记录收据"), group4_);
    auto* g4 = new QGridLayout(group4_);
    add_labelled(g4, 0, QStringLiteral("发生时间"), time_);
    add_labelled(g4, 0, QStringLiteral("起始年月"), start_, 2);
    add_labelled(g4, 0, QStringLiteral("截止年月"), end_, 4);
    add_labelled(g4, 1, QStringLiteral("缴费月数"), months_);
    add_labelled(g4, 1, QStringLiteral("月缴金额"), monthly_, 2);
    add_labelled(g4, 1, QStringLiteral("合计金额"), total_, 4);
    add_labelled(g4, 2, QStringLiteral("收款人"), receiver_);
    add_labelled(g4, 2, QStringLiteral("备注说明"), note_, 2);
    g4->addWidget(print_, 2, 5);
    group4_->adjustSize();
    group5_ = forms::make_group(QStringLiteral("分组框5"), QStringLiteral("缴费明细列表"), group3_);
    grid_ = new ui::Grid(group5_);
    grid_->setObjectName(QStringLiteral("高级表格1"));

    // Row -1 means that no entry is current, so there is no payment to load.
    connect(ledgers_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) on_ledger_selected();
    });
    connect(print_, &QPushButton::clicked, this, &MemberDuesHistoryWindow::on_print);
    connect(delete_, &QPushButton::clicked, this, &MemberDuesHistoryWindow::on_delete);
    resize(900, 600);
    // Loading comes after all controls exist, since the two loaders fill the boxes, the list and
    // the grid and switch the buttons.
    load_member_basis();
    load_ledger_list();
}

// Qt also sends a resize event before a window is first shown, so this makes the first placement
// as well.
void MemberDuesHistoryWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    layout();
}

// Works from top to bottom and left to right, because each panel takes its place from the geometry
// just set for the one before. At 900 wide, group2_ covers x 2 to 212, group3_ starts at 216 and
// is 900 - 216 - 12 = 672 wide, and group4_ inside it is 668. The qMax calls keep sizes from going
// negative in a very small window.
void MemberDuesHistoryWindow::layout() {
    const int W = width(), H = height();
    group1_->setGeometry(2, 0, qMax(0, W - 12), group1_->sizeHint().height());
    const int top2 = group1_->y() + group1_->height() + 2;
    group2_->setGeometry(group1_->x(), top2, 210, qMax(0, H - top2 - 40));
    ledgers_->setGeometry(2, 60, group2_->width() - 4, qMax(0, group2_->height() - 60 - 50));
    const int buttons_top = ledgers_->y() + ledgers_->height() + 4;
    modify_->move(4, buttons_top);
    delete_->move(8 + modify_->sizeHint().width(), buttons_top);
    const int left3 = group2_->x() + group2_->width() + 4;
    group3_->setGeometry(left3, group2_->y(), qMax(0, W - left3 - 12), group2_->height());
    // From here on the coordinates are relative to group3_, the parent of group4_ and group5_, and
    // for the grid relative to group5_.
    group4_->setGeometry(2, 4, qMax(0, group3_->width() - 4), group4_->sizeHint().height());
    const int top5 = group4_->y() + group4_->height() + 4;
    group5_->setGeometry(group4_->x(), top5, group4_->width(), qMax(0, group3_->height() - top5 - 20));
    grid_->setGeometry(2, 15, qMax(0, group5_->width() - 4), qMax(0, group5_->height() - 15 - 2));
    size_grid_columns(*grid_);
}

void MemberDuesHistoryWindow::load_member_basis() {
    Recordset rs(app().shared_connection);
    // Set before the query, so the number shows even when the member's row cannot be read; the
    // other boxes then stay empty.
    number_->setText(member_);
    if (!rs.open(QStringLiteral("SELECT 姓名, 当前身份, 党费计算基数, 党费缴纳比例, 每月应缴党费 FROM 党员信息表 WHERE 党员编号=?"), {member_}) ||
        rs.record_count() == 0)
        return;
    name_->setText(rs.text(0));
    identity_->setText(rs.text(1));
    base_->setText(text::number_text(rs.real_value(2)));
    ratio_->setText(text::number_text(rs.real_value(3)));
    monthly_dues_->setText(text::number_text(rs.real_value(4)));
}

void MemberDuesHistoryWindow::load_ledger_list() {
    // Holds to the end of the function, so neither clear() nor setCurrentRow() reaches
    // on_ledger_selected while the list is half built. That is why it is called by hand at the
    // end, exactly once per load.
    const QSignalBlocker block(ledgers_);
    ledgers_->clear();
    Recordset rs(app().shared_connection);
    // ZZ + year + month + sequence: the number's order is the order of the payments.
    if (rs.open(QStringLiteral("SELECT 总账编号, 起始年月, 截止年月 FROM 收费登记表 WHERE 人员编号=? ORDER BY 总账编号"), {member_}))
        for (; !rs.eof(); rs.move_next()) {
            auto* item = new QListWidgetItem(rs.text(0) + QLatin1Char('(') + rs.text(1) + QLatin1Char('-') + rs.text(2) + QLatin1Char(')'));
            // The entry's text carries the period in brackets after the number, so the bare number
            // is kept apart as the key for the queries.
            item->setData(Qt::UserRole, rs.text(0));
            ledgers_->addItem(item);
        }
    if (ledgers_->count() == 0) {
        clear_ledger();
        return;
    }
    // With the list in payment order the last row is the latest payment.
    ledgers_->setCurrentRow(ledgers_->count() - 1);
    on_ledger_selected();
}

// The number has to be set first, since show_ledger and load_month_rows both query by it. The
// buttons are enabled here because clear_ledger may have disabled them.
void MemberDuesHistoryWindow::on_ledger_selected() {
    QListWidgetItem* item = ledgers_->currentItem();
    if (!item) return;
    history_selected_ledger_number_ = item->data(Qt::UserRole).toString();
    show_ledger();
    load_month_rows();
    print_->setEnabled(true);
    delete_->setEnabled(true);
}

void MemberDuesHistoryWindow::show_ledger() {
    Recordset rs(app().shared_connection);
    if (!rs.open(QStringLiteral("SELECT 发生时间, 起始年月, 截止年月, 缴费月数, 月缴金额, 合计金额, 收款人, 备注 FROM 收费登记表 WHERE 总账编号=?"),
                 {history_selected_ledger_number_}) ||
        rs.record_count() == 0)
        return;
    time_->setText(text::date_text(rs.datetime_value(0), false));
    start_->setText(rs.text(1));
    end_->setText(rs.text(2));
    months_->setText(QString::number(rs.int_value(3)));
    monthly_->setText(text::number_text(rs.real_value(4)));
    total_->setText(text::number_text(rs.real_value(5)));
    receiver_->setText(rs.text(6));
    note_->setText(rs.text(7));
}

// The rows are ordered by ID, as in the ticket receipt's query, so the screen and the ticket list
// the months alike.
void MemberDuesHistoryWindow::load_month_rows() {
    Recordset rs(app().shared_connection);
    if (rs.open(QStringLiteral("select 明细编号,缴费年月,应缴金额,实缴金额 from 收费明细表 where 总账编号=? order by ID"),
                {history_selected_ledger_number_}))
        fill_grid_from_recordset(*grid_, {QStringLiteral("应缴金额"), QStringLiteral("实缴金额")}, rs, true, true);
    size_grid_columns(*grid_);
}

// No payment left: nothing shown, nothing to print or delete.
void MemberDuesHistoryWindow::clear_ledger() {
    // An empty number is the mark for "no payment chosen": on_print and on_delete return at once
    // when they see it.
    history_selected_ledger_number_.clear();
    for (QLineEdit* e : {time_, start_, end_, months_, monthly_, total_, receiver_, note_}) e->clear();
    grid_->reset();
    print_->setEnabled(false);
    delete_->setEnabled(false);
}

// Prints from the texts on screen; only the ticket's month lines come from a new query. The period
// joins the two boxes, so 2016年1月 and 2016年3月 become 2016年1月至2016年3月.
void MemberDuesHistoryWindow::on_print() {
    if (history_selected_ledger_number_.isEmpty()) return;
    const QString period = start_->text() + QStringLiteral("至") + end_->text();
    // A4 is the one mode handled apart; whatever else effective_print_mode returns goes to
    // print_ticket_receipt below.
    if (effective_print_mode(app().startup.print_mode) == A4Mode) {
        // The time box holds text, so it is parsed back and reduced to its day for this receipt,
        // while the ticket gets the box's text unchanged.
        print_a4_receipt(period + QStringLiteral("党费"), text::date_text(text::parse_date(time_->text()).date()), name_->text(),
                         receiver_->text(), history_selected_ledger_number_, text::parse_real(total_->text()),
                         app().startup.receipt_footer, this);
        return;
    }
    // The query's aliases name the two printed columns: one line for each month, with the amount
    // actually paid.
    print_ticket_receipt(period, time_->text(), name_->text(), receiver_->text(),
                         QStringLiteral("SELECT 缴费年月 as 项目,实缴金额 as 金额 FROM 收费明细表 WHERE 总账编号=? ORDER BY ID"),
                         {history_selected_ledger_number_}, history_selected_ledger_number_, this);
}

// Asks twice, because the deletion cannot be undone. A refusal at either question leaves the data
// and the display as they were.
void MemberDuesHistoryWindow::on_delete() {
    if (history_selected_ledger_number_.isEmpty()) return;
    if (!ui::confirm(QStringLiteral("当前操作会删除所选收费记录及其下面的全部明细记录，并且不可恢复。现在确定要删除收费记录么？"), QString(), this))
        return;
    if (!ui::confirm(QStringLiteral("为确保你不是误操作，请再次确认。确定要马上删除当前选中的收费记录么？"), QString(), this)) return;
    Connection& c = *app().shared_connection;
    bool ok = false;
    {
        // The inner block ends the transaction's life before a message box waits for the user or
        // the list is read again.
        Transaction tx(c);
        // The && chain stops at the first failure, so commit is reached only when the month rows,
        // the payment and the member's prepayment status have all gone through. The status is
        // updated after the deletes, within the same transaction, so that it can take them into
        // account.
        ok = tx.ok() && c.execute(QStringLiteral("DELETE FROM 收费明细表 WHERE 总账编号=?"), {history_selected_ledger_number_}) &&
             c.execute(QStringLiteral("DELETE FROM 收费登记表 WHERE 总账编号=?"), {history_selected_ledger_number_}) &&
             update_prepayment_status(c, member_) && tx.commit();
    }
    if (!ok) {
        ui::message_box(QStringLiteral("收费记录删除失败，数据未删除！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    // Chooses the latest payment that remains, or empties the panels when this was the last one.
    load_ledger_list();
}

}  // namespace md
