/*
 * Holds the rules shared by the activity, thematic education, document and schedule windows: query
 * text, column widths, record numbers and document file paths. The query builder checks column
 * names against fixed lists and the schema, then returns SQL with its parameters and leaves
 * running it to the caller. Among the number functions, the next_ ones compute a proposal, while
 * the insert_ ones draw a number as part of the insert, so a proposal reserves nothing. A
 * document's file name is made first, then turned into the stored path, which document_file_path
 * later resolves to a path on disk.
 */
#include "orglife/OrgLifeData.h"

#include "core/OrgTree.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/ini/RunDir.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace md::orglife {

namespace {
const QString kMeetingTable = QStringLiteral("组织生活会记录表");
const QString kEducationTable = QStringLiteral("教育活动记录表");
const QString kPhotoTable = QStringLiteral("活动图片表");

QStringList utf8_list(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* i : items) out << QString::fromUtf8(i);
    return out;
}
}  // namespace

// A range test, so the meeting tabs must stay consecutive in the enumeration.
bool is_meeting_tab(int tab) { return tab >= tab_branch_meeting && tab <= tab_group_meeting; }

// The caption is also data: build_org_life_statement compares it with the stored category, so
// rewording one would stop matching the rows already saved. An unknown tab gives an empty string.
QString org_life_tab_caption(int tab) {
    static const QStringList captions = utf8_list({"支部大会", "支委会议", "党小组会", "党课", "专题教育"});
    return tab >= 0 && tab < captions.size() ? captions.at(tab) : QString();
}

// The three meeting tabs share page 0, which is also the answer for an unknown tab.
int org_life_page_of_tab(int tab) {
    if (tab == tab_party_lesson) return 1;
    if (tab == tab_thematic) return 2;
    return 0;
}

// The query and sort lists are also the names build_org_life_statement accepts. A name added to
// one must be a schema column of that table too, or the query is refused.
const QStringList& meeting_query_fields() {
    static const QStringList l = utf8_list({"会议地点", "会议主题", "会议摘要", "会议主持", "参会人员", "会议备注"});
    return l;
}
const QStringList& meeting_sort_fields() {
    static const QStringList l = utf8_list({"会议ID", "会议地点", "会议主题", "会议主持"});
    return l;
}
const QStringList& education_query_fields() {
    static const QStringList l = utf8_list({"教育主题", "活动地点", "教育内容", "开展情况", "其他说明"});
    return l;
}
const QStringList& education_sort_fields() {
    static const QStringList l = utf8_list({"教育ID", "教育主题", "活动地点"});
    return l;
}
const QStringList& org_life_date_types() {
    static const QStringList l = utf8_list({"会议日期", "开始时间", "截止时间"});
    return l;
}

QString all_units_caption() { return QStringLiteral("所有机构"); }

// An empty result means the pair is allowed. A meeting tab with 开始时间, for example, gets the second
// message.
QString date_type_refusal(int tab, const QString& date_type) {
    if (!is_meeting_tab(tab) && date_type == QStringLiteral("会议日期"))
        return QStringLiteral("教育活动只能以【开始时间】或【截止时间】作时间范围检索字段！");
    if (is_meeting_tab(tab) && date_type != QStringLiteral("会议日期"))
        return QStringLiteral("三会只能以【会议日期】作时间范围检索字段！");
    return {};
}

