#include "core/ReportObjects.h"
#include "platform/report/ReportObject.h"
#include <array>
#include <memory>

namespace md {

namespace {
std::array<std::unique_ptr<ReportObject>, int(ReportKind::count)> g_reports;
}

void init_report_objects() {
    for (auto& r : g_reports) r = std::make_unique<ReportObject>();
}

void release_report_objects() {
    for (auto& r : g_reports) {
        if (r) r->release();
        r.reset();
    }
}

ReportObject* report_object(ReportKind kind) { return g_reports[int(kind)].get(); }

int report_object_count() {
    int n = 0;
    for (const auto& r : g_reports) n += r ? 1 : 0;
    return n;
}

}  // namespace md
