/*
 * Fills a report template with the texts of one payment and shows or prints it, either as a ticket
 * or as an A4 sheet of three copies. Both prints hand a lambda to with_report, which supplies the
 * report object, puts it on the shared connection and returns the lambda's result. Each lambda
 * loads its template first and gives up with false when that fails, then fills the named boxes and
 * ends in the preview or the print call. Titles, print mode, preview switch and seal settings are
 * read from app().startup at each call.
 */
#include "dues/Receipts.h"
#include "core/AppState.h"
#include "core/ReportObjects.h"
#include "platform/report/ReportObject.h"
#include "platform/text/Text.h"
#include <memory>

namespace md::dues {

namespace {

// The start-up object of the routine; a private one when there is none (a window opened before
// start-up made them).
template <class F>
bool with_report(ReportKind kind, F print) {
    ReportObject* r = report_object(kind);
    // Declared outside the if because r points into it: a private object has to live until print
    // has returned.
    std::unique_ptr<ReportObject> own;
    if (!r) {
        own = std::make_unique<ReportObject>();
        r = own.get();
    }
    r->set_connection(app().shared_connection);
    return print(*r);
}

}  // namespace

PrintMode effective_print_mode(int stored_mode) {
    // 0 to 3 pass unchanged, so 3 stays A4Mode, while -1 or 7 becomes TicketMode.
    return stored_mode >= TicketMode && stored_mode <= A4Mode ? PrintMode(stored_mode) : TicketMode;
}

QString ticket_template_name(PrintMode mode) {
    switch (mode) {
    case HalfPageMode: return QStringLiteral("cwpj1.grf");
    case ThirdPageMode: return QStringLiteral("cwpj2.grf");
    // Takes A4Mode as well as TicketMode: a ticket printed while the stored mode is 3 uses this
    // template.
    default: return QStringLiteral("cwpj.grf");
    }
}

bool print_ticket_receipt(const QString& period, const QString& time, const QString& payer, const QString& receiver,
                          const QString& detail_query, const QVariantList& detail_params, const QString& number,
                          QWidget* parent) {
    const StartupSettings& s = app().startup;
    return with_report(ReportKind::ticket_receipt, [&](ReportObject& r) {
        r.set_dialog_parent(parent);
        if (!r.load_template(ticket_template_name(effective_print_mode(s.print_mode)))) return false;
        r.set_box_text(QStringLiteral("票据标题"), s.receipt_title);
        // The captions are added here, so callers pass the bare number, period, payer and time;
        // the receiver goes in without one.
        r.set_box_text(QStringLiteral("票据编号"), QStringLiteral("编号：") + number);
        r.set_box_text(QStringLiteral("缴费时段"), QStringLiteral("时段：") + period);
        r.set_box_text(QStringLiteral("交款人"), QStringLiteral("交款人：") + payer);
        r.set_box_text(QStringLiteral("交款时间"), QStringLiteral("时间：") + time);
        r.set_box_text(QStringLiteral("收款人"), receiver);
        r.set_box_text(QStringLiteral("单位前缀"), QStringLiteral("收款单位"));
        r.set_box_text(QStringLiteral("落款单位"), s.receipt_footer);
        r.detail_grid().set_query(detail_query, detail_params);
        return s.print_preview ? r.print_preview(parent) : r.print(true);
    });
}

bool print_a4_receipt(const QString& reason, const QString& date, const QString& payer, const QString& receiver,
                      const QString& number, double amount, const QString& receiving_unit, QWidget* parent) {
    const StartupSettings& s = app().startup;
    return with_report(ReportKind::a4_receipt, [&](ReportObject& r) {
        r.set_dialog_parent(parent);
        if (!r.load_template(QStringLiteral("dfsj.grf"))) return false;
        const QString capital = text::to_capital_amount(amount);
        const QString figures = text::currency_text(amount);
        // Kept in the order of the box suffixes. With only auto_sign_jz set, i = 2 reads seals[1]
        // and the picture goes to 图章2 alone.
        const bool seals[] = {s.auto_sign_cg, s.auto_sign_jz, s.auto_sign_sj};
        for (int i = 1; i <= 3; ++i) {
            const QString n = QString::number(i);
            r.set_box_text(QStringLiteral("标题") + n, s.receipt_title);
            r.set_box_text(QStringLiteral("编号") + n, QStringLiteral("NO：") + number);
            r.set_box_text(QStringLiteral("收款日期") + n, date);
            r.set_box_text(QStringLiteral("交款人") + n, payer);
            r.set_box_text(QStringLiteral("交款事由") + n, reason);
            r.set_box_text(QStringLiteral("费用大写") + n, capital);
            r.set_box_text(QStringLiteral("费用小写") + n, figures);
            r.set_box_text(QStringLiteral("收款人") + n, receiver);
            r.set_box_text(QStringLiteral("收款单位") + n, receiving_unit);
            if (seals[i - 1]) r.control_by_name(QStringLiteral("图章") + n).set_picture_file(s.stamp_picture_path);
        }
        return r.print_preview(parent);
    });
}

}  // namespace md::dues
