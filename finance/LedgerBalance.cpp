#include "finance/LedgerBalance.h"
#include "finance/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cmath>

namespace md::finance {

QString balance_statement(const BalanceQuery& q) {
    // The balance runs over the whole book in the inner query; only then are rows filtered, so no
    // filter changes it. Peers (equal times) share the frame and so the value; a row without a
    // time counts in none and shows none.
    const QString cents = cents_sql(QStringLiteral("收入")) + QStringLiteral("-") + cents_sql(QStringLiteral("支出"));
    QString inner = QStringLiteral("select *,CASE WHEN 发生时间 IS NULL THEN NULL ELSE SUM(CASE WHEN 发生时间 IS NULL THEN 0 ELSE ")
                    + cents + QStringLiteral(" END) OVER (ORDER BY 发生时间 RANGE UNBOUNDED PRECEDING) END as md_balance");
    if (q.with_book_place) inner += QStringLiteral(",COUNT(*) OVER (ORDER BY ID RANGE UNBOUNDED PRECEDING) as md_place");
    QString sql = QStringLiteral("select ");
    if (q.with_book_place) sql += QStringLiteral("md_place,");
    sql += q.columns + QStringLiteral(",md_balance from (") + inner + QStringLiteral(" from 财务信息表) A");
    if (!q.condition.trimmed().isEmpty()) sql += QStringLiteral(" where ") + q.condition;
    return sql + QStringLiteral(" ORDER BY 发生时间, ID");
}

bool load_rows_with_balance(Connection& c, const BalanceQuery& q, LedgerRows& out) {
    out = LedgerRows{};
    Recordset rs(&c);
    if (!rs.open(balance_statement(q), q.params)) return false;
    const int f = rs.field_count();
    for (int i = 0; i < f; ++i) {
        out.names << rs.field_name(i);
        out.ado_types << rs.field_type(i);
    }
    if (q.with_book_place) {
        out.names.first() = QStringLiteral("序号");
        out.ado_types.first() = 3;
    }
    out.names.last() = QStringLiteral("余额");
    out.ado_types.last() = 131;
    const int first_place = q.with_book_place ? 1 : 0;
    out.rows.reserve(rs.record_count());
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
        QVariantList row;
        row.reserve(f);
        if (q.with_book_place) row << qlonglong(std::llround(rs.real_value(0)));
        for (int i = first_place; i < f - 1; ++i) row << rs.value(i);
        // The server's SUM of bigint is a numeric: read it as whole cents either way.
        row << (rs.is_null(f - 1) ? QVariant() : QVariant(amount_value(qint64(std::llround(rs.real_value(f - 1))))));
        out.rows << row;
    }
    rs.close();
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
