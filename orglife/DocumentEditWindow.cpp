/*
 * Edits one row of 文件信息表 and copies its file to a stored path. The button bar's signals and the
 * two file buttons drive the handlers, which share three strings: the loaded number is the key of
 * an update, the proposed number tells an untouched box from a typed one, and the stored path is
 * the target of the copy. Choosing a file sets that path, uploading copies to it, and saving
 * writes the row; an upload alone leaves the table as it was.
 */
#include "orglife/DocumentEditWindow.h"

#include "core/AppState.h"
#include "forms/EditButtonBar.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "orglife/EditorParts.h"
#include "orglife/OrgLifeData.h"
#include "platform/db/Recordset.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::orglife {

namespace {
const QString kTable = QStringLiteral("文件信息表");
const QString kTaken = QStringLiteral("该登记编号已经存在，请重新输入！");
const QString kSaveFailed = QStringLiteral("保存数据失败！");

}  // namespace

// Mode 1 drops selected_number, so the row picked in the list can't become the key of a change
// made in this window.
DocumentEditWindow::DocumentEditWindow(int mode, const QString& selected_number, QWidget* parent)
    : QDialog(parent), loaded_no_(mode == 1 ? QString() : selected_number) {
    setObjectName(QStringLiteral("DocumentEditWindow"));
    setWindowTitle(QStringLiteral("文件信息编辑"));
    resize(680, 380);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* group = forms::make_group(QStringLiteral("分组框1"), QStringLiteral("文件信息"), this);
    auto* grid = new QGridLayout(group);
    forms::PairGrid pairs(grid, 1);
    auto label = [group](const char* text, bool red = false) {
        return forms::make_label(QString(), QString::fromUtf8(text), group, red);
    };
    auto row_of = [group](std::initializer_list<QWidget*> widgets) {
        auto* w = new QWidget(group);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        // The first widget takes the spare width: in the row of file_ and choose, the box grows
        // and the button keeps its size.
        for (QWidget* x : widgets) l->addWidget(x, x == *widgets.begin() ? 1 : 0);
        return w;
    };
    number_ = forms::make_column_box(kTable, QStringLiteral("登记编号"), group);
    issuer_ = forms::make_column_box(kTable, QStringLiteral("行文单位"), group);
    issuers_ = new forms::RefillCombo(QStringLiteral("组合框_行文单位"),
                                      forms::ComboSource::used_values(kTable, QStringLiteral("行文单位")), group, false);
    issuers_->set_target_box(issuer_);
    reference_ = forms::make_column_box(kTable, QStringLiteral("文件字号"), group);
    title_ = forms::make_column_box(kTable, QStringLiteral("文件名称"), group);
    kind_ = new QComboBox(group);
    kind_->setObjectName(QStringLiteral("组合框_登记类别"));
    kind_->addItems({QStringLiteral("收文"), QStringLiteral("发文")});
    file_ = forms::make_box(QStringLiteral("编辑框_文件路径"), group, 0, true);
    QPushButton* choose = forms::make_button(QStringLiteral("按钮_选择文件"), QStringLiteral("选择文件"), group);
    stored_box_ = forms::make_box(QStringLiteral("编辑框_保存路径"), group, 0, true);
    QPushButton* upload = forms::make_button(QStringLiteral("按钮_上传文件"), QStringLiteral("上传文件"), group);
    QLabel* title_label = label("文件名称", true);
    pairs.add(label("登记编号"), number_);
    pairs.add(label("行文单位"), row_of({issuer_, issuers_}));
    pairs.add(label("文件字号"), reference_);
    pairs.add(title_label, title_);
    pairs.add(label("登记类别"), kind_);
    pairs.add(label("文件路径"), row_of({file_, choose}));
    pairs.add(label("保存路径"), row_of({stored_box_, upload}));
    layout->addWidget(group, 1);
    required_.add(title_, title_label);
    // 登记编号 is left out of the bindings on purpose of order: load_document() sets its box from the
    // key, and a save puts the number ahead of the bound columns itself.
    const QList<std::pair<const char*, QWidget*>> bound = {{"行文单位", issuer_},     {"文件字号", reference_},
                                                           {"文件名称", title_},      {"保存路径", stored_box_},
                                                           {"登记类别", kind_}};
    for (const auto& [column, control] : bound) fields_.bind_column(kTable, QString::fromUtf8(column), control);

    bar_ = add_activity_edit_bar(this, layout);
    bar_->set_lock_set({number_, issuer_, issuers_, title_, reference_, stored_box_, kind_});
    // kind_ and file_ are not among the boxes handed over for clearing.
    for (QWidget* w : std::initializer_list<QWidget*>{number_, issuer_, reference_, title_, stored_box_})
        bar_->add_to_clear_set(w);
    connect(bar_, &forms::EditButtonBar::add_begun, this, [this] {
        // A new registration makes its own copy: the previous one's target is forgotten.
        stored_path_.clear();
        // With no key, saved_number() reports nothing until the new row is stored, and a change
        // can't reach the row shown before.
        loaded_no_.clear();
        if (Connection* c = app().shared_connection)
            proposed_no_ = document_numbering().next_stored_code(*c, kTable, QStringLiteral("登记编号"));
        number_->setText(proposed_no_);
    });
    connect(bar_, &forms::EditButtonBar::save_requested, this, [this] { on_save_clicked(); });
    connect(choose, &QPushButton::clicked, this, [this] { on_choose_file_clicked(); });
    connect(upload, &QPushButton::clicked, this, [this] { on_upload_clicked(); });
    // This call starts adding or loads the row at once, so the boxes, bindings and connections
    // above must already exist.
    open_activity_editor(bar_, mode == 1, [this] { load_document(); });
    // 修改 stays in both modes: a registration just added is changed under its stored number.
    bar_->modify_button()->show();
}

