#pragma once
// 教育活动信息编辑: adds a 党课 or 专题教育 activity (mode 1, of the category handed in) or changes
// the picked one (mode 0) of 教育活动记录表 by one INSERT or UPDATE, reporting the result.
#include "forms/RecordFields.h"
#include "forms/RequiredFields.h"
#include "orglife/EditorParts.h"
#include "platform/db/Recordset.h"
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace md::forms {
class EditButtonBar;
}

namespace md::orglife {

class EducationActivityEditWindow : public QDialog {
    Q_OBJECT
public:
    // `picked_no`: 活动编号 of the register's pick (modify mode); `category` 党课 or 专题教育 for a
    // new activity.
    EducationActivityEditWindow(int mode, const QString& picked_no, const QString& category,
                                QWidget* parent = nullptr);

    bool on_save_clicked();
    bool editing() const;

private:
    struct TimeBoxes {
        QDateEdit* date = nullptr;
        QLineEdit* hour = nullptr;
        QLineEdit* minute = nullptr;
        QLineEdit* second = nullptr;
    };
    QWidget* make_time_row(const char* date_name, const char* prefix, const char* hour, TimeBoxes& out,
                           QWidget* parent);
    void load_activity();
    void on_add_begun();
    void say(const QString& text);

    int mode_;
    QString picked_no_, category_;
    Recordset rs_;
    QLineEdit* number_ = nullptr;
    BranchPicker branch_;
    TimeBoxes start_, end_;
    QLineEdit* place_ = nullptr;
    QLineEdit* topic_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    QLineEdit* teacher_ = nullptr;
    QPlainTextEdit* audience_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    forms::EditButtonBar* bar_ = nullptr;
    forms::RecordFields fields_;
    forms::RequiredFields branch_required_{QStringLiteral("必须注明开展活动的支部！")};
    forms::RequiredFields topic_required_{QStringLiteral("教育主题和地点必须填写！")};
};

}  // namespace md::orglife
