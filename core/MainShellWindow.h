#pragma once
// The program's first and main window: background, title, the four picture buttons, the
// system menu and the status bar. It owns the program's one connection and shared recordset.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include <QList>
#include <QMainWindow>

class QLabel;
class QTimer;

namespace md {

class ShellBackground;
class ShellPictureButton;

class MainShellWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window without starting anything: tests set the program state themselves.
    explicit MainShellWindow(QWidget* parent = nullptr);
    ~MainShellWindow() override;

    // The shell that exists now, or null.
    static MainShellWindow* current();

    // The start-up sequence: binds the shared connection and recordset, runs connection, login
    // and the loaders. False when the program must end; nothing of the shell is touched then.
    bool on_created();

    // Shows the window at the size it was closed with last time, maximized the first time.
    void show_at_start();

    void layout_main_window();
    void refresh_status_bar();
    void refresh_title_label();

    Connection& connection() { return connection_; }
    Recordset& recordset() { return recordset_; }
    int reminder_rotation_index() const { return reminder_rotation_index_; }
    // The texts of the status bar's parts, left to right.
    QStringList status_texts() const;

    void on_member_list_clicked();
    void on_dues_statistics_clicked();
    void on_finance_clicked();
    void on_org_life_clicked();
    void on_status_timer();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void on_size_changed();

private:
    void build_menus();
    bool finance_test();

    Connection connection_;    // 数据库连接1
    Recordset recordset_;      // 记录集1
    ShellBackground* background_ = nullptr;   // 图片框1
    QLabel* title_ = nullptr;                 // 透明标签1
    QLabel* subtitle_ = nullptr;              // 透明标签2
    QList<ShellPictureButton*> buttons_;      // 图形按钮1..4
    QTimer* timer_ = nullptr;                 // 时钟1
    QList<QLabel*> status_parts_;
    int reminder_rotation_index_ = 0;
};

// The shell's refreshers for the windows that change what it shows; they do nothing while no
// shell exists.
void layout_main_window();
void refresh_status_bar();
void refresh_title_label();

}  // namespace md
