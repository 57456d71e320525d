/*
 * Uses the report object kept for the kind, or owns a new one if there is none, and sets its
 * connection before loading the template.
 */
#include "finance/PrintReport.h"

namespace md::finance {

PrintReport::PrintReport(ReportKind kind, const QString& template_name, Connection* conn, QWidget* parent) {
    report_ = report_object(kind);
    if (!report_) {
        own_ = std::make_unique<ReportObject>(conn);
        report_ = own_.get();
    }
    report_->set_connection(conn);
    report_->set_dialog_parent(parent);
    ok_ = report_->load_template(template_name);
}

}  // namespace md::finance
