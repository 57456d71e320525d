#include "register/MemberEditWindow.h"

#include "core/AppState.h"
#include "core/DossierLocationOptionsWindow.h"
#include "core/MemberCategoryOptionsWindow.h"
#include "core/MemberIdentityOptionsWindow.h"
#include "core/OrgTree.h"
#include "core/Rights.h"
#include "forms/DateBox.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "register/OrgUnit.h"
#include "register/RegisterState.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include "platform/ui/PictureBox.h"
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QScrollArea>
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
constexpr int kBoxMinWidth = 110;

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
    return column == kIdNumber ? 18 : forms::column_text_length(member_table(), column);
}

// Texts that run long: the organisation path, the joined categories and the free notes.
bool wide_column(const QString& column) {
    static const QStringList wide{u("所属党组织"), u("党员类别"), u("备注"), u("党务工作内容"), u("现居住地")};
    return wide.contains(column);
}

}  // namespace

void exec_member_editor(QWidget* parent, int mode, const QString& member_number) {
    MemberEditWindow w(mode == 1 ? 1 : 0, member_number, parent);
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
    exec_member_editor(parent, 0, app().current_member_number);
    return true;
}

MemberEditWindow::MemberEditWindow(int mode, const QString& member_number, QWidget* parent)
    : QDialog(parent), mode_(mode == 1 ? 1 : 0), number_(member_number) {
    setObjectName(QStringLiteral("MemberEditWindow"));
    setWindowTitle(QStringLiteral("人员信息编辑"));
    reg().member_editor_mode = mode_;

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
    add_photo_ = forms::make_button(u("按钮_加入照片"), u("加入照片"), this);
    photo_column->addWidget(add_photo_);
    photo_column->addWidget(new QLabel(QStringLiteral("规格150*180"), this));
    photo_box_ = new forms::PictureField(this);
    photo_box_->setObjectName(QStringLiteral("图片框_照片"));
    photo_box_->setFixedSize(kPhotoWidth, kPhotoHeight);
    photo_box_->setFrameShape(QFrame::Box);
    photo_box_->setAlignment(Qt::AlignCenter);
    fields_.bind(kPhoto, forms::FieldKind::Picture, photo_box_);
    photo_column->addWidget(photo_box_);
    photo_column->addStretch();
    top->addLayout(photo_column);
    layout->addLayout(top);

    // The tabs of education, work and party data. Each page scrolls when the window is lower than
    // its fields, so the window fits a small screen and the button bar stays in sight.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("高级选择夹1"));
    const auto add_page = [this](QWidget* page, const QString& caption) {
        auto* scroll = new QScrollArea(tabs_);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(page);
        tabs_->addTab(scroll, caption);
    };
    add_page(build_group("分组框2", nullptr, {"最后学历", "最后学位", "毕业学校", "入学时间", "毕业时间", "教育类别"},
                         tabs_, 3),
             QStringLiteral("受教育信息"));
    add_page(build_group("分组框3", nullptr,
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
    add_page(party_group_, QStringLiteral("党员信息"));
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
    confirm_category_ = forms::make_button(u("按钮_确定选择党员类别"), u("确定选择"), category_panel_);
    panel_layout->addWidget(confirm_category_);
    category_panel_->resize(200, 160);
    category_panel_->hide();

    auto* button_group = new QGroupBox(this);
    button_group->setObjectName(QStringLiteral("分组框6"));
    auto* buttons = new QHBoxLayout(button_group);
    forms::EditBarConfig bar;
    bar.new_name = u("按钮_新增人员");
    bar.modify_name = u("按钮_修改人员");
    bar.save_name = u("按钮_保存人员");
    bar.with_delete = false;
    bar.modify_refusal.clear();   // 修改 is enabled only with a member shown
    bar_ = new forms::EditButtonBar(bar, button_group);
    bar_->add_buttons_to(buttons);
    auto* category_options = forms::make_button(u("按钮_党员类别设置"), u("党员类别设置"), button_group);
    auto* dossier_options = forms::make_button(u("按钮_档案所在选项管理"), u("档案所在选项管理"), button_group);
    auto* identity_options = forms::make_button(u("按钮_当前身份选项管理"), u("当前身份选项管理"), button_group);
    for (QPushButton* b : {category_options, dossier_options, identity_options})
        buttons->addWidget(b);
    layout->addWidget(button_group);
    resize(1080, 680);

    // The lock set: every edit control, the tick box, the file location picker and the photo
    // button. The clear set keeps the sort number and register status for the next member, like
    // the photo and the category ticks.
    QList<QWidget*> lock = controls_;
    lock << party_worker_ << dossier_combo_ << add_photo_;
    bar_->set_lock_set(lock);
    for (QWidget* c : controls_) {
        const QString column = c->property("md_column").toString();
        if (column != kSort && column != kRegister)
            bar_->add_to_clear_set(c, column == kEconomy ? QStringLiteral("正常") : QString());
    }

    required_.add(box(kName));
    required_.add(identity_combo_);

    connect(bar_, &forms::EditButtonBar::add_begun, this, &MemberEditWindow::on_new_button);
    connect(bar_, &forms::EditButtonBar::save_requested, this, &MemberEditWindow::on_save_button);
    connect(add_photo_, &QPushButton::clicked, this, [this] { on_add_photo_button(); });
    connect(choose_org_, &QPushButton::clicked, this, [this] { on_choose_org_button(); });
    connect(org_tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { on_org_item_chosen(it); });
    connect(org_tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* it) { on_org_item_chosen(it); });
    connect(choose_category_, &QPushButton::clicked, this, [this] { on_choose_category_button(); });
    connect(confirm_category_, &QPushButton::clicked, this, [this] { on_confirm_category_button(); });
    connect(box(kIdNumber), &QLineEdit::textChanged, this, [this] { on_id_number_changed(); });
    connect(box(kBase), &QLineEdit::textChanged, this, [this] { on_dues_base_changed(); });
    connect(box(kRate), &QLineEdit::textChanged, this, [this] { on_dues_rate_changed(); });
    connect(category_options, &QPushButton::clicked, this, [this] { on_category_options_button(); });
    connect(dossier_options, &QPushButton::clicked, this, [this] { on_dossier_options_button(); });
    connect(identity_options, &QPushButton::clicked, this, [this] { on_identity_options_button(); });

    on_created();
}

MemberEditWindow::~MemberEditWindow() { reg().member_editor_mode = 0; }

void MemberEditWindow::done(int r) {
    reg().member_editor_mode = 0;
    QDialog::done(r);
}

QGroupBox* MemberEditWindow::build_group(const char* name, const char* caption, const QList<const char*>& columns,
                                         QWidget* parent, int pairs_per_row) {
    QGroupBox* group = forms::make_group(u(name), caption ? u(caption) : QString(), parent);
    auto* grid = new QGridLayout(group);
    forms::PairGrid pairs(grid, pairs_per_row);
    for (const char* c : columns) {
        const QString column = u(c);
        QWidget* control = make_control(column, group);
        pairs.add(column == kPartyWorker ? nullptr : make_label(column, group), control, wide_column(column));
    }
    grid->setRowStretch(grid->rowCount(), 1);
    return group;
}

QLabel* MemberEditWindow::make_label(const QString& column, QWidget* parent) {
    return forms::make_label(QStringLiteral("标签_") + column, label_caption(column), parent, red_label(column));
}

QWidget* MemberEditWindow::make_control(const QString& column, QWidget* parent) {
    if (column == kPartyWorker) {
        party_worker_ = new QCheckBox(column, parent);
        party_worker_->setObjectName(QStringLiteral("选择框_") + column);
        return party_worker_;
    }

    const forms::FieldKind kind =
        forms::schema_field_kind(member_table(), column).value_or(forms::FieldKind::Text);
    QWidget* control = nullptr;   // what the column is bound to and locked by
    QLineEdit* text_box = nullptr;
    if (is_combo_column(column)) {
        forms::ComboSource source = forms::ComboSource::fixed(fixed_items(column));
        if (column == kEthnic)
            source = forms::ComboSource::option_table(QStringLiteral("全国民族列表"), QStringLiteral("民族名称"));
        auto* combo = new forms::RefillCombo(QStringLiteral("组合框_") + column, source, parent);
        combo->setCurrentIndex(-1);
        text_box = combo->lineEdit();
        text_box->clear();
        if (column == kIdentity)
            identity_combo_ = combo;
        control = combo;
    } else if (kind == forms::FieldKind::Date) {
        auto* pair = new forms::DateBoxPair(column, parent);
        text_box = pair->box();
        control = pair;
    } else {
        text_box = forms::make_box(QStringLiteral("编辑框_") + column, parent);
        text_box->setMinimumWidth(kBoxMinWidth);
        control = text_box;
    }
    if (const int limit = text_limit(column); limit > 0)
        text_box->setMaxLength(limit);
    if (kind == forms::FieldKind::Real)
        text_box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d*")), text_box));
    if (kind == forms::FieldKind::Integer)
        text_box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), text_box));
    if (column == kNumber || column == kOrg)
        text_box->setReadOnly(true);
    if (column == kSort)
        text_box->setText(QStringLiteral("10"));
    if (column == kEconomy)
        text_box->setText(QStringLiteral("正常"));
    if (column == kRegister)
        text_box->setText(QStringLiteral("在册"));

    control->setProperty("md_column", column);
    controls_ << control;
    boxes_.insert(column, text_box);
    if (column != kNumber)
        fields_.bind(column, kind, control, label_caption(column));

    QWidget* extra = nullptr;
    if (column == kDossier) {
        dossier_combo_ = new forms::RefillCombo(
            QStringLiteral("组合框_档案所在"),
            forms::ComboSource::option_table(QStringLiteral("档案所在选项表"), QStringLiteral("档案所在")), parent);
        dossier_combo_->setEditText(QStringLiteral("社区"));
        dossier_combo_->set_target_box(text_box);
        extra = dossier_combo_;
    } else if (column == kOrg) {
        choose_org_ = forms::make_button(u("按钮_选择组织"), kChoose, parent);
        extra = choose_org_;
    } else if (column == kCategory) {
        choose_category_ = forms::make_button(u("按钮_选择党员类别"), kChoose, parent);
        extra = choose_category_;
    }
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

