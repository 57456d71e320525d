/*
 * Edits one row of 教育活动记录表. Each of its two times is spread over a date box and three text boxes,
 * which loading fills from a timestamp and saving joins again; the other editable fields pass
 * through column bindings. A save checks the required boxes, then builds both times, and only then
 * lets store_row() write everything in one statement. The mode given to the constructor decides
 * whether that is an insert under a drawn number or an update of the picked row.
 */
#include "orglife/EducationActivityEditWindow.h"

#include "core/AppState.h"
#include "forms/EditButtonBar.h"
#include "forms/Widgets.h"
#include "orglife/OrgLifeData.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace md::orglife {

namespace {
const QString kTable = QStringLiteral("教育活动记录表");
}

// Returns the row widget for the layout and leaves the four boxes in `out`, where loading and
// saving find them. The date starts at today.
QWidget* EducationActivityEditWindow::make_time_row(const char* date_name, const char* prefix, const char* hour,
                                                    TimeBoxes& out, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    out.date = new QDateEdit(QDate::currentDate(), row);
    out.date->setObjectName(QString::fromUtf8(date_name));
    out.date->setCalendarPopup(true);
    out.date->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    allow_no_day(out.date);
    layout->addWidget(out.date);
    const QString p = QStringLiteral("编辑框_") + QString::fromUtf8(prefix);
    // Holds the addresses of the members of `out`, so the loop can fill them in place and tell the
    // hour box from the others. The start row gets 编辑框_起始时 with 08, then 编辑框_起始分 and 编辑框_起始秒 with
    // 00.
    const QList<std::pair<QLineEdit**, QString>> parts = {{&out.hour, QStringLiteral("时")},
                                                           {&out.minute, QStringLiteral("分")},
                                                           {&out.second, QStringLiteral("秒")}};
    for (const auto& [box, unit] : parts) {
        *box = forms::make_box(p + unit, row, 2);
        (*box)->setText(box == &out.hour ? QString::fromUtf8(hour) : QStringLiteral("00"));
        (*box)->setMaximumWidth(40);
        layout->addWidget(*box);
        layout->addWidget(new QLabel(unit, row));
    }
    layout->addStretch();
    return row;
}

EducationActivityEditWindow::EducationActivityEditWindow(int mode, const QString& picked_no, const QString& category,
                                                         QWidget* parent)
    : QDialog(parent), mode_(mode), picked_no_(picked_no), category_(category) {
    setObjectName(QStringLiteral("EducationActivityEditWindow"));
    setWindowTitle(QStringLiteral("教育活动信息编辑"));
    resize(760, 580);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* group = forms::make_group(QStringLiteral("分组框1"), QStringLiteral("活动信息"), this);
    auto* grid = new QGridLayout(group);
    forms::PairGrid pairs(grid, 2);
    auto label = [group](const char* text, bool red = false) {
        return forms::make_label(QString(), QString::fromUtf8(text), group, red);
    };

    // Bound before make_branch_picker(), which hands the recordset on for reading the units;
    // load_activity() uses the same one for the activity.
    rs_.bind(app().shared_connection);
    number_ = forms::make_column_box(kTable, QStringLiteral("活动编号"), group, true);
    branch_ = make_branch_picker(group, rs_);
    QWidget* start_row = make_time_row("日期框_开始日期", "起始", "08", start_, group);
    QWidget* end_row = make_time_row("日期框_截止日期", "截止", "10", end_, group);
    place_ = forms::make_column_box(kTable, QStringLiteral("活动地点"), group);
    topic_ = forms::make_column_box(kTable, QStringLiteral("教育主题"), group);
    teacher_ = forms::make_column_box(kTable, QStringLiteral("授课人"), group);
    content_ = forms::make_memo(QStringLiteral("编辑框_教育内容"), group);
    audience_ = forms::make_memo(QStringLiteral("编辑框_听课人"), group);
    remarks_ = forms::make_memo(QStringLiteral("编辑框_其他说明"), group);
    QLabel* place_label = label("活动地点", true);
    QLabel* topic_label = label("教育主题", true);

    pairs.add(label("活动编号"), number_, true);
    pairs.add(branch_.label, branch_.box);
    // No label, so its cell stays empty: the wide number pair used slots 0 and 1, the branch box
    // takes slot 2, and the button slot 3, which is row 1, column 3.
    pairs.add(nullptr, branch_.button);
    pairs.add(label("开始时间"), start_row, true);
    pairs.add(label("截止时间"), end_row, true);
    pairs.add(place_label, place_, true);
    pairs.add(topic_label, topic_, true);
    pairs.add(label("授课人"), teacher_, true);
    pairs.add(label("教育内容"), content_, true);
    pairs.add(label("听课人"), audience_, true);
    pairs.add(label("其他说明"), remarks_, true);
    layout->addWidget(group, 1);
    // The tree lies in no layout and was made before the boxes below it, which would otherwise
    // cover it when it drops down.
    branch_.tree->raise();

    // The number, the category and the two times are not bound; on_save_clicked() adds them to the
    // statement itself.
    const QList<std::pair<const char*, QWidget*>> bound = {
        {"开展支部", branch_.box}, {"活动地点", place_},   {"教育主题", topic_}, {"教育内容", content_},
        {"授课人", teacher_},      {"听课人", audience_}, {"其他说明", remarks_}};
    for (const auto& [column, control] : bound) fields_.bind_column(kTable, QString::fromUtf8(column), control);
    branch_required_.add(branch_.box, branch_.label);
    topic_required_.add(topic_, topic_label);
    topic_required_.add(place_, place_label);

    bar_ = add_activity_edit_bar(this, layout);
    // The time boxes stay editable in both states.
    bar_->set_lock_set({branch_.button, start_.date, end_.date, place_, topic_, content_, teacher_, audience_, remarks_});
    // The branch and the times are not in this set, so the bar is not told to empty them for a new
    // activity.
    for (QWidget* w : std::initializer_list<QWidget*>{place_, topic_, content_, teacher_, audience_, remarks_})
        bar_->add_to_clear_set(w);
    connect(bar_, &forms::EditButtonBar::add_begun, this, [this] { on_add_begun(); });
    connect(bar_, &forms::EditButtonBar::save_requested, this, [this] { on_save_clicked(); });

    // Comes last because it starts adding or runs load_activity() at once, and both rely on the
    // boxes, bindings and connections made above.
    open_activity_editor(bar_, mode_ == 1, [this] { load_activity(); });
}

