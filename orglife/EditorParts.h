#pragma once
// Parts the activity editors share. The branch row of the meeting and education editors: the red label 所属党组织, the read-only
// box 编辑框_所属党组织, 按钮_选择组织 and the drop-down tree 树型框1 of core/OrgPicker, which
// writes the organisation path of the picked unit into the box.
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace md {
class OrgPicker;
class Recordset;
}

namespace md::orglife {

struct BranchPicker {
    QLabel* label = nullptr;
    QLineEdit* box = nullptr;
    QPushButton* button = nullptr;
    QTreeWidget* tree = nullptr;
    OrgPicker* picker = nullptr;
};

// Made as children of `parent` (the tree floats over the form there); `rs` reads the units.
BranchPicker make_branch_picker(QWidget* parent, Recordset& rs);

}  // namespace md::orglife

class QBoxLayout;
namespace md::forms {
class EditButtonBar;
}
#include <functional>

namespace md::orglife {

// The 新增 / 修改 / 保存 bar of the activity editors, centred on a row of `layout`.
forms::EditButtonBar* add_activity_edit_bar(QWidget* window, QBoxLayout* layout);
// How every activity editor opens: adding (修改 hidden), or on the loaded row (新增 hidden).
void open_activity_editor(forms::EditButtonBar* bar, bool adding, const std::function<void()>& load);

}  // namespace md::orglife
