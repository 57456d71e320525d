#include "register/MemberEditWindow.h"
#include "platform/ui/PictureBox.h"

#include "core/AppState.h"
#include "core/DossierLocationOptionsWindow.h"
#include "core/ListOptionEditor.h"
#include "core/PopUpComboBox.h"
#include "core/MemberCategoryOptionsWindow.h"
#include "core/MemberIdentityOptionsWindow.h"
#include "core/OrgTree.h"
#include "core/Rights.h"
#include "platform/db/Schema.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"
#include "register/RegisterState.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace md {

namespace {

const QString kNumber = QStringLiteral("党员编号");
const QString kName = QStringLiteral("姓名");
const QString kIdentity = QStringLiteral("当前身份");
const QString kIdNumber = QStringLiteral("身份证号");
const QString kSex = QStringLiteral("性别");
const QString kBirth = QStringLiteral("出生日期");
const QString kJoined = QStringLiteral("入党时间");
const QString kDossier = QStringLiteral("档案所在");
const QString kOrg = QStringLiteral("所属党组织");
const QString kCategory = QStringLiteral("党员类别");
const QString kBase = QStringLiteral("党费计算基数");
const QString kRate = QStringLiteral("党费缴纳比例");
const QString kDues = QStringLiteral("每月应缴党费");
const QString kSort = QStringLiteral("自定义排序号");
const QString kRegister = QStringLiteral("在册状态");
const QString kEconomy = QStringLiteral("经济状况");
const QString kEthnic = QStringLiteral("民族");
const QString kPartyWorker = QStringLiteral("是否党务工作者");
const QString kPhoto = QStringLiteral("照片");
const QString kRegistered = QStringLiteral("登记时间");
const QString kChoose = QStringLiteral("选择");
const QString kClose = QStringLiteral("关闭");

constexpr int kPhotoWidth = 150, kPhotoHeight = 180;
constexpr int kOrgTreeHeight = 80;
constexpr int kBoxMinWidth = 110, kDateBoxWidth = 110;

QString u(const char* s) { return QString::fromUtf8(s); }

// Label captions that differ from the column name.
QString label_caption(const QString& column) {
    static const QHash<QString, QString> captions{
        {u("党员编号"), u("编号")},
        {u("工作单位"), u("当前工作单位")},
        {u("成为积极分子时间"), u("成积极分子时间")},
        {u("成为发展对象时间"), u("成发展对象时间")},
        {u("转正时间"), u("入党转正时间")},
        {u("转入时间"), u("转入当前组织时间")},
        {u("党费缴纳比例"), u("党费缴纳比例（%）")},
    };
    return captions.value(column, column);
}

bool red_label(const QString& column) {
    static const QStringList red{u("姓名"), u("当前身份"), u("党员证编号"), u("党费计算基数"),
                                 u("党费缴纳比例"), u("每月应缴党费"), u("月固定收入")};
    return red.contains(column);
}

// The fixed choices of a combo column; the combos not listed get their items from a table.
QStringList fixed_items(const QString& column) {
    static const QHash<QString, QStringList> items{
        {u("性别"), {u("男"), u("女")}},
        {u("经济状况"), {u("正常"), u("困难")}},
        {u("在册状态"), {u("在册"), u("转出"), u("亡故")}},
        {u("最后学历"), {u("研究生"), u("本科"), u("专科"), u("高中"), u("初中"), u("小学"), u("无")}},
        {u("最后学位"), {u("博士后"), u("博士"), u("硕士"), u("学士"), u("无")}},
        {u("教育类别"), {u("全日制普通"), u("成人函授"), u("成人脱产"), u("在职")}},
    };
    return items.value(column);
}

bool is_combo_column(const QString& column) {
    return column == kIdentity || column == kEthnic || !fixed_items(column).isEmpty();
}

// The length a text column holds, so that a box never takes more than the database stores.
int text_limit(const QString& column) {
    if (column == kIdNumber)
        return 18;
    const SchemaTable* t = Schema::instance().table(member_table());
    const SchemaColumn* c = t ? t->column(column) : nullptr;
    return c && c->kind == ColumnKind::Text && c->length > 0 ? c->length : 0;
}

// Puts `text` into a box whose length limit would otherwise cut a longer stored value.
void set_box_text(QLineEdit* box, const QString& text) {
    if (box->maxLength() < text.size())
        box->setMaxLength(int(text.size()));
    box->setText(text);
}

// A text that is never the null QString, so that an emptied box stores the empty text.
QString box_text(const QLineEdit* box) {
    const QString t = box->text();
    return t.isNull() ? QStringLiteral("") : t;
}

// The date a box holds; an invalid QDateTime when its text is no date the register can show.
QDateTime box_date(const QString& text) {
    const QDateTime d = text::parse_date(text);
    if (is_empty_member_date(d))
        return {};
    return QDateTime(d.date(), QTime(0, 0));
}

QByteArray read_picture_file(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QPixmap probe;
    return probe.loadFromData(bytes) ? bytes : QByteArray();
}

// Lays out label and control pairs, `per_row` pairs on a row; a wide pair takes a row of its own.
class PairGrid {
public:
    PairGrid(QGridLayout* grid, int per_row) : grid_(grid), per_row_(per_row) {}
    void add(QWidget* label, QWidget* control, bool wide = false) {
        if (wide && n_ % per_row_ != 0)
            n_ += per_row_ - n_ % per_row_;
        const int row = n_ / per_row_, col = (n_ % per_row_) * 2;
        if (label)
            grid_->addWidget(label, row, col);
        grid_->addWidget(control, row, col + 1, 1, wide ? per_row_ * 2 - 1 : 1);
        n_ += wide ? per_row_ : 1;
    }
private:
    QGridLayout* grid_;
    int per_row_;
    int n_ = 0;
};

// Texts that run long: the organisation path, the joined categories and the free notes.
bool wide_column(const QString& column) {
    static const QStringList wide{u("所属党组织"), u("党员类别"), u("备注"), u("党务工作内容"), u("现居住地")};
    return wide.contains(column);
}

}  // namespace

