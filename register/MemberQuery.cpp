#include "register/MemberQuery.h"
#include "core/AppState.h"
#include "core/OrgTree.h"
#include "core/RecordCodes.h"
#include "platform/db/Schema.h"
#include "platform/text/Text.h"
#include "register/MemberRecord.h"

namespace md {

namespace {

const QString kTable = QStringLiteral("党员信息表");

const QStringList kDefaultDisplay = {
    QStringLiteral("党员编号"), QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("出生日期"),
    QStringLiteral("民族"), QStringLiteral("联系电话"), QStringLiteral("工作单位"), QStringLiteral("工作岗位"),
    QStringLiteral("入党时间"), QStringLiteral("所属党组织"), QStringLiteral("当前身份"), QStringLiteral("经济状况"),
    QStringLiteral("党员类别"), QStringLiteral("是否党务工作者"), QStringLiteral("党员ID")};

QStringList split_items(const char* items) { return QString::fromUtf8(items).split(QLatin1Char(',')); }

bool is_member_column(const QString& name) { return Schema::instance().has_column(kTable, name); }

// The count columns the summary adds to the query handed to the reports.
QString summary_columns(const QString& kind) {
    auto count = [](const char* table, const char* name, const QString& extra = QString()) {
        const QString t = QString::fromUtf8(table);
        return QStringLiteral(",(select count(*) from %1 where %1.党员编号=党员信息表.党员编号%2 ) as %3")
            .arg(t, extra, QString::fromUtf8(name));
    };
    if (kind == QStringLiteral("培训汇总")) return count("培训记录表", "参训次数");
    if (kind == QStringLiteral("违纪汇总")) return count("违纪记录表", "违纪次数");
    if (kind == QStringLiteral("考勤汇总")) {
        QString s;
        for (const QString& type : split_items("缺旷,早退,迟到,事假,病假,公假"))
            s += QStringLiteral(",(select sum(次数) from 考勤记录表 where 考勤记录表.党员编号=党员信息表.党员编号 and "
                                "考勤类型='%1' ) as %1次数").arg(type);
        return s;
    }
    if (kind == QStringLiteral("奖惩汇总"))
        return count("党员奖惩记录表", "获奖次数", QStringLiteral(" and 类型='奖励'")) +
               count("党员奖惩记录表", "受罚次数", QStringLiteral(" and 类型='惩罚'"));
    if (kind == QStringLiteral("慰问汇总")) return count("党员慰问记录表", "受慰问次数");
    if (kind == QStringLiteral("帮扶汇总")) return count("帮扶记录表", "帮扶次数");
    return QString();
}

QString sort_column(const MemberQueryInput& in) {
    return is_member_column(in.sort_field) ? in.sort_field : QStringLiteral("党员编号");
}

// The page order over `key` and `row` (the sort field and the row key, or their names in an outer
// query), or its exact reverse.
QString page_order_sql(const MemberQueryInput& in, const QString& key, const QString& row, bool reverse = false) {
    const bool ascending = in.ascending != reverse;
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // NULLs first when ascending, last when descending, on both backends: the local file sorts
    // them so by itself (and can walk the field's index for it); the server is told. The row
    // key breaks ties so that pages never overlap.
    QString s = key + direction;
    if (app().dialect().is_server()) s += ascending ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
    return s + QStringLiteral(", ") + row + direction;
}

QString keyword_condition(const MemberQueryInput& in, QVariantList& params) {
    // An item that names no column of the table finds nothing.
    if (!is_member_column(in.keyword_field)) return QStringLiteral(" AND 1=0");
    params << QStringLiteral("%") + escape_like_pattern(in.keyword) + QStringLiteral("%");
    return QStringLiteral(" AND ") + app().dialect().like(in.keyword_field);
}

QString filter_sql(const MemberQueryInput& in, Connection* c, QVariantList& params) {
    const SqlDialect d = app().dialect();
    QString sql;
    if (!in.all_units) {
        // The unit and its sub-units, by the paths the unit table gives: a unit whose path merely
        // contains the chosen one (市委机关 for 机关) is another unit.
        if (in.org_id > 0 && c) {
            sql += org_subtree_condition(*c, in.org_id, QStringLiteral("所属党组织"), params);
        } else {
            sql += QStringLiteral(" AND 所属党组织=?");
            params << in.org_path;
        }
    }
    switch (in.tab) {
    case MemberTab::All: break;
    case MemberTab::PartyMembers:
        sql += QStringLiteral(" AND (") + d.like(QStringLiteral("当前身份")) + QStringLiteral(" OR ") +
               d.like(QStringLiteral("当前身份")) + QStringLiteral(")");
        params << QStringLiteral("%正式党员%") << QStringLiteral("%预备党员%");
        break;
    case MemberTab::Class:
        if (in.by_category) {
            sql += QStringLiteral(" AND ") + d.like(QStringLiteral("党员类别"));
            params << like_contains_pattern(in.tab_caption);
        } else {
            sql += QStringLiteral(" AND 当前身份=?");
            params << in.tab_caption;
        }
        break;
    }
    if (in.register_status != QStringLiteral("全部")) {
        sql += QStringLiteral(" AND 在册状态=?");
        params << in.register_status;
    }
    const bool keyword = in.mode == MemberQueryMode::Keyword || in.mode == MemberQueryMode::DateRangeAndKeyword;
    const bool dates = in.mode == MemberQueryMode::DateRange || in.mode == MemberQueryMode::DateRangeAndKeyword;
    if (keyword) sql += keyword_condition(in, params);
    if (dates) {
        if (!is_member_column(in.date_field) || !in.start.isValid() || !in.end.isValid()) {
            sql += QStringLiteral(" AND 1=0");
        } else {
            sql += QStringLiteral(" AND %1>=? AND %1<=?").arg(in.date_field);
            params << QDateTime(in.start, QTime(0, 0, 0)) << QDateTime(in.end, QTime(23, 59, 59));
        }
    }
    return sql;
}

}  // namespace

const QStringList& member_computed_columns() {
    static const QStringList names = split_items("年龄,党龄,成积极分子月份数,成预备党员年数");
    return names;
}

QStringList member_display_column_list(const QString& stored) {
    const QString key = QStringLiteral("党员ID"), number = QStringLiteral("党员编号");
    QStringList out;
    for (QString name : stored.split(QLatin1Char(','))) {
        name = name.trimmed();
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) name = name.mid(1, name.size() - 2).trimmed();
        if (name.isEmpty() || out.contains(name)) continue;
        // Only what the list can show: the standard columns (never the photo) and the computed items.
        if (member_computed_columns().contains(name) || (member_standard_columns().contains(name) && is_member_column(name)))
            out << name;
    }
    if (out.isEmpty()) return kDefaultDisplay;
    out.removeAll(number);
    out.prepend(number);
    if (out.last() == key) out.removeLast();
    out << key;   // the row key, hidden in the last column
    return out;
}

