#pragma once
// 活动信息编辑: adds (mode 1) or changes (mode 0) an activity of 活动信息表 and keeps its photos
// through the photo editing strip.
#include "forms/RecordFields.h"
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace md::forms {
class DateBoxPair;
class EditButtonBar;
}

namespace md::orglife {

class PhotoEditStrip;

class OtherActivityEditWindow : public QDialog {
    Q_OBJECT
public:
    // `picked_no`: 记录编号 of the list's pick (modify mode).
    OtherActivityEditWindow(int mode, const QString& picked_no, QWidget* parent = nullptr);

    bool on_save_clicked();
    bool editing() const;
    // The number the activity was stored under (empty while a new one is unsaved).
    QString saved_number() const { return saved_no_; }
    PhotoEditStrip* strip() const { return strip_; }

private:
    void load_activity();
    void say(const QString& text);

    int mode_;
    const bool opened_to_add_;
    QString saved_no_;
    QLineEdit* number_ = nullptr;
    forms::DateBoxPair* date_ = nullptr;
    QLineEdit* host_ = nullptr;
    QPlainTextEdit* participants_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    forms::EditButtonBar* bar_ = nullptr;
    PhotoEditStrip* strip_ = nullptr;
    forms::RecordFields fields_;
};

}  // namespace md::orglife