QLineEdit* MemberEditWindow::box(const QString& column) const { return boxes_.value(column); }

QString MemberEditWindow::member_number() const { return box(kNumber)->text(); }

QByteArray MemberEditWindow::photo_bytes() const { return photo_box_->bytes(); }

void MemberEditWindow::on_created() {
    rs_.bind(app().shared_connection);
    fill_identity_combo();
    fill_category_list();
    if (mode_ == 1) {
        bar_->begin_add();
        return;
    }
    bar_->new_button()->hide();
    if (load_member()) {
        bar_->begin_modify();
    } else {
        // Nothing to edit: a save could only fail.
        bar_->enter_view();
        bar_->modify_button()->setEnabled(false);
    }
}

void MemberEditWindow::fill_identity_combo() {
    QStringList names;
    if (rs_.open(QStringLiteral("select * from 党员身份选项表 order by 身份编号")))
        for (; !rs_.eof(); rs_.move_next())
            names << rs_.text("身份名称");
    rs_.close();
    identity_combo_->set_source(forms::ComboSource::fixed(names));
    identity_combo_->set_shown_text(QString());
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
    // The bar has emptied the clear set and unlocked the fields.
    reg().member_editor_mode = 1;
    party_worker_->setChecked(false);
    box(kNumber)->setText(next_member_number(rs_));
}

