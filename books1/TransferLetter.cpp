/*
 * Prints the letter of introduction for one stored transfer and works out the dues and age texts
 * it needs. The window handler passes on the member and the record number shown, and
 * print_transfer_letter() reads the transfer, the member and the own unit in turn. The template is
 * loaded before parameters, text parts and number boxes are filled, and the preview comes last.
 */
#include "books1/TransferLetter.h"
#include "core/AppState.h"
#include "core/ReportObjects.h"
#include "forms/DateBox.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportObject.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "books1/LetterRows.h"
#include "recordbook/BookRecordWindow.h"

namespace md {

namespace {
const char* kNoRow = "当前表单中没有被选中的数据，不能执行此操作！";

}  // namespace

QString dues_paid_until(Connection& c, const QString& member) {
    const QVariantMap row = first_row(
        c, QStringLiteral("SELECT 截止日期 FROM 党费记录表 WHERE 党员编号 = ? ORDER BY 记录编号 DESC LIMIT 1"), {member});
    const QDateTime d = forms::stored_datetime(row.value(QStringLiteral("截止日期")));
    // A member without a dues row ends here too, as the empty map yields an invalid value.
    if (forms::is_no_date(d)) return {};
    // The month has no leading zero: 2024-03-31 becomes 2024年3月.
    return QStringLiteral("%1年%2月").arg(d.date().year()).arg(d.date().month());
}

QString age_text(const QVariant& birth, const QDate& today) {
    const QDateTime b = forms::stored_datetime(birth);
    if (forms::is_no_date(b)) return {};
    int years = today.year() - b.date().year();
    // Takes a year off while the birthday is still ahead: born 2000-06-15, the 24 of 2024-06-14
    // drops to 23, and from the birthday itself it stays 24.
    if (today.month() < b.date().month() || (today.month() == b.date().month() && today.day() < b.date().day())) --years;
    return QString::number(qAbs(years));
}

bool print_transfer_letter(Connection& c, const QString& member, const QString& record_no, QWidget* parent) {
    const QVariantMap transfer = first_row(c, QStringLiteral("SELECT * FROM 党员转出记录表 WHERE 党员编号 = ? AND 记录编号 = ?"), {member, record_no});
    // Also reached when the query fails, since first_row() then returns an empty map.
    if (transfer.isEmpty()) {
        ui::message_box(QString::fromUtf8(kNoRow), ui::Buttons::Ok, {}, parent);
        return false;
    }
    // A member or unit not found leaves its texts empty; the letter goes on.
    const QVariantMap m = first_row(c, QStringLiteral("SELECT * FROM 党员信息表 WHERE 党员编号 = ?"), {member});
    const QVariantMap unit = first_row(c, QStringLiteral("SELECT * FROM 用户单位信息 ORDER BY _key LIMIT 1"));

    ReportObject local;
    // May be null; `local` then takes its place and lives through the preview.
    ReportObject* r = report_object(ReportKind::transfer_letter);
    ReportObject& report = r ? *r : local;
    report.set_connection(&c);
    if (!report.load_template(QStringLiteral("jsx.grf"))) return false;
    // 联系电话 is read from two rows: the member's for 转出党员联系电话, the unit's for 转出组织电话.
    const QList<QPair<const char*, QString>> parameters{
        {"转出党员", text_of(m, "姓名")},
        {"当前身份", text_of(m, "当前身份")},
        {"身份证号", text_of(m, "身份证号")},
        {"接收组织", text_of(transfer, "接收组织名称")},
        {"转出组织", text_of(transfer, "转出组织名称")},
        {"转出时间", forms::shown_date_text(transfer.value(QStringLiteral("转出时间")))},
        {"性别", text_of(m, "性别")},
        {"民族", text_of(m, "民族")},
        {"年龄", age_text(m.value(QStringLiteral("出生日期")))},
        {"党费交至月份", dues_paid_until(c, member)},
        {"转出党员联系电话", text_of(m, "联系电话")},
        {"转出组织地址", text_of(unit, "所在地址")},
        {"转出组织电话", text_of(unit, "联系电话")},
        {"转出组织传真", text_of(unit, "传真号码")},
        {"转出组织邮编", text_of(unit, "邮政编码")},
    };
    for (const auto& [name, value] : parameters) report.set_parameter(QString::fromUtf8(name), value);
    // Control and file share a name, so 介绍信存根 is filled from 介绍信存根.rtf.
    for (const char* part : {"介绍信存根", "介绍信主体", "介绍信回执联"})
        report.control_by_name(QString::fromUtf8(part)).load_file(QString::fromUtf8(part) + QStringLiteral(".rtf"));
    const QString number = QStringLiteral("编号：") + text_of(transfer, "记录编号");
    for (const char* box : {"转出编号1", "转出编号2", "转出编号3"}) report.control_by_name(QString::fromUtf8(box)).set_text(number);
    return report.print_preview(parent);
}

void on_print_transfer_letter(BookRecordWindow& w) {
    // The stored row the edit group shows; none (or one deleted since) is refused.
    if (w.connection()) print_transfer_letter(*w.connection(), w.member(), w.shown_stored_no(), &w);
}

}  // namespace md
