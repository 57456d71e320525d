/*
 * Describes the resume book, whose stored periods are single texts such as 2016年1月 while the form
 * has a year combo and a month combo for each end. check_period() judges the four combos, the
 * compose hook joins them into 起始年月 and 截止年月, and split_period() cuts a stored text apart again.
 * Checking and cutting count GBK bytes, in which a year text such as 2016年 has 6.
 */
#include "books1/ResumeBook.h"
#include "platform/text/Text.h"
#include "recordbook/BookForm.h"
#include <QDate>

namespace md {

namespace {

QString year_text(int year) { return QString::number(year) + QStringLiteral("年"); }

// Both ends are included, so going back 49 years gives 50 entries: in 2024 the list runs from
// 1975年 to 2024年.
QStringList fifty_years() {
    QStringList out;
    const int now = QDate::currentDate().year();
    for (int y = now - 49; y <= now; ++y) out << year_text(y);
    return out;
}

QStringList twelve_months() {
    QStringList out;
    for (int m = 1; m <= 12; ++m) out << QString::number(m) + QStringLiteral("月");
    return out;
}

BookField combo(const QString& name, const QString& label, const QString& first_text) {
    BookField f;
    f.name = name;
    f.label = label;
    f.control = BookControl::ComboOnly;
    f.first_text = first_text;
    return f;
}

// The year is the first 4 of the 6 bytes "2016年"; the month is what comes before its 月.
int year_of(const QString& t) { return int(text::parse_int(text::gbk_left(t, 4))); }
// 月 takes 2 bytes in GBK, so 12月 (4 bytes) leaves 12 and 1月 (3 bytes) leaves 1.
int month_of(const QString& t) { return int(text::parse_int(text::gbk_left(t, text::gbk_length(t) - 2))); }

// Returns the message of the first rule broken, or an empty text when the period passes. The
// lengths are checked first because year_of() relies on the year standing in the first 4 bytes.
QString check_period(const BookForm& form) {
    const QString start_year = form.text(QStringLiteral("组合框_起始年"));
    const QString end_year = form.text(QStringLiteral("组合框_截止年"));
    // Four digits and the 2 bytes of 年 make 6; 98年 has 4 and is refused.
    if (text::gbk_length(start_year) != 6) return QStringLiteral("起始年 格式不对！");
    if (text::gbk_length(end_year) != 6) return QStringLiteral("截止年 格式不对！");
    if (year_of(end_year) < year_of(start_year)) return QStringLiteral("起始年 不能大于 载止年！");
    const int start_month = month_of(form.text(QStringLiteral("组合框_起始月份")));
    if (start_month < 1 || start_month > 12) return QStringLiteral("起始月份 不合规则！");
    const int end_month = month_of(form.text(QStringLiteral("组合框_截止月份")));
    if (end_month < 1 || end_month > 12) return QStringLiteral("截止月份 不合规则！");
    // Months are compared just within one year: 2015年12月 to 2016年1月 passes, 2016年5月 to 2016年3月
    // does not, and equal months pass.
    if (year_of(end_year) == year_of(start_year) && end_month < start_month)
        return QStringLiteral("起始年 和 截止年 相同的情况下，起始月份 不能大于 截止月份！");
    return {};
}

// A stored period back into its year and month combos, cut at the 6 bytes of the year.
void split_period(BookForm& form, const QVariantMap& row, const char* column, const char* year, const char* month) {
    QString stored;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key() == QString::fromUtf8(column)) stored = it.value().toString();
    // A character the sixth byte falls into goes whole to the month, so nothing is lost.
    const QString year_part = text::gbk_left(stored, 6);
    form.set_text(QString::fromUtf8(year), year_part);
    // 2016年10月 has 10 bytes, so the right 4 are 10月. The real length of year_part is subtracted,
    // not 6: for 2016/年1月 the year part has 5 bytes and 年1月 goes to the month.
    form.set_text(QString::fromUtf8(month), text::gbk_right(stored, text::gbk_length(stored) - text::gbk_length(year_part)));
}

}  // namespace

BookSetup resume_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("ResumeRecordWindow");
    s.record_caption = QStringLiteral("简历管理");
    s.table = QStringLiteral("党员简历表");
    s.numbering.prefix = QStringLiteral("JL");
    s.grid_caption = QStringLiteral("简历明细");
    s.grid_select = QStringLiteral("记录编号,起始年月,截止年月,所在单位,经历内容,证明人");

    BookField start_year = combo(QStringLiteral("起始年"), QStringLiteral("起始年月"), QStringLiteral("2016年"));
    BookField start_month = combo(QStringLiteral("起始月份"), QStringLiteral("月"), QStringLiteral("1月"));
    BookField end_year = combo(QStringLiteral("截止年"), QStringLiteral("截止年月"), QStringLiteral("2016年"));
    BookField end_month = combo(QStringLiteral("截止月份"), QStringLiteral("月"), QStringLiteral("1月"));
    // Set before s.fields is built, which copies the four fields; a later change to these
    // variables would not reach the setup.
    for (BookField* y : {&start_year, &end_year}) {
        // A function, not a finished list, so the years follow the date on which it is called.
        y->popup_items = fifty_years;
        y->closed_empty_text = [] { return year_text(QDate::currentDate().year()); };
    }
    start_month.items = end_month.items = twelve_months();
    start_month.closed_empty_text = [] { return QStringLiteral("1月"); };
    end_month.closed_empty_text = [] { return QString::number(QDate::currentDate().month()) + QStringLiteral("月"); };
    s.fields = {start_year, start_month, end_year, end_month, box_field(QStringLiteral("所在单位")),
                box_field(QStringLiteral("经历内容")), box_field(QStringLiteral("证明人"))};

    s.lock_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("组合框_起始年"), QStringLiteral("组合框_起始月份"),
                  QStringLiteral("组合框_截止年"), QStringLiteral("组合框_截止月份"), QStringLiteral("编辑框_所在单位"),
                  QStringLiteral("编辑框_经历内容"), QStringLiteral("编辑框_证明人"), QStringLiteral("按钮_保存")};
    // The four period combos are in the lock set but not in this one.
    s.clear_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_所在单位"), QStringLiteral("编辑框_经历内容"),
                   QStringLiteral("编辑框_证明人")};
    s.hooks.validate = check_period;
    // Year before month, the order split_period() relies on to cut after 6 bytes: 2016年 and 1月
    // become 2016年1月.
    s.hooks.compose = [](const BookForm& form, QVariantMap& values) {
        values.insert(QStringLiteral("起始年月"), form.text(QStringLiteral("组合框_起始年")) + form.text(QStringLiteral("组合框_起始月份")));
        values.insert(QStringLiteral("截止年月"), form.text(QStringLiteral("组合框_截止年")) + form.text(QStringLiteral("组合框_截止月份")));
    };
    s.hooks.fill_from_row = [](BookForm& form, const QVariantMap& row) {
        split_period(form, row, "起始年月", "组合框_起始年", "组合框_起始月份");
        split_period(form, row, "截止年月", "组合框_截止年", "组合框_截止月份");
    };
    return s;
}

}  // namespace md
