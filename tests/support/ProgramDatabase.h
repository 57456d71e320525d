#pragma once
// The program's database as the menu commands see it: the run directory's own file data/dy.db
// (sqlite) or a fresh server database (postgres), installed as app().shared_connection in a
// private run directory.
#include "core/AppState.h"
#include "core/DatabaseConnect.h"
#include "tests/support/TestSupport.h"
#include <memory>

namespace md::test {

class ProgramDatabase {
public:
    explicit ProgramDatabase(const QString& backend) {
        app().db = DatabaseSettings{};
        if (backend == QLatin1String("sqlite")) {
            app().db.database_address = local_database_path();
            ok_ = connect_database(local_, false, app().db, true);
            if (!ok_) error_ = local_.last_error();
            conn_ = &local_;
        } else {
            server_ = std::make_unique<TestDatabase>(backend);
            ok_ = server_->ok();
            error_ = server_->error();
            conn_ = &server_->conn();
            app().db.is_sql_server = true;
        }
        app().shared_connection = conn_;
    }
    ~ProgramDatabase() {
        if (app().shared_connection == conn_) app().shared_connection = nullptr;
    }
    Connection& conn() { return *conn_; }
    bool ok() const { return ok_; }
    QString error() const { return error_; }
    bool is_server() const { return bool(server_); }
    const TestHome& home() const { return home_; }

private:
    TestHome home_;   // first: the run directory the file lives in
    Connection local_;
    std::unique_ptr<TestDatabase> server_;
    Connection* conn_ = nullptr;
    bool ok_ = false;
    QString error_;
};

}  // namespace md::test
