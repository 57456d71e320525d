/*
 * Edits one entry of the finance table, either a new one or the one picked in the ledger. Shared
 * ledger state tells the constructor which, and the button bar then holds the mode that the save
 * reads to choose INSERT or UPDATE. The text boxes are the source for a save; the combos and the
 * organisation tree only write into them. The time of day is carried beside the date box, and the
 * loaded number is the key for an update, so both are renewed by loading, adding and saving.
 */
#include "finance/FinanceEntryEditWindow.h"
#include "core/AppState.h"
#include "core/OrgTree.h"
#include "core/RecordCodes.h"
#include "finance/FinanceState.h"
#include "finance/Money.h"
#include "forms/DateBox.h"
#include "forms/EditButtonBar.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace md::finance {

namespace {

const QString kIncome = QStringLiteral("收入");
const QString kExpense = QStringLiteral("支出");
const QString kTable = QStringLiteral("财务信息表");

// Used both for the number shown when an entry is begun and for the one given at the save, so the
// two follow the same pattern.
RecordNumberScheme entry_scheme() {
    RecordNumberScheme s;
    s.prefix = QStringLiteral("CW");
    s.period = CodePeriod::Year;
    s.width = 4;
    return s;
}

// The palette is copied, changed and set back, because palette() gives a read-only reference.
// Labels draw their text with WindowText; the edit box below takes its background from Base.
void set_text_colour(QWidget* w, quint32 bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::Grid::from_bgr(bgr));
    w->setPalette(p);
}

void set_back_colour(QWidget* w, quint32 bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ui::Grid::from_bgr(bgr));
    w->setPalette(p);
}

}  // namespace

