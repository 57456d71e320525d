#pragma once
// 支部会议信息编辑: adds a meeting (mode 1) or changes the picked one (mode 0) of
// 组织生活会记录表 by one INSERT or UPDATE, reporting the result.
#include "platform/db/Recordset.h"
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace md {
class OrgPicker;
}

namespace md::orglife {

class MeetingEditWindow : public QDialog {
    Q_OBJECT
public:
    // `picked_id` / `picked_no`: 会议ID and 会议编号 of the register's pick (modify mode).
    MeetingEditWindow(int mode, const QString& picked_id, const QString& picked_no, QWidget* parent = nullptr);

    void on_new_clicked();
    void on_modify_clicked();
    bool on_save_clicked();
    bool editing() const { return editing_; }

private:
    void load_meeting();
    void set_editing(bool editing);
    void say(const QString& text);

    int mode_;
    QString picked_id_, picked_no_;
    Recordset rs_;
    QComboBox* category_ = nullptr;
    QLineEdit* org_ = nullptr;
    QPushButton* choose_org_ = nullptr;
    QTreeWidget* org_tree_ = nullptr;
    OrgPicker* picker_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLineEdit* place_ = nullptr;
    QLineEdit* topic_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QLineEdit* chair_ = nullptr;
    QPlainTextEdit* attendees_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    QLineEdit* number_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* save_ = nullptr;
    bool editing_ = false;
};

}  // namespace md::orglife