bool MemberEditWindow::load_member() {
    MemberRecord m;
    const bool found = open_member_row(rs_, number_) && m.load(rs_);
    rs_.close();
    box(kNumber)->setText(number_);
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
    QVariantHash values;
    for (const QString& column : fields_.columns())
        values.insert(column, m.value(column));
    fields_.show(values);
    party_worker_->setChecked(m.text(kPartyWorker) == QLatin1String("是"));
}

void MemberEditWindow::on_id_number_changed() {
    const std::optional<IdNumberFacts> facts = facts_from_id_number(box(kIdNumber)->text());
    if (!facts)
        return;
    // Only a real day is a birth date; 1985年02月31日 leaves the box as it was.
    if (forms::read_date_text(facts->birth_date_text).status == forms::DateRead::Status::Date)
        box(kBirth)->setText(facts->birth_date_text);
    box(kSex)->setText(facts->sex);
}

void MemberEditWindow::on_dues_base_changed() {
    box(kDues)->setText(monthly_dues_text(box(kBase)->text(), box(kRate)->text()));
}

void MemberEditWindow::on_dues_rate_changed() { on_dues_base_changed(); }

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
    // "无" stores the text 无.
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

void MemberEditWindow::on_add_photo_button() {
    const QString path = ui::open_file_name(QStringLiteral("加入照片"), QString(),
                                            QStringLiteral("JPG图片 (*.jpg);;BMP图片 (*.bmp);;PNG图片 (*.png)"), this);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    const ui::PictureCheck check = ui::read_picture_file(path, &bytes);
    if (check != ui::PictureCheck::Ok) {
        ui::message_box(check == ui::PictureCheck::NotAPicture
                            ? QStringLiteral("所选文件不是可用的图片，请选择JPG、BMP或PNG格式的照片！")
                            : ui::picture_too_large_text(check),
                        ui::Buttons::Ok, QString(), this);
        return;
    }
    photo_box_->set_bytes(bytes);
}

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

