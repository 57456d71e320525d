#pragma once
// A list's statement that may run long at real sizes runs on a worker thread while the window's
// thread serves its events; when it has not ended after a moment, this small modal window says
// so and offers 取消, which stops the statement.
//
//   const BusyQuery r = run_busy_query(*conn, [&] { return rs.open(sql, params); }, this);
//   if (r == BusyQuery::Done) fill the grid ...
#include <QDialog>
#include <atomic>
#include <functional>

namespace md {

class Connection;

class QueryBusyWindow : public QDialog {
    Q_OBJECT
public:
    explicit QueryBusyWindow(QWidget* parent = nullptr);
    // 取消 was pressed (asked by the statement's own thread too).
    bool cancelled() const { return cancelled_; }
    void reject() override { cancelled_ = true; }   // Esc and closing mean 取消, too
private:
    std::atomic<bool> cancelled_{false};
};

enum class BusyQuery { Done, Failed, Cancelled };

// Runs `work`, which uses only `conn` and no widget, on a worker thread; meanwhile nothing else
// reaches `conn` from here: input to every other window is held back, and after 100 ms the busy
// window shows over `parent`. Cancelled once 取消 was pressed, whether or not the work had ended.
BusyQuery run_busy_query(Connection& conn, const std::function<bool()>& work, QWidget* parent);

}  // namespace md