// On false, out is untouched, and why, if given, names the refused column. On true, the order of
// out.params matches the placeholders in out.sql.
bool build_org_life_statement(Connection& c, const OrgLifeQuery& q, Statement& out, QString* why) {
    SqlDialect dialect;
    dialect.kind = c.kind();
    const bool meetings = is_meeting_tab(q.tab);
    const QString table = meetings ? kMeetingTable : kEducationTable;
    const QString id_column = meetings ? QStringLiteral("会议ID") : QStringLiteral("教育ID");
    const Schema& schema = Schema::instance();
    // Every name a combo gives is one of the kind's own items and a column of the table queried.
    auto checked = [&](const QString& column, const QStringList& allowed) {
        if (allowed.contains(column) && schema.has_column(table, column)) return true;
        if (why) *why = QStringLiteral("not a column of %1: %2").arg(table, column);
        return false;
    };
    const QStringList& sort_fields = meetings ? meeting_sort_fields() : education_sort_fields();
    // The sort column is pasted into the ORDER BY text, so it has to pass this check before
    // anything is built.
    if (!checked(q.sort_field, sort_fields)) return false;

    QStringList where;
    QVariantList params;
    where << (meetings ? QStringLiteral("会议类别 = ?") : QStringLiteral("教育类别 = ?"));
    params << org_life_tab_caption(q.tab);
    const bool keyword = q.mode == QueryMode::Keyword || q.mode == QueryMode::RangeAndKeyword;
    const bool range = q.mode == QueryMode::Range || q.mode == QueryMode::RangeAndKeyword;
    // The range comes right after the category, where an index of the two serves it.
    if (range) {
        const QStringList dates = meetings ? QStringList{QStringLiteral("会议日期")}
                                           : QStringList{QStringLiteral("开始时间"), QStringLiteral("截止时间")};
        if (!checked(q.date_type, dates)) return false;
        where << QStringLiteral("%1 >= ? AND %1 <= ?").arg(q.date_type);
        // Both end days count in full: 1 to 31 March gives >= 1 March 00:00:00 and <= 31 March
        // 23:59:59.
        params << QDateTime(q.start, QTime(0, 0, 0)) << QDateTime(q.end, QTime(23, 59, 59));
    }
    // The helper appends its values to params during this call, so it must stay between the range
    // and the keyword. Its text starts with " AND ", which is cut off because join adds the
    // separator.
    if (q.org_path != all_units_caption())
        where << org_subtree_condition(c, q.org_id, QStringLiteral("开展支部"), params).mid(QStringLiteral(" AND ").size());
    if (keyword && !add_keyword_condition(table, q.query_field, meetings ? meeting_query_fields() : education_query_fields(),
                                          q.keyword, dialect, where, params)) {
        if (why) *why = QStringLiteral("not a query column of %1: %2").arg(table, q.query_field);
        return false;
    }
    const QString select = meetings
        ? QStringLiteral("SELECT 会议ID,会议编号,会议日期,会议地点,会议主题,会议主持,参会人员 FROM 组织生活会记录表")
        : QStringLiteral("SELECT 教育ID,活动编号,开始时间,截止时间,教育主题,活动地点,授课人 FROM 教育活动记录表");
    const QString direction = q.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    QString order = QStringLiteral(" ORDER BY ") + q.sort_field + direction;
    // The ID breaks ties, so rows with equal sort values keep a fixed order: descending by 会议地点
    // gives "会议地点 DESC, 会议ID DESC". It is not repeated when it is the sort column itself.
    if (q.sort_field != id_column) order += QStringLiteral(", ") + id_column + direction;
    out.sql = select + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + order;
    out.params = params;
    return true;
}

// Fixed columns are given their widths first, and the others share what is left. With 选择, 序号 and
// the seven meeting columns, the fixed ones take 30 + 30 + 0 + 0 + 120 + 60 = 240; in a grid 1000
// wide the other three get (1000 - 240 - 20) / 3 = 246 each.
QVector<int> org_life_column_widths(const QStringList& headers, int grid_width) {
    QVector<int> widths(headers.size(), -1);
    int sum = 0, named = 0;
    for (int c = 0; c < headers.size(); ++c) {
        const QString& h = headers.at(c);
        int w = -1;
        if (h == QStringLiteral("选择") || h == QStringLiteral("序号")) w = 30;
        else if (h.contains(QStringLiteral("ID")) || h.contains(QStringLiteral("编号"))) w = 0;
        else if (org_life_date_types().contains(h)) w = 120;
        else if (h == QStringLiteral("会议主持")) w = 60;
        // Zero is a real width, used to hide IDs and numbers; only -1 marks a column that still
        // needs a share.
        if (w >= 0) {
            widths[c] = w;
            sum += w;
            ++named;
        }
    }
    // With no such column the division below is skipped, as it would divide by zero.
    const int others = int(headers.size()) - named;
    if (others > 0) {
        // Truncated toward zero as the rule has it; a grid narrower than the fixed columns
        // keeps the others visible at a small width.
        int share = (grid_width - sum - 20) / others;
        if (share < 20) share = 20;
        for (int& w : widths)
            if (w < 0) w = share;
    }
    return widths;
}

