/*
 * Turns stored values into date text and typed text back into dates, and wraps both in a widget
 * pairing an edit box with a calendar picker. The box text is what read() goes by; the picker
 * feeds it through on_date_picked. Code that moves the picker itself blocks its signals, so that
 * date_picked reports the user's choice and not a value being loaded.
 */
#include "forms/DateBox.h"
#include "platform/text/Text.h"
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace md::forms {

namespace {

constexpr int kPickerWidth = 110;
constexpr int kLastNoDateYear = 1899;

// Parts are not padded: 08:05:00 gives 8:5:0.
QString time_text(const QTime& t) {
    return QStringLiteral("%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}

}  // namespace

// A bare date becomes midnight of that day, and an empty string an invalid QDateTime, which
// is_no_date() then treats as no date.
QDateTime stored_datetime(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString t = v.toString();
        return t.isEmpty() ? QDateTime() : text::parse_date(t);
    }
    default:
        return v.toDateTime();
    }
}

// The cut is by year alone: 1899-12-31 is no date, 1900-01-01 is one.
bool is_no_date(const QDateTime& d) { return !d.isValid() || d.date().year() <= kLastNoDateYear; }

QString day_text(const QDate& day, DateTextStyle style) {
    if (!day.isValid())
        return QString();
    return style == DateTextStyle::Chinese ? text::date_text_cn(day) : text::date_text(day);
}

QString shown_date_text(const QVariant& stored, DateTextStyle style, bool with_time) {
    const QDateTime d = stored_datetime(stored);
    if (is_no_date(d))
        return QString();
    QString t = day_text(d.date(), style);
    // Midnight is taken as a day without a time, so a value stored at exactly 00:00:00 shows the
    // day alone even when times are wanted.
    if (with_time && d.time() != QTime(0, 0))
        t += QLatin1Char(' ') + time_text(d.time());
    return t;
}

DateRead read_date_text(const QString& text, bool with_time) {
    DateRead r;
    // Only a text of no characters is Empty; blanks alone go on to the parser.
    if (text.isEmpty())
        return r;
    const QDateTime d = text::parse_date(text);
    if (is_no_date(d)) {
        r.status = DateRead::Status::Unreadable;
        return r;
    }
    r.status = DateRead::Status::Date;
    // Without with_time a typed time is dropped, so 2016-1-5 8:30 is stored as 2016-1-5 at
    // midnight.
    r.value = with_time ? d : QDateTime(d.date(), QTime(0, 0));
    return r;
}

QString unreadable_date_message(const QString& label) { return label + QStringLiteral(" 格式不对！"); }

DateBoxPair::DateBoxPair(const QString& column, QWidget* parent, DateEntry entry, DateTextStyle style)
    : QWidget(parent), column_(column), style_(style) {
    setObjectName(QStringLiteral("日期对_") + column);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("编辑框_") + column);
    box_->setReadOnly(entry == DateEntry::ReadOnly);
    // Room for the longest date text, so a crowded row never squeezes it to nothing.
    box_->setMinimumWidth(box_->fontMetrics().horizontalAdvance(QStringLiteral("2016年12月31日")) + 12);
    // The picker starts at today while the box stays empty, so an untouched pair still reads as
    // Empty.
    picker_ = new QDateEdit(QDate::currentDate(), this);
    picker_->setObjectName(QStringLiteral("日期框_") + column);
    // Has to come before calendarWidget() is asked for below, which gives null while the popup is
    // off.
    picker_->setCalendarPopup(true);
    picker_->setDisplayFormat(QStringLiteral("yyyy-M-d"));
    picker_->setFixedWidth(kPickerWidth);
    row->addWidget(box_, 1);
    row->addWidget(picker_);

    connect(picker_, &QDateEdit::dateChanged, this, &DateBoxPair::on_date_picked);
    // Choosing the day the picker already shows changes nothing in it, yet the user chose it.
    if (QCalendarWidget* cal = picker_->calendarWidget())
        connect(cal, &QCalendarWidget::clicked, this, &DateBoxPair::on_date_picked);
}

QString DateBoxPair::text() const { return box_->text(); }

bool DateBoxPair::is_empty() const { return box_->text().isEmpty(); }

DateRead DateBoxPair::read() const { return read_date_text(box_->text(), with_time_); }

// For an empty date the box is cleared but the picker keeps the day it had.
void DateBoxPair::show_stored(const QVariant& stored) {
    box_->setText(shown_date_text(stored, style_, with_time_));
    const QDateTime d = stored_datetime(stored);
    if (!is_no_date(d)) {
        // Without the blocker setDate() would run on_date_picked, which would overwrite the text
        // just shown, losing its time, and emit date_picked.
        const QSignalBlocker quiet(picker_);
        picker_->setDate(d.date());
    }
}

void DateBoxPair::set_date(const QDate& day) {
    box_->setText(day_text(day, style_));
    if (day.isValid()) {
        const QSignalBlocker quiet(picker_);
        picker_->setDate(day);
    }
}

// The picker does not follow text set here, and the text is not checked until read().
void DateBoxPair::set_text(const QString& text) { box_->setText(text); }

void DateBoxPair::clear() { box_->clear(); }

// Read-only is a separate property of the box, so unlocking a ReadOnly pair does not make it
// typeable.
void DateBoxPair::set_locked(bool locked) {
    box_->setEnabled(!locked);
    picker_->setEnabled(!locked);
}

// Writes the day alone, so a pick replaces any time the box showed, even in a with_time pair.
void DateBoxPair::on_date_picked(const QDate& day) {
    box_->setText(day_text(day, style_));
    emit date_picked(day);
}

}  // namespace md::forms
