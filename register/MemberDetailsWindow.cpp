/*
 * Shows one member's record in a read-only form. The table kEntries drives both halves of the
 * work: the constructor makes a box per entry and files it under its column name, and on_created
 * walks the same table to fill the boxes. The photo, the remarks and the sort number stand outside
 * the table and are handled separately. on_created runs last in the constructor because it writes
 * into widgets that must already exist.
 */
#include "register/MemberDetailsWindow.h"
#include "platform/ui/PictureBox.h"

#include "core/AppState.h"
#include "register/MemberPrintouts.h"
#include "register/MemberRecord.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace md {

namespace {

// Tells how on_created gets an entry's value: the column's text, its date formatted as on the
// printouts, the address chosen there, a tick for "是", or the number the window was opened with. A
// new kind needs a case in that switch.
enum class Shown { Text, Date, Address, PartyWorker, Number };

// group counts from 1 while the arrays in the constructor count from 0. A sixth group would need a
// title and larger arrays there.
struct Entry {
    int group;             // 1..5
    const char* column;    // also names the box: 编辑框_<column>
    const char* label;
    Shown shown;
};

// The form, group by group, in the order the boxes stand.
constexpr Entry kEntries[] = {
    {1, "党员编号", "编号", Shown::Number},
    {1, "姓名", "姓名", Shown::Text},
    {1, "身份证号", "身份证号", Shown::Text},
    {1, "性别", "性别", Shown::Text},
    {1, "出生日期", "出生日期", Shown::Date},
    {1, "民族", "民族", Shown::Text},
    {1, "籍贯", "籍贯", Shown::Text},
    {1, "家庭住址", "家庭住址", Shown::Address},
    {1, "当前身份", "当前身份", Shown::Text},
    {1, "经济状况", "经济状况", Shown::Text},
    {2, "最后学历", "最后学历", Shown::Text},
    {2, "最后学位", "最后学位", Shown::Text},
    {2, "毕业学校", "毕业学校", Shown::Text},
    {2, "入学时间", "入学时间", Shown::Date},
    {2, "毕业时间", "毕业时间", Shown::Date},
    {2, "教育类别", "教育类别", Shown::Text},
    {3, "参加工作时间", "参加工作时间", Shown::Date},
    {3, "到当前单位时间", "到当前单位时间", Shown::Date},
    {3, "工作单位", "当前工作单位", Shown::Text},
    {3, "工作岗位", "工作岗位", Shown::Text},
    {3, "行政职务", "行政职务", Shown::Text},
    {3, "行政任职日期", "行政任职日期", Shown::Date},
    {3, "技术职称", "技术职称", Shown::Text},
    {3, "专技任职日期", "专技任职日期", Shown::Date},
    {3, "是否党务工作者", "是否党务工作者", Shown::PartyWorker},
    {3, "党内职务", "党内职务", Shown::Text},
    {3, "党内任职日期", "党内任职日期", Shown::Date},
    {3, "党务工作内容", "党务工作内容", Shown::Text},
    {4, "申请入党时间", "申请入党时间", Shown::Date},
    {4, "成为积极分子时间", "成为积极分子时间", Shown::Date},
    {4, "成为发展对象时间", "成为发展对象时间", Shown::Date},
    {4, "入党时间", "入党时间", Shown::Date},
    {4, "转正时间", "转正时间", Shown::Date},
    {4, "转入时间", "转入时间", Shown::Date},
    {4, "党员类别", "党员类别", Shown::Text},
    {4, "入党介绍人1", "入党介绍人1", Shown::Text},
    {4, "入党介绍人2", "入党介绍人2", Shown::Text},
    {4, "档案所在", "档案所在", Shown::Text},
    {4, "所属党组织", "所属党组织", Shown::Text},
    {5, "联系电话", "联系电话", Shown::Text},
    {5, "备用电话", "备用电话", Shown::Text},
    {5, "QQ号码", "QQ号码", Shown::Text},
    {5, "微信账号", "微信账号", Shown::Text},
    {5, "微博账号", "微博账号", Shown::Text},
    {5, "电子邮箱", "电子邮箱", Shown::Text},
};

// In group order: the title at index 0 belongs to group 1.
const char* const kGroupTitles[] = {"基本信息", "受教育信息", "工作信息", "党员信息（选择当前身份后才能操作此栏）",
                                    "通联信息"};

QString u(const char* s) { return QString::fromUtf8(s); }

QLineEdit* make_box(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("编辑框_") + name);
    e->setReadOnly(true);
    return e;
}

}  // namespace

