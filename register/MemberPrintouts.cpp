/*
 * Fills report templates with member data from the shared connection and shows or prints the
 * result. A fill function gathers text, loads its template, puts in parameters, control contents
 * or a grid query, and returns false once loading or the report object has failed, so output is
 * not reached. The personal info and info collection sheets go through print_sheet, which uses the
 * shared report objects and can preview or print directly; the basic situation sheet and the
 * member cards build a report object of their own and are previewed. The cards take their members
 * from the list statement and parameters held by reg() at the moment of the call.
 */
#include "register/MemberPrintouts.h"

#include "core/AppState.h"
#include "core/PhotoFile.h"
#include "core/ReportObjects.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlDialect.h"
#include "platform/ini/RunDir.h"
#include "platform/report/ReportObject.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "register/MemberRecord.h"
#include "register/RegisterState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <utility>

namespace md {

namespace {

// Two line breaks, so a blank line follows each header and each row in the text boxes.
const QString kLineEnd = QStringLiteral("\r\n\r\n");
const QString kTwoSpaces = QStringLiteral("  ");

// Empty unless set_direct_print_handler has been called. While set, it takes the place of
// ReportObject::print in direct printing; previews do not consult it.
std::function<bool(ReportObject&)> g_direct_print;

// A header line: each word after its run of spaces.
QString header_line(std::initializer_list<std::pair<int, const char*>> parts) {
    // {{1, "获奖时间"}, {4, "颁奖单位"}} gives one space, 获奖时间, four spaces, 颁奖单位, then the line end. The
    // numbers are gaps before the words, not column widths, so they have to be tuned by hand to
    // the padding used in the rows below.
    QString s;
    for (const auto& [spaces, word] : parts)
        s += QString(spaces, QLatin1Char(' ')) + QString::fromUtf8(word);
    return s + kLineEnd;
}

// How the two sheets lay out their reward and penalty lines.
struct RewardLayout {
    // The header is complete with its line end. unit_width pads 实施单位 alone; 原因 and 内容 are padded
    // to 20 in both layouts.
    QString header;
    int unit_width;
    bool two_digit_month;
};

// 2016年03月 or 2016年3月; empty for an empty date.
QString month_text(const QDateTime& d, bool two_digit_month) {
    if (is_empty_member_date(d)) return QString();
    const int month = d.date().month();
    return QString::number(d.date().year()) + QStringLiteral("年") +
           (two_digit_month ? QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) : QString::number(month)) +
           QStringLiteral("月");
}

// Header first, then a line for each record of the given type. The header is returned even when
// the query fails or finds nothing, so a caller that wants no bare header has to look at the count
// in rows, which may be null if it does not care.
QString reward_lines(Connection& c, const QString& number, const QString& type, const RewardLayout& layout,
                     int* rows) {
    QString text = layout.header;
    int n = 0;
    Recordset rs(&c);
    if (rs.open(QStringLiteral("select 时间,实施单位,原因,内容 from 党员奖惩记录表 where 党员编号 = ? and 类型 = ?"),
                {number, type})) {
        for (rs.move_first(); !rs.eof(); rs.move_next(), ++n)
            text += month_text(rs.datetime_value("时间"), layout.two_digit_month) + kTwoSpaces +
                    pad_right_to_width(rs.text("实施单位"), layout.unit_width) + kTwoSpaces +
                    pad_right_to_width(rs.text("原因"), 20) + kTwoSpaces + pad_right_to_width(rs.text("内容"), 20) +
                    kLineEnd;
        rs.close();
    }
    if (rows) *rows = n;
    return text;
}

// The member's row; an unknown number (or no connection) leaves every column empty.
MemberRecord read_member(const QString& number) {
    MemberRecord m;
    if (Connection* c = app().shared_connection) {
        Recordset rs(c);
        if (open_member_row(rs, number)) m.load(rs);
        rs.close();
    }
    return m;
}

// An empty date comes out as an empty string, so the sheet shows a blank and not a placeholder
// date.
QString date_of(const MemberRecord& m, const char* column) {
    return member_print_date_text(m.date(QString::fromUtf8(column)));
}

// Sets the parameters in the order given; a missing one is reported by the report object.
void set_parameters(ReportObject& r, std::initializer_list<std::pair<const char*, QString>> values) {
    for (const auto& [name, value] : values)
        r.set_parameter(QString::fromUtf8(name), value);
}

// The shared report object of a sheet; a private one when start-up has not made them.
ReportObject& sheet_report(ReportKind kind, std::unique_ptr<ReportObject>& fallback) {
    // When the private object is made, the caller's fallback pointer owns it and the returned
    // reference is good only as long as that pointer lives.
    if (ReportObject* r = report_object(kind)) return *r;
    fallback = std::make_unique<ReportObject>();
    return *fallback;
}

// The replacement handler is not called for a report that has already failed; the result is then
// false.
bool output(ReportObject& r, bool preview, QWidget* parent) {
    if (preview) return r.print_preview(parent);
    if (g_direct_print) return !r.failed() && g_direct_print(r);
    return r.print(false);
}

// One of the two sheets, filled into its report object, then shown or printed.
bool print_sheet(ReportKind kind, bool (*fill)(ReportObject&, const QString&), const QString& number, bool preview,
                 QWidget* parent) {
    // Declared before the reference it may back, and kept to the end of the function, because
    // output still uses the report after filling.
    std::unique_ptr<ReportObject> own;
    ReportObject& r = sheet_report(kind, own);
    r.set_dialog_parent(parent);
    return fill(r, number) && output(r, preview, parent);
}

// Chinese characters count as letters here, so a keyword directly joined to a column name such as
// 姓名 is not taken for a keyword.
bool is_identifier_char(QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_'); }

// Position of the keyword `word` at parenthesis depth 0 and outside quotes, from `from`; -1 if none.
int top_level_keyword(const QString& sql, const QString& word, int from) {
    // Depth and quote state start fresh at `from`, so `from` must itself lie outside quotes and
    // parentheses.
    int depth = 0;
    QChar quote;
    for (int i = from; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        // Inside quotes everything but the matching quote is skipped, parentheses included. A
        // doubled quote as in 'a''b' closes and reopens at once, so the scan is still inside the
        // literal at b.
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) quote = ch;
        else if (ch == QLatin1Char('(')) ++depth;
        else if (ch == QLatin1Char(')')) --depth;
        else if (depth == 0 && (i == 0 || !is_identifier_char(sql[i - 1])) &&
                 sql.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
                 (i + word.size() >= sql.size() || !is_identifier_char(sql[i + word.size()])))
            return i;
    }
    return -1;
}

}  // namespace

