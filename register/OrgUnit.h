#pragma once
// The organisation units of 组织机构信息表: the row, the tree rules the organisation windows keep
// (TreeCode, no orphans, no loops), the organisation path text and the unit's approval document
// under data/jgfj/.
#include "core/OrgTree.h"
#include <QDateTime>
#include <QList>
#include <QString>

class QTreeWidgetItem;

namespace md {

class Connection;
class Recordset;

// What the organisation windows hand to each other; the values outlive the windows.
struct OrgEditorState {
    int selected_org_id = 0;                  // 本ID of the unit picked in the structure tree
    int org_editor_mode = 1;                  // 1 = new unit, 0 = modify the selected unit
    qint64 org_row_id = 0;                    // ID of the row loaded for modification (0 = none)
    int org_parent_id = 0;                    // 本ID of the parent chosen in the editor (0 = none)
    QString org_parent_tree_code = QStringLiteral("0");   // TreeCode of that parent
};
OrgEditorState& org_state();

// One row of 组织机构信息表.
struct OrgUnit {
    qint64 row_id = 0;        // ID
    int id = 0;               // 本ID
    int parent_id = 0;        // 父ID, 0 for a top-level unit
    QString name;             // 机构名称
    QString leader;           // 负责人
    QString phone;            // 联系电话
    QDate approval_date;      // 成立批复时间; invalid = none
    QString approval_department;   // 批复部门
    QString approval_number;  // 批复文号
    QString document_path;    // 批文路径, relative to the run directory ("\data\jgfj\x.pdf")
    QString tree_code;        // TreeCode
};

// Reads the unit with 本ID `id` through `rs` (opened and closed here); false when there is none.
bool read_org_unit(Recordset& rs, int id, OrgUnit& out);

// The parent's TreeCode (0 for none), ">", the unit's 本ID: 0>3>12.
QString org_tree_code(const QString& parent_tree_code, int id);
// The text with every blank removed, as the unit's text columns are stored.
QString without_spaces(const QString& s);
// Reads a typed 本ID: digits only (blanks ignored), greater than 0; false otherwise.
bool parse_org_id(const QString& text, int& id);

// Whether the member register is there to be kept in step with the units.
bool member_org_paths_known();

enum class OrgSaveResult { Saved, IdTaken, ParentIsSelfOrBelow, ParentMissing, Failed };
// Stores `unit` as a new row (is_new) or over the row unit.row_id, in one transaction. TreeCode
// follows the parent links (OrgUnitTable::tree_code), whatever the stored TreeCodes say. A
// modified unit takes its sub-units along: their 父ID follows a changed 本ID and their TreeCodes
// the new place, so the tree stays whole. With
// sync_member_paths the members whose 所属党组织 named the unit or a sub-unit by its old path
// get the new one. A modification whose row is gone fails: it never lands on another unit's row.
// On Saved, `unit` holds the stored row (row_id, tree_code).
OrgSaveResult save_org_unit(Connection& c, OrgUnit& unit, bool is_new, bool sync_member_paths);

enum class OrgDeleteCheck { Free, HasSubUnits, HasMembers, Failed };
// Whether the unit with 本ID `id` may go: not while a unit names it as parent (the sub-unit
// would be orphaned) or a member's 所属党组织 is its path.
OrgDeleteCheck check_org_delete(Connection& c, int id);
// Deletes that unit; true when its row is gone.
bool delete_org_unit(Connection& c, int id);

// The attachment folder of the approval documents, relative to the run directory.
QString approval_folder();
// The refusal shown for a 批文路径 that leaves that folder.
QString outside_approval_folder_text();
// "\data\jgfj\" + the document number + the chosen file's extension (".pdf"; none when the file
// name has none).
QString proposed_document_path(const QString& approval_number, const QString& chosen_file);
// The file a stored 批文路径 names, when it lies inside the attachment folder; empty otherwise.
QString approval_document_file(const QString& document_path);
// Copies `source` to the file `document_path` names (replacing it), creating the folder when
// missing. The target is replaced only by a complete copy; false when anything fails.
bool copy_approval_document(const QString& source, const QString& document_path);

}  // namespace md