bool MemberEditWindow::read_fields(QVariantHash& values) {
    const forms::FieldBinding* bad = nullptr;
    if (!fields_.read(values, &bad)) {
        ui::message_box(QStringLiteral("“%1”填写的不是有效日期，请按“2016年1月5日”或“2016-1-5”的形式填写！").arg(bad->label),
                        ui::Buttons::Ok, QString(), this);
        return false;
    }
    if (const QString refusal = forms::integer_range_refusal(member_table(), values); !refusal.isEmpty()) {
        ui::message_box(refusal, ui::Buttons::Ok, QString(), this);
        return false;
    }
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
    if (!required_.check(this))
        return;
    if (is_party_member(box(kIdentity)->text()) && box(kJoined)->text().isEmpty()) {
        ui::message_box(QStringLiteral("当前所编辑处理的人员为党员身份，需填写入党时间！"), ui::Buttons::Ok, QString(),
                        this);
        return;
    }
    QVariantHash values;
    if (!read_fields(values))
        return;
    const QString party_worker = party_worker_->isChecked() ? QStringLiteral("是") : QStringLiteral("否");

    if (bar_->state() == forms::EditState::Add) {
        MemberRecord row;
        row.set(kNumber, box(kNumber)->text());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        const QDateTime now = QDateTime::currentDateTime();
        row.set(kRegistered, QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
        row.set(kPartyWorker, party_worker);
        if (!write_new(row)) {
            ui::message_box(QStringLiteral("人员信息保存失败，请检查数据库连接后重试！"), ui::Buttons::Ok, QString(), this);
            return;
        }
        box(kNumber)->setText(row.number());
        loaded_ = row;
        fields_.remember(values);
    } else {
        // Only what the user changed is written: a column changed elsewhere meanwhile stays.
        const QStringList changed = fields_.changed(values);
        MemberRecord changes;
        for (const QString& column : changed)
            changes.set(column, values.value(column));
        changes.set(kPartyWorker, party_worker);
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
        fields_.remember_written(values, changed);
    }

    bar_->saved();
    reg().member_editor_mode = 0;
    refresh_member_list();
}

}  // namespace md
