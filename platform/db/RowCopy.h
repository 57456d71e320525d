#pragma once
// Copying a query's rows into a table of another connection without holding them: the source is
// read row by row (on the server through COPY), and the rows are written through one prepared
// statement on a local file, or through COPY on the server.
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

#include <QList>
#include <QString>
#include <functional>

namespace md {

struct CopyColumn {
    QString name;                          // the target column (schema spelling)
    ColumnKind kind = ColumnKind::Text;    // the target column's kind
    int source_ado = 0;                    // how the source column reads (its schema type code)
};

// Copies the rows of `select` on `from` (one selected column per entry of `columns`, in that
// order) into `table` on `to`. Between two local files a value goes across as it is stored;
// otherwise it is brought to the target column's kind, as a bound parameter of that kind would
// be. `progress(rows)` is called about every 50 ms with the rows copied so far; false from it
// stops the copy. `copied` receives the rows written. Runs no transaction of its own; false on
// the first failure or a stop.
bool copy_rows(Connection& from, const QString& select, Connection& to, const QString& table,
               const QList<CopyColumn>& columns, const std::function<bool(qint64 rows)>& progress = {},
               QString* error = nullptr, qint64* copied = nullptr);

}  // namespace md
