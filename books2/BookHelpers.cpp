#include "books2/BookHelpers.h"
#include "core/AppState.h"
#include "platform/db/Recordset.h"

namespace md::books2 {

QStringList option_names(const QString& table, const QString& names, const QString& codes) {
    QStringList out;
    Recordset rs(app().shared_connection);
    if (!app().shared_connection || !rs.open(QStringLiteral("select %1 from %2 order by %3").arg(names, table, codes))) return out;
    for (; !rs.eof(); rs.move_next()) out << rs.text(0);
    return out;
}

BookField option_names_field(const QString& column, const QString& table, const QString& names, const QString& codes, bool red) {
    BookField f = typeable(fixed_combo_field(column, {}, QString(), red));
    f.popup_items = [table, names, codes] { return option_names(table, names, codes); };
    f.fill_at_start = true;
    return f;
}

}  // namespace md::books2
