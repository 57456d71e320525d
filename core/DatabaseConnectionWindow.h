#pragma once
// The first window of every start: choose the database (local file, a file in a shared folder, or
// the PostgreSQL database), connect, and create the server database from sqldb.db on request.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace md {

class DatabaseConnectionWindow : public QDialog {
    Q_OBJECT
public:
    explicit DatabaseConnectionWindow(QWidget* parent = nullptr);

    void on_created();
    void on_kind_selected();
    void on_connect_clicked();
    void on_create_database_clicked();
    void on_exit_clicked();
    bool connect_sql_server_with_progress();
    void create_sql_database();

    // Splits the creation script into its statements at lines that hold only GO.
    static QStringList split_script(const QString& script);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void write_settings_after_success(bool sql_server);
    QComboBox* kind_ = nullptr;
    QComboBox* run_mode_ = nullptr;
    QLabel* net_label_ = nullptr;
    QLineEdit* net_path_ = nullptr;
    QPlainTextEdit* hint_ = nullptr;
    QList<QWidget*> sql_controls_;
    QLineEdit* server_ = nullptr;
    QLineEdit* instance_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* connect_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* exit_ = nullptr;
    bool finished_ = false;
};

}  // namespace md
