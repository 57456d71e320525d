#pragma once
// The drop-down organisation picker of the edit windows: a 选择 button beside a read-only box
// opens a tree just under the box; picking an item writes its organisation path into the box and
// closes the tree again. The tree holds the top item 无 (number 0) beside the organisation tree
// the filter panes show (load_org_tree).
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace md {

class Recordset;

// Clears `tree` and fills it as above; `rs` (bound) is opened and closed here.
void fill_org_picker_tree(QTreeWidget* tree, Recordset& rs);

class OrgPicker : public QObject {
    Q_OBJECT
public:
    // The organisation path of a picked item (the register's rule); the picker stays below it.
    using PathOf = std::function<QString(const QTreeWidgetItem*)>;

    // The three controls belong to the window; the tree must share the box's parent.
    OrgPicker(QLineEdit* box, QPushButton* button, QTreeWidget* tree, Recordset& rs, PathOf path_of,
              QObject* parent = nullptr);

    // 选择: places, fills and shows the tree and says 关闭; 关闭: hides it again.
    void on_choose_clicked();
    void on_item_picked(QTreeWidgetItem* item);
    bool is_open() const;

signals:
    void picked(const QString& path);

private:
    void close_tree();

    QLineEdit* box_;
    QPushButton* button_;
    QTreeWidget* tree_;
    Recordset& rs_;
    PathOf path_of_;
};

}  // namespace md
