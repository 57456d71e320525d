/*
 * Describes the mobility book as settings for the shared record window: table, key and member
 * columns, number prefix, grid columns, fields and required boxes. The outing type field takes its
 * choices from an option table, and the extra button opens the editor of that same table.
 */
#include "books2/MobilityBook.h"
#include "books2/BookHelpers.h"
#include "books2/OutingTypeOptionsWindow.h"

namespace md {

using books2::named;

BookSetup mobility_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("MobilityRecordWindow");
    s.record_caption = QStringLiteral("流动管理");
    s.table = QStringLiteral("党员流动信息表");
    // Unlike the interview and training books, this one sets its key and member columns, because
    // the table calls them 流动记录号 and 流动党员号.
    s.key_column = QStringLiteral("流动记录号");
    s.member_column = QStringLiteral("流动党员号");
    s.numbering.prefix = QStringLiteral("LD");
    books2::statement_window(s);
    s.grid_caption = QStringLiteral("流动记录明细");
    s.grid_select = QStringLiteral("流动记录号,流出日期,外出流向,外出类型,外出原因,活动证号码,与党组织联系情况,"
                                   "流出党支部联系人及联系方式,流入党支部联系人及联系方式,流入地或单位,失联日期");
    s.fields = {date_field(QStringLiteral("流出日期"), true), box_field(QStringLiteral("外出流向"), true),
                books2::option_names_field(QStringLiteral("外出类型"), QStringLiteral("党员外出类型选项表"), QStringLiteral("类型名"),
                                           QStringLiteral("类型号"), true),
                box_field(QStringLiteral("外出原因"), true),
                named(box_field(QStringLiteral("活动证号码")), QStringLiteral("活动证号"), QStringLiteral("活动证号码")),
                box_field(QStringLiteral("与党组织联系情况")), box_field(QStringLiteral("流出党支部联系人及联系方式")),
                box_field(QStringLiteral("流入党支部联系人及联系方式")), box_field(QStringLiteral("流入地或单位")),
                date_field(QStringLiteral("失联日期"))};
    books2::sets_with_record_no(s);
    s.required = {QStringLiteral("编辑框_流出日期"), QStringLiteral("编辑框_外出类型"), QStringLiteral("编辑框_外出原因"),
                  QStringLiteral("编辑框_外出流向")};
    BookButton types;
    types.name = QStringLiteral("按钮_外出类型选项设置");
    types.caption = QStringLiteral("外出类型选项设置");
    types.open_editor = [](QWidget* parent) {
        // exec() returns only when the dialog is closed, so a local object is enough, and the
        // edits are finished when this function ends.
        OutingTypeOptionsWindow w(parent);
        w.exec();
    };
    // Names the pick list built from the table that the editor changes.
    types.refill = QStringLiteral("组合框_外出类型");
    s.option_buttons = {types};
    return s;
}

}  // namespace md
