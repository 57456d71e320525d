#include "orglife/MeetingEditWindow.h"

#include "core/AppState.h"
#include "core/ListOptionEditor.h"
#include "core/OrgPicker.h"
#include "orglife/OrgLifeData.h"
#include "orglife/OrgLifeWidgets.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"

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
    auto* group = new QGroupBox(QStringLiteral("会议信息"), this);
    auto* grid = new QGridLayout(group);

    category_ = new QComboBox(group);
    category_->setObjectName(QStringLiteral("组合框_会议类别"));
    category_->addItems({QStringLiteral("支部大会"), QStringLiteral("支委会议"), QStringLiteral("党小组会")});
    number_ = column_box("编辑框_会议编号", kTable, QStringLiteral("会议编号"), group);
    number_->setReadOnly(true);
    org_ = new QLineEdit(group);
    org_->setObjectName(QStringLiteral("编辑框_所属党组织"));
    org_->setReadOnly(true);
    choose_org_ = named_button("按钮_选择组织", "选择", group);
    date_ = new QDateEdit(QDate::currentDate(), group);
    date_->setObjectName(QStringLiteral("日期框_会议日期"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    place_ = column_box("编辑框_会议地点", kTable, QStringLiteral("会议地点"), group);
    topic_ = column_box("编辑框_会议主题", kTable, QStringLiteral("会议主题"), group);
    chair_ = column_box("编辑框_会议主持", kTable, QStringLiteral("会议主持"), group);
    summary_ = memo_box("编辑框_会议摘要", group);
    attendees_ = memo_box("编辑框_参会人员", group);
    remarks_ = memo_box("编辑框_会议备注", group);

    add_labelled(grid, 0, 0, "会议编号", number_, group);
    add_labelled(grid, 0, 2, "会议类别", category_, group);
    add_labelled(grid, 1, 0, "所属党组织", org_, group, 2);
    grid->addWidget(choose_org_, 1, 3);
    add_labelled(grid, 2, 0, "会议日期", date_, group);
    add_labelled(grid, 2, 2, "会议主持", chair_, group);
    add_labelled(grid, 3, 0, "会议地点", place_, group, 3);
    add_labelled(grid, 4, 0, "会议主题", topic_, group, 3);
    add_labelled(grid, 5, 0, "会议摘要", summary_, group, 3);
    add_labelled(grid, 6, 0, "参会人员", attendees_, group, 3);
    add_labelled(grid, 7, 0, "会议备注", remarks_, group, 3);
    // The fields 保存 tests wear red labels.
    for (int row : {1, 3, 4})
        if (auto* l = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget()))
            l->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(group, 1);

    org_tree_ = new QTreeWidget(group);
    org_tree_->setObjectName(QStringLiteral("树型框1"));
    rs_.bind(app().shared_connection);
    picker_ = new OrgPicker(org_, choose_org_, org_tree_, rs_, [](const QTreeWidgetItem* it) { return org_path(it); },
                            this);

    auto* buttons = new QHBoxLayout;
    new_ = named_button("按钮_新增", "新增", this);
    modify_ = named_button("按钮_修改", "修改", this);
    save_ = named_button("按钮_保存", "保存", this);
    buttons->addStretch();
    for (QPushButton* b : {new_, modify_, save_}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(new_, &QPushButton::clicked, this, [this] { on_new_clicked(); });
    connect(modify_, &QPushButton::clicked, this, [this] { on_modify_clicked(); });
    connect(save_, &QPushButton::clicked, this, [this] { on_save_clicked(); });

    if (mode_ == 1) {
        modify_->hide();
        on_new_clicked();
    } else {
        new_->hide();
        load_meeting();
        on_modify_clicked();
    }
}

void MeetingEditWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void MeetingEditWindow::set_editing(bool editing) {
    editing_ = editing;
    for (QWidget* w : std::initializer_list<QWidget*>{category_, choose_org_, date_, place_, topic_, summary_, chair_,
                                                      attendees_, remarks_, save_})
        w->setEnabled(editing);
    new_->setEnabled(!editing);
    modify_->setEnabled(!editing);
}

void MeetingEditWindow::load_meeting() {
    // A meeting deleted meanwhile leaves the boxes empty; its save then finds no row.
    if (rs_.open(QStringLiteral("select * from 组织生活会记录表 where 会议编号 = ?"), {picked_no_}) && !rs_.eof()) {
        category_->setCurrentText(rs_.text("会议类别"));
        const QDateTime d = rs_.datetime_value("会议日期");
        if (d.date().year() > 1899) date_->setDate(d.date());
        org_->setText(rs_.text("开展支部"));
        place_->setText(rs_.text("会议地点"));
        topic_->setText(rs_.text("会议主题"));
        summary_->setPlainText(rs_.text("会议摘要"));
        chair_->setText(rs_.text("会议主持"));
        attendees_->setPlainText(rs_.text("参会人员"));
        remarks_->setPlainText(rs_.text("会议备注"));
    }
    rs_.close();
    number_->setText(picked_no_);
}

void MeetingEditWindow::on_new_clicked() {
    for (QLineEdit* e : {place_, topic_, chair_}) e->clear();
    for (QPlainTextEdit* e : {summary_, attendees_, remarks_}) e->clear();
    set_editing(true);
    if (Connection* c = app().shared_connection) number_->setText(next_activity_number(*c, meeting_numbering()));
}

void MeetingEditWindow::on_modify_clicked() { set_editing(true); }

bool MeetingEditWindow::on_save_clicked() {
    if (org_->text().isEmpty()) {
        say(QStringLiteral("必须注明开展会议的支部！"));
        return false;
    }
    if (topic_->text().isEmpty() || place_->text().isEmpty()) {
        say(QStringLiteral("会议主题和地点必须填写！"));
        return false;
    }
    Connection* c = app().shared_connection;
    const QVariantList values{category_->currentText(), org_->text(), QDateTime(date_->date(), QTime(0, 0)),
                              place_->text(), topic_->text(), summary_->toPlainText(), chair_->text(),
                              attendees_->toPlainText(), remarks_->toPlainText()};
    bool ok = false;
    if (c && mode_ == 1) {
        const QString stored = insert_with_next_activity_number(*c, meeting_numbering(), [&](const QString& number) {
            return c->execute(QStringLiteral("INSERT INTO 组织生活会记录表 (会议编号,会议类别,开展支部,会议日期,会议地点,"
                                             "会议主题,会议摘要,会议主持,参会人员,会议备注) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                              QVariantList{number} + values);
        });
        if (!stored.isEmpty()) {
            number_->setText(stored);
            ok = true;
        }
    } else if (c) {
        bool id_ok = false;
        const qint64 id = picked_id_.toLongLong(&id_ok);
        // A meeting deleted meanwhile changes no row: that is a failure, not a save.
        ok = id_ok &&
             c->execute(QStringLiteral("UPDATE 组织生活会记录表 SET 会议类别=?,开展支部=?,会议日期=?,会议地点=?,会议主题=?,"
                                       "会议摘要=?,会议主持=?,参会人员=?,会议备注=? WHERE 会议ID=?"),
                        values + QVariantList{id}) &&
             c->rows_affected() > 0;
    }
    if (!ok) {
        say(QStringLiteral("保存数据失败！"));
        return false;
    }
    say(QStringLiteral("保存数据成功！"));
    set_editing(false);
    return true;
}

}  // namespace md::orglife
