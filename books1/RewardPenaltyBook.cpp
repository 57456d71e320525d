/*
 * Describes the rewards-and-penalties book as one BookSetup for a record window and a batch
 * window. The builders make each field from its column, and named() then changes the control name
 * where the two differ, so the sets list 编辑框_奖惩类型 while the grid selects 类型. Sets and fields are
 * joined by these names alone, so a renamed field needs its entries changed in the sets too.
 */
#include "books1/RewardPenaltyBook.h"

namespace md {

namespace {
// The boxes are named after what they show, not after their columns.
BookField named(BookField f, const char* name) {
    // `f` is a copy, and nothing but the name changes; whatever else the builder put in stays.
    f.name = QString::fromUtf8(name);
    return f;
}
}  // namespace

BookSetup reward_penalty_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("RewardPenaltyRecordWindow");
    s.record_caption = QStringLiteral("奖惩管理");
    s.batch_window_name = QStringLiteral("RewardPenaltyBatchWindow");
    s.batch_caption = QStringLiteral("批量奖惩记录");
    s.table = QStringLiteral("党员奖惩记录表");
    s.numbering.prefix = QStringLiteral("JC");
    s.grid_caption = QStringLiteral("奖惩明细");
    s.grid_select = QStringLiteral("记录编号,时间,类型,实施单位,原因,内容,备注");
    s.fields = {named(date_field(QStringLiteral("时间"), true), "奖惩日期"),
                named(fixed_combo_field(QStringLiteral("类型"), {QStringLiteral("奖励"), QStringLiteral("惩罚")},
                                        QStringLiteral("奖励"), true),
                      "奖惩类型"),
                box_field(QStringLiteral("实施单位"), true),
                named(box_field(QStringLiteral("原因"), true), "奖惩原因"),
                named(box_field(QStringLiteral("内容"), true), "奖惩内容"),
                box_field(QStringLiteral("备注"))};
    // 组合框_奖惩类型 stays usable in the view state: a pick there changes the shown 类型, which
    // a following 修改 and 保存 store.
    s.lock_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_奖惩日期"), QStringLiteral("日期框_奖惩日期"),
                  QStringLiteral("编辑框_奖惩类型"), QStringLiteral("编辑框_实施单位"), QStringLiteral("编辑框_奖惩原因"),
                  QStringLiteral("编辑框_奖惩内容"), QStringLiteral("编辑框_备注"), QStringLiteral("按钮_保存")};
    // As the lock set, but without 日期框_奖惩日期 and 按钮_保存.
    s.clear_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_奖惩日期"), QStringLiteral("编辑框_奖惩类型"),
                   QStringLiteral("编辑框_实施单位"), QStringLiteral("编辑框_奖惩原因"), QStringLiteral("编辑框_奖惩内容"),
                   QStringLiteral("编辑框_备注")};
    // 备注 is the one field of the book not listed here.
    s.required = {QStringLiteral("编辑框_奖惩日期"), QStringLiteral("编辑框_奖惩类型"), QStringLiteral("编辑框_实施单位"),
                  QStringLiteral("编辑框_奖惩内容"), QStringLiteral("编辑框_奖惩原因")};
    return s;
}

}  // namespace md