// The width is measured by text::gbk_length, not in QChars: in GBK a Chinese character takes two
// bytes, so 北京 counts 4 and gets 16 spaces at width 20. Text that is already wide enough is
// returned whole, never cut, and pushes the later columns to the right.
QString pad_right_to_width(const QString& text, int width) {
    const int length = text::gbk_length(text);
    return length < width ? text + QString(width - length, QLatin1Char(' ')) : text;
}

QString member_print_date_text(const QDateTime& d) {
    return is_empty_member_date(d) ? QString() : text::date_text(d.date());
}

// 起始年月 and 截止年月 are read as text and joined by 至 as stored, without date formatting. 证明人 ends the
// line and so needs no padding. As with the reward lines, the header is present even with no rows,
// and the count in rows tells the two cases apart.
QString member_resume_text(Connection& c, const QString& number, int* rows) {
    QString text = header_line({{6, "起止年月"}, {12, "所在单位"}, {18, "经历内容"}, {12, "证明人"}});
    int n = 0;
    Recordset rs(&c);
    if (rs.open(QStringLiteral("select 起始年月,截止年月,所在单位,经历内容,证明人 from 党员简历表 where 党员编号 = ?"),
                {number})) {
        for (rs.move_first(); !rs.eof(); rs.move_next(), ++n)
            text += rs.text("起始年月") + QStringLiteral("至") + rs.text("截止年月") + kTwoSpaces +
                    pad_right_to_width(rs.text("所在单位"), 30) + kTwoSpaces + pad_right_to_width(rs.text("经历内容"), 16) +
                    kTwoSpaces + rs.text("证明人") + kLineEnd;
        rs.close();
    }
    if (rows) *rows = n;
    return text;
}

