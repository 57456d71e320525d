#pragma once
// The members a dues window works on, as its opener hands them over.
#include <QStringList>

class QWidget;

namespace md::dues {

// The numbers without empty ones (an opener's fallback may hand over an empty current member).
QStringList chosen_members(const QStringList& numbers);
// With no member left: "当前没有数据被选择，不能操作此项！" and false.
bool refuse_without_members(const QStringList& members, QWidget* parent);

}  // namespace md::dues
