#pragma once
// The date-box pair of the edit windows: an edit box holding the date text (编辑框_<column>) and
// beside it a calendar picker (日期框_<column>) whose chosen day is written into the box.
//
// Contract:
// - The box is the value. An empty box is no date, stored as NULL. A stored date that is NULL,
//   of the year 1899 or earlier (the old zero date 1899-12-30) or of the year 100 (the platform's
//   empty date) shows as an empty box.
// - A typed text that is no readable date (or a date of the year 1899 or earlier) reads as
//   Unreadable; the caller refuses the save, with unreadable_date_message(label) unless its
//   window words it otherwise. Nothing here shows a message.
// - Picking a day in the picker, even the day it already shows, writes the day into the box and
//   emits date_picked. Typing into the picker counts as a pick too.
// - A read-only pair (DateEntry::ReadOnly) takes dates from the picker only; a typeable one
//   accepts typed text as well.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QWidget>

class QDateEdit;
class QLineEdit;

namespace md::forms {

// How a day is written into a box: "2016年1月5日" (the platform's date text) or "2016-1-5".
enum class DateTextStyle { Chinese, Hyphen };
enum class DateEntry { ReadOnly, Typeable };

// True for what shows as no date: an invalid value, the year 1899 or earlier (the year 100 too).
bool is_no_date(const QDateTime& d);
// The text a stored value shows in a box: empty for no date; the day alone, or with its time
// ("2016-1-5 8:0:0" / "2016年1月5日 8:0:0") when `with_time` and the time is not 00:00:00.
QString shown_date_text(const QVariant& stored, DateTextStyle style = DateTextStyle::Chinese, bool with_time = false);
// A stored value (QDateTime, QDate, a date text or null) as a date and time; invalid for none.
QDateTime stored_datetime(const QVariant& stored);
// The text of a day in a style.
QString day_text(const QDate& day, DateTextStyle style = DateTextStyle::Chinese);

// A box's text read as a date.
struct DateRead {
    enum class Status { Empty, Date, Unreadable };
    Status status = Status::Empty;
    QDateTime value;   // Date: the day at 00:00:00, or with its time when read with_time
    bool ok() const { return status != Status::Unreadable; }
    bool empty() const { return status == Status::Empty; }
    // What goes into the database: a null QVariant for Empty (and Unreadable), else the value.
    QVariant stored() const { return status == Status::Date ? QVariant(value) : QVariant(); }
};
// "" -> Empty; a text the platform's date parser reads (2016-1-5, 2016年1月5日, 2016/1/5, with or
// without a time) whose year is after 1899 -> Date; anything else -> Unreadable. The time is kept
// only when `with_time`.
DateRead read_date_text(const QString& text, bool with_time = false);
// "<label> 格式不对！" (e.g. "考察日期 格式不对！").
QString unreadable_date_message(const QString& label);

class DateBoxPair : public QWidget {
    Q_OBJECT
public:
    // Makes 编辑框_<column> and 日期框_<column> side by side in this widget.
    explicit DateBoxPair(const QString& column, QWidget* parent = nullptr, DateEntry entry = DateEntry::Typeable,
                         DateTextStyle style = DateTextStyle::Chinese);

    QString column() const { return column_; }
    QLineEdit* box() const { return box_; }
    QDateEdit* picker() const { return picker_; }
    DateTextStyle style() const { return style_; }
    // Date and time columns: reads keep the time, shown texts carry it when it is not midnight.
    void set_with_time(bool with_time) { with_time_ = with_time; }
    bool with_time() const { return with_time_; }

    QString text() const;
    bool is_empty() const;
    DateRead read() const;
    // Shows a stored value (QDateTime, QDate, a date text or null) by the empty-date rule.
    void show_stored(const QVariant& stored);
    // Writes `day` into the box (an invalid day empties it); the picker follows, silently.
    void set_date(const QDate& day);
    void set_text(const QString& text);
    void clear();
    // Disables or enables box and picker together (the lock set may also name them one by one).
    void set_locked(bool locked);

    // The picker's handler: the box gets the day, then date_picked.
    void on_date_picked(const QDate& day);

signals:
    void date_picked(const QDate& day);

private:
    QString column_;
    DateTextStyle style_;
    bool with_time_ = false;
    QLineEdit* box_ = nullptr;
    QDateEdit* picker_ = nullptr;
};

}  // namespace md::forms