QString personal_reward_text(Connection& c, const QString& number, const QString& type, int* rows) {
    // Any type other than 奖励 gets the penalty header, while the query still filters on the type as
    // passed.
    const bool reward = type == QStringLiteral("奖励");
    const RewardLayout layout{
        reward ? header_line({{1, "获奖时间"}, {4, "颁奖单位"}, {24, "获奖原因"}, {14, "获奖内容"}})
               : header_line({{1, "受罚时间"}, {4, "实施单位"}, {24, "受罚原因"}, {14, "惩罚内容"}}),
        30, true};
    return reward_lines(c, number, type, layout, rows);
}

// Both parts go into one text box, so unlike the personal sheet both headers stay even when a part
// has no records. The unit column is narrower here (20 instead of 30) and months have no leading
// zero: 2016年3月.
QString basic_situation_reward_penalty_text(Connection& c, const QString& number) {
    const RewardLayout rewards{header_line({{1, "获奖时间"}, {4, "颁奖单位"}, {16, "获奖原因"}, {14, "获奖内容"}}), 20,
                               false};
    const RewardLayout penalties{header_line({{1, "受罚时间"}, {4, "实施单位"}, {16, "受罚原因"}, {10, "惩罚内容"}}), 20,
                                 false};
    return reward_lines(c, number, QStringLiteral("奖励"), rewards, nullptr) + QStringLiteral("\r\n") +
           reward_lines(c, number, QStringLiteral("惩罚"), penalties, nullptr);
}

bool fill_personal_info_sheet(ReportObject& r, const QString& number) {
    const MemberRecord m = read_member(number);
    // The picture control takes a file, so the photo is written to image/ under the member's
    // number first. The file has to exist until the sheet is output; print_personal_info_sheet
    // removes it afterwards, and a caller that fills the sheet directly has to do that itself.
    const QString photo = write_photo_file(QStringLiteral("image"), number, m.photo());
    // Without a connection the counts stay 0, and the three parts below are left alone just as for
    // a member with no records.
    int resumes = 0, rewards = 0, penalties = 0;
    QString resume, reward, penalty;
    if (Connection* c = app().shared_connection) {
        resume = member_resume_text(*c, number, &resumes);
        reward = personal_reward_text(*c, number, QStringLiteral("奖励"), &rewards);
        penalty = personal_reward_text(*c, number, QStringLiteral("惩罚"), &penalties);
    }

    if (!r.load_template(QStringLiteral("grxxb.grf"))) return false;
    set_parameters(r, {{"姓名", m.text("姓名")},
                       {"性别", m.text("性别")},
                       {"身份证号", m.text("身份证号")},
                       {"民族", m.text("民族")},
                       {"籍贯", m.text("籍贯")},
                       {"参加工作时间", date_of(m, "参加工作时间")},
                       {"入党时间", date_of(m, "入党时间")},
                       {"转正时间", date_of(m, "转正时间")},
                       {"入党介绍人1", m.text("入党介绍人1")},
                       {"入党介绍人2", m.text("入党介绍人2")},
                       {"学历", m.text("最后学历")},
                       {"学位", m.text("最后学位")},
                       {"毕业学校", m.text("毕业学校")},
                       {"工作单位", m.text("工作单位")},
                       {"档案所在", m.text("档案所在")},
                       {"工作岗位", m.text("工作岗位")},
                       {"职务", m.text("行政职务")},
                       {"职称", m.text("技术职称")},
                       {"家庭住址", m.text("现居住地")},
                       {"联系电话", m.text("联系电话")},
                       {"QQ", m.text("QQ号码")},
                       {"微信", m.text("微信账号")},
                       {"微博", m.text("微博账号")},
                       {"邮箱", m.text("电子邮箱")}});
    // Without rows a part keeps the template's own value: no header either.
    if (resumes > 0) r.set_parameter(QStringLiteral("主要经历"), resume);
    if (rewards > 0) r.set_parameter(QStringLiteral("获奖情况"), reward);
    if (penalties > 0) r.set_parameter(QStringLiteral("受罚情况"), penalty);
    r.set_parameter(QStringLiteral("备注"), m.text("备注"));
    r.control_by_name(QStringLiteral("照片")).set_picture_file(photo);
    return !r.failed();
}

