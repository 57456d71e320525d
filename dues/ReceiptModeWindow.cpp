/*
 * Lets the user choose how receipts are printed, with a sample picture for each mode, the seal
 * options of the A4 mode and a preview switch. The dialog starts from app().startup; choosing a
 * mode changes the picture and shows or hides the seal options, but nothing is kept until the user
 * confirms. Confirming writes ini/sysdata.ini first and copies the choices into app().startup only
 * when every write succeeded.
 */
#include "dues/ReceiptModeWindow.h"
#include "core/AppState.h"
#include "dues/DuesWidgets.h"
#include "forms/Widgets.h"
#include "dues/Receipts.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/MessageBox.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The previews live in this library's resources, which a static link keeps only when asked.
static void init_receipt_previews() { Q_INIT_RESOURCE(receipt_previews); }

namespace md {

using namespace md::dues;

namespace {
QCheckBox* named_check(const char* name, const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromUtf8(name));
    return c;
}
// The form in which the ini file holds its switches.
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
}  // namespace

ReceiptModeWindow::ReceiptModeWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReceiptModeWindow"));
    setWindowTitle(QStringLiteral("打印票据模式类型设置"));
    // Has to run before on_created, which loads the first picture from these resources. The macro
    // may not be used inside a namespace, hence the function outside it.
    init_receipt_previews();

    auto* options = new QGroupBox(QStringLiteral("票据模式选项"), this);
    options->setObjectName(QStringLiteral("分组框1"));
    auto* options_layout = new QVBoxLayout(options);
    // The button ids are the mode values themselves, so checkedId() can be saved and compared with
    // A4Mode without a translation. A further mode needs an entry in the table below and a picture
    // with its number.
    modes_ = new QButtonGroup(this);
    struct Mode { const char* name; const char* text; int mode; };
    const Mode list[] = {{"单选框_普通A4纸模式", "普通A4纸打印后自裁分三联模式", A4Mode},
                         {"单选框_三分空白凭证模式", "针式打印1/3票据凭证模式", ThirdPageMode},
                         {"单选框_二分空白凭证模式", "针式打印1/2票据凭证模式", HalfPageMode},
                         {"单选框_小票模式", "小票模式（小票机打印）", TicketMode}};
    for (const Mode& m : list) {
        auto* r = new QRadioButton(QString::fromUtf8(m.text), options);
        r->setObjectName(QString::fromUtf8(m.name));
        modes_->addButton(r, m.mode);
        options_layout->addWidget(r);
    }
    preview_ = named_check("选择框_是否预览", QStringLiteral("打印票据前是否预览"), options);
    options_layout->addWidget(preview_);

    auto* preview_group = new QGroupBox(QStringLiteral("票据样式预览"), this);
    preview_group->setObjectName(QStringLiteral("分组框2"));
    picture_ = new QLabel(preview_group);
    picture_->setObjectName(QStringLiteral("图片框1"));
    // The fixed size keeps the dialog steady when pictures of different sizes replace one another.
    picture_->setFixedSize(500, 500);
    picture_->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(preview_group))->addWidget(picture_);

    seals_ = new QGroupBox(QStringLiteral("普通A4纸票据盖章设置"), this);
    seals_->setObjectName(QStringLiteral("分组框3"));
    auto* seal_layout = new QVBoxLayout(seals_);
    seal_cg_ = named_check("选择框_存根联盖章", QStringLiteral("存根联自动盖章"), seals_);
    seal_jz_ = named_check("选择框_记账联盖章", QStringLiteral("记账联自动盖章"), seals_);
    seal_sj_ = named_check("选择框_收据联盖章", QStringLiteral("收据联自动盖章"), seals_);
    for (QCheckBox* c : {seal_cg_, seal_jz_, seal_sj_}) seal_layout->addWidget(c);
    auto* ok = forms::make_button(QStringLiteral("按钮_确定"), QStringLiteral("确定"), this);

    auto* left = new QVBoxLayout;
    left->addWidget(options);
    left->addWidget(seals_);
    left->addStretch(1);
    left->addWidget(ok);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(preview_group);

    // A change of mode signals twice, once for the button released and once for the one pressed;
    // only the second matters.
    connect(modes_, &QButtonGroup::idToggled, this, [this](int mode, bool checked) {
        if (checked) on_mode_chosen(mode);
    });
    connect(ok, &QPushButton::clicked, this, &ReceiptModeWindow::on_ok);
    on_created();
}

void ReceiptModeWindow::on_created() {
    const StartupSettings& s = app().startup;
    // A hand-edited mode outside the four prints as the ticket, so it shows as the ticket.
    const int mode = effective_print_mode(s.print_mode);
    seal_cg_->setChecked(s.auto_sign_cg);
    seal_jz_->setChecked(s.auto_sign_jz);
    seal_sj_->setChecked(s.auto_sign_sj);
    // button() returns null for an unknown id, so this relies on `mode` being one of the four
    // registered above, which the raw setting need not be.
    modes_->button(mode)->setChecked(true);
    on_mode_chosen(mode);
    preview_->setChecked(s.print_preview);
}

// The picture is found by number, so mode 2 would load receipt_mode_2.png; a missing picture
// leaves the label blank.
void ReceiptModeWindow::on_mode_chosen(int mode) {
    picture_->setPixmap(QPixmap(QStringLiteral(":/dues/receipt_mode_%1.png").arg(mode)));
    seals_->setVisible(mode == A4Mode);
}

// Writes stop at the first failure, and then the settings in memory stay as they were and the
// dialog remains open.
void ReceiptModeWindow::on_ok() {
    const int mode = modes_->checkedId();
    // checkedId() is -1 when no button is chosen.
    if (mode < 0) return;
    const QString file = run_path(QStringLiteral("ini/sysdata.ini"));
    const bool a4 = mode == A4Mode;
    bool ok = ini::write(file, QStringLiteral("printmode"), QStringLiteral("modevalue"), QString::number(mode));
    // Seal ticks are saved for the A4 mode alone. In the ticket mode, for example, only the mode
    // and the preview switch are written, and the stored seal choices survive for the next time A4
    // is chosen.
    if (ok && a4)
        ok = ini::write(file, QStringLiteral("autosign"), QStringLiteral("cg"), flag(seal_cg_->isChecked())) &&
             ini::write(file, QStringLiteral("autosign"), QStringLiteral("jz"), flag(seal_jz_->isChecked())) &&
             ini::write(file, QStringLiteral("autosign"), QStringLiteral("sj"), flag(seal_sj_->isChecked()));
    ok = ok && ini::write(file, QStringLiteral("previewmode"), QStringLiteral("isview"), flag(preview_->isChecked()));
    if (!ok) {
        ui::message_box(QStringLiteral("票据打印模式设置保存失败，请检查ini文件夹是否可以写入！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    StartupSettings& s = app().startup;
    s.print_mode = mode;
    // The same condition as for the file, so that memory and file agree: ticks changed before
    // switching away from A4 are dropped in both.
    if (a4) {
        s.auto_sign_cg = seal_cg_->isChecked();
        s.auto_sign_jz = seal_jz_->isChecked();
        s.auto_sign_sj = seal_sj_->isChecked();
    }
    s.print_preview = preview_->isChecked();
    ui::message_box(QStringLiteral("票据打印模式设置完成！"), ui::Buttons::Ok, QString(), this);
    accept();
}

}  // namespace md
