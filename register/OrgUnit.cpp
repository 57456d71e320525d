/*
 * Reads, checks, stores and deletes rows of 组织机构信息表 and forwards the approval document's path work
 * to the functions of core/DocumentFiles.h. A save or a delete check loads the whole table into an
 * OrgUnitTable first and decides from the parent links found there. Saving a modified unit builds
 * a second OrgUnitTable with the change applied; comparing the two gives the sub-units' new
 * TreeCodes and the members' new 所属党组织 texts. These follow-up writes share one transaction with
 * the unit's own row, so they have to stay between the opening of the transaction and its commit.
 */
#include "register/OrgUnit.h"

#include "core/DocumentFiles.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/ini/RunDir.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <climits>

namespace md {

namespace {

const QString kMemberTable = QStringLiteral("党员信息表");
const QString kMemberOrgColumn = QStringLiteral("所属党组织");

// An invalid QDate becomes a null QVariant, so a unit without an approval date gets NULL in the
// column; read_org_unit turns NULL back into an invalid date.
QVariant date_param(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The members whose 所属党组织 is an old path get the new one. Who moves where is read first and
// then written by key, so that a path that is at once the new path of one unit and the old path
// of another moves only once, however many statements the engine's bound-value limit asks for.
bool rewrite_member_paths(Connection& c, const QList<QPair<QString, QString>>& moves) {
    if (moves.isEmpty())
        return true;
    // At least 2, because the update below spends one bound value on the new path and needs room
    // for one key; with 1 its loop would step by 0 and never end.
    const int limit = qMax(2, c.max_bound_values());
    QHash<QString, QString> target_of;
    QStringList from;
    for (const auto& [old_path, new_path] : moves) {
        target_of.insert(old_path, new_path);
        from << old_path;
    }
    QHash<QString, QVariantList> ids_by_target;
    QStringList targets;   // in a fixed order, for the same statements on every run
    for (int at = 0; at < from.size(); at += limit) {
        const QStringList part = from.mid(at, limit);
        QVariantList params;
        for (const QString& p : part) params << p;
        Recordset rs(&c);
        if (!rs.open(QStringLiteral("select 党员ID, 所属党组织 from 党员信息表 where 所属党组织 in (") +
                         QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'),
                     params))
            return false;
        for (; !rs.eof(); rs.move_next()) {
            const QString to = target_of.value(rs.text(1));
            // This test has to come before the next line, whose operator[] creates the entry; the
            // other way round no target would ever be listed.
            if (!ids_by_target.contains(to)) targets << to;
            ids_by_target[to] << rs.value(0);
        }
    }
    for (const QString& to : std::as_const(targets)) {
        const QVariantList& ids = ids_by_target[to];
        // One place is kept for the new path. With a limit of 999 and 2500 members for one target,
        // the updates take 998, 998 and 504 keys.
        for (int at = 0; at < ids.size(); at += limit - 1) {
            const QVariantList part = ids.mid(at, limit - 1);
            if (!c.execute(QStringLiteral("update 党员信息表 set 所属党组织 = ? where 党员ID in (") +
                               QStringList(part.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'),
                           QVariantList{to} + part))
                return false;
        }
    }
    return true;
}

}  // namespace

OrgEditorState& org_state() {
    static OrgEditorState state;
    return state;
}

// When no row is found `out` is left untouched, so callers pass a fresh OrgUnit to get blank
// fields. The recordset is closed on both outcomes and can serve the next read at once.
bool read_org_unit(Recordset& rs, int id, OrgUnit& out) {
    const bool found = rs.open(QStringLiteral("select * from 组织机构信息表 where 本ID = ?"), {id}) && !rs.eof();
    if (found) {
        // Starts from defaults, so that a date from an earlier read doesn't survive when this row
        // has none.
        out = OrgUnit{};
        out.row_id = rs.int64_value("ID");
        out.id = rs.int_value("本ID");
        out.parent_id = rs.int_value("父ID");
        out.name = rs.text("机构名称");
        out.leader = rs.text("负责人");
        out.phone = rs.text("联系电话");
        if (!rs.is_null("成立批复时间")) {
            const QDateTime d = rs.datetime_value("成立批复时间");
            if (!text::is_empty_date(d))
                out.approval_date = d.date();
        }
        out.approval_department = rs.text("批复部门");
        out.approval_number = rs.text("批复文号");
        out.document_path = rs.text("批文路径");
        out.tree_code = rs.text("TreeCode");
    }
    rs.close();
    return found;
}

// An empty parent code counts as "0": unit 3 at the top gets 0>3, and unit 12 below it gets
// 0>3>12.
QString org_tree_code(const QString& parent_tree_code, int id) {
    return (parent_tree_code.isEmpty() ? QStringLiteral("0") : parent_tree_code) + QLatin1Char('>') + QString::number(id);
}

// Removes just U+0020 and U+3000; a tab or another kind of blank stays in the text.
QString without_spaces(const QString& s) {
    QString out = s;
    out.remove(QLatin1Char(' '));
    out.remove(QChar(0x3000));   // the ideographic blank of Chinese input
    return out;
}

bool parse_org_id(const QString& text, int& id) {
    const QString t = without_spaces(text);
    // Ten digits are enough for INT_MAX (2147483647) and can't overflow the qint64 below. Leading
    // zeros count towards the length: "007" gives 7, but twelve digits fail even when most are
    // zeros.
    if (t.isEmpty() || t.size() > 10)
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    const qint64 v = t.toLongLong();
    // A ten-digit number may still be too large for an int: 2147483648 is refused here. `id` is
    // written only after this test.
    if (v <= 0 || v > INT_MAX)
        return false;
    id = int(v);
    return true;
}

// When this is false, saving skips the member update and the delete check skips the member count,
// so neither queries a column that isn't there.
bool member_org_paths_known() { return Schema::instance().has_column(kMemberTable, kMemberOrgColumn); }

OrgSaveResult save_org_unit(Connection& c, OrgUnit& unit, bool is_new, bool sync_member_paths) {
    OrgUnitTable units;
    if (!units.load(c))
        return OrgSaveResult::Failed;
    const OrgUnitRow* old = nullptr;
    if (!is_new) {
        old = units.find_row(unit.row_id);
        if (!old)
            return OrgSaveResult::Failed;
    }
    // A modified unit finds itself here when its 本ID is unchanged; comparing row_id lets that pass
    // and refuses only a number held by another row.
    if (const OrgUnitRow* same = units.find(unit.id); same && (is_new || same->row_id != unit.row_id))
        return OrgSaveResult::IdTaken;
    // Taken from the links before the change. The sub-units keep their own 本ID, so the same list
    // is valid for the changed table further down.
    const QList<int> below = old ? units.descendants(old->id) : QList<int>{};
    QString parent_code = QStringLiteral("0");
    if (unit.parent_id != 0) {
        // A unit under itself or under one of its own sub-units would cut that branch off the tree.
        if (old && (unit.parent_id == old->id || unit.parent_id == unit.id || below.contains(unit.parent_id)))
            return OrgSaveResult::ParentIsSelfOrBelow;
        // This also stops a new unit that names itself as parent: its 本ID was just found to be
        // free, so no such parent exists.
        if (!units.find(unit.parent_id))
            return OrgSaveResult::ParentMissing;
        parent_code = units.tree_code(unit.parent_id);
    }
    unit.tree_code = org_tree_code(parent_code, unit.id);

    Transaction tx(c);
    if (!tx.ok())
        return OrgSaveResult::Failed;
    // The order matches the placeholders of both the insert and the update; the update appends
    // row_id for its where clause.
    QVariantList values{unit.id, unit.parent_id, unit.name, unit.leader, unit.phone, date_param(unit.approval_date),
                        unit.approval_department, unit.approval_number, unit.document_path, unit.tree_code};
    if (is_new) {
        if (!c.execute(QStringLiteral("insert into 组织机构信息表 (本ID, 父ID, 机构名称, 负责人, 联系电话, 成立批复时间, "
                                      "批复部门, 批复文号, 批文路径, TreeCode) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       values))
            return OrgSaveResult::Failed;
        // The new row's ID is looked up by 本ID, which the check above found free, and inside the
        // transaction, so a failed lookup leaves before the commit.
        const QVariant row = c.scalar(QStringLiteral("select ID from 组织机构信息表 where 本ID = ?"), {unit.id});
        if (!row.isValid())
            return OrgSaveResult::Failed;
        if (!tx.commit())
            return OrgSaveResult::Failed;
        // Set only after the commit, so that a failed insert doesn't leave the caller with a
        // row_id.
        unit.row_id = row.toLongLong();
        return OrgSaveResult::Saved;
    }

    values << unit.row_id;
    if (!c.execute(QStringLiteral("update 组织机构信息表 set 本ID = ?, 父ID = ?, 机构名称 = ?, 负责人 = ?, 联系电话 = ?, "
                                  "成立批复时间 = ?, 批复部门 = ?, 批复文号 = ?, 批文路径 = ?, TreeCode = ? where ID = ?"),
                   values) ||
        c.rows_affected() != 1)
        return OrgSaveResult::Failed;

    // The sub-units stay where they are in the tree: under the new 本ID, with TreeCodes below
    // the unit's new one.
    if (old->id != unit.id &&
        !c.execute(QStringLiteral("update 组织机构信息表 set 父ID = ? where 父ID = ?"), {unit.id, old->id}))
        return OrgSaveResult::Failed;
    // The loaded rows with this change applied in memory. Suppose unit 5 under 2 becomes 8 under
    // 3, a top-level unit: its sub-unit 9 then has parent 8, and its TreeCode goes from 0>2>5>9 to
    // 0>3>8>9.
    QList<OrgUnitRow> moved = units.rows();
    for (OrgUnitRow& r : moved) {
        if (r.row_id == unit.row_id) {
            r.id = unit.id;
            r.parent_id = unit.parent_id;
            r.name = unit.name;
        } else if (r.parent_id == old->id) {
            r.parent_id = unit.id;
        }
    }
    OrgUnitTable after;
    after.set_rows(moved);
    for (int d : below) {
        const OrgUnitRow* r = after.find(d);
        const QString code = after.tree_code(d);
        // r->tree_code is still the value loaded from the table, so only codes that differ are
        // written.
        if (code != r->tree_code &&
            !c.execute(QStringLiteral("update 组织机构信息表 set TreeCode = ? where ID = ?"), {code, r->row_id}))
            return OrgSaveResult::Failed;
    }

    if (sync_member_paths && member_org_paths_known()) {
        // Members hold the path as text, so a new name or place alters the text for the unit and
        // for the units below it.
        QList<QPair<QString, QString>> moves;
        QSet<QString> seen;
        auto add_move = [&](int old_id, int new_id) {
            const QString from = units.path(old_id), to = after.path(new_id);
            // Two units can have the same path text, and a member's text can't tell them apart;
            // the first move for a path is kept, and the edited unit is added first.
            if (from.isEmpty() || from == to || seen.contains(from)) return;
            seen.insert(from);
            moves.append({from, to});
        };
        add_move(old->id, unit.id);
        for (int d : below)
            add_move(d, d);
        if (!rewrite_member_paths(c, moves))
            return OrgSaveResult::Failed;
    }
    return tx.commit() ? OrgSaveResult::Saved : OrgSaveResult::Failed;
}

OrgDeleteCheck check_org_delete(Connection& c, int id) {
    OrgUnitTable units;
    if (!units.load(c))
        return OrgDeleteCheck::Failed;
    // The table decides, not the tree on screen: a sub-unit shown elsewhere is a sub-unit still.
    for (const OrgUnitRow& r : units.rows())
        if (r.parent_id == id && r.id != id)
            return OrgDeleteCheck::HasSubUnits;
    if (member_org_paths_known()) {
        const QString path = units.path(id);
        if (!path.isEmpty()) {
            const QVariant n =
                c.scalar(QStringLiteral("select count(*) from 党员信息表 where 所属党组织 = ?"), {path});
            // A failed count is reported as Failed, not read as zero members, which would free the
            // unit for deletion.
            if (!n.isValid())
                return OrgDeleteCheck::Failed;
            if (n.toLongLong() > 0)
                return OrgDeleteCheck::HasMembers;
        }
    }
    return OrgDeleteCheck::Free;
}

// Makes no check of its own: check_org_delete has to return Free first. A unit that is already
// gone gives false, as no row was affected.
bool delete_org_unit(Connection& c, int id) {
    return c.execute(QStringLiteral("delete from 组织机构信息表 where 本ID = ?"), {id}) && c.rows_affected() > 0;
}

QString approval_folder() { return QStringLiteral("data/jgfj"); }

QString outside_approval_folder_text() {
    return QStringLiteral("批文附件路径必须位于\\data\\jgfj\\文件夹内，请修改批文附件路径！");
}

// The overload called here takes the folder as its first argument; the functions below pass
// approval_folder() in the same way, so the folder is set in one place.
QString proposed_document_path(const QString& approval_number, const QString& chosen_file) {
    return md::proposed_document_path(approval_folder(), approval_number, chosen_file);
}

QString approval_document_file(const QString& document_path) { return document_file(approval_folder(), document_path); }

bool copy_approval_document(const QString& source, const QString& document_path) {
    return copy_document(source, approval_folder(), document_path);
}

}  // namespace md
