/*
 * Builds the form for one meeting record, fills it from the table and writes it back. The
 * constructor creates the controls, binds them to columns and gives the button bar its lock and
 * clear sets before the editor is opened in add or modify mode. From then on the bar's signals
 * drive the work: beginning an add displays a proposed number, and a save checks the required
 * boxes, gathers the values and stores the row. The date and the number are handled apart from the
 * bound fields, so a change to loading or saving must cover them separately.
 */
#include "orglife/MeetingEditWindow.h"

#include "core/AppState.h"
#include "forms/EditButtonBar.h"
#include "forms/Widgets.h"
#include "orglife/OrgLifeData.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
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
const QString kTable = QStringLiteral("组织生活会记录表");
}

MeetingEditWindow::MeetingEditWindow(int mode, const QString& picked_id, const QString& picked_no, QWidget* parent)
    : QDialog(parent), mode_(mode), picked_id_(picked_id), picked_no_(picked_no) {
    setObjectName(QStringLiteral("MeetingEditWindow"));
    setWindowTitle(QStringLiteral("支部会议信息编辑"));
    resize(720, 560);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* group = forms::make_group(QStringLiteral("分组框1"), QStringLiteral("会议信息"), this);
    auto* grid = new QGridLayout(group);
    forms::PairGrid pairs(grid, 2);
    auto label = [group](const char* text, bool red = false) {
        return forms::make_label(QString(), QString::fromUtf8(text), group, red);
    };

    // Bound first, because the branch picker receives this recordset and load_meeting reads
    // through it.
    rs_.bind(app().shared_connection);
    number_ = forms::make_column_box(kTable, QStringLiteral("会议编号"), group, true);
    category_ = new QComboBox(group);
    category_->setObjectName(QStringLiteral("组合框_会议类别"));
    category_->addItems({QStringLiteral("支部大会"), QStringLiteral("支委会议"), QStringLiteral("党小组会")});
    branch_ = make_branch_picker(group, rs_);
    date_ = new QDateEdit(QDate::currentDate(), group);
    date_->setObjectName(QStringLiteral("日期框_会议日期"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    allow_no_day(date_);
    place_ = forms::make_column_box(kTable, QStringLiteral("会议地点"), group);
    topic_ = forms::make_column_box(kTable, QStringLiteral("会议主题"), group);
    chair_ = forms::make_column_box(kTable, QStringLiteral("会议主持"), group);
    summary_ = forms::make_memo(QStringLiteral("编辑框_会议摘要"), group);
    attendees_ = forms::make_memo(QStringLiteral("编辑框_参会人员"), group);
    remarks_ = forms::make_memo(QStringLiteral("编辑框_会议备注"), group);
    QLabel* place_label = label("会议地点", true);
    QLabel* topic_label = label("会议主题", true);

    pairs.add(label("会议编号"), number_);
    pairs.add(label("会议类别"), category_);
    pairs.add(branch_.label, branch_.box);
    pairs.add(nullptr, branch_.button);
    pairs.add(label("会议日期"), date_);
    pairs.add(label("会议主持"), chair_);
    pairs.add(place_label, place_, true);
    pairs.add(topic_label, topic_, true);
    pairs.add(label("会议摘要"), summary_, true);
    pairs.add(label("参会人员"), attendees_, true);
    pairs.add(label("会议备注"), remarks_, true);
    layout->addWidget(group, 1);
    // Qt stacks later siblings above earlier ones, so the tree is raised to appear over the boxes
    // created after it.
    branch_.tree->raise();

    // 会议日期 is left out because an absent day needs its own conversion in both directions, and 会议编号
    // because it is the row's number and not an edited value.
    const QList<std::pair<const char*, QWidget*>> bound = {
        {"会议类别", category_}, {"开展支部", branch_.box}, {"会议地点", place_}, {"会议主题", topic_},
        {"会议摘要", summary_}, {"会议主持", chair_},    {"参会人员", attendees_}, {"会议备注", remarks_}};
    for (const auto& [column, control] : bound) fields_.bind_column(kTable, QString::fromUtf8(column), control);
    branch_required_.add(branch_.box, branch_.label);
    topic_required_.add(topic_, topic_label);
    topic_required_.add(place_, place_label);

    bar_ = add_activity_edit_bar(this, layout);
    // Category, branch and date are locked with the rest but are not in the clear set below, so
    // they keep their values when the bar clears its boxes.
    bar_->set_lock_set({category_, branch_.button, date_, place_, topic_, summary_, chair_, attendees_, remarks_});
    for (QWidget* w : std::initializer_list<QWidget*>{place_, topic_, summary_, chair_, attendees_, remarks_})
        bar_->add_to_clear_set(w);
    connect(bar_, &forms::EditButtonBar::add_begun, this, [this] { on_add_begun(); });
    connect(bar_, &forms::EditButtonBar::save_requested, this, [this] { on_save_clicked(); });

    // Comes last, since opening in either mode relies on the widgets, bindings and connections
    // made above.
    open_activity_editor(bar_, mode_ == 1, [this] { load_meeting(); });
}

bool MeetingEditWindow::editing() const { return bar_->editing(); }

void MeetingEditWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void MeetingEditWindow::load_meeting() {
    // A meeting deleted meanwhile leaves the boxes empty; its save then finds no row.
    if (rs_.open(QStringLiteral("select * from 组织生活会记录表 where 会议编号 = ?"), {picked_no_}) && !rs_.eof()) {
        fields_.show_row(rs_);
        show_stored_day(date_, rs_.datetime_value("会议日期"));
    }
    rs_.close();
    // Shown from the pick and not from the row, so the number appears even when no row was found.
    number_->setText(picked_no_);
}

void MeetingEditWindow::on_add_begun() {
    // Only a proposal: the number is drawn again at the insert, and another workstation may have
    // taken this one by then. Without a connection the box is left alone.
    if (Connection* c = app().shared_connection) number_->setText(next_activity_number(*c, meeting_numbering()));
}

bool MeetingEditWindow::on_save_clicked() {
    // The branch is checked first, and a failure there skips the second check.
    if (!branch_required_.check(this) || !topic_required_.check(this)) return false;
    Connection* c = app().shared_connection;
    QVariantHash read;
    fields_.read(read);
    const QStringList columns = fields_.columns() << QStringLiteral("会议日期");
    const QDate day = shown_day(date_);
    // The date goes last in both lists, keeping column and value at the same index. 5 March 2024
    // is stored as 2024-03-05 00:00:00, and no day as NULL.
    const QVariantList values = values_of(read, fields_.columns()) << (day.isNull() ? QVariant() : QVariant(QDateTime(day, QTime(0, 0))));
    RowWrite w{kTable, QStringLiteral("会议编号"), columns, values, {}, {}, QStringLiteral("会议ID"), QVariant()};
    bool id_ok = false;
    // The ID becomes the key only if it parses as a whole number; an empty ID leaves the key a
    // null QVariant.
    if (const qint64 id = picked_id_.toLongLong(&id_ok); id_ok) w.key = id;
    const QString stored = c ? store_row(*c, w, mode_ == 1, [](Connection& conn, const auto& insert) {
        return insert_with_next_activity_number(conn, meeting_numbering(), insert);
    }) : QString();
    // Replaces the proposed number with the one actually stored, which may differ.
    if (mode_ == 1 && !stored.isEmpty()) number_->setText(stored);
    if (stored.isEmpty()) {
        say(QStringLiteral("保存数据失败！"));
        return false;
    }
    say(QStringLiteral("保存数据成功！"));
    // Reached only after a successful store; a failure returns earlier, so the bar is not told of
    // a save and the input stays in the boxes.
    bar_->saved();
    return true;
}

}  // namespace md::orglife
