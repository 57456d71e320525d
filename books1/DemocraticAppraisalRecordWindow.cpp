#include "books1/DemocraticAppraisalRecordWindow.h"

namespace md {

namespace {
BookSetup democratic_appraisal_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("DemocraticAppraisalRecordWindow");
    s.record_caption = QStringLiteral("民主评议记录");
    s.table = QStringLiteral("党员民主评议记录表");
    s.key_column = QStringLiteral("评议编号");
    s.member_column = QStringLiteral("评议对象");
    s.numbering.prefix = QStringLiteral("PY");
    s.numbering.scope = BookNumbering::Scope::Member;
    s.numbering.width = 3;
    s.grid_caption = QStringLiteral("评议记录明细");
    s.grid_select = QStringLiteral("评议编号,评议日期,评议内容,评议结果");
    s.serial_width = 40;
    s.cursor_to_first_row = true;
    s.fields = {date_field(QStringLiteral("评议日期"), true), box_field(QStringLiteral("评议内容"), true),
                box_field(QStringLiteral("评议结果"))};
    s.clear_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_评议日期"), QStringLiteral("编辑框_评议内容"),
                   QStringLiteral("编辑框_评议结果")};
    s.required = {QStringLiteral("编辑框_评议日期"), QStringLiteral("编辑框_评议内容")};
    // The edit group locks as one box; the buttons sit in a group of their own.
    s.lock_group = QStringLiteral("分组框_编辑区");
    s.lock_set = {QStringLiteral("按钮_保存")};
    s.buttons_group = QStringLiteral("分组框4");
    s.buttons = ButtonPolicy::LockEnablesAll;
    s.messages.delete_nothing = QStringLiteral("请选择要删除的数据！");
    return s;
}
}  // namespace

DemocraticAppraisalRecordWindow::DemocraticAppraisalRecordWindow(const QString& member, QWidget* parent)
    : BookRecordWindow(democratic_appraisal_book(), member, parent) {}

}  // namespace md
