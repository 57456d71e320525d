/*
 * Reads two date boxes into a pair of days, testing for empty boxes before unreadable ones so each
 * case gets its own message.
 */
#include "finance/DateRange.h"
#include "forms/DateBox.h"
#include "platform/ui/MessageBox.h"

namespace md::finance {

bool read_date_range(const forms::DateBoxPair* start, const forms::DateBoxPair* end, const QString& missing_message,
                     QDate& first, QDate& last, QWidget* parent) {
    if (start->is_empty() || end->is_empty()) {
        ui::message_box(missing_message, ui::Buttons::Ok, QString(), parent);
        return false;
    }
    const forms::DateRead s = start->read(), e = end->read();
    if (!s.ok() || !e.ok()) {
        ui::message_box(QStringLiteral("日期格式不正确，请重新选择日期！"), ui::Buttons::Ok, QString(), parent);
        return false;
    }
    // Written only once both boxes are read; on false the caller's values are unchanged. A time of
    // day is dropped.
    first = s.value.date();
    last = e.value.date();
    return true;
}

}  // namespace md::finance
