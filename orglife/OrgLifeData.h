#pragma once
// What the organisational-life windows compute without a window: the register's tabs and field
// lists, the one statement every query mode of the register runs, its column widths, the numbers
// of every kind of activity and record (meetings H, education J, other activities HD, photos,
// thematic education ZT, documents WJ, schedule entries by day), keyword conditions, and the
// names and paths of the stored document copies.
#include "core/RecordCodes.h"
#include "platform/db/SqlDialect.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>

namespace md {
class Connection;
}

namespace md::orglife {

// 高级选择夹1: three meeting tabs, then the two education tabs.
enum OrgLifeTab { tab_branch_meeting = 0, tab_committee_meeting, tab_group_meeting, tab_party_lesson, tab_thematic };
constexpr int kOrgLifeTabCount = 5;
bool is_meeting_tab(int tab);
// The tab's caption, which is also the 会议类别 / 教育类别 it lists.
QString org_life_tab_caption(int tab);
// The button page (高级选择夹2) of a tab: 0 三会, 1 一课, 2 专题教育.
int org_life_page_of_tab(int tab);

const QStringList& meeting_query_fields();
const QStringList& meeting_sort_fields();
const QStringList& education_query_fields();
const QStringList& education_sort_fields();
const QStringList& org_life_date_types();   // 会议日期, 开始时间, 截止时间

QString all_units_caption();   // 所有机构

enum class QueryMode { All = 0, Keyword = 1, Range = 2, RangeAndKeyword = 3 };

struct OrgLifeQuery {
    int tab = tab_branch_meeting;
    QueryMode mode = QueryMode::All;
    QString org_path = all_units_caption();
    int org_id = 0;          // 本ID of the picked unit: its exact subtree is shown
    QString keyword;         // as typed
    QString query_field;     // 组合框_查询字段
    QString sort_field;      // 组合框_排序字段
    bool descending = false;
    QString date_type;       // 组合框_日期类型
    QDate start, end;        // whole days, both included
};

struct Statement {
    QString sql;
    QVariantList params;
};

// The refusal of a date type that the tab's kind cannot range on, or an empty text.
QString date_type_refusal(int tab, const QString& date_type);

// The query of the register's grid for `q`; false (and `why` for the developer) when a column
// the combos name is not a column of the queried table.
// The organisation filter reads the units through `c`, whose kind gives the dialect.
bool build_org_life_statement(Connection& c, const OrgLifeQuery& q, Statement& out, QString* why = nullptr);

// The register's width rule: 选择 and 序号 30, any header holding ID or 编号 hidden, the date
// columns 120, 会议主持 60, every other column the same share of what is left.
QVector<int> org_life_column_widths(const QStringList& headers, int grid_width);

// How a kind of activity is numbered: the scheme and the column it is stored in. A new number
// also passes every 活动图片表.活动编号 under the same prefix, so photos left behind by a
// deleted activity never pass to a new one.
struct ActivityNumbering {
    RecordNumberScheme scheme;
    QString table;
    QString column;
};
ActivityNumbering meeting_numbering();          // H yyyymm 001, 组织生活会记录表.会议编号
ActivityNumbering education_numbering();        // J yyyymm 001, 教育活动记录表.活动编号
ActivityNumbering other_activity_numbering();   // HD yyyy 0001, 活动信息表.记录编号

// The next free number of `n` on `day`; empty when the database cannot be read.
QString next_activity_number(Connection& c, const ActivityNumbering& n, const QDate& day = QDate::currentDate());
// Inserts with the next free number (`insert(number)`), taking the following number when another
// workstation stored that one meanwhile. The number stored, or empty on failure.
QString insert_with_next_activity_number(Connection& c, const ActivityNumbering& n,
                                         const std::function<bool(const QString&)>& insert,
                                         const QDate& day = QDate::currentDate(), int attempts = 5);

// A photo's number: the activity number and two digits past the greatest stored by value.
QString next_photo_number(Connection& c, const QString& activity_no);
QString insert_photo_with_next_number(Connection& c, const QString& activity_no,
                                      const std::function<bool(const QString&)>& insert);

// "8", "5", "0" -> 08:05:00; false for anything but digits within 0-23 / 0-59 / 0-59.
bool parse_time_boxes(const QString& hour, const QString& minute, const QString& second, QTime& out);

// The greatest length a text column of the schema takes (0 when it has none): the edit boxes'
// limit.
int column_max_length(const QString& table, const QString& column);

// ZT yyyy 0001 in 专题教育记录表.记录编号, WJ yyyy 0001 in 文件信息表.登记编号.
RecordNumberScheme thematic_numbering();
RecordNumberScheme document_numbering();
// A schedule entry: the day yyyymmdd and two digits, among that day's entries.
RecordNumberScheme schedule_numbering();

// The day key of the schedule and of the reminders: 2016-1-5.
QString schedule_day_key(const QDate& day);

// The name a registered document's copy is stored under in data/wjfj/:
// "<登记编号>-<文件字号>-<文件名称>" and the chosen file's own suffix with its dot (none when it
// has none). / \ control characters and <>:"|?* become "_"; the name is cut to 255 bytes with
// its suffix kept, so it is always one file name.
QString document_file_name(const QString& number, const QString& reference, const QString& title,
                           const QString& chosen_file);
// "\data\wjfj\<name>", the form 保存路径 keeps.
QString document_stored_path(const QString& file_name);
// The file a stored 保存路径 names, read with '/'; empty when it would lie outside data/wjfj/.
QString document_file_path(const QString& stored_path);

// Adds "<column> LIKE ? ESCAPE" (case-insensitive) with the keyword as a literal contains-pattern,
// when `column` is one of `allowed` and a column of `table`; false (nothing added) otherwise.
bool add_keyword_condition(const QString& table, const QString& column, const QStringList& allowed,
                           const QString& keyword, const SqlDialect& dialect, QStringList& where,
                           QVariantList& params);
// " ORDER BY length(<column>), <column>": codes by value, a longer code after a shorter one.
QString order_by_code(const QString& column, bool descending = false);

}  // namespace md::orglife
