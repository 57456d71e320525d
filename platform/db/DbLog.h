#pragma once
// The logging category of database failures ("memberdesk.db"): every failed statement is logged
// once, by the backend that ran it.
#include <QLoggingCategory>

namespace md {
Q_DECLARE_LOGGING_CATEGORY(lc_db)
}  // namespace md
