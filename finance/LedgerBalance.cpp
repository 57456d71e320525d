#include "finance/LedgerBalance.h"
#include "finance/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace md::finance {

QString balance_statement(const BalanceQuery& q) {
    const QString shown = q.condition.trimmed().isEmpty() ? QStringLiteral("1") : QStringLiteral("CASE WHEN ") + q.condition
                                                                + QStringLiteral(" THEN 1 ELSE 0 END");
    return QStringLiteral("select ") + q.columns + QStringLiteral(",ID as md_id,发生时间 as md_time,")
           + cents_sql(QStringLiteral("收入")) + QStringLiteral("-") + cents_sql(QStringLiteral("支出"))
           + QStringLiteral(" as md_cents,") + shown + QStringLiteral(" as md_shown from 财务信息表 ORDER BY 发生时间, ID");
}

bool load_rows_with_balance(Connection& c, const BalanceQuery& q, LedgerRows& out) {
    out = LedgerRows{};
    Recordset rs(&c);
    if (!rs.open(balance_statement(q), q.params)) return false;
    const int f = rs.field_count() - 4;   // the shown columns
    const int id_col = f, time_col = f + 1, cents_col = f + 2, shown_col = f + 3;
    if (q.with_book_place) {
        out.names << QStringLiteral("序号");
        out.ado_types << 3;
    }
    int shown_time = -1;   // a shown 发生时间 is read once, for the row and for the walk
    for (int i = 0; i < f; ++i) {
        out.names << rs.field_name(i);
        out.ado_types << rs.field_type(i);
        if (shown_time < 0 && rs.field_name(i) == QStringLiteral("发生时间")) shown_time = i;
    }
    out.names << QStringLiteral("余额");
    out.ado_types << 131;

    const int n = rs.record_count();
    std::vector<qint64> ids;
    if (q.with_book_place) ids.reserve(size_t(n));
    std::vector<qint64> shown_ids;
    std::vector<char> row_timed;
    out.rows.reserve(n);
    // Rows of one 发生时间 wait until the group is complete: they share its final balance.
    qint64 balance = 0;
    QDateTime group_time;
    qsizetype group_start = 0;
    auto close_group = [&]() {
        for (qsizetype r = group_start; r < out.rows.size(); ++r)
            if (row_timed[size_t(r)]) out.rows[r].last() = amount_value(balance);
        group_start = out.rows.size();
    };
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
        const QVariant time_value = rs.value(shown_time >= 0 ? shown_time : time_col);
        const bool timed = !time_value.isNull();
        const QDateTime t = timed ? time_value.toDateTime() : QDateTime();
        if (timed && t != group_time) {
            close_group();
            group_time = t;
        }
        if (timed) balance += rs.int64_value(cents_col);
        if (q.with_book_place) ids.push_back(rs.int64_value(id_col));
        if (rs.int_value(shown_col) != 1) continue;
        QVariantList row;
        row.reserve(f + 2);
        if (q.with_book_place) {
            row << QVariant();
            shown_ids.push_back(ids.back());
        }
        for (int i = 0; i < f; ++i) row << (i == shown_time ? time_value : rs.value(i));
        row << QVariant();   // the balance, set when the row's time group is complete
        out.rows << row;
        row_timed.push_back(timed ? 1 : 0);
    }
    close_group();
    rs.close();
    if (q.with_book_place) {
        std::sort(ids.begin(), ids.end());
        size_t k = 0;
        for (QVariantList& row : out.rows) {
            const qint64 id = shown_ids[k++];
            row[0] = qlonglong(std::upper_bound(ids.begin(), ids.end(), id) - ids.begin());
        }
    }
    return true;
}

bool load_rows(Connection& c, const QString& sql, const QVariantList& params, LedgerRows& out) {
    out = LedgerRows{};
    Recordset rs(&c);
    if (!rs.open(sql, params)) return false;
    const int f = rs.field_count();
    for (int i = 0; i < f; ++i) {
        out.names << rs.field_name(i);
        out.ado_types << rs.field_type(i);
    }
    out.rows.reserve(rs.record_count());
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
        QVariantList row;
        row.reserve(f);
        for (int i = 0; i < f; ++i) row << rs.value(i);
        out.rows << row;
    }
    rs.close();
    return true;
}

qint64 book_balance_cents(Connection& c, const QString& condition, const QVariantList& params, bool* ok) {
    QString sql = QStringLiteral("select ") + cents_sum_sql(QStringLiteral("收入")) + QStringLiteral(",")
                  + cents_sum_sql(QStringLiteral("支出")) + QStringLiteral(" from 财务信息表");
    if (!condition.trimmed().isEmpty()) sql += QStringLiteral(" where ") + condition;
    Recordset rs(&c);
    const bool opened = rs.open(sql, params);
    if (ok) *ok = opened;
    if (!opened || rs.eof()) return 0;
    // The server's SUM of bigint is a numeric: read it as a whole number either way.
    const qint64 income = rs.is_null(0) ? 0 : qint64(std::llround(rs.real_value(0)));
    const qint64 expense = rs.is_null(1) ? 0 : qint64(std::llround(rs.real_value(1)));
    rs.close();
    return income - expense;
}

}  // namespace md::finance