void exec_member_editor(QWidget* parent, int mode) {
    reg().member_editor_mode = mode == 1 ? 1 : 0;
    MemberEditWindow w(parent);
    w.exec();
}

bool open_new_member_editor(QWidget* parent) {
    if (!rights_test(right_member_add, QStringLiteral("添加党员"), RightsVariant::Standard, QString(), parent))
        return false;
    exec_member_editor(parent, 1);
    return true;
}

bool open_current_member_editor(QWidget* parent) {
    if (!rights_test(right_member_modify, QStringLiteral("修改党员"), RightsVariant::Standard, QString(), parent))
        return false;
    if (app().current_member_number.isEmpty()) {
        ui::message_box(QStringLiteral("当前没有数据被选择，不能操作此项！"), ui::Buttons::Ok, QString(), parent);
        return false;
    }
    exec_member_editor(parent, 0);
    return true;
}

MemberEditWindow::MemberEditWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MemberEditWindow"));
    setWindowTitle(QStringLiteral("人员信息编辑"));

    auto* layout = new QVBoxLayout(this);

    // Top: the two groups of basic and contact data, the photo beside them.
    auto* top = new QHBoxLayout;
    auto* groups = new QVBoxLayout;
    groups->addWidget(build_group("分组框1", "基本信息",
                                  {"党员编号", "党员证编号", "姓名", "当前身份", "身份证号", "性别", "出生日期", "民族",
                                   "籍贯", "现居住地", "户口所在地派出所", "经济状况", "自定义排序号", "在册状态"},
                                  this, 3));
    groups->addWidget(build_group("分组框5", "通联信息",
                                  {"联系电话", "备用电话", "QQ号码", "微信账号", "微博账号", "电子邮箱"}, this, 3));
    top->addLayout(groups, 1);

    auto* photo_column = new QVBoxLayout;
    add_photo_ = named_button("按钮_加入照片", "加入照片", this);
    photo_column->addWidget(add_photo_);
    photo_column->addWidget(new QLabel(QStringLiteral("规格150*180"), this));
    photo_box_ = new QLabel(this);
    photo_box_->setObjectName(QStringLiteral("图片框_照片"));
    photo_box_->setFixedSize(kPhotoWidth, kPhotoHeight);
    photo_box_->setFrameShape(QFrame::Box);
    photo_box_->setAlignment(Qt::AlignCenter);
    photo_column->addWidget(photo_box_);
    photo_column->addStretch();
    top->addLayout(photo_column);
    layout->addLayout(top);

    // The tabs of education, work and party data.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("高级选择夹1"));
    tabs_->addTab(build_group("分组框2", nullptr,
                              {"最后学历", "最后学位", "毕业学校", "入学时间", "毕业时间", "教育类别"}, tabs_, 3),
                  QStringLiteral("受教育信息"));
    tabs_->addTab(build_group("分组框3", nullptr,
                              {"参加工作时间", "到当前单位时间", "工作单位", "工作岗位", "行政职务", "行政任职日期",
                               "技术职称", "专技任职日期", "党内职务", "党内任职日期", "党务工作内容", "是否党务工作者"},
                              tabs_, 3),
                  QStringLiteral("工作信息"));
    party_group_ = build_group("分组框4", nullptr,
                               {"党员类别", "所属党组织", "档案所在", "申请入党时间", "成为积极分子时间",
                                "成为发展对象时间", "支部大会通过时间", "上级组织批准时间", "入党时间", "转正时间",
                                "入党介绍人1", "入党介绍人2", "入党时所在支部", "转入时间", "转出时间", "转出党组织名称",
                                "转入党组织名称", "党费计算基数", "党费缴纳比例", "每月应缴党费", "月固定收入", "备注"},
                               tabs_, 3);
    tabs_->addTab(party_group_, QStringLiteral("党员信息"));
    layout->addWidget(tabs_, 1);

    // The organisation tree and the category panel float over the form while they are open.
    org_tree_ = new QTreeWidget(this);
    org_tree_->setObjectName(QStringLiteral("树型框1"));
    org_tree_->setHeaderHidden(true);
    org_tree_->hide();

    category_panel_ = new QFrame(this);
    category_panel_->setObjectName(QStringLiteral("外形框_党员类别"));
    category_panel_->setFrameShape(QFrame::Box);
    category_panel_->setAutoFillBackground(true);
    auto* panel_layout = new QVBoxLayout(category_panel_);
    category_list_ = new QListWidget(category_panel_);
    category_list_->setObjectName(QStringLiteral("选择列表框_党员类别"));
    panel_layout->addWidget(category_list_);
    confirm_category_ = named_button("按钮_确定选择党员类别", "确定选择", category_panel_);
    panel_layout->addWidget(confirm_category_);
    category_panel_->resize(200, 160);
    category_panel_->hide();

    auto* button_group = new QGroupBox(this);
    button_group->setObjectName(QStringLiteral("分组框6"));
    auto* buttons = new QHBoxLayout(button_group);
    new_ = named_button("按钮_新增人员", "新增", button_group);
    modify_ = named_button("按钮_修改人员", "修改", button_group);
    save_ = named_button("按钮_保存人员", "保存", button_group);
    auto* category_options = named_button("按钮_党员类别设置", "党员类别设置", button_group);
    auto* dossier_options = named_button("按钮_档案所在选项管理", "档案所在选项管理", button_group);
    auto* identity_options = named_button("按钮_当前身份选项管理", "当前身份选项管理", button_group);
    for (QPushButton* b : {new_, modify_, save_, category_options, dossier_options, identity_options})
        buttons->addWidget(b);
    layout->addWidget(button_group);
    resize(1080, 720);

    connect(new_, &QPushButton::clicked, this, [this] { on_new_button(); });
    connect(modify_, &QPushButton::clicked, this, [this] { on_modify_button(); });
    connect(save_, &QPushButton::clicked, this, [this] { on_save_button(); });
    connect(add_photo_, &QPushButton::clicked, this, [this] { on_add_photo_button(); });
    connect(choose_org_, &QPushButton::clicked, this, [this] { on_choose_org_button(); });
    connect(org_tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { on_org_item_chosen(it); });
    connect(org_tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* it) { on_org_item_chosen(it); });
    connect(choose_category_, &QPushButton::clicked, this, [this] { on_choose_category_button(); });
    connect(confirm_category_, &QPushButton::clicked, this, [this] { on_confirm_category_button(); });
    connect(dossier_combo_, &PopUpComboBox::will_pop_up, this, [this] { on_dossier_list_pop_up(); });
    connect(dossier_combo_, &QComboBox::textActivated, this, [this] { on_dossier_item_selected(); });
    connect(ethnic_combo_, &PopUpComboBox::will_pop_up, this, [this] { on_ethnic_list_pop_up(); });
    connect(box(kIdNumber), &QLineEdit::textChanged, this, [this] { on_id_number_changed(); });
    connect(box(kBase), &QLineEdit::textChanged, this, [this] { on_dues_base_changed(); });
    connect(box(kRate), &QLineEdit::textChanged, this, [this] { on_dues_rate_changed(); });
    connect(category_options, &QPushButton::clicked, this, [this] { on_category_options_button(); });
    connect(dossier_options, &QPushButton::clicked, this, [this] { on_dossier_options_button(); });
    connect(identity_options, &QPushButton::clicked, this, [this] { on_identity_options_button(); });
    for (const EditField& f : fields_) {
        if (!f.date)
            continue;
        const QString column = f.column;
        connect(f.date, &QDateEdit::dateChanged, this, [this, column](const QDate& d) { on_date_chosen(column, d); });
        // Choosing the day the box already shows changes nothing in it, yet the user chose it.
        connect(f.date->calendarWidget(), &QCalendarWidget::clicked, this,
                [this, column](const QDate& d) { on_date_chosen(column, d); });
    }

    on_created();
}