bool DocumentEditWindow::editing() const { return bar_->editing(); }

void DocumentEditWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

// When no row is found, the bound controls and stored_path_ stay as they are, but the number box
// still shows the key.
void DocumentEditWindow::load_document() {
    Recordset rs(app().shared_connection);
    if (rs.open(QStringLiteral("select * from 文件信息表 where 登记编号 = ?"), {loaded_no_}) && !rs.eof()) {
        fields_.show_row(rs);
        stored_path_ = rs.text("保存路径");
    }
    rs.close();
    number_->setText(loaded_no_);
}

QString DocumentEditWindow::path_from_boxes(const QString& chosen_file) const {
    return document_stored_path(document_file_name(number_->text(), reference_->text(), title_->text(), chosen_file));
}

void DocumentEditWindow::on_choose_file_clicked() {
    const QString path = ui::open_file_name(QStringLiteral("选择文件"), QString(), QString(), this);
    if (path.isEmpty()) return;
    file_->setText(path);
    // The target is fixed here from the number, reference and title as they stand now; editing
    // those boxes later does not move it until a file is chosen again.
    stored_path_ = path_from_boxes(path);
    stored_box_->setText(stored_path_);
}

bool DocumentEditWindow::on_upload_clicked() {
    if (file_->text().isEmpty()) {
        say(QStringLiteral("请先选择要上传的文件！"));
        return false;
    }
    // This can happen after 新增, which forgets the path while file_ may still show the file chosen
    // before.
    if (stored_path_.isEmpty()) {
        stored_path_ = path_from_boxes(file_->text());
        stored_box_->setText(stored_path_);
    }
    // The copy lies in data/wjfj/ or nowhere.
    const QString target = document_file_path(stored_path_);
    if (target.isEmpty() || !copy_private_file(file_->text(), target)) {
        say(QStringLiteral("文件上传失败！"));
        return false;
    }
    say(QStringLiteral("上传成功，请保存所登记的信息！"));
    return true;
}

// An invalid count, as when there is no connection, reads as not taken. So false is no promise
// that the number is free; the INSERT or UPDATE that follows still decides.
bool DocumentEditWindow::number_taken(const QString& number) const {
    Connection* c = app().shared_connection;
    const QVariant n = c ? c->scalar(QStringLiteral("select count(*) from 文件信息表 where 登记编号 = ?"), {number}) : QVariant();
    return n.isValid() && n.toLongLong() > 0;
}

bool DocumentEditWindow::on_save_clicked() {
    if (!required_.check(this)) return false;
    Connection* c = app().shared_connection;
    if (!c) {
        say(kSaveFailed);
        return false;
    }
    const QString number = number_->text().trimmed();
    QVariantHash read;
    fields_.read(read);
    const QStringList columns = fields_.columns();
    // Follows the order of `columns`, so each ? meets its own value. The number leads both the
    // column list and the value list.
    const QVariantList values = values_of(read, columns);
    const QString insert = insert_sql(kTable, QStringList{QStringLiteral("登记编号")} + columns);
    QString stored;
    // Asks the bar, not the constructor's mode, because 修改 is offered in a window opened for
    // adding too.
    if (bar_->new_mode() == 1) {
        // With 12 proposed, a box left at 12 or emptied lets insert_with_next_code() pick the
        // number, while a typed 15 is stored as 15 or refused. Spaces around the number don't make
        // it a typed one, as it was trimmed above.
        if (number.isEmpty() || number == proposed_no_) {
            // The proposed number gives way to the next one when another workstation took it.
            stored = insert_with_next_code(*c, document_numbering(), kTable, QStringLiteral("登记编号"),
                                           [&](const QString& n) { return c->execute(insert, QVariantList{n} + values); });
        } else {
            if (number_taken(number)) {
                say(kTaken);
                return false;
            }
            // Another workstation can take the number between the check and the INSERT. Looking
            // again after a failure chooses the message: number taken, or the general one below.
            if (c->execute(insert, QVariantList{number} + values)) stored = number;
            else if (number_taken(number)) {
                say(kTaken);
                return false;
            }
        }
    } else if (!loaded_no_.isEmpty() && !number.isEmpty()) {
        // Keyed on the number loaded; a new number may not be another registration's.
        if (number != loaded_no_ && number_taken(number)) {
            say(kTaken);
            return false;
        }
        // The number is the first value set and the old key comes last, for the where clause: with
        // 5 loaded and 8 in the box, row 5 becomes row 8. The row count is needed because an
        // UPDATE that matches no row still runs without an error.
        if (c->execute(update_sql(kTable, QStringList{QStringLiteral("登记编号")} + columns, QStringLiteral("登记编号")),
                       QVariantList{number} + values + QVariantList{loaded_no_}) &&
            c->rows_affected() > 0)
            stored = number;
    }
    // Still empty on each path that wrote nothing, including a change with no loaded key or with
    // an empty number box.
    if (stored.isEmpty()) {
        say(kSaveFailed);
        return false;
    }
    // The stored number becomes the key of the next change; after a renumbering the old one would
    // match no row. The box is set as well, since a drawn number can differ from the one proposed.
    loaded_no_ = stored;
    number_->setText(stored);
    bar_->saved();
    emit saved();
    return true;
}

}  // namespace md::orglife
