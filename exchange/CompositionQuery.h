#pragma once
// The counts of the member composition statistics, without their window: members on the
// register (在册) of one identity or member category, grouped by one of eight traits, narrowed
// by a keyword and a date range. One statement serves both backends.
//
// Contract:
// - "所有党员" is (range column = 正式党员 OR 当前身份 = 预备党员) in brackets, so the further
//   conditions narrow both groups.
// - A member category matches one of the member's "\"-separated items.
// - Ages are completed years as of `today`: 1-29 "30 岁以下", 30-39 "30-40岁", 40-49 "40-50岁",
//   50-60 "50-60岁", above 60 "60岁以上"; under one year or no birth date: the empty group.
// - Groups come in label order (the age groups by their rank), the empty label first.
// - Column names come from fixed lists; every value is bound.
#include "forms/StatisticsKit.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace md {
class Connection;
}

namespace md::exchange {

enum class CompositionMode { All = 0, Keyword = 1, DateRange = 2, KeywordAndDates = 3 };

struct CompositionQuery {
    QString breakdown = QStringLiteral("按民族统计");   // 组合框_统计角度
    QString range_column = QStringLiteral("当前身份");  // 当前身份 or 党员类别
    QString category;                                  // the range value, or 所有党员
    CompositionMode mode = CompositionMode::All;
    QString keyword_column = QStringLiteral("民族");
    QString keyword;                                   // as typed; matched literally
    QString date_column = QStringLiteral("出生日期");
    QDate start, end;
    QDate today = QDate::currentDate();
};

const QStringList& composition_breakdowns();
const QStringList& composition_keyword_columns();
const QStringList& composition_date_columns();

struct CompositionResult {
    bool ok = false;
    QString group_column;                 // 民族, 性别, 年份, 年月, 年龄段, 最后学历, 最后学位, 档案所在
    QList<stats::StatisticsRow> rows;
};
CompositionResult run_composition_query(Connection& c, const CompositionQuery& q);

// The value axis of the member charts: 1.1 times the largest count rounded at that count's
// leading digit, cut to a whole number, at least 5 (37 -> 40, 12 -> 10, 95 -> 100, 3 -> 5).
int composition_axis_maximum(const QList<double>& counts);

}  // namespace md::exchange
