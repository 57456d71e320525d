/*
 * Sets up the summary window for rewards and penalties together with the rules by which they are
 * counted. The build hook turns the window's input into a query through build_count_summary(),
 * using the table, date column and conditions from reward_penalty_counts(). The print hook works
 * on the query the window holds at that moment.
 */
#include "books1/RewardPenaltySummaryWindow.h"
#include "core/ReportObjects.h"
#include "platform/report/ReportObject.h"
#include "recordbook/SummaryPrints.h"

namespace md {

CountSummarySpec reward_penalty_counts() {
    CountSummarySpec s;
    s.book_table = QStringLiteral("党员奖惩记录表");
    s.book_date_column = QStringLiteral("时间");
    // 奖励 and 惩罚 must equal the texts the book stores in 类型, since the condition compares them
    // exactly; a reworded choice there would no longer be counted.
    s.counts = {{QStringLiteral("获奖次数"), QStringLiteral("奖励次数"), QStringLiteral("C.类型 = ?"), {QStringLiteral("奖励")}},
                {QStringLiteral("受罚次数"), QString(), QStringLiteral("C.类型 = ?"), {QStringLiteral("惩罚")}}};
    return s;
}

namespace {
SummarySpec summary_settings() {
    SummarySpec s;
    s.window_name = QStringLiteral("RewardPenaltySummaryWindow");
    s.caption = QStringLiteral("奖惩汇总管理");
    s.date_first_text = QStringLiteral("出生日期");
    s.date_items = {QStringLiteral("发生日期"), QStringLiteral("申请入党时间"), QStringLiteral("成为积极分子时间"),
                    QStringLiteral("成为发展对象时间"), QStringLiteral("成为预备党员时间"), QStringLiteral("入党时间")};
    s.field_first_text = QStringLiteral("姓名");
    s.field_items = {QStringLiteral("姓名"), QStringLiteral("身份证号"), QStringLiteral("性别"), QStringLiteral("民族"),
                     QStringLiteral("籍贯"), QStringLiteral("家庭住址"), QStringLiteral("联系电话"), QStringLiteral("备用电话"),
                     QStringLiteral("毕业学校")};
    s.build = [](const SummaryInput& in, Connection& c) { return build_count_summary(reward_penalty_counts(), in, c); };
    s.print = [](SummaryWindow& w) {
        ReportObject local;
        // May be null; `local` then takes its place and lives until the print call returns.
        ReportObject* r = report_object(ReportKind::reward_summary);
        print_count_summary(r ? *r : local, QStringLiteral("奖惩汇总明细表"), w.query(), *w.connection(), &w);
    };
    return s;
}
}  // namespace

RewardPenaltySummaryWindow::RewardPenaltySummaryWindow(QWidget* parent) : SummaryWindow(summary_settings(), parent) {}

}  // namespace md
