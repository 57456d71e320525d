#pragma once
// The prints of the summary windows. Both run the window's last statement with its values on
// the program's connection, so the print shows what the list shows, on either backend.
//
// print_summary_detail: report/hzmxb.json, a detail grid built from the statement's fields (4 cm
// each, `wide` widths by field name), titled as the list titles them; title into box 报表标题;
// with `wrap_wide` the wide columns wrap long texts and their rows grow.
// print_count_summary: report/jchzb.json, box 表单表题 = title; the template's columns by name,
// its first count showing whichever of 奖励次数/获奖次数/违纪次数/帮扶次数 the statement has and
// titled by it; a column whose field the statement lacks is hidden.
#include "recordbook/SummaryQuery.h"
#include <QMap>
#include <QString>

class QWidget;

namespace md {

class Connection;
class ReportObject;

bool print_summary_detail(ReportObject& report, const QString& title, const SummaryQuery& query,
                          const QMap<QString, double>& wide, Connection& c, QWidget* parent = nullptr,
                          bool wrap_wide = false);
bool print_count_summary(ReportObject& report, const QString& title, const SummaryQuery& query, Connection& c,
                         QWidget* parent = nullptr);

}  // namespace md
