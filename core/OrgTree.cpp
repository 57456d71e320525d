#include "core/OrgTree.h"

#include "core/RecordCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <atomic>

namespace md {

namespace {

QTreeWidgetItem* make_item(const QString& caption, int id) {
    auto* it = new QTreeWidgetItem(QStringList{caption});
    it->setData(0, kOrgIdRole, id);
    return it;
}

const QString kUnitQuery = QStringLiteral("select ID, 本ID, 父ID, 机构名称, TreeCode from 组织机构信息表 order by ID");

}  // namespace

bool OrgUnitTable::load(Connection& c) {
    Recordset rs(&c);
    return load(rs);
}

bool OrgUnitTable::load(Recordset& rs) {
    QList<OrgUnitRow> rows;
    const bool ok = rs.open(kUnitQuery);
    if (ok) {
        for (; !rs.eof(); rs.move_next())
            rows.append({rs.int64_value("ID"), rs.int_value("本ID"), rs.int_value("父ID"), rs.text("机构名称"),
                         rs.text("TreeCode")});
    }
    rs.close();
    set_rows(rows);
    return ok;
}

void OrgUnitTable::set_rows(const QList<OrgUnitRow>& rows) {
    rows_ = rows;
    // Rows in ID order whatever order they came in: "the unit read first" is then the same on
    // every backend.
    std::stable_sort(rows_.begin(), rows_.end(), [](const OrgUnitRow& a, const OrgUnitRow& b) { return a.row_id < b.row_id; });
    link();
}

void OrgUnitTable::link() {
    const int n = int(rows_.size());
    QHash<int, int> first_with_id;
    for (int i = n - 1; i >= 0; --i) first_with_id.insert(rows_[i].id, i);
    parent_ = QList<int>(n, -1);
    for (int i = 0; i < n; ++i) {
        const int p = rows_[i].parent_id;
        if (p != 0) parent_[i] = first_with_id.value(p, -1);
    }
    // Break every loop of parent links at the unit of the loop read first.
    QList<int> state(n, 0);   // 0 unseen, 1 on the current walk, 2 done
    for (int start = 0; start < n; ++start) {
        QList<int> walk;
        int i = start;
        while (i >= 0 && state[i] == 0) {
            state[i] = 1;
            walk.append(i);
            i = parent_[i];
        }
        if (i >= 0 && state[i] == 1) {
            const qsizetype from = walk.indexOf(i);
            const int top = *std::min_element(walk.begin() + from, walk.end());
            parent_[top] = -1;
        }
        for (int w : walk) state[w] = 2;
    }
}

const OrgUnitRow* OrgUnitTable::find(int id) const {
    for (const OrgUnitRow& r : rows_)
        if (r.id == id) return &r;
    return nullptr;
}

const OrgUnitRow* OrgUnitTable::find_row(qint64 row_id) const {
    for (const OrgUnitRow& r : rows_)
        if (r.row_id == row_id) return &r;
    return nullptr;
}

QList<int> OrgUnitTable::descendants(int id) const {
    const int n = int(rows_.size());
    QList<QList<int>> children(n);
    for (int i = 0; i < n; ++i)
        if (parent_[i] >= 0) children[parent_[i]].append(i);
    QList<int> queue;
    QSet<int> seen_rows;
    for (int i = 0; i < n; ++i)
        if (rows_[i].id == id) {
            queue.append(i);
            seen_rows.insert(i);
        }
    QList<int> out;
    QSet<int> seen_ids{id};
    for (qsizetype q = 0; q < queue.size(); ++q) {
        QList<int> kids = children[queue[q]];
        std::sort(kids.begin(), kids.end(), [this](int a, int b) { return rows_[a].id < rows_[b].id; });
        for (int k : kids) {
            if (seen_rows.contains(k)) continue;
            seen_rows.insert(k);
            queue.append(k);
            if (!seen_ids.contains(rows_[k].id)) {
                seen_ids.insert(rows_[k].id);
                out.append(rows_[k].id);
            }
        }
    }
    return out;
}

QString OrgUnitTable::path(int id) const {
    const OrgUnitRow* r = find(id);
    if (!r) return QString();
    QString path;
    for (int i = int(r - rows_.constData()); i >= 0; i = parent_[i]) path.prepend(rows_[i].name);
    return path;
}

QString OrgUnitTable::tree_code(int id) const {
    const OrgUnitRow* r = find(id);
    if (!r) return QStringLiteral("0");
    QString code;
    for (int i = int(r - rows_.constData()); i >= 0; i = parent_[i])
        code.prepend(QLatin1Char('>') + QString::number(rows_[i].id));
    return QLatin1Char('0') + code;
}

QStringList OrgUnitTable::subtree_paths(int id) const {
    QStringList out;
    if (!find(id)) return out;
    out << path(id);
    for (int d : descendants(id)) {
        const QString p = path(d);
        if (!out.contains(p)) out << p;
    }
    return out;
}

int org_item_id(const QTreeWidgetItem* item) { return item ? item->data(0, kOrgIdRole).toInt() : 0; }

namespace {

// Adds under `item` the rows that hang under row `row`, and theirs below them. `ancestors` holds
// the rows on the way down, so that a unit sharing a 本ID with one of them cannot repeat forever.
void add_children(QTreeWidgetItem* item, int row, const OrgUnitTable& units, const QMultiHash<int, int>& under,
                  QSet<int>& ancestors) {
    QList<int> kids = under.values(units.rows()[row].id);
    std::sort(kids.begin(), kids.end(), [&units](int a, int b) {
        const OrgUnitRow &x = units.rows()[a], &y = units.rows()[b];
        return x.id != y.id ? x.id < y.id : a < b;
    });
    for (int k : kids) {
        if (ancestors.contains(k)) continue;
        QTreeWidgetItem* child = make_item(units.rows()[k].name, units.rows()[k].id);
        item->addChild(child);
        ancestors.insert(k);
        add_children(child, k, units, under, ancestors);
        ancestors.remove(k);
    }
}

}  // namespace

void load_org_tree(QTreeWidget* tree, Recordset& rs, const QString& root_caption) {
    if (!tree)
        return;
    OrgUnitTable units;
    units.load(rs);
    const QList<OrgUnitRow>& rows = units.rows();
    {
        const QSignalBlocker block(tree);
        tree->clear();
        if (!root_caption.isEmpty()) tree->addTopLevelItem(make_item(root_caption, 0));
        // A row hangs under every item of the unit its 父ID names; the links decide which rows
        // stand at the top level.
        QMultiHash<int, int> under;   // parent 本ID -> row
        QList<int> tops;
        for (int i = 0; i < rows.size(); ++i) {
            if (units.parent_row(i) < 0) tops.append(i);
            else under.insert(rows[i].parent_id, i);
        }
        std::stable_sort(tops.begin(), tops.end(), [&rows](int a, int b) { return rows[a].id < rows[b].id; });
        for (int t : tops) {
            QTreeWidgetItem* item = make_item(rows[t].name, rows[t].id);
            tree->addTopLevelItem(item);
            QSet<int> ancestors{t};
            add_children(item, t, units, under, ancestors);
        }
    }
    if (tree->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = tree->topLevelItem(0);
        first->setExpanded(true);
        tree->setCurrentItem(first);
    }
}

QString org_path(const QTreeWidgetItem* item) {
    QString path;
    for (const QTreeWidgetItem* it = item; it; it = it->parent())
        path.prepend(it->text(0));
    return path;
}

namespace {

QString bound_list(const QStringList& values, QVariantList& params) {
    QStringList marks;
    for (const QString& v : values) {
        marks << QStringLiteral("?");
        params << v;
    }
    return marks.join(QLatin1Char(','));
}

// `column` begins with `prefix`, character for character on both backends (LIKE would fold
// ASCII letters on the local file only).
QString begins_with(const QString& column, const QString& prefix, QVariantList& params) {
    params << prefix;
    return QStringLiteral("SUBSTR(%1, 1, %2) = ?").arg(column).arg(prefix.toUcs4().size());
}

// The paths of the units outside the subtree `paths` that begin with its unit's own path
// (机关党委 beside 机关).
QStringList other_paths_below(const OrgUnitTable& units, const QString& own, const QStringList& paths) {
    QStringList others;
    for (const OrgUnitRow& r : units.rows()) {
        const QString p = units.path(r.id);
        if (p.startsWith(own) && !paths.contains(p) && !others.contains(p)) others << p;
    }
    return others;
}

}  // namespace

// A subtree too large for the engine's bound values: its paths go into a temporary table of
// the connection, as one numbered set, and the filter reads them there. The latest sets stay,
// so a caller may build several statements before it runs them. Empty on failure.
QString stored_path_set(Connection& c, const QStringList& paths) {
    static std::atomic<qint64> last_set{0};
    const qint64 set = ++last_set;
    if (!c.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS md_org_paths (path_set bigint, path text)")) ||
        !c.execute(QStringLiteral("DELETE FROM md_org_paths WHERE path_set < ?"), {set - 16}))
        return {};
    const int rows_per_statement = qMax(1, c.max_bound_values() / 2 - 1);
    for (int from = 0; from < paths.size(); from += rows_per_statement) {
        const QStringList part = paths.mid(from, rows_per_statement);
        QVariantList values;
        for (const QString& p : part) values << set << p;
        if (!c.execute(QStringLiteral("INSERT INTO md_org_paths (path_set, path) VALUES ") +
                           QStringList(part.size(), QStringLiteral("(?,?)")).join(QLatin1Char(',')),
                       values))
            return {};
    }
    return QString::number(set);
}

QString org_subtree_condition(Connection& c, int id, const QString& column, QVariantList& params) {
    OrgUnitTable units;
    const QStringList paths = units.load(c) ? units.subtree_paths(id) : QStringList();
    if (paths.isEmpty()) return QStringLiteral(" AND 1=0");
    if (paths.size() < c.max_bound_values() / 2)
        return QStringLiteral(" AND ") + column + QStringLiteral(" IN (") + bound_list(paths, params) + QLatin1Char(')');
    const QString set = stored_path_set(c, paths);
    if (set.isEmpty()) return QStringLiteral(" AND 1=0");
    params << set.toLongLong();
    return QStringLiteral(" AND ") + column + QStringLiteral(" IN (SELECT path FROM md_org_paths WHERE path_set = ?)");
}

QString org_prefix_condition(Connection& c, int id, const QString& column, QVariantList& params) {
    OrgUnitTable units;
    const QStringList paths = units.load(c) ? units.subtree_paths(id) : QStringList();
    if (paths.isEmpty()) return QStringLiteral(" AND 1=0");
    QString sql = QStringLiteral(" AND ") + begins_with(column, paths.first(), params);
    // A text that begins with another unit's longer path belongs to that unit. One test per
    // length of those paths: the server runs the negated tests on every row before the unit's
    // own, so one per path would cost as many passes as there are such units.
    QMap<int, QStringList> by_length;
    for (const QString& p : other_paths_below(units, paths.first(), paths)) by_length[int(p.toUcs4().size())] << p;
    QStringList others;
    for (auto it = by_length.constBegin(); it != by_length.constEnd(); ++it)
        others << QStringLiteral("SUBSTR(%1, 1, %2) IN (").arg(column).arg(it.key()) + bound_list(it.value(), params) + QLatin1Char(')');
    if (!others.isEmpty()) sql += QStringLiteral(" AND NOT (") + others.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return sql;
}

}  // namespace md