MemberEditWindow::~MemberEditWindow() { reg().member_editor_mode = 0; }

void MemberEditWindow::done(int r) {
    reg().member_editor_mode = 0;
    QDialog::done(r);
}

QGroupBox* MemberEditWindow::build_group(const char* name, const char* caption, const QList<const char*>& columns,
                                         QWidget* parent, int pairs_per_row) {
    auto* group = new QGroupBox(caption ? u(caption) : QString(), parent);
    group->setObjectName(u(name));
    auto* grid = new QGridLayout(group);
    PairGrid pairs(grid, pairs_per_row);
    for (const char* c : columns) {
        const QString column = u(c);
        QWidget* control = make_control(column, group);
        pairs.add(column == kPartyWorker ? nullptr : make_label(column, group), control, wide_column(column));
    }
    grid->setRowStretch(grid->rowCount(), 1);
    return group;
}

QLabel* MemberEditWindow::make_label(const QString& column, QWidget* parent) {
    auto* label = new QLabel(label_caption(column), parent);
    label->setObjectName(QStringLiteral("标签_") + column);
    if (red_label(column))
        label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

QWidget* MemberEditWindow::make_control(const QString& column, QWidget* parent) {
    if (column == kPartyWorker) {
        party_worker_ = new QCheckBox(column, parent);
        party_worker_->setObjectName(QStringLiteral("选择框_") + column);
        return party_worker_;
    }

    EditField f;
    f.column = column;
    const std::optional<MemberValueKind> kind = member_column_kind(column);
    if (is_combo_column(column)) {
        f.kind = Kind::Combo;
        f.combo = column == kEthnic ? (ethnic_combo_ = new PopUpComboBox(parent)) : new QComboBox(parent);
        f.combo->setObjectName(QStringLiteral("组合框_") + column);
        f.combo->setEditable(true);
        f.combo->setInsertPolicy(QComboBox::NoInsert);
        f.combo->addItems(fixed_items(column));
        f.combo->setCurrentIndex(-1);
        f.box = f.combo->lineEdit();
        f.box->clear();
    } else {
        f.kind = kind == MemberValueKind::Date     ? Kind::Date
                 : kind == MemberValueKind::Real    ? Kind::Real
                 : kind == MemberValueKind::Integer ? Kind::Integer
                                                    : Kind::Box;
        f.box = new QLineEdit(parent);
        f.box->setObjectName(QStringLiteral("编辑框_") + column);
        f.box->setMinimumWidth(kBoxMinWidth);
    }
    if (const int limit = text_limit(column); limit > 0)
        f.box->setMaxLength(limit);
    if (f.kind == Kind::Real)
        f.box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d*")), f.box));
    if (f.kind == Kind::Integer)
        f.box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), f.box));
    if (column == kNumber || column == kOrg)
        f.box->setReadOnly(true);
    if (column == kSort)
        f.box->setText(QStringLiteral("10"));
    if (column == kEconomy)
        f.box->setText(QStringLiteral("正常"));
    if (column == kRegister)
        f.box->setText(QStringLiteral("在册"));

    QWidget* control = f.combo ? static_cast<QWidget*>(f.combo) : f.box;
    QWidget* extra = nullptr;
    if (f.kind == Kind::Date) {
        f.date = new QDateEdit(QDate::currentDate(), parent);
        f.date->setObjectName(QStringLiteral("日期框_") + column);
        f.date->setCalendarPopup(true);
        f.date->setDisplayFormat(QStringLiteral("yyyy-M-d"));
        f.date->setFixedWidth(kDateBoxWidth);
        extra = f.date;
    } else if (column == kDossier) {
        dossier_combo_ = new PopUpComboBox(parent);
        dossier_combo_->setObjectName(QStringLiteral("组合框_档案所在"));
        dossier_combo_->setEditable(true);
        dossier_combo_->setInsertPolicy(QComboBox::NoInsert);
        dossier_combo_->setEditText(QStringLiteral("社区"));
        extra = dossier_combo_;
    } else if (column == kOrg) {
        choose_org_ = named_button("按钮_选择组织", "选择", parent);
        extra = choose_org_;
    } else if (column == kCategory) {
        choose_category_ = named_button("按钮_选择党员类别", "选择", parent);
        extra = choose_category_;
    }
    field_index_.insert(column, int(fields_.size()));
    fields_.append(f);
    if (!extra)
        return control;
    auto* pair = new QWidget(parent);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    control->setParent(pair);
    extra->setParent(pair);
    row->addWidget(control, 1);
    row->addWidget(extra);
    return pair;
}

