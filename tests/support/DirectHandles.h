#pragma once
// The engines' own handles on a test database, for benchmarks that measure our layer beside
// them: the SQLite handle on the fixture's file under its key, or a libpq connection to its
// server database, with the program's engine settings (page cache, jit); closed when the handles
// go. Inline, so that the handle is opened by the same
// copy of the engine that the benchmark's own calls run on.
#include "tests/support/TestSupport.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstring>

namespace md::test {

struct DirectHandles {
    explicit DirectHandles(const TestDatabase& db) {
        if (db.kind() == DbKind::Postgres) {
            pg = PQconnectdb(TestDatabase::pg_conninfo(db.location()).toUtf8().constData());
            PQclear(PQexec(pg, "SET jit TO off"));
        } else if (db.kind() == DbKind::Sqlite) {
            sqlite3_open(db.location().toUtf8().constData(), &lite);
            sqlite3_key(lite, kLocalKey, int(std::strlen(kLocalKey)));
            sqlite3_exec(lite, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
        }
    }
    ~DirectHandles() {
        if (pg) PQfinish(pg);
        if (lite) sqlite3_close(lite);
    }
    DirectHandles(const DirectHandles&) = delete;
    DirectHandles& operator=(const DirectHandles&) = delete;

    sqlite3* lite = nullptr;
    PGconn* pg = nullptr;
};

}  // namespace md::test
