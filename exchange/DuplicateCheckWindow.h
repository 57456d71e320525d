#pragma once
// 党员信息重复检测: lists the members whose name, identity number, member number or telephone
// number occurs more than once, so that double entries can be edited, removed or exported.
// Rows are told apart by the hidden last column 党员ID, so that deleting one of two rows that
// share a value never takes the other.
#include <QDialog>
#include <QString>

class QComboBox;

namespace md {
class Recordset;
namespace ui { class Grid; }
}

namespace md::exchange {

// The four columns the check offers.
const QStringList& duplicate_check_fields();
// Opens on `rs` the members sharing a value of `field` (one of the four) with others, ordered
// by it: the listed columns and 党员ID last. False for another name or a refused statement.
bool open_duplicate_rows(Recordset& rs, const QString& field);

class DuplicateCheckWindow : public QDialog {
    Q_OBJECT
public:
    explicit DuplicateCheckWindow(QWidget* parent = nullptr);

    void run_duplicate_check();

private:
    void size_columns();
    void on_row_picked(int row);
    void on_modify_clicked();
    void on_delete_clicked();
    void on_export_clicked();
    bool has_pick();

    QComboBox* field_;
    ui::Grid* grid_;
    QString picked_number_;
    qint64 picked_id_ = 0;
};

}  // namespace md::exchange
