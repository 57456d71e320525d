/*
 * Edits one row of 日程表 in a dialog. The constructor builds the boxes and then either proposes a
 * number for a new row or reads the stored one, so the fields are filled before the window is
 * shown. Start and end times sit in pairs of combos and reach the table as one text, hour and
 * minute joined by a colon, which loading splits again. Saving inserts or updates according to the
 * mode, and the dialog is accepted only after a row was stored.
 */
#include "orglife/ScheduleEntryEditWindow.h"

#include "core/AppState.h"
#include "forms/Widgets.h"
#include "orglife/OrgLifeData.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::orglife {

namespace {
const QString kTable = QStringLiteral("日程表");

// `last` is included: 24 gives the 25 items 0 to 24. `current` has to be spelled like the items,
// "00" for a padded combo, because setCurrentText on a combo that is not editable ignores a text
// it cannot find.
QComboBox* time_combo(const char* name, int last, bool padded, const QString& current, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    for (int i = 0; i <= last; ++i) c->addItem(padded ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) : QString::number(i));
    c->setCurrentText(current);
    return c;
}

// Picks the item of the stored number, padded ("08") or not ("8"): the combos are not editable,
// so a text that is no item would be ignored.
void show_number(QComboBox* c, const QString& stored) {
    // Both sides are compared as numbers, so a stored "08" is 8 and finds "8" among the hours or
    // "08" among the minutes. A text that is no number, or one beyond the last item, leaves the
    // combo as it was.
    bool ok = false;
    const int v = stored.trimmed().toInt(&ok);
    if (!ok) return;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).toInt() == v) {
            c->setCurrentIndex(i);
            return;
        }
}

// The day of a day key (2016-1-5).
QDate key_day(const QString& key) { return text::parse_date(key).date(); }
}  // namespace

ScheduleEntryEditWindow::ScheduleEntryEditWindow(int mode, const QString& day_key, const QString& selected_number,
                                                 QWidget* parent)
    : QDialog(parent), mode_(mode), day_key_(day_key), selected_no_(selected_number) {
    setObjectName(QStringLiteral("ScheduleEntryEditWindow"));
    setWindowTitle(QStringLiteral("日程信息编辑"));
    resize(520, 380);
    auto* layout = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    number_ = forms::make_column_box(kTable, QStringLiteral("编号"), this, true);
    day_ = forms::make_column_box(kTable, QStringLiteral("日期"), this, true);
    // Kept as given: the hour runs to 24 and the minute to 60.
    start_hour_ = time_combo("组合框_开始时点", 24, false, QStringLiteral("9"), this);
    start_minute_ = time_combo("组合框_开始分钟", 60, true, QStringLiteral("00"), this);
    end_hour_ = time_combo("组合框_截止时点", 24, false, QStringLiteral("10"), this);
    end_minute_ = time_combo("组合框_截止分钟", 60, true, QStringLiteral("00"), this);
    content_ = forms::make_memo(QStringLiteral("超级编辑框_日程内容"), this);
    remark_ = forms::make_column_box(kTable, QStringLiteral("备注"), this);
    auto row = [this](QComboBox* h, QComboBox* m) {
        auto* w = new QWidget(this);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(h);
        l->addWidget(new QLabel(QStringLiteral("时"), w));
        l->addWidget(m);
        l->addWidget(new QLabel(QStringLiteral("分"), w));
        l->addStretch();
        return w;
    };
    g->addWidget(new QLabel(QStringLiteral("编号"), this), 0, 0);
    g->addWidget(number_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("日期"), this), 1, 0);
    g->addWidget(day_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("开始时间"), this), 2, 0);
    g->addWidget(row(start_hour_, start_minute_), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("截止时间"), this), 3, 0);
    g->addWidget(row(end_hour_, end_minute_), 3, 1);
    g->addWidget(new QLabel(QStringLiteral("日程内容"), this), 4, 0);
    g->addWidget(content_, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("备注"), this), 5, 0);
    g->addWidget(remark_, 5, 1);
    layout->addLayout(g, 1);
    QPushButton* save = forms::make_button(QStringLiteral("按钮_保存"), QStringLiteral("保存"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { on_save_clicked(); });

    // Comes last because both functions write into the boxes created above.
    if (mode_ == 1) propose_number();
    else load_entry();
}

void ScheduleEntryEditWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

// The number is a proposal for display: the save draws its number again and shows the one really
// stored. Without a connection the number stays empty while the day is still filled in.
void ScheduleEntryEditWindow::propose_number() {
    if (Connection* c = app().shared_connection)
        number_->setText(schedule_numbering().next_stored_code(*c, kTable, QStringLiteral("编号"), key_day(day_key_)));
    day_->setText(day_key_);
}

// A row that cannot be read leaves the default times and empty texts; the number is shown either
// way.
void ScheduleEntryEditWindow::load_entry() {
    Recordset rs(app().shared_connection);
    if (rs.open(QStringLiteral("select * from 日程表 where 编号 = ?"), {selected_no_}) && !rs.eof()) {
        day_->setText(rs.text("日期"));
        content_->setPlainText(rs.text("日程内容"));
        remark_->setText(rs.text("备注"));
        const QStringList start = rs.text("起始时间").split(QLatin1Char(':'));
        const QStringList end = rs.text("截止时间").split(QLatin1Char(':'));
        // "9:05" splits into "9" and "05". Further parts, such as seconds, are ignored, and a text
        // without a colon keeps the default time.
        if (start.size() >= 2) {
            show_number(start_hour_, start.at(0));
            show_number(start_minute_, start.at(1));
        }
        if (end.size() >= 2) {
            show_number(end_hour_, end.at(0));
            show_number(end_minute_, end.at(1));
        }
    }
    rs.close();
    number_->setText(selected_no_);
}

// The combos' texts are joined as they stand, so 9 and 05 become "9:05". An update leaves 日期
// untouched, and an insert takes the day from day_key_, not from the box.
bool ScheduleEntryEditWindow::on_save_clicked() {
    const QString start = start_hour_->currentText() + QLatin1Char(':') + start_minute_->currentText();
    const QString end = end_hour_->currentText() + QLatin1Char(':') + end_minute_->currentText();
    Connection* c = app().shared_connection;
    bool ok = false;
    if (c && mode_ == 1) {
        // The insert is passed as a callback because the number is settled inside
        // insert_with_next_code; the statement must use the number it is given, not the one on
        // display. An empty result means nothing was stored.
        const QString stored = insert_with_next_code(
            *c, schedule_numbering(), kTable, QStringLiteral("编号"),
            [&](const QString& number) {
                return c->execute(QStringLiteral("insert into 日程表 (编号, 日期, 起始时间, 截止时间, 日程内容, 备注) "
                                                 "values (?, ?, ?, ?, ?, ?)"),
                                  {number, day_key_, start, end, content_->toPlainText(), remark_->text()});
            },
            key_day(day_key_));
        if (!stored.isEmpty()) {
            number_->setText(stored);
            ok = true;
        }
    } else if (c) {
        // An entry gone meanwhile changes no row: a failure, not a save.
        ok = c->execute(QStringLiteral("update 日程表 set 起始时间 = ?, 截止时间 = ?, 日程内容 = ?, 备注 = ? where 编号 = ?"),
                        {start, end, content_->toPlainText(), remark_->text(), selected_no_}) &&
             c->rows_affected() > 0;
    }
    // A missing connection ends here too, since `ok` then stays false. The window remains open
    // with the typed text.
    if (!ok) {
        say(QStringLiteral("保存数据失败！"));
        return false;
    }
    accept();
    return true;
}

}  // namespace md::orglife