bool fill_info_collection_sheet(ReportObject& r, const QString& number) {
    const MemberRecord m = read_member(number);
    if (!r.load_template(QStringLiteral("dyxxcjb.grf"))) return false;
    // The number comes from the argument and not from the row, so it is printed even when no
    // member was found. 入党介绍人 joins two columns with a space. The left names are the template's
    // parameters and can differ from the column, as with 预备党员转正时间, which is filled from 转正时间.
    set_parameters(r, {{"党员编号", number},
                       {"姓名", m.text("姓名")},
                       {"性别", m.text("性别")},
                       {"出生年月", date_of(m, "出生日期")},
                       {"民族", m.text("民族")},
                       {"籍贯", m.text("籍贯")},
                       {"入党时间", date_of(m, "入党时间")},
                       {"学历", m.text("最后学历")},
                       {"入学时间", date_of(m, "入学时间")},
                       {"毕业时间", date_of(m, "毕业时间")},
                       {"学位", m.text("最后学位")},
                       {"参加工作时间", date_of(m, "参加工作时间")},
                       {"工作岗位", m.text("工作岗位")},
                       {"身份证号", m.text("身份证号")},
                       {"户口所在地派出所", m.text("户口所在地派出所")},
                       {"现居住地", m.text("现居住地")},
                       {"联系电话", m.text("联系电话")},
                       {"支部大会通过时间", date_of(m, "支部大会通过时间")},
                       {"上级组织批准时间", date_of(m, "上级组织批准时间")},
                       {"预备党员转正时间", date_of(m, "转正时间")},
                       {"入党介绍人", m.text("入党介绍人1") + QLatin1Char(' ') + m.text("入党介绍人2")},
                       {"入党时所在支部", m.text("入党时所在支部")},
                       {"转出党组织名称", m.text("转出党组织名称")},
                       {"转入党组织名称", m.text("转入党组织名称")}});
    return !r.failed();
}

// Builds a statement with one placeholder, the member's number. Each record book is joined by its
// highest key for that member, so earlier records do not multiply the rows, and a member with no
// record still appears with those columns null.
QString basic_situation_sql() {
    struct Join {
        const char* table;
        const char* alias;
        const char* key;
        const char* member_link;
        std::initializer_list<std::pair<const char*, const char*>> dates;   // column, text column
    };
    const Join joins[] = {
        {"党员流动信息表", "f", "流动ID", "流动党员号", {{"失联日期", "失联日期2"}, {"流出日期", "流出日期2"}}},
        {"党员民主评议记录表", "p", "评议ID", "评议对象", {}},
        {"党员出境信息表", "a", "出境ID", "出境党员", {{"出境日期", "出境日期2"}}},
    };
    QStringList select{QStringLiteral("m.*")};
    // The day texts carry a 2 at the end of their names because m.* and the alias columns already
    // deliver the raw dates under the plain names.
    QStringList computed{iso_day_text(QStringLiteral("m.出生日期")) + QStringLiteral(" AS 出生日期2")};
    QString from = QStringLiteral(" FROM 党员信息表 m");
    const Schema& schema = Schema::instance();
    for (const Join& j : joins) {
        const QString table = QString::fromUtf8(j.table), alias = QString::fromUtf8(j.alias);
        // A database without the record book's table still prints the member.
        const bool present = schema.table(table) != nullptr;
        // For an absent table the text columns are still selected, as '', so the result offers the
        // same computed names either way; the join and alias.* are left out.
        for (const auto& [column, text_column] : j.dates)
            computed << (present ? iso_day_text(alias + QLatin1Char('.') + QString::fromUtf8(column)) : QStringLiteral("''")) +
                            QStringLiteral(" AS ") + QString::fromUtf8(text_column);
        if (!present) continue;
        select << alias + QStringLiteral(".*");
        const QString key = QString::fromUtf8(j.key);
        // For the first entry this gives LEFT JOIN 党员流动信息表 f ON f.流动ID = (SELECT MAX(x.流动ID) FROM
        // 党员流动信息表 x WHERE x.流动党员号 = m.党员编号). The condition sits in ON, not WHERE, so that a member
        // without a match is kept.
        from += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = (SELECT MAX(x.%3) FROM %1 x WHERE x.%4 = m.党员编号)")
                    .arg(table, alias, key, QString::fromUtf8(j.member_link));
    }
    return QStringLiteral("SELECT ") + (select + computed).join(QStringLiteral(", ")) + from +
           QStringLiteral(" WHERE m.党员编号 = ?");
}

