#include "orglife/EducationActivityEditWindow.h"

#include "core/AppState.h"
#include "core/ListOptionEditor.h"
#include "core/OrgPicker.h"
#include "orglife/OrgLifeData.h"
#include "orglife/OrgLifeWidgets.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"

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

QLineEdit* time_box(const char* name, const char* text, QWidget* parent) {
    auto* e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setMaxLength(2);
    e->setMaximumWidth(40);
    return e;
}

QDateEdit* date_box(const char* name, QWidget* parent) {
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(QString::fromUtf8(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    return d;
}
}  // namespace

EducationActivityEditWindow::EducationActivityEditWindow(int mode, const QString& picked_no, const QString& category,
                                                         QWidget* parent)
    : QDialog(parent), mode_(mode), picked_no_(picked_no), category_(category) {
    setObjectName(QStringLiteral("EducationActivityEditWindow"));
    setWindowTitle(QStringLiteral("教育活动信息编辑"));
    resize(760, 580);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("活动信息"), this);
    auto* grid = new QGridLayout(group);

    number_ = column_box("编辑框_活动编号", kTable, QStringLiteral("活动编号"), group);
    number_->setReadOnly(true);
    org_ = new QLineEdit(group);
    org_->setObjectName(QStringLiteral("编辑框_所属党组织"));
    org_->setReadOnly(true);
    choose_org_ = named_button("按钮_选择组织", "选择", group);
    start_date_ = date_box("日期框_开始日期", group);
    start_h_ = time_box("编辑框_起始时", "08", group);
    start_m_ = time_box("编辑框_起始分", "00", group);
    start_s_ = time_box("编辑框_起始秒", "00", group);
    end_date_ = date_box("日期框_截止日期", group);
    end_h_ = time_box("编辑框_截止时", "10", group);
    end_m_ = time_box("编辑框_截止分", "00", group);
    end_s_ = time_box("编辑框_截止秒", "00", group);
    place_ = column_box("编辑框_活动地点", kTable, QStringLiteral("活动地点"), group);
    topic_ = column_box("编辑框_教育主题", kTable, QStringLiteral("教育主题"), group);
    teacher_ = column_box("编辑框_授课人", kTable, QStringLiteral("授课人"), group);
    content_ = memo_box("编辑框_教育内容", group);
    audience_ = memo_box("编辑框_听课人", group);
    remarks_ = memo_box("编辑框_其他说明", group);

    auto time_row = [group](QDateEdit* d, QLineEdit* h, QLineEdit* m, QLineEdit* s) {
        auto* w = new QWidget(group);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(d);
        for (auto [box, unit] : {std::pair{h, "时"}, std::pair{m, "分"}, std::pair{s, "秒"}}) {
            row->addWidget(box);
            row->addWidget(new QLabel(QString::fromUtf8(unit), w));
        }
        row->addStretch();
        return w;
    };
    add_labelled(grid, 0, 0, "活动编号", number_, group);
    add_labelled(grid, 1, 0, "所属党组织", org_, group, 2);
    grid->addWidget(choose_org_, 1, 3);
    add_labelled(grid, 2, 0, "开始时间", time_row(start_date_, start_h_, start_m_, start_s_), group, 3);
    add_labelled(grid, 3, 0, "截止时间", time_row(end_date_, end_h_, end_m_, end_s_), group, 3);
    add_labelled(grid, 4, 0, "活动地点", place_, group, 3);
    add_labelled(grid, 5, 0, "教育主题", topic_, group, 3);
    add_labelled(grid, 6, 0, "授课人", teacher_, group, 3);
    add_labelled(grid, 7, 0, "教育内容", content_, group, 3);
    add_labelled(grid, 8, 0, "听课人", audience_, group, 3);
    add_labelled(grid, 9, 0, "其他说明", remarks_, group, 3);
    for (int row : {1, 4, 5})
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
        load_activity();
        on_modify_clicked();
    }
}

void EducationActivityEditWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void EducationActivityEditWindow::set_editing(bool editing) {
    editing_ = editing;
    // The time boxes stay editable in both states.
    for (QWidget* w : std::initializer_list<QWidget*>{choose_org_, start_date_, end_date_, place_, topic_, content_,
                                                      teacher_, audience_, remarks_, save_})
        w->setEnabled(editing);
    new_->setEnabled(!editing);
    modify_->setEnabled(!editing);
}

void EducationActivityEditWindow::load_activity() {
    auto show_time = [](const QDateTime& t, QDateEdit* d, QLineEdit* h, QLineEdit* m, QLineEdit* s) {
        if (t.date().year() > 1899) d->setDate(t.date());
        h->setText(QString::number(t.time().hour()));
        m->setText(QString::number(t.time().minute()));
        s->setText(QString::number(t.time().second()));
    };
    if (rs_.open(QStringLiteral("select * from 教育活动记录表 where 活动编号 = ?"), {picked_no_}) && !rs_.eof()) {
        show_time(rs_.datetime_value("开始时间"), start_date_, start_h_, start_m_, start_s_);
        show_time(rs_.datetime_value("截止时间"), end_date_, end_h_, end_m_, end_s_);
        org_->setText(rs_.text("开展支部"));
        place_->setText(rs_.text("活动地点"));
        topic_->setText(rs_.text("教育主题"));
        content_->setPlainText(rs_.text("教育内容"));
        teacher_->setText(rs_.text("授课人"));
        audience_->setPlainText(rs_.text("听课人"));
        remarks_->setPlainText(rs_.text("其他说明"));
    }
    rs_.close();
    number_->setText(picked_no_);
}

void EducationActivityEditWindow::on_new_clicked() {
    for (QLineEdit* e : {place_, topic_, teacher_}) e->clear();
    for (QPlainTextEdit* e : {content_, audience_, remarks_}) e->clear();
    set_editing(true);
    if (Connection* c = app().shared_connection) number_->setText(next_activity_number(*c, education_numbering()));
}

void EducationActivityEditWindow::on_modify_clicked() { set_editing(true); }

bool EducationActivityEditWindow::on_save_clicked() {
    if (org_->text().isEmpty()) {
        say(QStringLiteral("必须注明开展活动的支部！"));
        return false;
    }
    if (topic_->text().isEmpty() || place_->text().isEmpty()) {
        say(QStringLiteral("教育主题和地点必须填写！"));
        return false;
    }
    const QString failed = QStringLiteral("保存数据失败！");
    // The times are stored as timestamps; a box that holds no hour, minute or second writes
    // nothing.
    QTime start_time, end_time;
    if (!parse_time_boxes(start_h_->text(), start_m_->text(), start_s_->text(), start_time) ||
        !parse_time_boxes(end_h_->text(), end_m_->text(), end_s_->text(), end_time)) {
        say(failed);
        return false;
    }
    const QDateTime start(start_date_->date(), start_time), end(end_date_->date(), end_time);
    const QVariantList values{org_->text(), start, end, place_->text(), topic_->text(), content_->toPlainText(),
                              teacher_->text(), audience_->toPlainText(), remarks_->toPlainText()};
    Connection* c = app().shared_connection;
    bool ok = false;
    if (c && mode_ == 1) {
        const QString stored = insert_with_next_activity_number(*c, education_numbering(), [&](const QString& number) {
            return c->execute(QStringLiteral("INSERT INTO 教育活动记录表 (活动编号,教育类别,开展支部,开始时间,截止时间,活动地点,"
                                             "教育主题,教育内容,授课人,听课人,其他说明) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                              QVariantList{number, category_} + values);
        });
        if (!stored.isEmpty()) {
            number_->setText(stored);
            ok = true;
        }
    } else if (c) {
        ok = c->execute(QStringLiteral("UPDATE 教育活动记录表 SET 开展支部=?,开始时间=?,截止时间=?,活动地点=?,教育主题=?,"
                                       "教育内容=?,授课人=?,听课人=?,其他说明=? WHERE 活动编号=?"),
                        values + QVariantList{picked_no_}) &&
             c->rows_affected() > 0;
    }
    if (!ok) {
        say(failed);
        return false;
    }
    say(QStringLiteral("保存数据成功！"));
    set_editing(false);
    return true;
}

}  // namespace md::orglife