bool EducationActivityEditWindow::editing() const { return bar_->editing(); }

void EducationActivityEditWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void EducationActivityEditWindow::load_activity() {
    // A time stored NULL shows no day and empty boxes.
    auto show_time = [](const QDateTime& t, const TimeBoxes& boxes) {
        show_stored_day(boxes.date, t);
        // Asks the box, not `t`, so the text boxes agree with the day shown: a year up to 1899
        // empties them as well.
        const bool none = shown_day(boxes.date).isNull();
        // Numbers are shown without a leading zero: 08:05:00 appears as 8, 5 and 0, although a new
        // row starts with 08 and 00.
        boxes.hour->setText(none ? QString() : QString::number(t.time().hour()));
        boxes.minute->setText(none ? QString() : QString::number(t.time().minute()));
        boxes.second->setText(none ? QString() : QString::number(t.time().second()));
    };
    if (rs_.open(QStringLiteral("select * from 教育活动记录表 where 活动编号 = ?"), {picked_no_}) && !rs_.eof()) {
        show_time(rs_.datetime_value("开始时间"), start_);
        show_time(rs_.datetime_value("截止时间"), end_);
        fields_.show_row(rs_);
    }
    // Closed at once, as the branch picker shares this recordset.
    rs_.close();
    number_->setText(picked_no_);
}

void EducationActivityEditWindow::on_add_begun() {
    // Only a proposal for the screen. The save draws a number of its own, so another workstation
    // may take this one in the meantime.
    if (Connection* c = app().shared_connection) number_->setText(next_activity_number(*c, education_numbering()));
}

bool EducationActivityEditWindow::on_save_clicked() {
    // The branch is checked first; if it is missing, topic and place are not looked at until the
    // next try.
    if (!branch_required_.check(this) || !topic_required_.check(this)) return false;
    const QString failed = QStringLiteral("保存数据失败！");
    // The times are stored as timestamps; a box that holds no hour, minute or second writes
    // nothing. A date box that shows no day stores none (NULL), whatever its boxes hold.
    QVariant times[2];
    const TimeBoxes* boxes[2] = {&start_, &end_};
    // Both times must parse before anything is written, so a bad end time also holds back a good
    // start time.
    for (int i = 0; i < 2; ++i) {
        const QDate day = shown_day(boxes[i]->date);
        if (day.isNull()) continue;
        QTime t;
        if (!parse_time_boxes(boxes[i]->hour->text(), boxes[i]->minute->text(), boxes[i]->second->text(), t)) {
            say(failed);
            return false;
        }
        times[i] = QDateTime(day, t);
    }
    QVariantHash read;
    fields_.read(read);
    const QStringList columns = fields_.columns() << QStringLiteral("开始时间") << QStringLiteral("截止时间");
    // The times follow the bound values just as their names follow the bound columns: times[0]
    // belongs to 开始时间, times[1] to 截止时间. Swapping one pair alone would store the start as the end.
    const QVariantList values = values_of(read, fields_.columns()) << times[0] << times[1];
    Connection* c = app().shared_connection;
    // 教育类别 is insert-only, so a change keeps the category stored. 活动编号 serves as the number column
    // of an insert and as the key of an update, but is not in `columns`, so a change never
    // renumbers. With seven bound columns and two times, an insert binds 11 values (number,
    // category, nine) and an update 10 (nine, key).
    const RowWrite w{kTable, QStringLiteral("活动编号"), columns, values, {QStringLiteral("教育类别")}, {category_},
                     QStringLiteral("活动编号"), picked_no_};
    // With no connection the result is empty and ends in the same failure message as a statement
    // that wrote nothing.
    const QString stored = c ? store_row(*c, w, mode_ == 1, [](Connection& conn, const auto& insert) {
        return insert_with_next_activity_number(conn, education_numbering(), insert);
    }) : QString();
    // The number drawn by the save can differ from the one proposed, so the box is set to what was
    // stored.
    if (mode_ == 1 && !stored.isEmpty()) number_->setText(stored);
    if (stored.isEmpty()) {
        say(failed);
        return false;
    }
    say(QStringLiteral("保存数据成功！"));
    bar_->saved();
    return true;
}

}  // namespace md::orglife
