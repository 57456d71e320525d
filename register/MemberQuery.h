#pragma once
// The member list's statements, without widgets: the window fills a MemberQueryInput from its
// controls and runs what build_member_query gives back. Column names come only from the member
// table's schema (an unknown keyword or date field finds nothing, an unknown sort field sorts by
// 党员编号); every value a user chose or typed is bound; the keyword is searched literally and
// case-insensitively; the end day of a range counts whole.
//
//   MemberQueryInput in;
//   in.register_status = "在册";
//   in.mode = MemberQueryMode::Keyword;
//   in.keyword_field = "姓名";
//   in.keyword = "张";
//   MemberQuery q = build_member_query(in, conn);
//   // q.count_sql and q.page_sql with q.params; q.list_sql for the reports
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace md {

class Connection;

// The column list of the member query, checked against the member table: every name is a member
// column of the standard select list or one of the four computed items, each once; 党员编号
// first and 党员ID (the hidden row key) last. Brackets around names are dropped; unknown names
// are left out. An empty text gives the default list.
QStringList member_display_column_list(const QString& stored);
// The four items the list computes: 年龄, 党龄, 成积极分子月份数, 成预备党员年数.
const QStringList& member_computed_columns();
// The select list of `columns`: each computed item replaced whole by its expression over the
// member table, counted as of `today` (completed years and months, the same everywhere), the
// others as they are. The member list, its printouts and exports share it.
QString member_select_list_sql(const QStringList& columns, const QDate& today = QDate::currentDate());
// Pages needed for `total` rows of `page_size` (a page size below 1 counts as 1).
int member_page_count(int total, int page_size);
// The greatest page size the list accepts: a page is fetched and drawn whole.
constexpr int kMaxMemberPageSize = 1000;
// The page size typed: the size to use and, for a text that is no size the list takes, the
// refusal to show (the size is then `fallback`, or the greatest for one too large).
struct MemberPageSize {
    int size = 0;
    QString refusal;
};
MemberPageSize member_page_size(const QString& typed, int fallback);
// The fields the list sorts by, in the order its combo offers them.
const QStringList& member_sort_fields();

enum class MemberQueryMode { All = 0, Keyword = 1, DateRange = 2, DateRangeAndKeyword = 3 };

// Which members a classification tab keeps.
enum class MemberTab {
    All,            // 所有: no class filter
    PartyMembers,   // the last tab: 当前身份 holds 正式党员 or 预备党员
    Class,          // 当前身份 = the caption, or 党员类别 contains it
};

struct MemberQueryInput {
    // Every unit, or the unit `org_id` with its sub-units (by the unit table's paths); without an
    // id, the members stored under `org_path` exactly.
    bool all_units = true;
    int org_id = 0;
    QString org_path;
    MemberTab tab = MemberTab::All;
    QString tab_caption;
    bool by_category = false;   // the tabs are 党员类别 (contained), not 当前身份 (equal)
    QString register_status = QStringLiteral("在册");   // 全部: no filter
    MemberQueryMode mode = MemberQueryMode::All;
    QString keyword_field, keyword;   // the keyword as typed
    QString date_field;
    QDate start, end;                 // an invalid day: the range finds nothing
    QStringList columns;              // the display columns (member_display_column_list)
    QString summary_kind;             // 培训汇总 …: count columns for the reports; empty: none
    QString sort_field;
    bool ascending = true;
    int page_size = 5;
    int page = 1;
    QDate today = QDate::currentDate();
};

struct MemberPage {
    QString sql;             // the page's rows, 序号 left 0 for the caller to number from `offset`
    int offset = 0;
};

struct MemberQuery {
    QString select_list;     // the grid's columns, computed items expanded
    QString filter;          // " AND …" conditions, possibly empty
    QVariantList params;     // bound to every statement below, in order
    QString where;           // " WHERE …" over the filters, or nothing
    QString count_sql;
    MemberPage page;         // the input's page, read from the front
    QString list_sql;        // every page in order, with the count columns: member_list_sql
    QString list_from;       // its " from …" part (table, filters, ORDER BY)
};

// `c` resolves the organisation subtree (the unit table); null keeps the path test alone.
MemberQuery build_member_query(const MemberQueryInput& in, Connection* c);
// Page `page` (from 1) of `in`'s size and order under the filters of `q`, bound to q.params: the
// pages of one query keep the filters it was built with. With the `total` of rows counted
// (negative: unknown), a page in the latter half is read backwards from the end, so that the
// last page costs what the first does.
MemberPage member_page(const MemberQueryInput& in, const MemberQuery& q, int page, int total = -1);

}  // namespace md
