#pragma once
// The unit's own data: its name, seal picture and contact data (the one row of 用户单位信息).
#include "platform/db/Recordset.h"
#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace md {

// Opens `select * from <table>` on `r` and makes its first row current, adding that row when
// the table has none, so that the setters that follow write the table's one row.
bool open_single_row(Recordset& r, const QString& table);

class UnitSettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit UnitSettingsWindow(QWidget* parent = nullptr);

    void load_unit_settings();
    void on_add_seal_clicked();
    void on_save_clicked();

    // The seal path a save writes to 公章路径 ("\image\dwgz.jpg").
    QString current_seal_path() const { return current_seal_path_; }

private:
    void show_seal(const QByteArray& bytes);

    Recordset recordset_;   // 记录集1
    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* postcode_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* fax_ = nullptr;
    QLineEdit* contact_ = nullptr;
    QLabel* seal_ = nullptr;
    QString current_seal_path_;
    QByteArray new_seal_;   // a seal added since the last save; written to image/ on save
};

}  // namespace md
