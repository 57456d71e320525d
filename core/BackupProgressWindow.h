#pragma once
// The small window 数据备份 shows while it writes the copy: a bar over the tables and 取消.
// It blocks the other windows while it is shown, and serves the event loop at each step.
#include <QDialog>

class QProgressBar;
class QPushButton;

namespace md {

class BackupProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit BackupProgressWindow(QWidget* parent = nullptr);
    // Shows `done` of `total` and lets pending events run; false once 取消 was pressed.
    bool step(qint64 done, qint64 total);
    bool cancelled() const { return cancelled_; }
    void reject() override { cancelled_ = true; }   // Esc and closing mean 取消, too
private:
    QProgressBar* bar_;
    QPushButton* cancel_;
    bool cancelled_ = false;
};

}  // namespace md