MemberPageSize member_page_size(const QString& typed, int fallback) {
    const qint64 n = text::parse_int(typed);
    // Without a positive size there are no pages: refuse it and go on with the default.
    if (n < 1) return {fallback, QStringLiteral("每页显示记录数必须是大于0的整数！")};
    // A page is fetched and drawn whole: a huge one would load the whole register.
    if (n > kMaxMemberPageSize) return {kMaxMemberPageSize, QStringLiteral("每页显示记录数不能超过%1条！").arg(kMaxMemberPageSize)};
    return {int(n), QString()};
}

const QStringList& member_sort_fields() {
    static const QStringList fields = split_items("党员编号,党员证编号,姓名,出生日期,最后学历,最后学位,参加工作时间,入党时间,"
                                                  "申请入党时间,成为积极分子时间,成为发展对象时间,支部大会通过时间,"
                                                  "上级组织批准时间,转正时间");
    return fields;
}

int member_page_count(int total, int page_size) {
    if (page_size < 1) page_size = 1;
    return total / page_size + (total % page_size != 0 ? 1 : 0);
}

QString member_select_list_sql(const QStringList& columns, const QDate& today) {
    const QString day = app().dialect().date_literal(today);
    QStringList parts;
    for (const QString& c : columns) {
        if (c == QStringLiteral("年龄")) parts << QStringLiteral("md_years_between(出生日期, %1) AS 年龄").arg(day);
        else if (c == QStringLiteral("党龄")) parts << QStringLiteral("md_years_between(入党时间, %1) AS 党龄").arg(day);
        else if (c == QStringLiteral("成预备党员年数")) parts << QStringLiteral("md_years_between(入党时间, %1) AS 成预备党员年数").arg(day);
        else if (c == QStringLiteral("成积极分子月份数")) parts << QStringLiteral("md_months_between(成为积极分子时间, %1) AS 成积极分子月份数").arg(day);
        else parts << c;
    }
    return parts.join(QLatin1Char(','));
}

