#pragma once
// 文件信息编辑: registers a document (mode 1) or changes a registration (mode 0), and keeps a copy
// of its file in data/wjfj/ of the run directory.
#include "forms/RecordFields.h"
#include "forms/RequiredFields.h"
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace md::forms {
class EditButtonBar;
class RefillCombo;
}

namespace md::orglife {

class DocumentEditWindow : public QDialog {
    Q_OBJECT
public:
    // `selected_number`: 登记编号 of the list's pick (modify mode).
    DocumentEditWindow(int mode, const QString& selected_number, QWidget* parent = nullptr);

    void on_choose_file_clicked();
    bool on_upload_clicked();
    bool on_save_clicked();
    bool editing() const;
    // The registration this window last loaded or stored (empty while a new one is unsaved).
    QString saved_number() const { return loaded_no_; }
    QString stored_path() const { return stored_path_; }

signals:
    void saved();

private:
    void load_document();
    void say(const QString& text);
    QString path_from_boxes(const QString& chosen_file) const;
    bool number_taken(const QString& number) const;

    QLineEdit* number_ = nullptr;
    QLineEdit* issuer_ = nullptr;
    forms::RefillCombo* issuers_ = nullptr;
    QLineEdit* reference_ = nullptr;
    QLineEdit* title_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* file_ = nullptr;
    QLineEdit* stored_box_ = nullptr;
    forms::EditButtonBar* bar_ = nullptr;
    forms::RecordFields fields_;
    forms::RequiredFields required_{QStringLiteral("文件名称必须填写！")};
    QString loaded_no_;     // the key a change is made on
    QString proposed_no_;   // the number 新增 proposed
    QString stored_path_;   // where 上传文件 puts the copy
};

}  // namespace md::orglife