bool fill_basic_situation_sheet(ReportObject& r, const QString& number) {
    QString box;
    if (Connection* c = app().shared_connection) box = basic_situation_reward_penalty_text(*c, number);
    if (!r.load_template(QStringLiteral("dyjbqkb-2.grf"))) return false;
    r.control_by_name(QStringLiteral("奖惩情况")).set_text(box);
    // The grid gets a statement and its value rather than finished text; the number fills the
    // single placeholder.
    r.detail_grid().set_query(basic_situation_sql(), {number});
    return !r.failed();
}

// Swaps the list's columns for the four the cards use and keeps everything from the outer FROM on,
// filters and order included. With "select a, (select max(b) from t) from 党员信息表 where c = ?" the
// inner from lies at depth 1 and is passed over, so the tail starts at "from 党员信息表". The
// placeholders must all be in that tail, since the parameters are handed on unchanged.
QString member_card_sql(const QString& list_sql) {
    const int select = top_level_keyword(list_sql, QStringLiteral("select"), 0);
    // Anything but blanks before the first top-level select, such as a WITH clause, gives an empty
    // result.
    if (select < 0 || !list_sql.left(select).trimmed().isEmpty()) return QString();
    // The search resumes after the six letters of "select".
    const int from = top_level_keyword(list_sql, QStringLiteral("from"), select + 6);
    if (from < 0) return QString();
    return QStringLiteral("select 党员编号 as 编号,姓名,所属党组织 as 组织,照片 ") + list_sql.mid(from);
}

bool fill_member_cards(ReportObject& r, const QString& list_sql, const QVariantList& params) {
    if (!r.load_template(QStringLiteral("dyz.grf"))) return false;
    r.detail_grid().set_query(member_card_sql(list_sql), params);
    return !r.failed();
}

bool print_personal_info_sheet(const QString& number, bool preview, QWidget* parent) {
    const bool ok = print_sheet(ReportKind::personal_info, fill_personal_info_sheet, number, preview, parent);
    // The photo file only feeds the sheet; it is not left lying in image/ once the print is done.
    remove_photo_file(QStringLiteral("image"), number);
    return ok;
}

bool print_info_collection_sheet(const QString& number, bool preview, QWidget* parent) {
    return print_sheet(ReportKind::info_collection, fill_info_collection_sheet, number, preview, parent);
}

bool print_basic_situation_sheet(const QString& number, QWidget* parent) {
    if (number.isEmpty()) {
        ui::message_box(QStringLiteral("没有人员被选择！"), ui::Buttons::Ok, QString(), parent);
        return false;
    }
    // A local report object, released explicitly after the preview whether or not it was shown;
    // the shared ones and the direct print handler play no part.
    ReportObject r;
    r.set_dialog_parent(parent);
    const bool shown = fill_basic_situation_sheet(r, number) && r.print_preview(parent);
    r.release();
    return shown;
}

bool print_member_cards(QWidget* parent) {
    ReportObject r;
    r.set_dialog_parent(parent);
    const bool shown = fill_member_cards(r, reg().member_list_sql, reg().member_list_params) && r.print_preview(parent);
    r.release();
    return shown;
}

// Passing an empty function restores the report object's own printing.
void set_direct_print_handler(std::function<bool(ReportObject& r)> handler) { g_direct_print = std::move(handler); }

}  // namespace md
