#pragma once
// 批量修改党员信息字段: gives one member column the same value for every ticked member. The value
// is converted to the column's kind first; after a confirmation all members are changed in one
// transaction, or none.
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace md::forms { class RefillCombo; }

namespace md::exchange {

class BatchFieldChangeHelpWindow;

// The columns offered: member columns but 党员编号, 照片 and the autonumber 党员ID.
QStringList batch_change_fields();

// Converts `text` for `field`: an empty text is an empty text for text columns and no value for
// the others. False with `message` when the text does not fit the column.
bool batch_change_value(const QString& field, const QString& text, QVariant& value, QString& message);
// One UPDATE per member in one transaction; false (nothing changed) on any failure.
bool write_batch_change(const QString& field, const QVariant& value, const QStringList& numbers);

class BatchFieldChangeWindow : public QDialog {
    Q_OBJECT
public:
    BatchFieldChangeWindow(const QStringList& member_numbers, QWidget* parent = nullptr);

private:
    void on_field_picked(const QString& field);
    void on_value_picked(const QString& value);
    void on_choose_org_clicked();
    void on_org_picked(QTreeWidgetItem* item);
    void on_apply_clicked();
    void on_help_clicked();

    QStringList numbers_;
    forms::RefillCombo* field_;
    QLineEdit* value_;
    QComboBox* values_;
    QPushButton* choose_;
    QTreeWidget* tree_;
    QPointer<BatchFieldChangeHelpWindow> help_;
};

}  // namespace md::exchange
