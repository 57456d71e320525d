#pragma once
// The custom text of the shell's status bar (the one row of 自定义状态栏信息表).
#include "platform/db/Recordset.h"
#include <QDialog>

class QLineEdit;

namespace md {

class StatusBarTextWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatusBarTextWindow(QWidget* parent = nullptr);

    void load_status_bar_text();
    void on_save_clicked();

private:
    Recordset recordset_;   // 记录集1
    QLineEdit* text_ = nullptr;
};

}  // namespace md
