/*
 * Edits the unit's name, contact data and seal picture, which live in one database row, with the
 * seal also kept as a file under the run directory. A chosen picture is checked and held in memory
 * until the user saves. Saving prepares the file, stores the row and then puts the file in place,
 * so that a failed database write leaves the former seal file alone. After the row is stored, the
 * application state and the shell's title follow. The row helper at the top serves other windows
 * with single-row tables as well.
 */
#include "core/UnitSettingsWindow.h"
#include "platform/ui/PictureBox.h"
#include "core/AppState.h"
#include "core/MainShellWindow.h"
#include "core/Startup.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/MessageBox.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVBoxLayout>

namespace md {

// A row added here is stored only by the caller's update(), so a caller that fails midway has to
// call cancel_update(). The table name is joined into the statement and must be a fixed name, not
// typed text.
bool open_single_row(Recordset& r, const QString& table) {
    if (!r.open(QStringLiteral("select * from ") + table)) return false;
    return r.record_count() > 0 ? r.move_first() : r.add_new();
}

namespace {

QLineEdit* make_edit(QWidget* parent, const char* name, int max_length) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setMaxLength(max_length);
    return e;
}

// The extension the seal file keeps: the chosen file's own, or the format its content shows.
QString seal_extension(const QString& path, const QByteArray& bytes) {
    // Lower case makes the result independent of how the file was named: SEAL.JPG gives "jpg".
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix becomes part of a stored path, so only one to eight plain letters or digits are
    // taken over. A file without a suffix fails this test as well and is judged by its content.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{1,8}$"));
    if (plain.match(suffix).hasMatch()) return suffix;
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    // The format is empty when Qt does not recognise the bytes; the caller then refuses the file.
    // "jpeg" is shortened so that such content gets the same file name as a .jpg file.
    const QByteArray format = QImageReader(&buf).format().toLower();
    return format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
}

}  // namespace

UnitSettingsWindow::UnitSettingsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("UnitSettingsWindow"));
    setWindowTitle(QStringLiteral("用户单位设置"));

    name_ = make_edit(this, "编辑框_单位名称", 255);
    address_ = make_edit(this, "编辑框_单位地址", 255);
    postcode_ = make_edit(this, "编辑框_邮政编码", 50);
    phone_ = make_edit(this, "编辑框_联系电话", 50);
    fax_ = make_edit(this, "编辑框_传真号码", 50);
    contact_ = make_edit(this, "编辑框_联系人", 50);

    seal_ = new QLabel(this);
    seal_->setObjectName(QStringLiteral("图片框_图章"));
    seal_->setFixedSize(160, 160);
    seal_->setAlignment(Qt::AlignCenter);
    seal_->setFrameShape(QFrame::StyledPanel);
    seal_->setStyleSheet(QStringLiteral("background: white;"));

    auto* add_seal = new QPushButton(QStringLiteral("加入公章"), this);
    add_seal->setObjectName(QStringLiteral("按钮_加入公章"));
    auto* save = new QPushButton(QStringLiteral("保存信息"), this);
    save->setObjectName(QStringLiteral("按钮_保存信息"));
    save->setDefault(true);
    connect(add_seal, &QPushButton::clicked, this, &UnitSettingsWindow::on_add_seal_clicked);
    connect(save, &QPushButton::clicked, this, &UnitSettingsWindow::on_save_clicked);

    auto* note = new QLabel(QStringLiteral("图章格式说明：图章须为BMP或JPG格式的图片，正方形，白色背景，"
                                           "大小不超过800*800。"),
                            this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #7a4a12;"));

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("单位名称："), name_);

    auto* seal_box = new QGroupBox(QStringLiteral("单位公章"), this);
    auto* seal_row = new QHBoxLayout(seal_box);
    seal_row->addWidget(seal_);
    auto* seal_side = new QVBoxLayout;
    seal_side->addWidget(note);
    seal_side->addStretch(1);
    seal_side->addWidget(add_seal, 0, Qt::AlignLeft);
    seal_row->addLayout(seal_side, 1);

    auto* contact_box = new QGroupBox(QStringLiteral("单位联系信息（政审函中要调用）"), this);
    auto* form = new QFormLayout(contact_box);
    form->addRow(QStringLiteral("所在地址："), address_);
    form->addRow(QStringLiteral("邮政编码："), postcode_);
    form->addRow(QStringLiteral("联系电话："), phone_);
    form->addRow(QStringLiteral("传真号码："), fax_);
    form->addRow(QStringLiteral("联系人："), contact_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);

    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(seal_box);
    v->addWidget(contact_box);
    v->addLayout(buttons);
    resize(480, 520);

    // The load below runs on this recordset, so the binding comes first; the edits it fills have
    // to exist by now too.
    recordset_.bind(app().shared_connection);
    load_unit_settings();
}

void UnitSettingsWindow::show_seal(const QByteArray& bytes) { ui::show_picture_bytes(seal_, bytes, 8); }