MemberDetailsWindow::MemberDetailsWindow(const QString& member_number, QWidget* parent)
    : QDialog(parent), member_number_(member_number) {
    setObjectName(QStringLiteral("MemberDetailsWindow"));
    setWindowTitle(QStringLiteral("人员信息详情"));

    QGroupBox* groups[5];
    QGridLayout* grids[5];
    int placed[5] = {};
    for (int g = 0; g < 5; ++g) {
        groups[g] = new QGroupBox(u(kGroupTitles[g]), this);
        groups[g]->setObjectName(QStringLiteral("分组框%1").arg(g + 1));
        grids[g] = new QGridLayout(groups[g]);
    }
    for (const Entry& e : kEntries) {
        const int g = e.group - 1;
        // Two label-and-box pairs a row.
        const int row = placed[g] / 2, col = (placed[g] % 2) * 2;
        // placed counts the entries already in a group. The third entry has placed 2 and gets row
        // 1, columns 0 and 1; the fourth gets row 1, columns 2 and 3. Counting before the check
        // box branch gives the check box a slot too.
        ++placed[g];
        if (e.shown == Shown::PartyWorker) {
            party_worker_ = new QCheckBox(u(e.label), groups[g]);
            party_worker_->setObjectName(QStringLiteral("选择框_是否党务工作者"));
            // Shown, not changed: the window writes nothing.
            party_worker_->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The attribute above stops mouse clicks; without focus the space key cannot toggle
            // the box either. A disabled box would look greyed.
            party_worker_->setFocusPolicy(Qt::NoFocus);
            // The check box carries its own caption, so the label cell to its left stays empty and
            // it lines up with the edit boxes.
            grids[g]->addWidget(party_worker_, row, col + 1);
            continue;
        }
        QLineEdit* box = make_box(groups[g], u(e.column));
        grids[g]->addWidget(new QLabel(u(e.label), groups[g]), row, col);
        grids[g]->addWidget(box, row, col + 1);
        // The number box is kept out of boxes_ because it is filled from the constructor's
        // argument and not from the record.
        if (e.shown == Shown::Number) number_ = box;
        else boxes_.insert(u(e.column), box);
    }

    photo_ = new QLabel(this);
    photo_->setObjectName(QStringLiteral("图片框_照片"));
    photo_->setFixedSize(120, 160);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setFrameShape(QFrame::StyledPanel);

    remarks_ = new QPlainTextEdit(this);
    remarks_->setObjectName(QStringLiteral("编辑框_备注"));
    remarks_->setReadOnly(true);
    remarks_->setMaximumHeight(70);
    sort_number_ = make_box(this, QStringLiteral("自定义排序号"));

    auto* top = new QHBoxLayout;
    top->addWidget(groups[0], 1);
    top->addWidget(photo_, 0, Qt::AlignTop);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(groups[1]);
    left->addWidget(groups[2]);
    left->addStretch(1);
    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(QStringLiteral("备注"), this), 0, 0, Qt::AlignTop);
    bottom->addWidget(remarks_, 0, 1);
    bottom->addWidget(new QLabel(QStringLiteral("自定义排序号"), this), 1, 0);
    bottom->addWidget(sort_number_, 1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(groups[3]);
    right->addWidget(groups[4]);
    right->addLayout(bottom);
    right->addStretch(1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right, 1);
    resize(1100, 680);

    on_created();
}

void MemberDetailsWindow::show_photo(const QByteArray& bytes) { ui::show_picture_bytes(photo_, bytes); }

void MemberDetailsWindow::on_created() {
    const QString number = member_number_;
    recordset_.bind(app().shared_connection);
    // If the row cannot be opened, m stays as constructed and address stays empty; the form is
    // still filled from them, and the member number is shown all the same.
    MemberRecord m;
    QString address;
    if (open_member_row(recordset_, number)) {
        m.load(recordset_);
        // The member record keeps the address in 现居住地; a 家庭住址 column, where a database has
        // one, is shown instead.
        const QString extra = QStringLiteral("家庭住址");
        // A negative index means that the query has no such column. The test is for the column and
        // not for its content, so an empty 家庭住址 is shown as empty.
        address = recordset_.field_index(extra) >= 0 ? recordset_.text(extra) : m.text("现居住地");
    }
    // address is read from the recordset itself, so that had to happen before this close; what
    // follows uses m.
    recordset_.close();

    number_->setText(number);
    for (const Entry& e : kEntries) {
        const QString column = u(e.column);
        switch (e.shown) {
        // The lookup finds a box because the constructor filed one for each Text, Date and Address
        // entry under the same column name. value() would return a null pointer for an unknown
        // name.
        case Shown::Text: boxes_.value(column)->setText(m.text(column)); break;
        case Shown::Date: boxes_.value(column)->setText(member_print_date_text(m.date(column))); break;
        case Shown::Address: boxes_.value(column)->setText(address); break;
        // Any text other than "是", an empty one included, leaves the box unticked.
        case Shown::PartyWorker: party_worker_->setChecked(m.text(column) == QStringLiteral("是")); break;
        case Shown::Number: break;
        }
    }
    sort_number_->setText(QString::number(m.integer(QStringLiteral("自定义排序号"))));
    remarks_->setPlainText(m.text("备注"));
    show_photo(m.photo());
}

}  // namespace md
