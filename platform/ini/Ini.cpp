#include "platform/ini/Ini.h"

#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace md::ini {

namespace {

// The file as lines, with what is needed to write it back the way it was.
struct IniText {
    QStringList lines;
    bool bom = false;
    QString eol = QStringLiteral("\n");
};

bool load(const QString& file, IniText& out) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = f.readAll();
    if (data.startsWith("\xEF\xBB\xBF")) {
        out.bom = true;
        data.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    if (utf8.hasError()) {
        // A file left in the old GBK code page: read it as such rather than lose its other
        // entries to replacement characters when it is written back (as UTF-8).
        QStringDecoder gbk("GB18030");
        if (gbk.isValid()) {
            const QString legacy = gbk.decode(data);
            if (!gbk.hasError())
                text = legacy;
        }
    }
    if (text.contains(QLatin1String("\r\n")))
        out.eol = QStringLiteral("\r\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    out.lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    return true;
}

bool is_comment(const QString& trimmed) {
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The section name of a "[name]" line, or a null text when the line is no section header.
QString section_of(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')))
        return QString();
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return QString();
    const QString name = t.mid(1, close - 1).trimmed();
    return name.isNull() ? QString(QLatin1String("")) : name;
}

// Splits a "key=value" line; false for comments, blank lines and lines without '='.
bool split_entry(const QString& line, QString& key, QString& value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || is_comment(t))
        return false;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return true;
}

bool same_name(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line range [first, end) of the body of `section`; first == -1 when the section is missing.
void find_section(const QStringList& lines, const QString& section, int& first, int& end) {
    first = -1;
    end = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QString s = section_of(lines[i]);
        if (s.isNull())
            continue;
        if (first >= 0) {
            end = i;
            return;
        }
        if (same_name(s, section))
            first = i + 1;
    }
}

int find_key(const QStringList& lines, int first, int end, const QString& key) {
    for (int i = first; i < end; ++i) {
        QString k, v;
        if (split_entry(lines[i], k, v) && same_name(k, key))
            return i;
    }
    return -1;
}

bool has_line_break(const QString& s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

}  // namespace

QString read(const QString& file, const QString& section, const QString& key) {
    IniText ini;
    if (!load(file, ini))
        return QString();
    int first, end;
    find_section(ini.lines, section.trimmed(), first, end);
    if (first < 0)
        return QString();
    const int at = find_key(ini.lines, first, end, key.trimmed());
    if (at < 0)
        return QString();
    QString k, v;
    split_entry(ini.lines[at], k, v);
    return v;
}

int read_int(const QString& file, const QString& section, const QString& key) {
    return static_cast<int>(md::text::parse_int(read(file, section, key)));
}

bool write(const QString& file, const QString& section, const QString& key, const QString& value) {
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    // A name or value that would change the file's structure could plant other keys; refuse it.
    if (k.isEmpty() || has_line_break(sec) || has_line_break(k) || has_line_break(value))
        return false;
    if (sec.contains(QLatin1Char(']')) || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('['))
        || is_comment(k))
        return false;

    IniText ini;
    if (QFileInfo::exists(file) && !load(file, ini))
        return false;

    const QString v = value.trimmed();
    int first, end;
    find_section(ini.lines, sec, first, end);
    if (first < 0) {
        if (!ini.lines.isEmpty() && !ini.lines.last().trimmed().isEmpty())
            ini.lines.append(QString());
        ini.lines.append(QLatin1Char('[') + sec + QLatin1Char(']'));
        ini.lines.append(k + QLatin1Char('=') + v);
    } else {
        const int at = find_key(ini.lines, first, end, k);
        if (at >= 0) {
            // Keep the line's own spacing around '='.
            QString& line = ini.lines[at];
            const int eq = line.indexOf(QLatin1Char('='));
            QString prefix = line.left(eq + 1);
            if (line.mid(eq + 1).startsWith(QLatin1Char(' ')))
                prefix += QLatin1Char(' ');
            line = prefix + v;
        } else {
            // After the section's last entry, before the blank lines that part it from the next.
            int insert = end;
            while (insert > first && ini.lines[insert - 1].trimmed().isEmpty())
                --insert;
            ini.lines.insert(insert, k + QLatin1Char('=') + v);
        }
    }

    const QFileInfo info(file);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    if (ini.bom)
        data += "\xEF\xBB\xBF";
    data += ini.lines.join(ini.eol).toUtf8();
    data += ini.eol.toUtf8();
    if (out.write(data) != data.size())
        return false;
    return out.commit();
}

}  // namespace md::ini
