#pragma once
// 党费复核流程设置: stores whether a dues review step is wanted ([fuhe] isfuhe of ini/sysdata.ini).
#include <QDialog>

class QComboBox;

namespace md {

class DuesReviewSettingWindow : public QDialog {
    Q_OBJECT
public:
    explicit DuesReviewSettingWindow(QWidget* parent = nullptr);

private:
    void on_ok_clicked();
    QComboBox* choice_ = nullptr;   // 组合框_是否需要复核
};

}  // namespace md
