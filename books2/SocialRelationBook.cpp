/*
 * Describes the book of family members and other relations as settings for the shared record
 * window. Numbers are counted within one member, two fields pick from option tables, and two
 * buttons open the editors of those lists. The clear set is derived from the settings themselves,
 * so it is built after the fields are in place.
 */
#include "books2/SocialRelationBook.h"
#include "books2/BookHelpers.h"
#include "books2/KinshipTermOptionsWindow.h"
#include "core/PoliticalStatusOptionsWindow.h"

namespace md {

using books2::named;

BookSetup social_relation_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("SocialRelationRecordWindow");
    s.record_caption = QStringLiteral("家庭成员及社会关系管理");
    s.table = QStringLiteral("社会关系信息表");
    // By value among the member's own codes of this form only: an import's GX + year + four
    // digits does not continue the sequence, and GX99 goes on to GX100.
    s.numbering.prefix = QStringLiteral("GX");
    s.numbering.scope = BookNumbering::Scope::Member;
    // The width is a minimum, not a limit: 1 is written as 01, while 100 keeps its three digits.
    s.numbering.width = 2;
    // A year plus four digits makes eight digits, over this limit of four, so such a code is not
    // counted when the next number is sought.
    s.numbering.max_digits = 4;
    s.grid_caption = QStringLiteral("家庭成员及社会关系列表");
    s.grid_select = QStringLiteral("记录编号,姓名,称谓,工作单位及职务,政治面貌,联系电话,备注");
    // The first field's box is called 编辑框_社会关系姓名 although its column is 姓名; the lock set and the
    // required list below must use the box's name.
    s.fields = {named(box_field(QStringLiteral("姓名"), true), QStringLiteral("社会关系姓名"), QStringLiteral("姓名")),
                option_field(QStringLiteral("称谓"), QStringLiteral("社会关系称谓表"), QStringLiteral("称谓"), true, ListOrder::Stored, true),
                box_field(QStringLiteral("工作单位及职务"), true),
                option_field(QStringLiteral("政治面貌"), QStringLiteral("政治面貌选项表"), QStringLiteral("政治面貌"), true,
                             ListOrder::Stored, true),
                box_field(QStringLiteral("备注"))};
    // 组合框_政治面貌 stays usable in the view state: a pick there changes the locked box only.
    s.lock_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_社会关系姓名"), QStringLiteral("编辑框_称谓"),
                  QStringLiteral("组合框_称谓"), QStringLiteral("编辑框_工作单位及职务"), QStringLiteral("编辑框_政治面貌"),
                  QStringLiteral("编辑框_备注"), QStringLiteral("按钮_保存")};
    // The right-hand side is worked out before the assignment, so the record number box is put in
    // front of the set in force until then instead of replacing it.
    s.clear_set = QStringList{QStringLiteral("编辑框_记录编号")} + s.effective_clear_set();
    s.required = {QStringLiteral("编辑框_社会关系姓名"), QStringLiteral("编辑框_称谓"), QStringLiteral("编辑框_工作单位及职务"),
                  QStringLiteral("编辑框_政治面貌")};
    s.buttons = ButtonPolicy::LockEnablesAll;
    BookButton terms;
    terms.name = QStringLiteral("按钮_称谓设置");
    terms.caption = QStringLiteral("称谓设置");
    // The editor is modal: exec() holds this function until the window is closed, and the local
    // object is destroyed afterwards.
    terms.open_editor = [](QWidget* parent) {
        KinshipTermOptionsWindow w(parent);
        w.exec();
    };
    BookButton statuses;
    statuses.name = QStringLiteral("按钮_政治面貌选项设置");
    statuses.caption = QStringLiteral("政治面貌选项设置");
    statuses.open_editor = [](QWidget* parent) {
        PoliticalStatusOptionsWindow w(parent);
        w.exec();
    };
    s.option_buttons = {terms, statuses};
    return s;
}

}  // namespace md
