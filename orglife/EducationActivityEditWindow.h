#pragma once
// 教育活动信息编辑: adds a 党课 or 专题教育 activity (mode 1, of the category handed in) or changes
// the picked one (mode 0) of 教育活动记录表 by one INSERT or UPDATE, reporting the result.
#include "platform/db/Recordset.h"
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace md {
class OrgPicker;
}

namespace md::orglife {

class EducationActivityEditWindow : public QDialog {
    Q_OBJECT
public:
    // `picked_no`: 活动编号 of the register's pick (modify mode); `category` 党课 or 专题教育 for a
    // new activity.
    EducationActivityEditWindow(int mode, const QString& picked_no, const QString& category,
                                QWidget* parent = nullptr);

    void on_new_clicked();
    void on_modify_clicked();
    bool on_save_clicked();
    bool editing() const { return editing_; }

private:
    void load_activity();
    void set_editing(bool editing);
    void say(const QString& text);

    int mode_;
    QString picked_no_, category_;
    Recordset rs_;
    QLineEdit* number_ = nullptr;
    QLineEdit* org_ = nullptr;
    QPushButton* choose_org_ = nullptr;
    QTreeWidget* org_tree_ = nullptr;
    OrgPicker* picker_ = nullptr;
    QDateEdit* start_date_ = nullptr;
    QLineEdit* start_h_ = nullptr;
    QLineEdit* start_m_ = nullptr;
    QLineEdit* start_s_ = nullptr;
    QDateEdit* end_date_ = nullptr;
    QLineEdit* end_h_ = nullptr;
    QLineEdit* end_m_ = nullptr;
    QLineEdit* end_s_ = nullptr;
    QLineEdit* place_ = nullptr;
    QLineEdit* topic_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    QLineEdit* teacher_ = nullptr;
    QPlainTextEdit* audience_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* save_ = nullptr;
    bool editing_ = false;
};

}  // namespace md::orglife
