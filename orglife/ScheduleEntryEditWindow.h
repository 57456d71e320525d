#pragma once
// 日程信息编辑: a new entry of the picked day (mode 1) or a change of the selected one (mode 0).
// 保存 closes the window once the entry is stored; a failed save keeps it open.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace md::orglife {

class ScheduleEntryEditWindow : public QDialog {
    Q_OBJECT
public:
    ScheduleEntryEditWindow(int mode, const QString& day_key, const QString& selected_number,
                            QWidget* parent = nullptr);

    bool on_save_clicked();

private:
    void propose_number();
    void load_entry();
    void say(const QString& text);

    int mode_;
    QString day_key_, selected_no_;
    QLineEdit* number_ = nullptr;
    QLineEdit* day_ = nullptr;
    QComboBox* start_hour_ = nullptr;
    QComboBox* start_minute_ = nullptr;
    QComboBox* end_hour_ = nullptr;
    QComboBox* end_minute_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    QLineEdit* remark_ = nullptr;
};

}  // namespace md::orglife
