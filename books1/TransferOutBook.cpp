#include "books1/TransferOutBook.h"
#include "books1/TransferLetter.h"
#include "platform/db/Connection.h"
#include "recordbook/BookRecordWindow.h"

namespace md {

namespace {
// Also over another status, as every save of a transfer says the member left, except over 亡故:
// a deceased member stays deceased (and so is not put back on the register when the row goes).
// A member without a 党员信息表 row changes nothing and is no error.
bool mark_transferred(Connection& c, const QString& member, const QString&) {
    return c.execute(QStringLiteral("UPDATE 党员信息表 SET 在册状态 = '转出' WHERE 党员编号 = ? AND COALESCE(在册状态, '') <> '亡故'"),
                     {member});
}

// Back on the register when the member's last transfer went, and only from 转出: a deceased
// member stays 亡故.
bool mark_returned(Connection& c, const QString& member, const QString&, bool removed) {
    if (!removed) return true;
    const QVariant left = c.scalar(QStringLiteral("SELECT COUNT(*) FROM 党员转出记录表 WHERE 党员编号 = ?"), {member});
    if (!left.isValid()) return false;
    if (left.toLongLong() > 0) return true;
    return c.execute(QStringLiteral("UPDATE 党员信息表 SET 在册状态 = '在册' WHERE 党员编号 = ? AND 在册状态 = '转出'"), {member});
}
}  // namespace

BookSetup transfer_out_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("TransferOutRecordWindow");
    s.record_caption = QStringLiteral("转出管理");
    s.batch_window_name = QStringLiteral("TransferOutBatchWindow");
    s.batch_caption = QStringLiteral("批量转出登记");
    s.table = QStringLiteral("党员转出记录表");
    s.numbering.prefix = QStringLiteral("ZC");
    s.header_caption = QStringLiteral("转出党员基本信息");
    s.record_no_label = QStringLiteral("转出记录编号");
    s.grid_caption = QStringLiteral("转出记录");
    s.grid_select = QStringLiteral("*");
    s.grid_number_column = 2;
    s.edit_caption = QStringLiteral("录入转出信息");
    s.batch_edit_caption = QStringLiteral("批量录入转出信息");
    s.fields = {date_field(QStringLiteral("转出时间"), true, true),
                used_values_field(QStringLiteral("档案转往单位"), false, true),
                used_values_field(QStringLiteral("接收组织名称"), true, true),
                used_values_field(QStringLiteral("转出组织名称"), true, true),
                used_values_field(QStringLiteral("转出经办人"), false, true),
                used_values_field(QStringLiteral("介绍信领取人"), false, true),
                box_field(QStringLiteral("备注"))};
    s.lock_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_转出时间"), QStringLiteral("日期框_转出时间"),
                  QStringLiteral("编辑框_档案转往单位"), QStringLiteral("组合框_档案转往单位"), QStringLiteral("编辑框_接收组织名称"),
                  QStringLiteral("组合框_接收组织名称"), QStringLiteral("编辑框_转出组织名称"), QStringLiteral("组合框_转出组织名称"),
                  QStringLiteral("编辑框_转出经办人"), QStringLiteral("组合框_转出经办人"), QStringLiteral("编辑框_介绍信领取人"),
                  QStringLiteral("组合框_介绍信领取人"), QStringLiteral("编辑框_备注"), QStringLiteral("按钮_保存")};
    s.clear_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_转出时间"), QStringLiteral("编辑框_档案转往单位"),
                   QStringLiteral("编辑框_接收组织名称"), QStringLiteral("编辑框_转出组织名称"), QStringLiteral("编辑框_转出经办人"),
                   QStringLiteral("编辑框_介绍信领取人"), QStringLiteral("编辑框_备注")};
    s.required = {QStringLiteral("编辑框_转出时间"), QStringLiteral("编辑框_接收组织名称"), QStringLiteral("编辑框_转出组织名称")};
    s.modify_needs_first_save = true;
    s.refresh_on_close = true;
    s.messages.modify_nothing = QStringLiteral("当前没有数据可修改，请点新增添加新数据！");
    s.hooks.after_write = mark_transferred;
    s.hooks.after_delete = mark_returned;
    BookButton letter;
    letter.name = QStringLiteral("按钮_打印介绍信");
    letter.caption = QStringLiteral("打印介绍信");
    letter.on_click = [](BookRecordWindow& w) { on_print_transfer_letter(w); };
    s.extra_buttons = {letter};
    return s;
}

}  // namespace md
