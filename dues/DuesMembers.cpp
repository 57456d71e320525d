/*
 * Drops blank member numbers and, when none is left, tells the user and returns false.
 */
#include "dues/DuesMembers.h"
#include "platform/ui/MessageBox.h"

namespace md::dues {

QStringList chosen_members(const QStringList& numbers) {
    QStringList out;
    // Trimming serves the test only; a kept number goes on unchanged, spaces included.
    for (const QString& n : numbers)
        if (!n.trimmed().isEmpty()) out << n;
    return out;
}

bool refuse_without_members(const QStringList& members, QWidget* parent) {
    if (!members.isEmpty()) return true;
    ui::message_box(QStringLiteral("当前没有数据被选择，不能操作此项！"), ui::Buttons::Ok, QString(), parent);
    return false;
}

}  // namespace md::dues
