#pragma once
// The report object a finance print fills: the one made at start-up for it, or (before start-up
// made them, as in a tool or a test) one of its own.
#include "core/ReportObjects.h"
#include "platform/report/ReportObject.h"
#include <memory>

class QWidget;

namespace md::finance {

class PrintReport {
public:
    // Loaded with `template_name` on the program's connection; ok() false when it could not be
    // (the engine has told the user).
    PrintReport(ReportKind kind, const QString& template_name, Connection* conn, QWidget* parent);
    bool ok() const { return ok_; }
    ReportObject& operator*() const { return *report_; }
    ReportObject* operator->() const { return report_; }

private:
    std::unique_ptr<ReportObject> own_;
    ReportObject* report_ = nullptr;
    bool ok_ = false;
};

}  // namespace md::finance