ActivityNumbering meeting_numbering() {
    return {RecordNumberScheme{QStringLiteral("H"), CodePeriod::YearMonth, 3}, kMeetingTable, QStringLiteral("会议编号")};
}
ActivityNumbering education_numbering() {
    return {RecordNumberScheme{QStringLiteral("J"), CodePeriod::YearMonth, 3}, kEducationTable, QStringLiteral("活动编号")};
}
ActivityNumbering other_activity_numbering() {
    return {RecordNumberScheme{QStringLiteral("HD"), CodePeriod::Year, 4}, QStringLiteral("活动信息表"),
            QStringLiteral("记录编号")};
}

QString next_activity_number(Connection& c, const ActivityNumbering& n, const QDate& day) {
    const qint64 own = n.scheme.greatest_stored_number(c, n.table, n.column, day);
    const qint64 photos = n.scheme.greatest_stored_number(c, kPhotoTable, QStringLiteral("活动编号"), day);
    // A negative result from either lookup yields no number at all, since one drawn from only half
    // the data could already be in use.
    if (own < 0 || photos < 0) return {};
    // Photos carry activity numbers too, so the larger of the two is continued. If the table's
    // greatest is 4 but a photo still refers to 6, counting goes on from 6 and the photo is not
    // attached to a new activity.
    return make_next_code(n.scheme.full_prefix(day), n.scheme.width, qMax(own, photos));
}

QString insert_with_next_activity_number(Connection& c, const ActivityNumbering& n,
                                         const std::function<bool(const QString&)>& insert, const QDate& day,
                                         int attempts) {
    // The number is passed as a function, so each attempt can look up the greatest stored number
    // afresh.
    return insert_with_drawn_code(c, n.table, n.column, [&] { return next_activity_number(c, n, day); }, insert,
                                  attempts);
}

namespace {
// The activity's own number is the prefix and there is no period part, so photos are counted
// within their activity, in two digits.
RecordNumberScheme photo_scheme(const QString& activity_no) {
    return RecordNumberScheme{activity_no, CodePeriod::None, 2};
}
}  // namespace

QString next_photo_number(Connection& c, const QString& activity_no) {
    return photo_scheme(activity_no)
        .next_stored_code(c, kPhotoTable, QStringLiteral("图片编号"), QDate::currentDate(), QStringLiteral("活动编号 = ?"),
                          {activity_no});
}

QString insert_photo_with_next_number(Connection& c, const QString& activity_no,
                                      const std::function<bool(const QString&)>& insert) {
    // Uses the same scheme and condition as next_photo_number; they must change together, or the
    // proposed and stored numbers would follow different rules.
    return insert_with_next_code(c, photo_scheme(activity_no), kPhotoTable, QStringLiteral("图片编号"), insert,
                                 QDate::currentDate(), 5, QStringLiteral("活动编号 = ?"), {activity_no});
}

// Accepts one or two digits per box, with blanks around them ignored: "7", "05", "0" gives
// 07:05:00, while "24" as the hour or an empty box is refused. out is written only on success.
bool parse_time_boxes(const QString& hour, const QString& minute, const QString& second, QTime& out) {
    auto part = [](const QString& s, int max, int& v) {
        const QString t = s.trimmed();
        if (t.isEmpty() || t.size() > 2) return false;
        // toInt alone would also accept a sign such as "+5", so each character is tested first.
        for (QChar ch : t)
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
        v = t.toInt();
        return v <= max;
    };
    int h = 0, m = 0, s = 0;
    if (!part(hour, 23, h) || !part(minute, 59, m) || !part(second, 59, s)) return false;
    out = QTime(h, m, s);
    return true;
}

// Returns 0 for an unknown table, an unknown column and a column that is not text alike, so 0 is
// not a length to enforce.
int column_max_length(const QString& table, const QString& column) {
    const SchemaTable* t = Schema::instance().table(table);
    const SchemaColumn* c = t ? t->column(column) : nullptr;
    return c && c->kind == ColumnKind::Text ? c->length : 0;
}