FinanceEntryEditWindow::FinanceEntryEditWindow(QWidget* parent)
    : QDialog(parent), required_(QStringLiteral("紫色的项目必须填写才能保存！")) {
    setObjectName(QStringLiteral("FinanceEntryEditWindow"));
    setWindowTitle(QStringLiteral("财务信息编辑"));

    QGroupBox* fields = forms::make_group(QStringLiteral("分组框1"), QString(), this);
    auto* g = new QGridLayout(fields);
    int row = 0;
    // Puts caption, box and an optional widget beside it into the next grid row. It returns the
    // label because the required-field check and the amount colours need it later.
    auto add_row = [&](const QString& caption, QWidget* box, QWidget* beside) {
        QLabel* l = forms::make_label(QString(), caption, fields);
        g->addWidget(l, row, 0);
        g->addWidget(box, row, 1);
        if (beside) g->addWidget(beside, row, 2);
        ++row;
        return l;
    };
    number_ = forms::make_column_box(kTable, QStringLiteral("财务编号"), fields, true);
    add_row(QStringLiteral("财务编号"), number_, nullptr);
    date_ = new forms::DateBoxPair(QStringLiteral("发生日期"), fields);
    required_.add(date_, add_row(QStringLiteral("发生日期"), date_, nullptr));
    kind_box_ = forms::make_box(QStringLiteral("编辑框_收支类别"), fields, 0, true);   // only the combo's 收入 / 支出
    kind_combo_ = new forms::RefillCombo(QStringLiteral("组合框_收支类别"), forms::ComboSource::fixed({kIncome, kExpense}), fields, false);
    // A pick lands in the read-only box, and loading, saving and the required check all work on
    // that box.
    kind_combo_->set_target_box(kind_box_);
    required_.add(kind_box_, add_row(QStringLiteral("收支类别"), kind_box_, kind_combo_));
    category_box_ = forms::make_column_box(kTable, QStringLiteral("经费类别"), fields);
    category_combo_ = new forms::RefillCombo(QStringLiteral("组合框_经费类别"),
                                             forms::ComboSource::option_table(QStringLiteral("经费类别表"), QStringLiteral("经费类别"), true),
                                             fields, false);
    category_combo_->set_target_box(category_box_);
    required_.add(category_box_, add_row(QStringLiteral("经费类别"), category_box_, category_combo_));
    summary_box_ = forms::make_column_box(kTable, QStringLiteral("收支摘要"), fields);
    summary_combo_ = new forms::RefillCombo(QStringLiteral("组合框_收支摘要"), forms::ComboSource::used_values(kTable, QStringLiteral("收支摘要")),
                                            fields, false);
    summary_combo_->set_target_box(summary_box_);
    add_row(QStringLiteral("收支摘要"), summary_box_, summary_combo_);
    handler_box_ = forms::make_column_box(kTable, QStringLiteral("经手人"), fields);
    handler_combo_ = new forms::RefillCombo(QStringLiteral("组合框_经手人"), forms::ComboSource::used_values(kTable, QStringLiteral("经手人")),
                                            fields, false);
    handler_combo_->set_target_box(handler_box_);
    add_row(QStringLiteral("经手人"), handler_box_, handler_combo_);
    amount_box_ = forms::make_box(QStringLiteral("编辑框_发生金额"), fields);
    amount_label_ = add_row(QStringLiteral("发生金额"), amount_box_, nullptr);
    amount_label_->setObjectName(QStringLiteral("标签_发生金额"));
    org_box_ = forms::make_box(QStringLiteral("编辑框_所属党组织"), fields, 0, true);
    choose_org_ = forms::make_button(QStringLiteral("按钮_选择组织"), QStringLiteral("选择"), fields);
    add_row(QStringLiteral("账目所属党组织"), org_box_, choose_org_);
    org_tree_ = new QTreeWidget(fields);
    org_tree_->setObjectName(QStringLiteral("树型框1"));
    org_tree_->setHeaderHidden(true);
    org_tree_->setFixedHeight(80);
    org_tree_->hide();
    g->addWidget(org_tree_, row++, 1);

    QGroupBox* buttons = forms::make_group(QStringLiteral("分组框2"), QString(), this);
    auto* bl = new QHBoxLayout(buttons);
    forms::EditBarConfig bc;
    bc.with_delete = false;
    bc.modify_refusal.clear();   // 修改 reopens the entry in the number box; nothing to test
    bar_ = new forms::EditButtonBar(bc, buttons);
    bar_->add_buttons_to(bl);
    // The organisation picker is never locked.
    bar_->set_lock_set({number_, date_, kind_box_, category_box_, summary_box_, handler_box_, kind_combo_, category_combo_,
                        summary_combo_, handler_combo_, amount_box_});
    // The organisation box is left out, so the bar does not empty it and the next entry can keep
    // the same organisation.
    for (QWidget* w : std::initializer_list<QWidget*>{number_, date_, kind_box_, category_box_, summary_box_, handler_box_, amount_box_})
        bar_->add_to_clear_set(w);

    auto* main = new QVBoxLayout(this);
    main->addWidget(fields);
    main->addWidget(buttons);

    // Connected before begin_add() below; otherwise an add_begun sent from there would find no
    // handler, and the first entry would have no number or time.
    connect(bar_, &forms::EditButtonBar::add_begun, this, &FinanceEntryEditWindow::on_add_begun);
    connect(bar_, &forms::EditButtonBar::save_requested, this, &FinanceEntryEditWindow::on_save_clicked);
    connect(choose_org_, &QPushButton::clicked, this, &FinanceEntryEditWindow::on_choose_org_clicked);
    connect(date_, &forms::DateBoxPair::date_picked, this, [this](const QDate& d) {
        // The day picked, at the time of day the entry has (a new entry: when 新增 ran).
        entry_time_ = QDateTime(d, entry_time_.isValid() ? entry_time_.time() : QTime(0, 0));
    });
    connect(kind_combo_, &forms::RefillCombo::item_picked, this, [this] { amount_colours(true); });
    // The item is null when the current item is cleared, and changes while the tree is hidden are
    // not the user's choice. After a pick the tree closes and the button caption goes back, since
    // the button handler reads its state from that caption.
    connect(org_tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item || org_tree_->isHidden()) return;
        org_box_->setText(org_path(item));
        org_tree_->hide();
        choose_org_->setText(QStringLiteral("选择"));
    });

    // The opener sets the mode before it creates the window. Any value but 1 means modification of
    // the picked entry, and the button for new entries is hidden then.
    if (ledger_state().entry_add_mode == 1) {
        bar_->begin_add();
    } else {
        bar_->new_button()->hide();
        entry_load();
        bar_->begin_modify();
    }
}

