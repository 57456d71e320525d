#include "core/Rights.h"
#include "platform/ui/MessageBox.h"

namespace md {

bool rights_allow(const LoggedInUser& u, RightIndex right, RightsVariant variant) {
    if (u.is_admin()) return true;
    switch (variant) {
    case RightsVariant::AdminOnly: return false;
    case RightsVariant::WithoutGlobal: return u.has(right);
    case RightsVariant::Standard: return u.has(right_global_admin) || u.has(right);
    }
    return false;
}

bool rights_test(RightIndex right, const QString& action_name, RightsVariant variant,
                 const QString& message, QWidget* parent) {
    if (rights_allow(app().user, right, variant)) return true;
    QString text = message;
    if (text.isEmpty()) {
        text = variant == RightsVariant::AdminOnly
                   ? QStringLiteral("只有admin用户可操作此项，请以admin身份重新登录系统！")
                   : QStringLiteral("你不具备") + action_name + QStringLiteral("的权限，请联系管理员授权！");
    }
    ui::message_box(text, ui::Buttons::Ok, QString(), parent);
    return false;
}

bool admin_only_test(QWidget* parent, const QString& message) {
    return rights_test(right_global_admin, QString(), RightsVariant::AdminOnly, message, parent);
}

}  // namespace md
