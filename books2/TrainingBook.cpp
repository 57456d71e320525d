/*
 * Describes the training book as settings for the shared record and batch windows, together with
 * its own checks. Each check takes the form and returns the refusal text, or an empty string when
 * the form passes. training_book() fills in the same settings for both windows and varies only the
 * validate hook by the window asked for.
 */
#include "books2/TrainingBook.h"
#include "books2/BookHelpers.h"
#include "forms/DateBox.h"
#include "recordbook/BookForm.h"
#include <QRegularExpression>

namespace md {

using books2::named;

namespace {
// 培训学时 is a whole number of hours: "12" passes, "1.5" and "两小时" do not.
QString hours_refusal(const BookForm& f) {
    // Spaces around the digits are accepted, so " 12 " passes, and so does 0. An empty box is
    // refused, because at least one digit is needed. The expression is static, so it is built once
    // and reused.
    static const QRegularExpression whole(QStringLiteral("^\\s*\\d+\\s*$"));
    return whole.match(f.text(QStringLiteral("编辑框_培训学时"))).hasMatch() ? QString() : QStringLiteral("培训学时必须填写整数！");
}

// Equal days pass; a box that holds no readable date is left to the save's own date check.
QString date_order_refusal(const BookForm& f) {
    const forms::DateRead start = forms::read_date_text(f.text(QStringLiteral("编辑框_起始时间")));
    const forms::DateRead end = forms::read_date_text(f.text(QStringLiteral("编辑框_截止时间")));
    // Both boxes must hold a date before they are compared. A start on the 3rd with an end on the
    // 1st of the same month is refused; if either box can't be read, this check returns no
    // refusal.
    if (start.status == forms::DateRead::Status::Date && end.status == forms::DateRead::Status::Date && start.value > end.value)
        return QStringLiteral("起始时间必须小于截止时间！");
    return {};
}
}  // namespace

BookSetup training_book(TrainingWindow window) {
    BookSetup s;
    s.record_window_name = QStringLiteral("TrainingRecordWindow");
    s.record_caption = QStringLiteral("培训记录管理");
    s.batch_window_name = QStringLiteral("TrainingBatchWindow");
    s.batch_caption = QStringLiteral("批量培训登记");
    s.table = QStringLiteral("培训记录表");
    s.numbering.prefix = QStringLiteral("PX");
    s.grid_caption = QStringLiteral("培训记录");
    s.grid_select = QStringLiteral("记录编号,起始时间,截止时间,培训地点,施训单位,培训内容,培训学时,其他说明");
    s.fields = {date_field(QStringLiteral("起始时间"), true),
                named(date_field(QStringLiteral("截止时间"), true), QStringLiteral("截止时间"), QStringLiteral("载止时间")),
                box_field(QStringLiteral("培训地点")), used_values_field(QStringLiteral("施训单位"), false, true),
                named(box_field(QStringLiteral("培训内容"), true), QStringLiteral("培训内容"), QStringLiteral("增训内容")),
                box_field(QStringLiteral("培训学时"), true), box_field(QStringLiteral("其他说明"))};
    books2::sets_with_record_no(s);
    s.required = {QStringLiteral("编辑框_起始时间"), QStringLiteral("编辑框_截止时间"), QStringLiteral("编辑框_培训内容"),
                  QStringLiteral("编辑框_培训学时")};
    s.buttons = ButtonPolicy::LockEnablesAll;
    s.messages.batch_done = QStringLiteral("批量保存完成！如要修改已录入的信息，请选择一条数据进入培训记录管理。");
    if (window == TrainingWindow::Record)
        s.hooks.validate = [](const BookForm& f) {
            // The order of dates is checked first and only one message is returned: a form with
            // reversed dates and "1.5" hours gets the date message, and the hours message comes
            // once the dates are right.
            const QString order = date_order_refusal(f);
            return order.isEmpty() ? hours_refusal(f) : order;
        };
    else
        s.hooks.validate = hours_refusal;
    return s;
}

}  // namespace md