RecordNumberScheme thematic_numbering() { return RecordNumberScheme{QStringLiteral("ZT"), CodePeriod::Year, 4}; }
RecordNumberScheme document_numbering() { return RecordNumberScheme{QStringLiteral("WJ"), CodePeriod::Year, 4}; }
// Schedule numbers have no letter prefix and are counted by day in two digits.
RecordNumberScheme schedule_numbering() { return RecordNumberScheme{QString(), CodePeriod::Day, 2}; }

QString schedule_day_key(const QDate& day) { return text::date_text(day); }

namespace {
const QString kDocumentFolder = QStringLiteral("data/wjfj");

// Replaces characters one for one, so "a/b:c" becomes "a_b_c". With separators gone, a reference
// or title cannot add a folder level to the name.
QString file_name_part(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar ch : s) {
        const bool bad = ch.unicode() < 0x20 || ch.unicode() == 0x7f ||
                         QStringLiteral("/\\<>:\"|?*").contains(ch);
        out += bad ? QLatin1Char('_') : ch;
    }
    return out;
}

// The longest start of `s` whose UTF-8 form fits in `bytes`, never cutting a character.
QString utf8_left(const QString& s, int bytes) {
    QString out;
    int used = 0;
    for (int i = 0; i < s.size(); ++i) {
        // A surrogate pair is measured and copied as one unit, since half of it has no valid UTF-8
        // form.
        const int n = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
        const int b = int(s.mid(i, n).toUtf8().size());
        // With "ab中" and a limit of 4, two bytes are used and the next character needs three, so
        // the result is "ab".
        if (used + b > bytes) break;
        out += s.mid(i, n);
        used += b;
        i += n - 1;
    }
    return out;
}
}  // namespace

QString document_file_name(const QString& number, const QString& reference, const QString& title,
                           const QString& chosen_file) {
    // The suffix of the chosen file's own name: a dot in a folder name is not one.
    const QString suffix = file_name_part(QFileInfo(chosen_file).suffix());
    // The extension is at most 65 bytes with its dot, which leaves at least 190 of the 255 for the
    // stem.
    const QString ext = suffix.isEmpty() ? QString() : QLatin1Char('.') + utf8_left(suffix, 64);
    const QString stem = file_name_part(number + QLatin1Char('-') + reference + QLatin1Char('-') + title);
    // Only the stem is shortened, from its end, so the title is cut first and the leading number
    // survives. Number "WJ1", reference "A/2", title "x" and a chosen "scan.pdf" give
    // "WJ1-A_2-x.pdf".
    return utf8_left(stem, 255 - int(ext.toUtf8().size())) + ext;
}

// This folder must match kDocumentFolder apart from the slashes, because document_file_path
// rejects stored paths outside it.
QString document_stored_path(const QString& file_name) { return QStringLiteral("\\data\\wjfj\\") + file_name; }

// Turns "\data\wjfj\a.pdf" into "data/wjfj/a.pdf" and resolves that with run_path. An empty result
// means the stored path was refused, so callers must test for it before opening anything.
QString document_file_path(const QString& stored_path) {
    QString rel = stored_path;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
    const QString prefix = kDocumentFolder + QLatin1Char('/');
    if (!rel.startsWith(prefix)) return {};
    const QString name = rel.mid(prefix.size());
    // Only a file directly in the folder is accepted: "..\x" leaves a slash in the name and is
    // refused.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    if (!path_stays_inside(kDocumentFolder, name)) return {};
    return run_path(rel);
}

bool add_keyword_condition(const QString& table, const QString& column, const QStringList& allowed,
                           const QString& keyword, const SqlDialect& dialect, QStringList& where,
                           QVariantList& params) {
    // The column is pasted into the SQL, so it must be both in the caller's list and in the
    // schema. On refusal where and params are unchanged, and the caller decides what that means.
    if (!allowed.contains(column) || !Schema::instance().has_column(table, column)) return false;
    where << dialect.like(column);
    params << like_contains_pattern(keyword);
    return true;
}

// Sorting by length first keeps counters in numeric order once they outgrow their padding: A99
// comes before A100, which plain text order would reverse. The leading space lets callers append
// the result directly.
QString order_by_code(const QString& column, bool descending) {
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    return QStringLiteral(" ORDER BY length(%1)%2, %1%2").arg(column, dir);
}

}  // namespace md::orglife
