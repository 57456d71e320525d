#pragma once
// The small window 数据备份 shows while it writes the copy: a bar over the tables and 取消.
// It blocks the other windows while it is shown.
#include <QDialog>

#include <atomic>

class QProgressBar;
class QPushButton;

namespace md {

class BackupProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit BackupProgressWindow(QWidget* parent = nullptr);
    // Shows `done` of `total`.
    void set_progress(qint64 done, qint64 total);
    // 取消 was pressed (asked by the copy's own thread too).
    bool cancelled() const { return cancelled_; }
    void reject() override { cancelled_ = true; }   // Esc and closing mean 取消, too
private:
    QProgressBar* bar_;
    QPushButton* cancel_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace md
