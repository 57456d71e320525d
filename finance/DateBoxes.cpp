/*
 * Copies each date picked in a date editor or its popup calendar into a text box as date text.
 */
#include "finance/DateBoxes.h"
#include "platform/text/Text.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>

namespace md::finance {

void pair_date_box(QLineEdit* box, QDateEdit* picker) {
    picker->setDate(QDate::currentDate());
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    auto put = [box](QDate d) { box->setText(md::text::date_text_cn(d)); };
    // Connected after setDate, so the box stays untouched until a pick. dateChanged is silent when
    // the day already shown is picked again; the calendar's clicked covers that.
    QObject::connect(picker, &QDateEdit::dateChanged, box, put);
    QObject::connect(picker->calendarWidget(), &QCalendarWidget::clicked, box, put);
}

}  // namespace md::finance
