#include "finance/FinanceEntryEditWindow.h"
#include "core/AppState.h"
#include "core/OrgTree.h"
#include "core/PopUpComboBox.h"
#include "core/RecordCodes.h"
#include "finance/FinanceState.h"
#include "finance/Money.h"
#include "platform/text/Text.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"

#include <QCalendarWidget>
#include <QDateEdit>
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

RecordNumberScheme entry_scheme() {
    RecordNumberScheme s;
    s.prefix = QStringLiteral("CW");
    s.period = CodePeriod::Year;
    s.width = 4;
    return s;
}

template <class W>
W* named(const char* name, QWidget* parent) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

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

FinanceEntryEditWindow::FinanceEntryEditWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FinanceEntryEditWindow"));
    setWindowTitle(QStringLiteral("财务信息编辑"));

    auto* fields = named<QGroupBox>("分组框1", this);
    auto* g = new QGridLayout(fields);
    int row = 0;
    auto add_row = [&](const char* caption, QWidget* box, QWidget* picker, bool required) {
        auto* l = new QLabel(QString::fromUtf8(caption), fields);
        // The fields 保存 tests first are marked in colour.
        if (required) set_text_colour(l, 0x800080);
        g->addWidget(l, row, 0);
        g->addWidget(box, row, 1);
        if (picker) g->addWidget(picker, row, 2);
        ++row;
        return l;
    };
    number_ = named<QLineEdit>("编辑框_财务编号", fields);
    number_->setReadOnly(true);
    add_row("财务编号", number_, nullptr, false);
    date_box_ = named<QLineEdit>("编辑框_发生日期", fields);
    date_picker_ = named<QDateEdit>("日期框_发生日期", fields);
    date_picker_->setCalendarPopup(true);
    date_picker_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_picker_->setDate(QDate::currentDate());
    add_row("发生日期", date_box_, date_picker_, true);
    kind_box_ = named<QLineEdit>("编辑框_收支类别", fields);
    kind_box_->setReadOnly(true);   // only the combo's 收入 / 支出
    kind_combo_ = named<QComboBox>("组合框_收支类别", fields);
    kind_combo_->addItems({kIncome, kExpense});
    kind_combo_->setCurrentIndex(-1);
    add_row("收支类别", kind_box_, kind_combo_, true);
    category_box_ = named<QLineEdit>("编辑框_经费类别", fields);
    category_combo_ = named<PopUpComboBox>("组合框_经费类别", fields);
    add_row("经费类别", category_box_, category_combo_, true);
    summary_box_ = named<QLineEdit>("编辑框_收支摘要", fields);
    summary_combo_ = named<PopUpComboBox>("组合框_收支摘要", fields);
    add_row("收支摘要", summary_box_, summary_combo_, false);
    handler_box_ = named<QLineEdit>("编辑框_经手人", fields);
    handler_combo_ = named<PopUpComboBox>("组合框_经手人", fields);
    add_row("经手人", handler_box_, handler_combo_, false);
    amount_box_ = named<QLineEdit>("编辑框_发生金额", fields);
    amount_label_ = add_row("发生金额", amount_box_, nullptr, false);
    amount_label_->setObjectName(QStringLiteral("标签_发生金额"));
    amount_label_->setAutoFillBackground(false);
    org_box_ = named<QLineEdit>("编辑框_所属党组织", fields);
    org_box_->setReadOnly(true);
    choose_org_ = named<QPushButton>("按钮_选择组织", fields);
    choose_org_->setText(QStringLiteral("选择"));
    choose_org_->setAutoDefault(false);
    add_row("账目所属党组织", org_box_, choose_org_, false);
    org_tree_ = named<QTreeWidget>("树型框1", fields);
    org_tree_->setHeaderHidden(true);
    org_tree_->setFixedHeight(80);
    org_tree_->hide();
    g->addWidget(org_tree_, row++, 1);

    auto* bar = named<QGroupBox>("分组框2", this);
    auto* bl = new QHBoxLayout(bar);
    add_ = named<QPushButton>("按钮_新增", bar);
    add_->setText(QStringLiteral("新增"));
    modify_ = named<QPushButton>("按钮_修改", bar);
    modify_->setText(QStringLiteral("修改"));
    save_ = named<QPushButton>("按钮_保存", bar);
    save_->setText(QStringLiteral("保存"));
    for (QPushButton* b : {add_, modify_, save_}) {
        b->setAutoDefault(false);
        bl->addWidget(b);
    }
    auto* main = new QVBoxLayout(this);
    main->addWidget(fields);
    main->addWidget(bar);

    connect(add_, &QPushButton::clicked, this, &FinanceEntryEditWindow::on_add_clicked);
    connect(modify_, &QPushButton::clicked, this, &FinanceEntryEditWindow::on_modify_clicked);
    connect(save_, &QPushButton::clicked, this, &FinanceEntryEditWindow::on_save_clicked);
    connect(choose_org_, &QPushButton::clicked, this, &FinanceEntryEditWindow::on_choose_org_clicked);
    auto picked_day = [this](QDate d) {
        // The day picked, at the time of day the entry has (a new entry: when 新增 ran).
        entry_time_ = QDateTime(d, entry_time_.isValid() ? entry_time_.time() : QTime::currentTime());
        date_box_->setText(md::text::date_text_cn(d));
    };
    connect(date_picker_, &QDateEdit::dateChanged, this, picked_day);
    connect(date_picker_->calendarWidget(), &QCalendarWidget::clicked, this, picked_day);
    connect(kind_combo_, &QComboBox::activated, this, [this](int i) {
        kind_box_->setText(kind_combo_->itemText(i));
        amount_colours(true);
    });
    for (auto [combo, box] : {std::pair{category_combo_, category_box_}, std::pair{summary_combo_, summary_box_},
                              std::pair{handler_combo_, handler_box_}}) {
        QLineEdit* b = box;
        PopUpComboBox* c = combo;
        connect(c, &QComboBox::activated, this, [b, c](int i) { b->setText(c->itemText(i)); });
    }
    connect(category_combo_, &PopUpComboBox::will_pop_up, this, [this] {
        category_combo_->clear();
        Recordset* rs = app().shared_recordset;
        if (rs && rs->open(QStringLiteral("select 经费类别 from 经费类别表 ORDER BY 经费类别"))) {
            for (; !rs->eof(); rs->move_next()) category_combo_->addItem(rs->text(0));
            rs->close();
        }
    });
    connect(summary_combo_, &PopUpComboBox::will_pop_up, this, [this] { fill_used_values(summary_combo_, QStringLiteral("收支摘要")); });
    connect(handler_combo_, &PopUpComboBox::will_pop_up, this, [this] { fill_used_values(handler_combo_, QStringLiteral("经手人")); });
    connect(org_tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item || org_tree_->isHidden()) return;
        org_box_->setText(org_path(item));
        org_tree_->hide();
        choose_org_->setText(QStringLiteral("选择"));
    });

    if (ledger_state().entry_add_mode == 1) {
        on_add_clicked();
    } else {
        add_->hide();
        entry_load();
        on_modify_clicked();
    }
}