// Puts the mode back, so an opening that does not set it starts as a modification.
FinanceEntryEditWindow::~FinanceEntryEditWindow() { ledger_state().entry_add_mode = 0; }

int FinanceEntryEditWindow::entry_update_mode() const { return bar_->state() == forms::EditState::Modify ? 1 : 0; }

// A proposal for display only; the save asks for the code again. Without a connection it is empty.
QString FinanceEntryEditWindow::entry_next_number() {
    Connection* c = app().shared_connection;
    return c ? entry_scheme().next_stored_code(*c, kTable, QStringLiteral("财务编号")) : QString();
}

void FinanceEntryEditWindow::on_add_begun() {
    // No row belongs to the new entry yet; the key of an earlier one must not remain.
    loaded_number_.clear();
    // A new entry is dated at the time 新增 ran, on the day picked next.
    const QTime now = QTime::currentTime();
    // Rebuilt from hour, minute and second to drop the milliseconds: 14:20:35.678 becomes
    // 14:20:35.
    entry_time_ = QDateTime(QDate::currentDate(), QTime(now.hour(), now.minute(), now.second()));
    number_->setText(entry_next_number());
}

// Fills the boxes from the entry picked in the ledger. If the row can't be read, loaded_number_
// stays empty, and a later save in modify mode is refused. The recordset is shared by the program,
// so it is closed on the failing path as well as after the last value is read.
void FinanceEntryEditWindow::entry_load() {
    const QString number = ledger_state().picked_number;
    Recordset* rs = app().shared_recordset;
    if (!rs || !rs->open(QStringLiteral("select * from 财务信息表 where 财务编号=?"), {number}) || rs->eof()) {
        if (rs) rs->close();
        return;
    }
    // A null becomes an invalid time; the date box is then not set below, and a save without a
    // typed time falls back to midnight.
    entry_time_ = rs->is_null("发生时间") ? QDateTime() : rs->datetime_value("发生时间");
    org_box_->setText(rs->text("所属机构"));
    kind_box_->setText(rs->text("收支类别"));
    category_box_->setText(rs->text("经费类别"));
    summary_box_->setText(rs->text("收支摘要"));
    handler_box_->setText(rs->text("经手人"));
    // Both columns are read as whole cents while the recordset is open; the one to show is chosen
    // afterwards by 收支类别.
    const qint64 income = cents_of(rs->real_value("收入")), expense = cents_of(rs->real_value("支出"));
    rs->close();
    loaded_number_ = number;
    number_->setText(number);
    // The box shows the stored day; the stored time of day is kept for the save.
    if (entry_time_.isValid()) date_->set_date(entry_time_.date());
    amount_box_->setText(amount_text(kind_box_->text() == kIncome ? income : expense));
    amount_colours(false);
}

// The pick flag changes only the label shade of an income. Anything that is not 收入, an empty kind
// included, gets the expense colours.
void FinanceEntryEditWindow::amount_colours(bool after_pick) {
    if (kind_box_->text() == kIncome) {
        set_text_colour(amount_label_, after_pick ? 65280 : 32768);
        set_back_colour(amount_box_, 8429696);
    } else {
        set_text_colour(amount_label_, 255);
        set_back_colour(amount_box_, 255);
    }
}

// Returns nothing, so a void caller can show the message and leave in one statement: return
// fail(...).
void FinanceEntryEditWindow::fail(const QString& message) { ui::message_box(message, ui::Buttons::Ok, QString(), this); }

