#pragma once
// 家庭状况: the economic situation, the yearly income per head and the description of one
// member's family, kept in the member's own row of 党员信息表. 修改 opens the three boxes, 保存
// writes them in one statement and refreshes the member list; a save that changes no row (the
// member deleted meanwhile) or fails says "数据保存失败！" and keeps the boxes open.
#include "forms/RecordFields.h"
#include <QDialog>

class QLineEdit;

namespace md {

class Connection;
namespace forms { class EditButtonBar; }

class FamilyStatusWindow : public QDialog {
    Q_OBJECT
public:
    explicit FamilyStatusWindow(const QString& member, QWidget* parent = nullptr);

    void on_created();
    void on_save_clicked();
    bool in_edit_state() const;

private:
    QString member_;
    Connection* conn_ = nullptr;
    forms::RecordFields fields_;
    forms::EditButtonBar* bar_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* identity_ = nullptr;
};

}  // namespace md