MemberPage member_page(const MemberQueryInput& in, const MemberQuery& q, int page, int total) {
    const int size = qMax(1, in.page_size);
    MemberPage p;
    p.offset = qMax(0, (page - 1) * size);
    const SqlDialect d = app().dialect();
    const QString key = sort_column(in), row = QStringLiteral("党员ID");
    // 序号 numbers the rows that pass the filters in sort order; the page's rows get theirs from
    // the offset, which runs on every backend (no window functions needed).
    const QString forward = QStringLiteral("SELECT 0 AS 序号,%1 FROM 党员信息表%2 ORDER BY %3");
    const int rows = qMin(size, total - p.offset);
    if (total < 0 || rows < 1 || p.offset <= total - p.offset - rows) {
        p.sql = forward.arg(q.select_list, q.where, page_order_sql(in, key, row)) + d.limit(size, p.offset);
        return p;
    }
    // A page nearer the end is read from the end: the sort index is walked backwards past the
    // rows after the page (fewer than those before it), and the page's rows turned round.
    QStringList names;
    for (const QString& c : in.columns.isEmpty() ? member_display_column_list(QString()) : in.columns) names << c;
    p.sql = QStringLiteral("SELECT 序号,%1 FROM (SELECT 0 AS 序号,%2,%3 AS md_sort_key,党员ID AS md_row_key FROM 党员信息表%4 "
                           "ORDER BY %5%6) md_page ORDER BY %7")
                .arg(names.join(QLatin1Char(',')), q.select_list, key, q.where, page_order_sql(in, key, row, true),
                     d.limit(rows, total - p.offset - rows),
                     page_order_sql(in, QStringLiteral("md_sort_key"), QStringLiteral("md_row_key")));
    return p;
}

MemberQuery build_member_query(const MemberQueryInput& in, Connection* c) {
    MemberQuery q;
    const QStringList columns = in.columns.isEmpty() ? kDefaultDisplay : in.columns;
    q.select_list = member_select_list_sql(columns, in.today);
    q.filter = filter_sql(in, c, q.params);
    // The filters alone: a test of the row key (党员ID>0, true of every row) would make the
    // local file walk the table by its key instead of using the filters' indexes.
    q.where = q.filter.isEmpty() ? QString() : QStringLiteral(" WHERE") + q.filter.mid(QStringLiteral(" AND").size());
    q.count_sql = QStringLiteral("select count(*) from 党员信息表") + q.where;
    q.page = member_page(in, q, in.page, -1);
    q.list_from = QStringLiteral(" from 党员信息表 where 党员ID>0") + q.filter + QStringLiteral(" ORDER BY 自定义排序号,") +
                  sort_column(in) + (in.ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    q.list_sql = QStringLiteral("select ") + q.select_list + summary_columns(in.summary_kind) + q.list_from;
    return q;
}

}  // namespace md
