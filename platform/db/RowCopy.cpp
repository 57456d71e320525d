/*
 * Streams a query's rows from one connection into a table of another, keeping only the current row
 * at hand. The source backend passes a row's cells to a lambda, which gives them to the target's
 * row writer, either untouched or reshaped by RowConverter into buffers it reuses. Text and bytes
 * are passed by pointer, and converted ones hold good only until the next row is converted.
 */
#include "platform/db/RowCopy.h"
#include "platform/db/Backend.h"
#include "platform/db/SqlText.h"

#include <chrono>

namespace md {

namespace {

// One row's cells brought to the target columns' kinds; texts live in `store` until the next row.
struct RowConverter {
    // Held by reference: the list must outlive the converter, as the caller's list does in
    // copy_rows().
    const QList<CopyColumn>& columns;
    std::vector<RawCell> out;
    std::vector<QByteArray> store;

    explicit RowConverter(const QList<CopyColumn>& c) : columns(c), out(size_t(c.size())), store(size_t(c.size())) {}

    // The bytes move into their slot before the pointer is taken, because out[i].p must point into
    // the array that lives on and not into the parameter.
    void text_cell(size_t i, QByteArray bytes, RawCell::Type type) {
        store[i] = std::move(bytes);
        out[i].type = type;
        out[i].p = store[i].constData();
        out[i].n = int(store[i].size());
    }

    const RawCell* convert(const RawCell* in) {
        for (size_t i = 0; i < out.size(); ++i) {
            const RawCell& v = in[i];
            RawCell& o = out[i];
            // Reset first, so that a NULL, or a date that cannot be read, leaves a Null cell and
            // not the previous row's value.
            o = RawCell{};
            if (v.type == RawCell::Null) continue;
            const CopyColumn& c = columns[qsizetype(i)];
            switch (c.kind) {
            case ColumnKind::AutoNumber:
            case ColumnKind::Integer:
            case ColumnKind::SmallInt:
            case ColumnKind::BigInt:
                o.type = RawCell::Int;
                o.i = cell::int64(v, c.source_ado);
                break;
            case ColumnKind::Double:
            case ColumnKind::Currency:
            case ColumnKind::Decimal:
                o.type = RawCell::Real;
                o.d = cell::real(v, c.source_ado);
                break;
            case ColumnKind::Logical:
                o.type = RawCell::Int;
                o.i = cell::boolean(v, c.source_ado) ? 1 : 0;
                break;
            case ColumnKind::DateTime: {
                const QDateTime d = cell::datetime(v, c.source_ado);
                if (!d.isValid()) break;
                char t[20];
                const int n = db::format_iso_datetime(d, t);
                text_cell(i, QByteArray(t, n), RawCell::Text);
                break;
            }
            case ColumnKind::Bytes: text_cell(i, cell::bytes(v, c.source_ado), RawCell::Blob); break;
            case ColumnKind::Text:
            case ColumnKind::Memo:
                if (v.type == RawCell::Text) {
                    // Text goes across as it is, without NUL characters (neither backend keeps one).
                    if (!memchr(v.p, 0, size_t(v.n))) {
                        // Borrows the source's pointer without copying, so this cell lasts no
                        // longer than the source's own row.
                        o = v;
                        break;
                    }
                }
                text_cell(i, db::text_param_bytes(cell::text(v, c.source_ado)), RawCell::Text);
                break;
            }
        }
        return out.data();
    }
};

}  // namespace

bool copy_rows(Connection& from, const QString& select, Connection& to, const QString& table,
               const QList<CopyColumn>& columns, const std::function<bool(qint64 rows)>& progress, QString* error,
               qint64* copied)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    Backend* src = from.backend();
    Backend* dst = to.backend();
    if (!src || !dst) return fail(QStringLiteral("not connected"));
    QStringList names;
    for (const CopyColumn& c : columns) names << db::quote_identifier(c.name, to.kind());
    std::unique_ptr<RowWriter> writer = dst->row_writer(db::quote_identifier(table, to.kind()), names);
    if (!writer) return fail(dst->error());
    const bool as_stored = from.kind() == DbKind::Sqlite && to.kind() == DbKind::Sqlite;
    RowConverter conv(columns);
    qint64 rows = 0;
    // A false from the lambda ends the stream; these flags tell a refused write from a stop asked
    // for by progress, so that neither is reported as an error of the source.
    bool write_failed = false, stopped = false;
    auto last = std::chrono::steady_clock::now();
    const bool read = src->stream(select, [&](const RawCell* cells) {
        if (!writer->add(as_stored ? cells : conv.convert(cells))) {
            write_failed = true;
            return false;
        }
        ++rows;
        // The clock is read every 256 rows only: a row takes microseconds.
        if (progress && (rows & 255) == 0) {
            const auto now = std::chrono::steady_clock::now();
            if (now - last >= std::chrono::milliseconds(50)) {
                last = now;
                if (!progress(rows)) {
                    stopped = true;
                    return false;
                }
            }
        }
        return true;
    });
    if (write_failed) {
        // The message is copied before the writer is destroyed, so that nothing done in its
        // teardown can replace it.
        const QString why = dst->error();
        writer.reset();
        return fail(why);
    }
    if (stopped) {
        writer.reset();
        return fail(QStringLiteral("stopped"));
    }
    if (!read) {
        const QString why = src->error();
        writer.reset();
        return fail(why);
    }
    // `copied` is set only after finish() succeeds; on an earlier failure the caller's variable
    // keeps its old value.
    if (!writer->finish()) return fail(dst->error());
    if (copied) *copied = rows;
    // Reports the final total. A copy of 100 rows does not reach the 256-row check above, so this
    // is its one report.
    if (progress && !progress(rows)) return fail(QStringLiteral("stopped"));
    return true;
}

}  // namespace md