FinanceEntryEditWindow::~FinanceEntryEditWindow() { ledger_state().entry_add_mode = 0; }

void FinanceEntryEditWindow::fill_used_values(PopUpComboBox* combo, const QString& column) {
    combo->clear();
    Recordset* rs = app().shared_recordset;
    if (!rs) return;
    if (rs->open(QStringLiteral("select %1 from 财务信息表 where %1 is not null and %1<>'' GROUP BY %1 ORDER BY %1").arg(column))) {
        for (; !rs->eof(); rs->move_next()) combo->addItem(rs->text(0));
        rs->close();
    }
}

QString FinanceEntryEditWindow::entry_next_number() {
    Connection* c = app().shared_connection;
    return c ? entry_scheme().next_stored_code(*c, QStringLiteral("财务信息表"), QStringLiteral("财务编号")) : QString();
}

void FinanceEntryEditWindow::set_fields_enabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{number_, date_box_, kind_box_, category_box_, summary_box_, handler_box_,
                                                      date_picker_, kind_combo_, category_combo_, summary_combo_,
                                                      handler_combo_, amount_box_, save_})
        w->setEnabled(enabled);
}

void FinanceEntryEditWindow::on_add_clicked() {
    add_->setEnabled(false);
    modify_->setEnabled(false);
    update_mode_ = 0;
    set_fields_enabled(true);
    for (QLineEdit* b : {number_, date_box_, kind_box_, category_box_, summary_box_, handler_box_, amount_box_}) b->clear();
    loaded_number_.clear();
    // A new entry is dated at the time 新增 ran, on the day picked next.
    entry_time_ = QDateTime::currentDateTime();
    entry_time_.setTime(QTime(entry_time_.time().hour(), entry_time_.time().minute(), entry_time_.time().second()));
    number_->setText(entry_next_number());
}

void FinanceEntryEditWindow::on_modify_clicked() {
    add_->setEnabled(false);
    modify_->setEnabled(false);
    update_mode_ = 1;
    set_fields_enabled(true);
}