// Resets the seal state as well: a picture added but not yet saved is discarded. Without a row the
// edits keep their text, while the seal is shown from empty bytes and its path becomes empty.
void UnitSettingsWindow::load_unit_settings() {
    Recordset& r = recordset_;
    QByteArray seal;
    QString stored_path;
    if (r.open(QStringLiteral("select * from 用户单位信息")) && r.record_count() > 0) {
        r.move_first();
        name_->setText(r.text("单位名称"));
        address_->setText(r.text("所在地址"));
        postcode_->setText(r.text("邮政编码"));
        phone_->setText(r.text("联系电话"));
        fax_->setText(r.text("传真号码"));
        contact_->setText(r.text("联系人"));
        seal = r.bytes_value("公章图片");
        stored_path = r.text("公章路径");
    }
    r.close();
    show_seal(seal);
    // A stored path that would leave image/ is dropped: the next save clears it.
    current_seal_path_ = seal_file_path(stored_path).isEmpty() ? QString() : stored_path;
    new_seal_.clear();
}

void UnitSettingsWindow::on_add_seal_clicked() {
    const QString path = ui::open_file_name(QStringLiteral("加入公章"), QString(),
                                            QStringLiteral("BMP图片 (*.bmp);;JPG图片 (*.jpg *.jpeg)"), this);
    if (path.isEmpty()) return;
    QByteArray bytes;
    const ui::PictureCheck check = ui::read_picture_file(path, &bytes);
    // The two size cases go first because they have a text of their own; other failures share the
    // message below.
    if (check == ui::PictureCheck::TooManyBytes || check == ui::PictureCheck::TooManyPixels) {
        ui::message_box(ui::picture_too_large_text(check), ui::Buttons::Ok, QString(), this);
        return;
    }
    // Worked out before the check result is tested, but used only when that result is Ok.
    const QString ext = seal_extension(path, bytes);
    if (check != ui::PictureCheck::Ok || ext.isEmpty()) {
        ui::message_box(QStringLiteral("所选文件不是可用的图片，请选择BMP或JPG格式的图章图片！"),
                        ui::Buttons::Ok, QString(), this);
        return;
    }
    show_seal(bytes);
    new_seal_ = bytes;
    // The file name is fixed and only the extension varies: choosing SEAL.JPG gives
    // \image\dwgz.jpg, and a later JPG seal replaces that same file on save.
    current_seal_path_ = QStringLiteral("\\image\\dwgz.") + ext;
}

// Ends in one of three states: nothing stored, row stored but seal file not replaced, or both
// stored. Only the last one reports success, and the title is refreshed in both cases where the
// row was stored.
void UnitSettingsWindow::on_save_clicked() {
    // A new seal file is prepared first and put in place only once the row is stored.
    QSaveFile seal_file;
    const bool writing_seal = !new_seal_.isEmpty();
    if (writing_seal) {
        const QString target = seal_file_path(current_seal_path_);
        QDir().mkpath(QFileInfo(target).absolutePath());
        seal_file.setFileName(target);
        // QSaveFile writes to a temporary file, so the existing seal stays as it is until
        // commit(). A short write, as on a full disk, counts as a failure, and the database has
        // not been touched yet.
        if (target.isEmpty() || !seal_file.open(QIODevice::WriteOnly) ||
            seal_file.write(new_seal_) != new_seal_.size()) {
            ui::message_box(QStringLiteral("公章图片无法写入image文件夹，单位信息未保存！"), ui::Buttons::Ok,
                            QString(), this);
            return;
        }
    }

    Recordset& r = recordset_;
    bool ok = open_single_row(r, QStringLiteral("用户单位信息"));
    ok = ok && r.set_text("单位名称", name_->text()) && r.set_text("公章路径", current_seal_path_) &&
         r.set_text("所在地址", address_->text()) && r.set_text("邮政编码", postcode_->text()) &&
         r.set_text("联系电话", phone_->text()) && r.set_text("传真号码", fax_->text()) &&
         r.set_text("联系人", contact_->text());
    // The picture column is written only for a new seal, so saving just a changed phone number
    // keeps the stored picture. The path column above is written on each save.
    if (ok && writing_seal) ok = r.set_bytes("公章图片", new_seal_);
    ok = ok && r.update();
    if (!ok) r.cancel_update();
    r.close();
    if (!ok) {
        // Discards the prepared file so that the seal on disk still matches the row that was not
        // changed.
        seal_file.cancelWriting();
        ui::message_box(QStringLiteral("单位信息保存失败，请检查数据库连接后重试！"), ui::Buttons::Ok, QString(), this);
        return;
    }

    StartupSettings& s = app().startup;
    // The row is stored at this point, so the new name applies even if the seal file fails below.
    s.user_unit_name = name_->text();
    if (writing_seal) {
        // On failure new_seal_ is kept, so the next save writes the file again, and
        // stamp_picture_path still names the former seal.
        if (!seal_file.commit()) {
            ui::message_box(QStringLiteral("单位信息已保存，但公章图片文件写入失败！"), ui::Buttons::Ok, QString(), this);
            refresh_title_label();
            return;
        }
        // From here on a further save leaves the seal file and the picture column alone until
        // another picture is added.
        new_seal_.clear();
    }
    s.stamp_picture_path = seal_file_path(current_seal_path_);
    ui::message_box(QStringLiteral("已成功保存！"), ui::Buttons::Ok, QString(), this);
    refresh_title_label();
}

}  // namespace md
