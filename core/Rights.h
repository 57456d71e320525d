#pragma once
// The one rule every rights-guarded action applies before it acts.
#include "core/AppState.h"
#include <QString>

class QWidget;

namespace md {

enum class RightsVariant {
    Standard,        // admin, 全局管理, or the action's own right
    WithoutGlobal,   // admin or the action's own right
    AdminOnly        // "admin" alone
};

// True when the action may run; otherwise shows the message and returns false. `action_name`
// fills "你不具备<name>的权限，请联系管理员授权！"; a non-empty `message` replaces that text.
bool rights_test(RightIndex right, const QString& action_name,
                 RightsVariant variant = RightsVariant::Standard, const QString& message = QString(),
                 QWidget* parent = nullptr);
bool admin_only_test(QWidget* parent = nullptr, const QString& message = QString());
// The pure rule, without a message.
bool rights_allow(const LoggedInUser& u, RightIndex right, RightsVariant variant);

}  // namespace md
