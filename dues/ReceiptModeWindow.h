#pragma once
// 打印票据模式类型设置: the receipt print mode, the preview switch and the seals of the A4 copies.
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;

namespace md {

class ReceiptModeWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReceiptModeWindow(QWidget* parent = nullptr);

private:
    void on_created();
    void on_mode_chosen(int mode);
    void on_ok();

    QButtonGroup* modes_ = nullptr;   // the four radio buttons, by mode number
    QCheckBox* preview_ = nullptr;    // 选择框_是否预览
    QGroupBox* seals_ = nullptr;      // 分组框3
    QCheckBox* seal_cg_ = nullptr;    // 选择框_存根联盖章
    QCheckBox* seal_jz_ = nullptr;    // 选择框_记账联盖章
    QCheckBox* seal_sj_ = nullptr;    // 选择框_收据联盖章
    QLabel* picture_ = nullptr;       // 图片框1
};

}  // namespace md
