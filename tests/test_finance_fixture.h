#pragma once
// The finance tests' database: entries written straight into 财务信息表, units for the trees, and
// reads of the grids the windows fill.
#include "core/AppState.h"
#include "platform/ui/Grid.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include <QDateTime>
#include <QProcess>
#include <QStringList>
#include <QtTest>

namespace md::test {

struct Entry {
    QString number;
    QDateTime when;        // invalid: no 发生时间
    QString kind;          // 收入 / 支出
    QString category;
    QString handler;
    double income = 0, expense = 0;
    QString org = QStringLiteral("党委");
    QString summary = QStringLiteral("摘要");
};

inline QDateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, mi, s)); }

struct FinanceDb : SharedDatabase {
    explicit FinanceDb(const QString& backend) : SharedDatabase(backend) { log_in_as(QStringLiteral("admin")); }
    bool add(const Entry& e) {
        return db.conn().execute(
            QStringLiteral("insert into 财务信息表 (财务编号,所属机构,发生时间,收支类别,经费类别,收支摘要,经手人,收入,支出) values (?,?,?,?,?,?,?,?,?)"),
            {e.number, e.org, e.when.isValid() ? QVariant(e.when) : QVariant(), e.kind, e.category, e.summary, e.handler,
             e.income, e.expense});
    }
    bool add_all(const QList<Entry>& entries) {
        Transaction t(db.conn());
        for (const Entry& e : entries)
            if (!add(e)) return false;
        return t.commit();
    }
    bool add_unit(int id, int parent, const QString& name, const QString& tree_code) {
        return db.conn().execute(QStringLiteral("insert into 组织机构信息表 (本ID,父ID,机构名称,TreeCode) values (?,?,?,?)"),
                                 {id, parent, name, tree_code});
    }
    QStringList column(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        Recordset rs(&db.conn());
        if (!rs.open(sql, params)) return {QStringLiteral("<query failed>")};
        for (; !rs.eof(); rs.move_next()) out << rs.text(0);
        return out;
    }
};

// The texts of one grid column, data rows only (the 合计 row left out when `totals`).
inline QStringList grid_column(const ui::Grid& g, const QString& header, bool totals = true) {
    QStringList out;
    const int c = g.column_of(header);
    if (c < 0) return {QStringLiteral("<no column ") + header + QLatin1Char('>')};
    for (int r = 1; r < g.rows() - (totals ? 1 : 0); ++r) out << g.cell_text(r, c);
    return out;
}

// A PDF's text (pdftotext -layout), NFKC-folded: the text layer names some ideographs by their
// radicals, and full-width colons come back plain.
inline QString pdf_text(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

inline QString grid_total(const ui::Grid& g, const QString& header) {
    const int c = g.column_of(header);
    return c < 0 || g.rows() < 3 ? QString() : g.cell_text(g.rows() - 1, c);
}

}  // namespace md::test
