#pragma once
// 数据导入: replaces the program's data by the data of a backup file made by 数据备份. The file
// is checked to be one of ours before anything changes, and the whole replacement is one
// transaction. It runs on a worker thread while the window shows the bars; 取消 (or closing the
// window) rolls everything back.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <atomic>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace md {

class Connection;

class DatabaseImportWindow : public QDialog {
    Q_OBJECT
public:
    explicit DatabaseImportWindow(QWidget* parent = nullptr);
    ~DatabaseImportWindow() override;

    // Returns at once (rejected) when the program's database could not be connected.
    int exec() override;
    bool connected() const { return connected_; }

    void on_created();
    void on_choose_clicked();
    void on_import_clicked();
    void reject() override;

    // "select * from <t>" for each table of all_table_names, in list order.
    const QStringList& import_queries() const { return import_queries_; }

private:
    // Both run inside the import's transaction and stop at the first failure.
    bool delete_import_target_tables(Connection& target);
    bool copy_table_rows(Connection& source, Connection& target, const QString& table);
    QString check_source(Connection& source, Connection& target) const;
    // Called by the import's thread: notes the progress; false once the import was cancelled.
    bool go_on(qint64 rows_done, qint64 rows_total);
    void show_progress();

    QLineEdit* source_edit_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* tables_bar_ = nullptr;
    QProgressBar* rows_bar_ = nullptr;
    QStringList import_queries_;
    QStringList tables_;
    bool connected_ = false;
    bool importing_ = false;
    bool source_attached_ = false;   // set and read by the import's thread only
    std::atomic<bool> cancelled_{false};
    std::atomic<int> tables_done_{0};
    std::atomic<qint64> rows_done_{0}, rows_total_{0};
};

}  // namespace md
