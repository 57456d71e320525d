#pragma once
// Reading the one row a printed letter is filled from: its fields by name.
#include "platform/db/Connection.h"
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace md {

// The fields of the first row of a query, by name; empty when there is none.
QVariantMap first_row(Connection& c, const QString& sql, const QVariantList& params = {});
QString text_of(const QVariantMap& row, const char* name);

}  // namespace md
