#pragma once
// Small helpers the books of this folder share when they write their settings.
#include "recordbook/BookSetup.h"

namespace md::books2 {

// A field whose controls are named after what the label shows, not after its column.
inline BookField named(BookField f, const QString& name, const QString& label = QString()) {
    f.name = name;
    f.label = label;
    return f;
}

// A box that takes typed text as well as the combo's pick.
inline BookField typeable(BookField f) {
    f.typeable = true;
    return f;
}

// Lock and clear sets that start with the record-number box, then every field as the library
// orders them.
inline void sets_with_record_no(BookSetup& s, bool clear_too = true) {
    const QString no = QStringLiteral("编辑框_记录编号");
    s.lock_set = QStringList{no} + s.effective_lock_set();
    if (clear_too) s.clear_set = QStringList{no} + s.effective_clear_set();
}

// The later record windows (mobility, stays abroad): the row addressed by 编辑框_记录编号 (whatever
// its column), the grid off while editing, 删除 in both states, their own texts.
inline void statement_window(BookSetup& s) {
    s.buttons = ButtonPolicy::StandardGridOff;
    s.messages.save_failed = QStringLiteral("保存数据失败！");
    s.messages.delete_nothing = QStringLiteral("没有选择要删除的数据，请选择后再执行此操作！");
    s.messages.delete_failed = QStringLiteral("删除失败");
}

// The names of an option table in code order, for a combo filled at creation and after its
// editor closed (`names` and `codes` are fixed column names, never input).
QStringList option_names(const QString& table, const QString& names, const QString& codes);

// A free box with a combo of an option table's names beside it.
BookField option_names_field(const QString& column, const QString& table, const QString& names, const QString& codes,
                             bool red = false);

}  // namespace md::books2
