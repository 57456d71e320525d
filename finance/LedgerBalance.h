#pragma once
// The running balance of the finance book, one routine for the ledger list, its print and the
// month report. A row's 余额 is the whole book's income minus expense over every entry whose
// 发生时间 is not later than the row's own: entries at the same time share one value, and no
// filter of the list changes it, because a window function sums over the whole book in time order
// and only then are the rows filtered (one SQL text for both backends). An entry without 发生时间
// shows no balance and counts in none. The sums are taken in cents.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace md {
class Connection;
}

namespace md::finance {

// Rows as the grid and the report take them: names, ADO type codes, values.
struct LedgerRows {
    QStringList names;
    QList<int> ado_types;
    QList<QVariantList> rows;
    int column(const QString& name) const { return int(names.indexOf(name)); }
};

struct BalanceQuery {
    // Select list of the rows shown, over 财务信息表 (plain column names or "expr as name").
    QString columns;
    // Which rows are shown (bound `?` parameters); empty: every row.
    QString condition;
    QVariantList params;
    // Also give each row 序号: its place among the book's IDs (1 for the smallest ID).
    bool with_book_place = false;
};

// The statement for `q`: the book with its running balance, then filtered.
QString balance_statement(const BalanceQuery& q);
// Runs `q`: the shown rows in 发生时间 order, with 序号 first when asked and 余额 (ADO numeric,
// a value exact to the cent, null without 发生时间) last. False when the query failed.
bool load_rows_with_balance(Connection& c, const BalanceQuery& q, LedgerRows& out);

// A plain statement's rows (no balance). False when the query failed.
bool load_rows(Connection& c, const QString& sql, const QVariantList& params, LedgerRows& out);

// Income minus expense in cents over the rows meeting `condition` (all rows when empty); false
// in *ok when the query failed.
qint64 book_balance_cents(Connection& c, const QString& condition = QString(), const QVariantList& params = {},
                          bool* ok = nullptr);

}  // namespace md::finance
