#include "platform/excel/WorkbookData.h"

namespace md::excel::detail {

namespace {

bool builtin_date_format(int id) {
    // 14-22 dates and times, 45-47 times, 27-36 and 50-58 the East Asian date formats.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A number format shows a date or time when its first section holds a date or time code
// outside quoted text, escapes and brackets ([h] and the like count; [Red], [$-804] do not).
bool format_code_is_date(QStringView code) {
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].unicode();
        if (c == u'"') {
            i = code.indexOf(QLatin1Char('"'), i + 1);
            if (i < 0)
                return false;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0)
                return false;
            const QString inner = code.mid(i + 1, end - i - 1).toString().toLower();
            if (!inner.isEmpty() && QStringLiteral("hms").contains(inner[0]) && inner.count(inner[0]) == inner.size())
                return true;
            i = end;
        } else if (c == u';') {
            return false;
        } else {
            const char16_t l = QChar(c).toLower().unicode();
            if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's')
                return true;
        }
    }
    return false;
}

}  // namespace

bool NumberFormats::add(int id, QStringView code) {
    if (code.size() > max_chars_)
        return false;
    custom_.insert(id, format_code_is_date(code));
    return true;
}

bool NumberFormats::is_date(int id) const {
    const auto custom = custom_.constFind(id);
    return custom != custom_.cend() ? *custom : builtin_date_format(id);
}

}  // namespace md::excel::detail
