#pragma once
// Small helpers the books of this folder share when they write their settings.
#include "recordbook/BookSpec.h"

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
inline void sets_with_record_no(BookSpec& s, bool clear_too = true) {
    const QString no = QStringLiteral("编辑框_记录编号");
    s.lock_set = QStringList{no} + s.effective_lock_set();
    if (clear_too) s.clear_set = QStringList{no} + s.effective_clear_set();
}

}  // namespace md::books2
