#include "books2/AppointmentBook.h"
#include "books2/BookHelpers.h"
#include "core/AttachmentStore.h"
#include "core/DocumentFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "recordbook/BookForm.h"
#include "recordbook/BookRecordWindow.h"
#include <algorithm>

namespace md {

using books2::named;

namespace {
const QString kAttachment = QStringLiteral("编辑框_批文附件");
const QString kChosen = QStringLiteral("编辑框_拟上传文件");

QString outside_text() { return QStringLiteral("批文附件路径必须位于\\data\\rzfj\\文件夹内！"); }

void say(BookRecordWindow& w, const QString& text) { ui::message_box(text, ui::Buttons::Ok, {}, &w); }

// A file name takes at most this many bytes on the file systems the folder lives on.
constexpr int kMaxNameBytes = 255;

QString record_no(BookRecordWindow& w) { return w.form().text(QStringLiteral("编辑框_记录编号")); }

// The stored path of a file named after `no` and the document number: what no file name may hold
// becomes "_", and a name too long loses the end of the document number; the extension is the
// file's own. The document number itself is stored as typed.
QString attachment_path(const QString& no, const QString& document, const QString& file) {
    const QString folder_prefix = proposed_document_path(appointment_folder(), QString(), QString());
    QString name = file_name_safe(no + document);
    QString path = proposed_document_path(appointment_folder(), name, file);
    while (name.size() > no.size() && path.mid(folder_prefix.size()).toUtf8().size() > kMaxNameBytes) {
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
        path = proposed_document_path(appointment_folder(), name, file);
    }
    return path;
}

QString file_name_of(const QString& stored) {
    return stored.mid(std::max(stored.lastIndexOf(QLatin1Char('\\')), stored.lastIndexOf(QLatin1Char('/'))) + 1);
}

// The name comes from the number and the document number as the boxes stand.
void on_choose(BookRecordWindow& w) {
    const QString file = ui::open_file_name(QStringLiteral("选择文件"), QString(), QStringLiteral("所有文件 (*)"), &w);
    if (file.isEmpty()) return;
    BookForm& f = w.form();
    f.set_text(kChosen, file);
    f.set_text(kAttachment, attachment_path(record_no(w), f.text(QStringLiteral("编辑框_批文字号")), file));
}

// In the save's transaction, once the row's number is final: a new row may be stored under
// another number than the one its file was named after (another workstation stored that one
// meanwhile), so the file takes the stored number and the row its path. A file another row holds
// is copied, not taken from it; a name another row holds already fails the save.
bool follow_the_stored_number(Connection& c, const QString&, const QString& no) {
    Recordset rs(&c);
    if (!rs.open(QStringLiteral("SELECT 批文附件, 批文字号 FROM 党员任职记录表 WHERE 记录编号 = ?"), {no}) || rs.eof()) return false;
    const QString stored = rs.text(0), document = rs.text(1);
    rs.close();
    AttachmentStore store(c, appointment_folder());
    if (stored.isEmpty() || !store.inside(stored) || file_name_of(stored).startsWith(file_name_safe(no))) return true;
    const QString path = attachment_path(no, document, file_name_of(stored));
    const QString others = QStringLiteral("SELECT COUNT(*) FROM 党员任职记录表 WHERE 记录编号 <> ? AND 批文附件 = ?");
    const QVariant taken = c.scalar(others, {no, path}), shared = c.scalar(others, {no, stored});
    if (!taken.isValid() || !shared.isValid() || taken.toLongLong() > 0) return false;
    return store.move(stored, path, shared.toLongLong() > 0) &&
           c.execute(QStringLiteral("UPDATE 党员任职记录表 SET 批文附件 = ? WHERE 记录编号 = ?"), {path, no});
}

// The file belongs to the row the number box holds: its name was made from that number, and no
// other row holds that number (one stored meanwhile under the proposed number, or a row picked
// while adding), so an upload never replaces another row's file. A new row stored under another
// number takes its file along (follow_the_stored_number).
bool holds_the_edited_row(BookRecordWindow& w, const QString& stored) {
    const QString no = record_no(w);
    if (no.isEmpty() || !file_name_of(stored).startsWith(file_name_safe(no))) return false;
    const QVariant owner = w.connection()->scalar(QStringLiteral("SELECT 党员编号 FROM 党员任职记录表 WHERE 记录编号 = ?"), {no});
    const bool adding = w.shown_stored_no().isEmpty();
    return adding ? owner.isNull() : owner.toString() == w.member();
}

void on_upload(BookRecordWindow& w) {
    const QString stored = w.form().text(kAttachment);
    AttachmentStore store(*w.connection(), appointment_folder());
    if (!stored.isEmpty() && !store.inside(stored)) return say(w, outside_text());
    if (!stored.isEmpty() && !holds_the_edited_row(w, stored))
        return say(w, QStringLiteral("批文附件不是当前记录编号的附件，请重新选择文件后再上传！"));
    const QString source = w.form().text(kChosen);
    say(w, !stored.isEmpty() && !source.isEmpty() && store.upload(source, stored) ? QStringLiteral("上传成功！") : QStringLiteral("上传失败！"));
}

void on_open(BookRecordWindow& w) {
    const QString stored = w.form().text(kAttachment);
    if (stored.isEmpty()) return;
    AttachmentStore store(*w.connection(), appointment_folder());
    if (!store.inside(stored)) return say(w, outside_text());
    const QString file = store.local_copy(stored);
    if (file.isEmpty()) return say(w, QStringLiteral("附件文件不存在，请先上传文件！"));
    ui::open_with_associated_program(file);
}

BookButton button(const char* name, const char* caption, void (*click)(BookRecordWindow&)) {
    BookButton b;
    b.name = QString::fromUtf8(name);
    b.caption = QString::fromUtf8(caption);
    b.on_click = click;
    return b;
}
}  // namespace

QString appointment_folder() { return QStringLiteral("data/rzfj"); }

BookSetup appointment_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("AppointmentRecordWindow");
    s.record_caption = QStringLiteral("任职记录管理");
    s.table = QStringLiteral("党员任职记录表");
    s.numbering.prefix = QStringLiteral("ZW");
    s.grid_caption = QStringLiteral("任职记录");
    s.grid_select = QStringLiteral("记录编号,起始时间,截止时间,任职单位,所任职务,批复时间,批复单位,批文字号,批文附件,其他说明");
    BookField chosen = named(box_field(QString()), QStringLiteral("拟上传文件"));
    chosen.typeable = false;
    BookField attachment = box_field(QStringLiteral("批文附件"));
    attachment.typeable = false;
    s.fields = {date_field(QStringLiteral("起始时间"), true), date_field(QStringLiteral("截止时间"), true),
                box_field(QStringLiteral("任职单位")), used_values_field(QStringLiteral("所任职务"), true, true),
                named(date_field(QStringLiteral("批复时间")), QStringLiteral("批复时间"), QStringLiteral("任职批复时间")),
                named(used_values_field(QStringLiteral("批复单位"), false, true), QStringLiteral("批复单位"), QStringLiteral("任职批复单位")),
                box_field(QStringLiteral("批文字号")), attachment, box_field(QStringLiteral("其他说明")), chosen};
    // 组合框_批复单位, the chosen file and the attachment buttons stay usable in both states.
    s.lock_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_起始时间"), QStringLiteral("日期框_起始时间"),
                  QStringLiteral("编辑框_截止时间"), QStringLiteral("日期框_截止时间"), QStringLiteral("编辑框_任职单位"),
                  QStringLiteral("编辑框_所任职务"), QStringLiteral("组合框_所任职务"), QStringLiteral("编辑框_批复时间"),
                  QStringLiteral("日期框_批复时间"), QStringLiteral("编辑框_批复单位"), QStringLiteral("编辑框_批文字号"),
                  kAttachment, QStringLiteral("编辑框_其他说明"), QStringLiteral("按钮_保存")};
    s.clear_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_起始时间"), QStringLiteral("编辑框_截止时间"),
                   QStringLiteral("编辑框_任职单位"), QStringLiteral("编辑框_所任职务"), QStringLiteral("编辑框_批复时间"),
                   QStringLiteral("编辑框_批复单位"), QStringLiteral("编辑框_批文字号"), kAttachment, QStringLiteral("编辑框_其他说明")};
    s.required = {QStringLiteral("编辑框_起始时间"), QStringLiteral("编辑框_截止时间"), QStringLiteral("编辑框_所任职务")};
    s.buttons = ButtonPolicy::LockEnablesAll;
    s.hooks.after_write = follow_the_stored_number;
    s.extra_buttons = {button("按钮_选择", "选择文件", on_choose), button("按钮_上传", "上传文件", on_upload),
                       button("按钮_打开文件", "打开文件", on_open)};
    return s;
}

}  // namespace md
