#pragma once
// The printed forms about members: the personal information sheet (grxxb), the information
// collection sheet (dyxxcjb), the basic situation sheet (dyjbqkb-2) and the member cards (dyz).
// Every print runs its queries on the program's connection.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

namespace md {

class Connection;
class ReportObject;

// `text` followed by spaces up to `width` bytes (a character outside ASCII counts 2); a text of
// that width or more is returned whole, never cut.
QString pad_right_to_width(const QString& text, int width);

// The date text the member details and the printouts show ("2016-1-5"); empty for an absent
// date, a year beginning with "100" (the empty date) or the year 1899 (the zero date).
QString member_print_date_text(const QDateTime& d);

// The texts the sheets show for a member's resume, rewards and penalties, each a header line and
// one line per row, lines ending in CR LF CR LF. `rows` receives the number of rows.
QString member_resume_text(Connection& c, const QString& number, int* rows = nullptr);
QString personal_reward_text(Connection& c, const QString& number, const QString& type, int* rows = nullptr);
// Both headers and the rows of the basic situation sheet: rewards, CR LF, penalties.
QString basic_situation_reward_penalty_text(Connection& c, const QString& number);

// Loads the sheet's template into `r` and fills it for the member (a number without a row gives
// empty texts). False when the template or one of its names failed (already reported).
bool fill_personal_info_sheet(ReportObject& r, const QString& number);
bool fill_info_collection_sheet(ReportObject& r, const QString& number);
bool fill_basic_situation_sheet(ReportObject& r, const QString& number);
bool fill_member_cards(ReportObject& r, const QString& list_sql, const QVariantList& params = {});

// The detail query of the basic situation sheet: the member's row with the latest mobility,
// appraisal and stay-abroad rows (left joins; a table the schema lacks is left out) and the
// yyyy-mm-dd texts 出生日期2, 失联日期2, 流出日期2, 出境日期2. One bound parameter: the number.
QString basic_situation_sql();
// The member list's query with its select list (up to its main FROM, past any sub-selects)
// replaced by the card fields 编号, 姓名, 组织, 照片; empty when it has no main FROM. The select
// list carries no bound values, so the list's values still fit.
QString member_card_sql(const QString& list_sql);

// One sheet for one member, ending in a modal preview or, without preview, printed at once
// without a print dialog. True when it was shown or printed.
bool print_personal_info_sheet(const QString& number, bool preview, QWidget* parent = nullptr);
bool print_info_collection_sheet(const QString& number, bool preview, QWidget* parent = nullptr);

// The basic situation sheet of one member, in a modal preview; refuses an empty number.
bool print_basic_situation_sheet(const QString& number, QWidget* parent = nullptr);
// The cards of every member of the member list's current query (reg().member_list_sql with its
// bound values member_list_params: all pages, its order) in a modal preview.
bool print_member_cards(QWidget* parent = nullptr);

// Where a sheet printed without preview goes: the printer unless a handler is set (tests, a
// print-to-file option). The handler gets the filled report and answers whether it printed.
void set_direct_print_handler(std::function<bool(ReportObject& r)> handler);

}  // namespace md