MemberEditWindow::EditField* MemberEditWindow::field(const QString& column) {
    const auto it = field_index_.constFind(column);
    return it == field_index_.constEnd() ? nullptr : &fields_[*it];
}

QLineEdit* MemberEditWindow::box(const QString& column) {
    EditField* f = field(column);
    return f ? f->box : nullptr;
}

void MemberEditWindow::on_created() {
    rs_.bind(app().shared_connection);
    fill_identity_combo();
    fill_category_list();
    if (reg().member_editor_mode == 1) {
        on_new_button();
        return;
    }
    new_->hide();
    if (load_member()) {
        on_modify_button();
    } else {
        // Nothing to edit: a save could only fail.
        disable_fields();
        modify_->setEnabled(false);
    }
}

void MemberEditWindow::fill_identity_combo() {
    QComboBox* combo = field(kIdentity)->combo;
    combo->clear();
    if (rs_.open(QStringLiteral("select * from 党员身份选项表 order by 身份编号")))
        for (; !rs_.eof(); rs_.move_next())
            combo->addItem(rs_.text("身份名称"));
    rs_.close();
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

void MemberEditWindow::fill_category_list() {
    category_list_->clear();
    if (rs_.open(QStringLiteral("select * from 党员类别表 order by 类别编号")))
        for (; !rs_.eof(); rs_.move_next()) {
            auto* item = new QListWidgetItem(rs_.text("类别名称"), category_list_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    rs_.close();
}

void MemberEditWindow::on_new_button() {
    new_->setEnabled(false);
    modify_->setEnabled(false);
    reg().member_editor_mode = 1;
    enable_fields();
    clear_fields();
    box(kNumber)->setText(next_member_number(rs_));
}

void MemberEditWindow::on_modify_button() {
    new_->setEnabled(false);
    modify_->setEnabled(false);
    enable_fields();
}

bool MemberEditWindow::load_member() {
    MemberRecord m;
    const QString number = app().current_member_number;
    const bool found = open_member_row(rs_, number) && m.load(rs_);
    rs_.close();
    box(kNumber)->setText(number);
    if (!found) {
        ui::message_box(QStringLiteral("未找到要修改的人员信息，该人员可能已被删除！"), ui::Buttons::Ok, QString(), this);
        return false;
    }
    loaded_ = m;
    show_member(m);
    return true;
}

void MemberEditWindow::show_member(const MemberRecord& m) {
    // The stored sex, birth date and dues win over what the identity number and the dues inputs
    // would derive.
    const QSignalBlocker quiet_id(box(kIdNumber)), quiet_base(box(kBase)), quiet_rate(box(kRate));
    for (const EditField& f : fields_) {
        if (f.column == kNumber)
            continue;
        set_box_text(f.box, f.kind == Kind::Date ? member_date_text(m.date(f.column)) : m.text(f.column));
    }
    party_worker_->setChecked(m.text(kPartyWorker) == QLatin1String("是"));
    photo_ = m.photo();
    show_photo(photo_);
}

void MemberEditWindow::clear_fields() {
    const QSignalBlocker quiet_id(box(kIdNumber)), quiet_base(box(kBase)), quiet_rate(box(kRate));
    for (const EditField& f : fields_) {
        if (f.column == kSort || f.column == kRegister)
            continue;   // kept for the next member, like the photo and the category ticks
        f.box->setText(f.column == kEconomy ? QStringLiteral("正常") : QString());
    }
    party_worker_->setChecked(false);
}

void MemberEditWindow::set_fields_enabled(bool enabled) {
    for (const EditField& f : fields_) {
        (f.combo ? static_cast<QWidget*>(f.combo) : f.box)->setEnabled(enabled);
        if (f.date)
            f.date->setEnabled(enabled);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{party_worker_, dossier_combo_, add_photo_, save_})
        w->setEnabled(enabled);
}

void MemberEditWindow::enable_fields() { set_fields_enabled(true); }

void MemberEditWindow::disable_fields() { set_fields_enabled(false); }

void MemberEditWindow::on_id_number_changed() {
    const std::optional<IdNumberFacts> facts = facts_from_id_number(box(kIdNumber)->text());
    if (!facts)
        return;
    box(kBirth)->setText(facts->birth_date_text);
    box(kSex)->setText(facts->sex);
}

void MemberEditWindow::on_dues_base_changed() {
    box(kDues)->setText(monthly_dues_text(box(kBase)->text(), box(kRate)->text()));
}

void MemberEditWindow::on_dues_rate_changed() { on_dues_base_changed(); }

void MemberEditWindow::on_date_chosen(const QString& column, const QDate& day) {
    if (QLineEdit* b = box(column))
        b->setText(text::date_text_cn(day));
}

void MemberEditWindow::on_choose_org_button() {
    QLineEdit* org = box(kOrg);
    const QPoint under = org->mapTo(this, QPoint(0, org->height() + 2));
    org_tree_->setGeometry(under.x(), under.y(), org->width(), kOrgTreeHeight);
    if (choose_org_->text() != kChoose) {
        org_tree_->hide();
        choose_org_->setText(kChoose);
        return;
    }
    choose_org_->setText(kClose);
    org_tree_->show();
    org_tree_->raise();
    fill_org_tree();
}

void MemberEditWindow::fill_org_tree() {
    // Units in TreeCode order, so that every parent is in the tree before its sub-units; "无"
    // stores the text 无.
    load_org_tree(org_tree_, rs_, QStringLiteral("无"));
}

void MemberEditWindow::on_org_item_chosen(QTreeWidgetItem* item) {
    if (!item)
        return;
    box(kOrg)->setText(org_path(item));
    org_tree_->hide();
    choose_org_->setText(kChoose);
}

void MemberEditWindow::on_choose_category_button() {
    if (choose_category_->text() != kChoose) {
        choose_category_->setText(kChoose);
        category_panel_->hide();
        return;
    }
    choose_category_->setText(kClose);
    QLineEdit* categories = box(kCategory);
    const QPoint under = categories->mapTo(this, QPoint(0, categories->height()));
    category_panel_->setGeometry(under.x(), under.y(), categories->width(), category_panel_->height());
    category_panel_->show();
    category_panel_->raise();
}

void MemberEditWindow::on_confirm_category_button() {
    QStringList ticked;
    for (int i = 0; i < category_list_->count(); ++i)
        if (category_list_->item(i)->checkState() == Qt::Checked)
            ticked << category_list_->item(i)->text();
    box(kCategory)->setText(join_member_categories(ticked));
    category_panel_->hide();
    choose_category_->setText(kChoose);
}

void MemberEditWindow::on_dossier_list_pop_up() {
    QString order;
    if (const SchemaTable* t = Schema::instance().table(QStringLiteral("档案所在选项表")); t && !t->key_column().isEmpty())
        order = QStringLiteral(" order by ") + app().dialect().quote_identifier(t->key_column());
    refill_combo(dossier_combo_, QStringLiteral("select * from 档案所在选项表") + order, QStringLiteral("档案所在"));
}

void MemberEditWindow::on_dossier_item_selected() { box(kDossier)->setText(dossier_combo_->currentText()); }

void MemberEditWindow::on_ethnic_list_pop_up() {
    refill_combo(ethnic_combo_, QStringLiteral("select * from 全国民族列表 ORDER BY ID"), QStringLiteral("民族名称"));
}

void MemberEditWindow::refill_combo(QComboBox* combo, const QString& sql, const QString& column) {
    // The combo's text is the value; the refill keeps what it shows.
    const QString shown = combo->currentText();
    combo->clear();
    if (rs_.open(sql))
        for (; !rs_.eof(); rs_.move_next())
            combo->addItem(rs_.text(column));
    rs_.close();
    combo->setCurrentIndex(combo->findText(shown));
    combo->setEditText(shown);
}

void MemberEditWindow::on_add_photo_button() {
    const QString path = ui::open_file_name(QStringLiteral("加入照片"), QString(),
                                            QStringLiteral("JPG图片 (*.jpg);;BMP图片 (*.bmp);;PNG图片 (*.png)"), this);
    if (path.isEmpty())
        return;
    const QByteArray bytes = read_picture_file(path);
    if (bytes.isEmpty()) {
        ui::message_box(QStringLiteral("所选文件不是可用的图片，请选择JPG、BMP或PNG格式的照片！"), ui::Buttons::Ok,
                        QString(), this);
        return;
    }
    photo_ = bytes;
    show_photo(photo_);
}

void MemberEditWindow::show_photo(const QByteArray& bytes) { ui::show_picture_bytes(photo_box_, bytes, 0); }

void MemberEditWindow::on_category_options_button() {
    MemberCategoryOptionsWindow w(this);
    w.exec();
}

void MemberEditWindow::on_dossier_options_button() {
    DossierLocationOptionsWindow w(this);
    w.exec();
}

void MemberEditWindow::on_identity_options_button() {
    MemberIdentityOptionsWindow w(this);
    w.exec();
}

QVariant MemberEditWindow::window_value(const EditField& f, bool* ok) const {
    if (ok)
        *ok = true;
    const QString t = box_text(f.box);
    switch (f.kind) {
    case Kind::Box:
    case Kind::Combo:
        return t;
    case Kind::Real:
        return text::parse_real(t);
    case Kind::Integer:
        return qlonglong(text::parse_int(t));
    case Kind::Date: {
        if (t.isEmpty())
            return {};
        const QDateTime d = box_date(t);
        if (ok)
            *ok = d.isValid();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    }
    return {};
}

bool MemberEditWindow::dates_readable() {
    for (const EditField& f : fields_) {
        bool ok = true;
        if (f.kind == Kind::Date)
            window_value(f, &ok);
        if (ok)
            continue;
        ui::message_box(QStringLiteral("“%1”填写的不是有效日期，请按“2016年1月5日”或“2016-1-5”的形式填写！")
                            .arg(label_caption(f.column)),
                        ui::Buttons::Ok, QString(), this);
        return false;
    }
    return true;
}

bool MemberEditWindow::collect_new_row(MemberRecord& row) {
    for (const EditField& f : fields_) {
        const QVariant v = window_value(f);
        if (f.kind == Kind::Date && v.isNull())
            continue;   // a date not given stays absent
        row.set(f.column, v);
    }
    row.set(kPhoto, photo_);
    const QDateTime now = QDateTime::currentDateTime();
    row.set(kRegistered, QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    row.set(kPartyWorker, party_worker_->isChecked() ? QStringLiteral("是") : QStringLiteral("否"));
    return true;
}

bool MemberEditWindow::collect_changes(MemberRecord& changes) {
    for (const EditField& f : fields_) {
        if (f.column == kNumber)
            continue;
        const QVariant v = window_value(f);
        bool changed = false;
        switch (f.kind) {
        case Kind::Box:
        case Kind::Combo:
            changed = v.toString() != loaded_.text(f.column);
            break;
        case Kind::Real:
            changed = !text::real_equal(v.toDouble(), loaded_.real(f.column));
            break;
        case Kind::Integer:
            changed = v.toLongLong() != loaded_.integer(f.column);
            break;
        case Kind::Date: {
            // An emptied date box leaves the stored date as it is.
            const QDateTime stored = loaded_.date(f.column);
            changed = !v.isNull() && (!stored.isValid() || stored.date() != v.toDateTime().date());
            break;
        }
        }
        if (changed)
            changes.set(f.column, v);
    }
    if (photo_ != loaded_.photo())
        changes.set(kPhoto, photo_);
    changes.set(kPartyWorker, party_worker_->isChecked() ? QStringLiteral("是") : QStringLiteral("否"));
    return true;
}

bool MemberEditWindow::write_new(MemberRecord& row) {
    Connection* c = app().shared_connection;
    if (!c)
        return false;
    Transaction t(*c);
    // A number another workstation stored meanwhile is replaced by the next free one.
    return t.ok() && !insert_member(*c, row).isEmpty() && t.commit();
}

bool MemberEditWindow::write_changes(const MemberRecord& changes, bool& row_missing) {
    row_missing = false;
    Connection* c = app().shared_connection;
    if (!c)
        return false;
    Transaction t(*c);
    if (!t.ok())
        return false;
    if (!open_member_row(rs_, box(kNumber)->text())) {
        row_missing = rs_.is_open();
        rs_.close();
        return false;
    }
    bool ok = changes.store(rs_) && rs_.update();
    if (!ok)
        rs_.cancel_update();
    rs_.close();
    return ok && t.commit();
}

void MemberEditWindow::on_save_button() {
    const QString identity = box_text(box(kIdentity));
    if (box(kName)->text().isEmpty() || identity.isEmpty()) {
        ui::message_box(QStringLiteral("标红的信息必须填写才能保存！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    if (is_party_member(identity) && box(kJoined)->text().isEmpty()) {
        ui::message_box(QStringLiteral("当前所编辑处理的人员为党员身份，需填写入党时间！"), ui::Buttons::Ok, QString(),
                        this);
        return;
    }
    if (!dates_readable())
        return;

    if (reg().member_editor_mode == 1) {
        MemberRecord row;
        collect_new_row(row);
        if (!write_new(row)) {
            ui::message_box(QStringLiteral("人员信息保存失败，请检查数据库连接后重试！"), ui::Buttons::Ok, QString(), this);
            return;
        }
        box(kNumber)->setText(row.number());
        loaded_ = row;
    } else {
        MemberRecord changes;
        collect_changes(changes);
        bool row_missing = false;
        if (!write_changes(changes, row_missing)) {
            ui::message_box(row_missing ? QStringLiteral("当前编辑的人员已不存在（可能已被删除），信息未能保存！")
                                        : QStringLiteral("人员信息保存失败，请检查数据库连接后重试！"),
                            ui::Buttons::Ok, QString(), this);
            return;
        }
        // The next save compares against the row as it is stored now.
        for (const QString& column : changes.columns())
            loaded_.set(column, changes.value(column));
    }

    disable_fields();
    modify_->setEnabled(true);
    new_->setEnabled(true);
    reg().member_editor_mode = 0;
    refresh_member_list();
}

}  // namespace md
