#include "orglife/OtherActivityEditWindow.h"

#include "core/AppState.h"
#include "core/ListOptionEditor.h"
#include "orglife/OrgLifeData.h"
#include "orglife/OrgLifeWidgets.h"
#include "orglife/PhotoEditStrip.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::orglife {

namespace {
const QString kTable = QStringLiteral("活动信息表");
}

OtherActivityEditWindow::OtherActivityEditWindow(int mode, const QString& picked_no, QWidget* parent)
    : QDialog(parent), mode_(mode), opened_to_add_(mode == 1), saved_no_(mode == 1 ? QString() : picked_no) {
    setObjectName(QStringLiteral("OtherActivityEditWindow"));
    setWindowTitle(QStringLiteral("活动信息编辑"));
    resize(860, 640);
    auto* layout = new QVBoxLayout(this);
    auto* info = new QGroupBox(QStringLiteral("活动信息"), this);
    auto* grid = new QGridLayout(info);
    number_ = column_box("编辑框_记录编号", kTable, QStringLiteral("记录编号"), info);
    number_->setReadOnly(true);
    date_ = new QLineEdit(info);
    date_->setObjectName(QStringLiteral("编辑框_开展时间"));
    date_picker_ = new QDateEdit(QDate::currentDate(), info);
    date_picker_->setObjectName(QStringLiteral("日期框_开展时间"));
    date_picker_->setCalendarPopup(true);
    date_picker_->setMaximumWidth(24);
    host_ = column_box("编辑框_主办者", kTable, QStringLiteral("主办者"), info);
    name_ = column_box("编辑框_活动名称", kTable, QStringLiteral("活动名称"), info);
    participants_ = memo_box("编辑框_参加者", info);
    summary_ = memo_box("编辑框_活动摘要", info);
    participants_->setMaximumHeight(60);
    add_labelled(grid, 0, 0, "记录编号", number_, info);
    add_labelled(grid, 0, 2, "开展时间", date_, info);
    grid->addWidget(date_picker_, 0, 4);
    add_labelled(grid, 1, 0, "主办者", host_, info);
    add_labelled(grid, 1, 2, "活动名称", name_, info, 2);
    add_labelled(grid, 2, 0, "参加者", participants_, info, 4);
    add_labelled(grid, 3, 0, "活动摘要", summary_, info, 4);
    auto* buttons = new QHBoxLayout;
    new_ = named_button("按钮_新增", "新增", info);
    modify_ = named_button("按钮_修改", "修改", info);
    save_ = named_button("按钮_保存", "保存", info);
    buttons->addStretch();
    for (QPushButton* b : {new_, modify_, save_}) buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 5);
    layout->addWidget(info);

    auto* photos = new QGroupBox(QStringLiteral("活动图片"), this);
    auto* photo_layout = new QVBoxLayout(photos);
    PhotoEditVariant v;
    v.activity_number = [this] { return number_->text(); };
    v.add_refusal = [this] {
        return opened_to_add_ && save_->isEnabled() ? QStringLiteral("请先保存活动记录信息！") : QString();
    };
    v.file_label = QStringLiteral("拟加图片");
    v.save_caption = opened_to_add_ ? QStringLiteral("加入图片") : QStringLiteral("保存图片");
    v.modify_refusal = QStringLiteral("当前没有信息可修改！");
    v.change_needs_file = false;
    v.change_writes_picture = false;
    v.file_filter = QStringLiteral("JPG图片 (*.jpg)");
    strip_ = new PhotoEditStrip(std::move(v), photos);
    photo_layout->addWidget(strip_);
    layout->addWidget(photos, 1);

    connect(date_picker_, &QDateEdit::dateChanged, this, [this](const QDate& d) { date_->setText(text::date_text(d)); });
    connect(new_, &QPushButton::clicked, this, [this] { on_new_clicked(); });
    connect(modify_, &QPushButton::clicked, this, [this] { on_modify_clicked(); });
    connect(save_, &QPushButton::clicked, this, [this] { on_save_clicked(); });

    if (opened_to_add_) {
        modify_->hide();
        on_new_clicked();
    } else {
        new_->hide();
        load_activity();
        on_modify_clicked();
    }
    strip_->load_photo_list();
}

void OtherActivityEditWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void OtherActivityEditWindow::set_editing(bool editing) {
    editing_ = editing;
    for (QWidget* w : std::initializer_list<QWidget*>{number_, date_, date_picker_, host_, participants_, name_,
                                                      summary_, save_})
        w->setEnabled(editing);
    new_->setEnabled(!editing);
    modify_->setEnabled(!editing);
}

void OtherActivityEditWindow::load_activity() {
    Recordset rs(app().shared_connection);
    if (rs.open(QStringLiteral("select * from 活动信息表 where 记录编号 = ?"), {saved_no_}) && !rs.eof()) {
        const QDateTime d = rs.datetime_value("开展时间");
        date_->setText(rs.is_null("开展时间") || d.date().year() <= 1899 ? QString() : text::date_text(d.date()));
        host_->setText(rs.text("主办者"));
        participants_->setPlainText(rs.text("参加者"));
        name_->setText(rs.text("活动名称"));
        summary_->setPlainText(rs.text("活动摘要"));
    }
    rs.close();
    number_->setText(saved_no_);
}

void OtherActivityEditWindow::on_new_clicked() {
    mode_ = 1;
    if (Connection* c = app().shared_connection)
        number_->setText(next_activity_number(*c, other_activity_numbering()));
    set_editing(true);
}

void OtherActivityEditWindow::on_modify_clicked() {
    mode_ = 0;
    set_editing(true);
}

bool OtherActivityEditWindow::on_save_clicked() {
    // An empty day stores none; a text that is no day is refused before anything is written.
    QVariant day;
    const QString typed = date_->text().trimmed();
    if (!typed.isEmpty()) {
        const QDateTime d = text::parse_date(typed);
        if (text::is_empty_date(d)) {
            say(QStringLiteral("日期格式不正确，请重新选择日期！"));
            return false;
        }
        day = QDateTime(d.date(), QTime(0, 0));
    }
    const QVariantList values{day, host_->text(), participants_->toPlainText(), name_->text(),
                              summary_->toPlainText()};
    Connection* c = app().shared_connection;
    bool ok = false;
    if (c && mode_ == 1) {
        const QString stored =
            insert_with_next_activity_number(*c, other_activity_numbering(), [&](const QString& number) {
                return c->execute(QStringLiteral("insert into 活动信息表 (记录编号,开展时间,主办者,参加者,活动名称,活动摘要) "
                                                 "values (?,?,?,?,?,?)"),
                                  QVariantList{number} + values);
            });
        if (!stored.isEmpty()) {
            saved_no_ = stored;
            number_->setText(stored);
            ok = true;
        }
    } else if (c && !saved_no_.isEmpty()) {
        // Keyed on the number this window stored or loaded, whatever the list shows meanwhile.
        ok = c->execute(QStringLiteral("update 活动信息表 set 开展时间=?,主办者=?,参加者=?,活动名称=?,活动摘要=? "
                                       "where 记录编号=?"),
                        values + QVariantList{saved_no_}) &&
             c->rows_affected() > 0;
    }
    if (!ok) {
        say(QStringLiteral("保存数据失败！"));
        return false;
    }
    mode_ = 0;
    set_editing(false);
    strip_->load_photo_list();
    return true;
}

}  // namespace md::orglife