// Checks everything first and writes last. A failed check or statement returns before
// bar_->saved(), so the bar keeps its mode and the user can correct the entry and save again.
void FinanceEntryEditWindow::on_save_clicked() {
    // Covers date, kind and category; organisation and handler are not in that set and have their
    // own messages below.
    if (!required_.check(this)) return;
    if (org_box_->text().isEmpty()) return fail(QStringLiteral("请选择账目所属党组织！"));
    if (handler_box_->text().isEmpty()) return fail(QStringLiteral("经手人必须填写！"));
    // The day saved is the day the box shows, typed or picked.
    const forms::DateRead typed = forms::read_date_text(date_->text(), true);
    if (!typed.ok() || typed.empty()) return fail(QStringLiteral("日期格式不正确，请重新选择日期！"));
    const QTime typed_time = typed.value.time();
    // A typed time wins, and midnight counts as no time typed. For an entry of 14:20, typing 09:30
    // stores 09:30, while a date alone keeps 14:20; with no valid entry time it is 00:00.
    const QTime time = typed_time != QTime(0, 0) ? typed_time : entry_time_.isValid() ? entry_time_.time() : QTime(0, 0);
    const QDateTime when(typed.value.date(), time);
    const QString kind = kind_box_->text();
    qint64 cents = 0;
    // The kind is tested against both words because the lines below treat whatever is not 收入 as an
    // expense.
    if ((kind != kIncome && kind != kExpense) || !parse_amount(amount_box_->text(), cents))
        return fail(QStringLiteral("数据保存失败！"));
    Connection* conn = app().shared_connection;
    if (!conn) return fail(QStringLiteral("数据保存失败！"));
    // The amount goes into one column and zero into the other, so changing an entry from 收入 to 支出
    // also clears its old income.
    const double income = kind == kIncome ? amount_value(cents) : 0.0;
    const double expense = kind == kIncome ? 0.0 : amount_value(cents);
    // The order must match the column order of both statements below. The number is added outside
    // the list: at the end for the WHERE of the UPDATE, in front for the INSERT.
    const QVariantList values{org_box_->text(), when, kind, category_box_->text(), summary_box_->text(),
                              handler_box_->text(), income, expense};
    if (bar_->state() == forms::EditState::Modify) {
        // Keyed on the loaded number: the number box is not the user's to change.
        if (loaded_number_.isEmpty()
            || !conn->execute(QStringLiteral("UPDATE 财务信息表 SET 所属机构=?,发生时间=?,收支类别=?,经费类别=?,收支摘要=?,经手人=?,收入=?,支出=? WHERE 财务编号=?"),
                              values + QVariantList{loaded_number_})
            || conn->rows_affected() < 1)
            return fail(QStringLiteral("数据保存失败！"));
    } else {
        // The code is handed in by the numbering helper, and may differ from the one shown since
        // the entry was begun if another was stored in between.
        const QString stored = insert_with_next_code(*conn, entry_scheme(), kTable, QStringLiteral("财务编号"), [&](const QString& code) {
            return conn->execute(QStringLiteral("INSERT INTO 财务信息表(财务编号,所属机构,发生时间,收支类别,经费类别,收支摘要,经手人,收入,支出) VALUES (?,?,?,?,?,?,?,?,?)"),
                                 QVariantList{code} + values);
        });
        if (stored.isEmpty()) return fail(QStringLiteral("数据保存失败！"));
        // The stored code becomes the key and the shown number, so a modification straight after
        // this save updates the row just inserted.
        loaded_number_ = stored;
        number_->setText(stored);
    }
    // The saved moment becomes the entry's time, so the next save without a typed time keeps it.
    entry_time_ = when;
    date_->set_date(when.date());
    bar_->saved();
    // Sent last, when the row is stored and the window's own state is settled, so a listener that
    // reloads sees the finished entry.
    emit saved();
}

// The button caption is the open or closed state: 选择 opens the tree, 关闭 closes it without touching
// the organisation box. Each place that hides the tree must therefore reset the caption too.
void FinanceEntryEditWindow::on_choose_org_clicked() {
    if (choose_org_->text() == QStringLiteral("选择")) {
        choose_org_->setText(QStringLiteral("关闭"));
        if (Recordset* rs = app().shared_recordset) {
            // Filling the tree and clearing its current item would otherwise send
            // currentItemChanged to the handler that takes a choice.
            const QSignalBlocker block(org_tree_);
            load_org_tree(org_tree_, *rs, QStringLiteral("无"));
            // With no current item, a click on any entry is a change, the first one included, and
            // so reaches the handler.
            org_tree_->setCurrentItem(nullptr);
            org_tree_->expandAll();
        }
        org_tree_->show();
    } else {
        org_tree_->hide();
        choose_org_->setText(QStringLiteral("选择"));
    }
}

}  // namespace md::finance
