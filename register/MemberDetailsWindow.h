#pragma once
// 人员信息详情: a read-only view of one member's record, opened modal by a double click on the
// member list, which hands it the member. It has no buttons and writes nothing.
#include "platform/db/Recordset.h"
#include <QDialog>
#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace md {

class MemberDetailsWindow : public QDialog {
    Q_OBJECT
public:
    explicit MemberDetailsWindow(const QString& member_number, QWidget* parent = nullptr);

    // Reads the member's row and fills the controls.
    void on_created();

private:
    void show_photo(const QByteArray& bytes);

    QString member_number_;
    Recordset recordset_;               // 记录集1
    QHash<QString, QLineEdit*> boxes_;  // by column
    QLineEdit* number_ = nullptr;       // 编辑框_党员编号
    QLineEdit* sort_number_ = nullptr;  // 编辑框_自定义排序号
    QPlainTextEdit* remarks_ = nullptr; // 编辑框_备注
    QCheckBox* party_worker_ = nullptr; // 选择框_是否党务工作者
    QLabel* photo_ = nullptr;           // 图片框_照片
};

}  // namespace md
