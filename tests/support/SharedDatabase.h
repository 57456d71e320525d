#pragma once
// A fresh database that the windows reach as the program's own: app().shared_connection and
// app().shared_recordset point at it while the object lives.
#include "core/AppState.h"
#include "tests/support/TestSupport.h"
#include <initializer_list>

namespace md::test {

// Makes `name` the logged-in user with exactly `rights`.
inline void log_in_as(const QString& name, std::initializer_list<RightIndex> rights = {}) {
    app().user = LoggedInUser{};
    app().user.current_user_name = name;
    for (RightIndex r : rights) app().user.rights[r] = true;
}
// The same, for rights that come from a test's data table.
inline void log_in_as(const QString& name, const QList<int>& rights) {
    log_in_as(name);
    for (int r : rights) app().user.rights[r] = true;
}

class SharedDatabase {
public:
    explicit SharedDatabase(const QString& backend) : db(backend) {
        shared.bind(&db.conn());
        app().shared_connection = &db.conn();
        app().shared_recordset = &shared;
        app().db.is_sql_server = db.kind() == DbKind::Postgres;
    }
    ~SharedDatabase() {
        if (app().shared_connection == &db.conn()) app().shared_connection = nullptr;
        if (app().shared_recordset == &shared) app().shared_recordset = nullptr;
    }
    SharedDatabase(const SharedDatabase&) = delete;
    SharedDatabase& operator=(const SharedDatabase&) = delete;

    TestDatabase db;
    Recordset shared;
};

}  // namespace md::test
