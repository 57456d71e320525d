#pragma once
// 专题教育记录编辑: adds (mode 1) or changes (mode 0) a record of 专题教育记录表. Each save is one
// statement; the list behind it reloads after every save.
#include "forms/RecordFields.h"
#include "forms/RequiredFields.h"
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace md::forms {
class DateBoxPair;
class EditButtonBar;
class RefillCombo;
}

namespace md::orglife {

class ThematicEducationEditWindow : public QDialog {
    Q_OBJECT
public:
    // `picked_no`: 记录编号 of the list's pick (modify mode).
    ThematicEducationEditWindow(int mode, const QString& picked_no, QWidget* parent = nullptr);

    bool on_save_clicked();
    bool editing() const;
    QString saved_number() const { return saved_no_; }

signals:
    void saved();

private:
    void load_record();
    void say(const QString& text);

    QString saved_no_;
    QLineEdit* number_ = nullptr;
    forms::DateBoxPair* start_ = nullptr;
    forms::DateBoxPair* end_ = nullptr;
    QLineEdit* place_ = nullptr;
    forms::RefillCombo* places_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    QPlainTextEdit* situation_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    forms::EditButtonBar* bar_ = nullptr;
    forms::RecordFields fields_;
    forms::RequiredFields required_{QStringLiteral("教育内容必须填写！")};
};

}  // namespace md::orglife
