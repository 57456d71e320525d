#pragma once
// 支部会议信息编辑: adds a meeting (mode 1) or changes the picked one (mode 0) of
// 组织生活会记录表 by one INSERT or UPDATE, reporting the result.
#include "forms/RecordFields.h"
#include "forms/RequiredFields.h"
#include "orglife/EditorParts.h"
#include "platform/db/Recordset.h"
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace md::forms {
class EditButtonBar;
}

namespace md::orglife {

class MeetingEditWindow : public QDialog {
    Q_OBJECT
public:
    // `picked_id` / `picked_no`: 会议ID and 会议编号 of the register's pick (modify mode).
    MeetingEditWindow(int mode, const QString& picked_id, const QString& picked_no, QWidget* parent = nullptr);

    bool on_save_clicked();
    bool editing() const;

private:
    void load_meeting();
    void on_add_begun();
    void say(const QString& text);

    int mode_;
    QString picked_id_, picked_no_;
    Recordset rs_;
    QComboBox* category_ = nullptr;
    BranchPicker branch_;
    QDateEdit* date_ = nullptr;
    QLineEdit* place_ = nullptr;
    QLineEdit* topic_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QLineEdit* chair_ = nullptr;
    QPlainTextEdit* attendees_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    QLineEdit* number_ = nullptr;
    forms::EditButtonBar* bar_ = nullptr;
    forms::RecordFields fields_;
    forms::RequiredFields branch_required_{QStringLiteral("必须注明开展会议的支部！")};
    forms::RequiredFields topic_required_{QStringLiteral("会议主题和地点必须填写！")};
};

}  // namespace md::orglife
