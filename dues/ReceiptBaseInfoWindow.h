#pragma once
// 票据基础信息设置: the receipt title and footer (the first row of 票据基础信息表).
#include <QDialog>

class QLineEdit;

namespace md {

class ReceiptBaseInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReceiptBaseInfoWindow(QWidget* parent = nullptr);

private:
    void on_save();
    QLineEdit* title_ = nullptr;    // 编辑框_票据标题
    QLineEdit* footer_ = nullptr;   // 编辑框_票据落款
};

}  // namespace md
