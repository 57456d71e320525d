#pragma once
// The scalar functions and the LIKE (case-insensitive for every script) that every local
// connection of the program has, for an engine handle opened directly that must answer the
// program's statements the same way (a benchmark's baseline).
struct sqlite3;

namespace md {

void register_sqlite_functions(sqlite3* db);

}  // namespace md
