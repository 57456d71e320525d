#pragma once
// The two receipt prints: the ticket or voucher receipt of one payment in print mode 0, 1 or 2,
// and the A4 receipt of three copies (stub, bookkeeping copy, payer's copy).
#include <QString>
#include <QVariantList>

class QWidget;

namespace md::dues {

enum PrintMode { TicketMode = 0, HalfPageMode = 1, ThirdPageMode = 2, A4Mode = 3 };

// The mode the prints use: a stored value outside 0..3 counts as the ticket.
PrintMode effective_print_mode(int stored_mode);
// The ticket template of a mode: cwpj, cwpj1, cwpj2.
QString ticket_template_name(PrintMode mode);

// The ticket or voucher of print_mode: its boxes filled, the month lines from `detail_query`
// (bound `detail_params`) on the program's connection; the preview when print_preview, else
// the print dialog. False when nothing was shown or printed.
bool print_ticket_receipt(const QString& period, const QString& time, const QString& payer, const QString& receiver,
                          const QString& detail_query, const QVariantList& detail_params, const QString& number,
                          QWidget* parent = nullptr);
// The A4 receipt, always in the preview; the seal on the copies whose flag is set.
bool print_a4_receipt(const QString& reason, const QString& date, const QString& payer, const QString& receiver,
                      const QString& number, double amount, const QString& receiving_unit, QWidget* parent = nullptr);

}  // namespace md::dues
