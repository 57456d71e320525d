#pragma once
// 数据导入: replaces the program's data by the data of a backup file made by 数据备份. The file
// is checked to be one of ours before anything changes, and the whole replacement is one
// transaction. While it runs, the bars move, the event loop is served and 取消 (or closing the
// window) rolls everything back.
#include <QDialog>
#include <QString>
#include <QStringList>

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
    // Lets pending events run (the bars, 取消); false once the import was cancelled.
    bool serve();

    QLineEdit* source_edit_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* tables_bar_ = nullptr;
    QProgressBar* rows_bar_ = nullptr;
    QStringList import_queries_;
    QStringList tables_;
    bool connected_ = false;
    bool importing_ = false, cancelled_ = false;
};

}  // namespace md