void FinanceEntryEditWindow::entry_load() {
    const QString number = ledger_state().picked_number;
    Recordset* rs = app().shared_recordset;
    if (!rs || !rs->open(QStringLiteral("select * from 财务信息表 where 财务编号=?"), {number}) || rs->eof()) {
        if (rs) rs->close();
        return;
    }
    entry_time_ = rs->is_null("发生时间") ? QDateTime() : rs->datetime_value("发生时间");
    org_box_->setText(rs->text("所属机构"));
    kind_box_->setText(rs->text("收支类别"));
    category_box_->setText(rs->text("经费类别"));
    summary_box_->setText(rs->text("收支摘要"));
    handler_box_->setText(rs->text("经手人"));
    const qint64 income = cents_of(rs->real_value("收入")), expense = cents_of(rs->real_value("支出"));
    rs->close();
    loaded_number_ = number;
    number_->setText(number);
    if (entry_time_.isValid()) {
        // The picker follows the stored day without replacing the stored time of day.
        const QSignalBlocker block(date_picker_);
        date_picker_->setDate(entry_time_.date());
        date_box_->setText(md::text::date_text_cn(entry_time_.date()));
    }
    amount_box_->setText(amount_text(kind_box_->text() == kIncome ? income : expense));
    amount_colours(false);
}

void FinanceEntryEditWindow::amount_colours(bool after_pick) {
    if (kind_box_->text() == kIncome) {
        set_text_colour(amount_label_, after_pick ? 65280 : 32768);
        set_back_colour(amount_box_, 8429696);
    } else {
        set_text_colour(amount_label_, 255);
        set_back_colour(amount_box_, 255);
    }
}

void FinanceEntryEditWindow::fail(const QString& message) { ui::message_box(message, ui::Buttons::Ok, QString(), this); }

void FinanceEntryEditWindow::on_save_clicked() {
    if (date_box_->text().isEmpty() || kind_box_->text().isEmpty() || category_box_->text().isEmpty())
        return fail(QStringLiteral("紫色的项目必须填写才能保存！"));
    if (org_box_->text().isEmpty()) return fail(QStringLiteral("请选择账目所属党组织！"));
    if (handler_box_->text().isEmpty()) return fail(QStringLiteral("经手人必须填写！"));
    // The day saved is the day the box shows; a typed date moves the picker.
    const QDateTime typed = md::text::parse_date(date_box_->text());
    if (md::text::is_empty_date(typed) || typed.date().year() < 1900) return fail(QStringLiteral("日期格式不正确，请重新选择日期！"));
    const QTime typed_time = typed.time();
    const QTime time = typed_time.isValid() && typed_time != QTime(0, 0) ? typed_time
                       : entry_time_.isValid() ? entry_time_.time() : QTime(0, 0);
    const QDateTime when(typed.date(), time);
    const QString kind = kind_box_->text();
    qint64 cents = 0;
    if ((kind != kIncome && kind != kExpense) || !parse_amount(amount_box_->text(), cents))
        return fail(QStringLiteral("数据保存失败！"));
    Connection* conn = app().shared_connection;
    if (!conn) return fail(QStringLiteral("数据保存失败！"));
    const double income = kind == kIncome ? amount_value(cents) : 0.0;
    const double expense = kind == kIncome ? 0.0 : amount_value(cents);
    const QVariantList values{org_box_->text(), when, kind, category_box_->text(), summary_box_->text(),
                              handler_box_->text(), income, expense};
    if (update_mode_ == 1) {
        if (loaded_number_.isEmpty()
            || !conn->execute(QStringLiteral("UPDATE 财务信息表 SET 所属机构=?,发生时间=?,收支类别=?,经费类别=?,收支摘要=?,经手人=?,收入=?,支出=? WHERE 财务编号=?"),
                              values + QVariantList{loaded_number_})
            || conn->rows_affected() < 1)
            return fail(QStringLiteral("数据保存失败！"));
    } else {
        const QString stored = insert_with_next_code(
            *conn, entry_scheme(), QStringLiteral("财务信息表"), QStringLiteral("财务编号"), [&](const QString& code) {
                return conn->execute(QStringLiteral("INSERT INTO 财务信息表(财务编号,所属机构,发生时间,收支类别,经费类别,收支摘要,经手人,收入,支出) VALUES (?,?,?,?,?,?,?,?,?)"),
                                     QVariantList{code} + values);
            });
        if (stored.isEmpty()) return fail(QStringLiteral("数据保存失败！"));
        loaded_number_ = stored;
        number_->setText(stored);
    }
    entry_time_ = when;
    {
        const QSignalBlocker block(date_picker_);
        date_picker_->setDate(when.date());
    }
    set_fields_enabled(false);
    modify_->setEnabled(true);
    add_->setEnabled(true);
    update_mode_ = 0;
    emit saved();
}

void FinanceEntryEditWindow::on_choose_org_clicked() {
    if (choose_org_->text() == QStringLiteral("选择")) {
        choose_org_->setText(QStringLiteral("关闭"));
        if (Recordset* rs = app().shared_recordset) {
            const QSignalBlocker block(org_tree_);
            load_org_tree(org_tree_, *rs, QStringLiteral("无"));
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
