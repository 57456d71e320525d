#include "platform/excel/Workbook.h"

#include "platform/excel/WorkbookData.h"
#include "platform/text/Text.h"

#include <QFile>
#include <QFileInfo>

namespace md::excel {

using detail::SheetData;

QString workbook_error_message(WorkbookError error) {
    switch (error) {
    case WorkbookError::none:
        return QString();
    case WorkbookError::missing:
        return QStringLiteral("找不到所选的表格文档，请重新选择！");
    case WorkbookError::unreadable:
        return QStringLiteral("无法读取所选的表格文档，请检查是否有读取该文件的权限！");
    case WorkbookError::damaged:
        return QStringLiteral("所选的表格文档已损坏或不完整，无法读取！");
    case WorkbookError::encrypted:
        return QStringLiteral("所选的表格文档设有打开密码，请先在表格程序中取消密码后再导入！");
    case WorkbookError::too_large:
        return QStringLiteral("所选的表格文档过大，无法读取！");
    case WorkbookError::unknown_format:
        return QStringLiteral("所选文件不是可识别的表格文档，只能读取 .xls 和 .xlsx 格式的文档！");
    }
    return QString();
}

int column_number(const QString& letters) {
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int n = 0;
    for (const QChar ch : letters) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z')
            return 0;
        n = n * 26 + (c - u'A' + 1);
    }
    return n <= detail::kMaxColumns ? n : 0;
}

QString column_letters(int column) {
    if (column < 1 || column > detail::kMaxColumns)
        return QString();
    QString s;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        s.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return s;
}

QString cell_text(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::Double:
        return md::text::number_text(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        const bool has_time = d.time() != QTime(0, 0);
        if (d.date() == QDate(1899, 12, 30))   // a time of day without a date
            return md::text::date_text(d, false).section(QLatin1Char(' '), 1);
        return md::text::date_text(d, !has_time);
    }
    default:
        return value.toString();
    }
}

QString Sheet::name() const { return d_ ? d_->name : QString(); }

UsedRange Sheet::used_range() const { return d_ ? d_->range : UsedRange{}; }

QVariant Sheet::value(int row, int column) const {
    if (!d_ || row < 1 || column < 1 || row > detail::kMaxRows || column > detail::kMaxColumns)
        return QVariant();
    return d_->cells.value(SheetData::key(row, column));
}

struct Workbook::Impl {
    QList<SheetData> sheets;
    WorkbookError error = WorkbookError::none;
    Format format = Format::none;
    bool open = false;
};

Workbook::Workbook() : d_(std::make_unique<Impl>()) {}

Workbook::~Workbook() = default;

namespace {

const QByteArray kZipMagic("PK\x03\x04", 4);
const QByteArray kEmptyZipMagic("PK\x05\x06", 4);
const QByteArray kOleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr qint64 kMaxFileSize = qint64(1) << 30;   // the whole file is read into memory

}  // namespace

bool Workbook::open(const QString& path) {
    close();
    auto fail = [this](WorkbookError e) {
        d_->sheets.clear();
        d_->error = e;
        d_->format = Format::none;
        return false;
    };
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || fi.isDir())
        return fail(WorkbookError::missing);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(WorkbookError::unreadable);
    const QByteArray head = file.peek(8);
    if (!head.startsWith(kZipMagic) && !head.startsWith(kEmptyZipMagic) && !head.startsWith(kOleMagic))
        return fail(WorkbookError::unknown_format);
    if (file.size() > kMaxFileSize)
        return fail(WorkbookError::too_large);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(WorkbookError::unreadable);
    file.close();

    WorkbookError e = WorkbookError::none;
    if (bytes.startsWith(kOleMagic)) {
        d_->format = Format::xls;
        e = detail::read_xls(bytes, d_->sheets);
    } else {
        d_->format = Format::xlsx;
        e = detail::read_xlsx(bytes, d_->sheets);
    }
    if (e != WorkbookError::none)
        return fail(e);
    d_->error = WorkbookError::none;
    d_->open = true;
    return true;
}

void Workbook::close() {
    d_->sheets.clear();
    d_->error = WorkbookError::none;
    d_->format = Format::none;
    d_->open = false;
}

bool Workbook::is_open() const { return d_->open; }

WorkbookError Workbook::error() const { return d_->error; }

Workbook::Format Workbook::format() const { return d_->format; }

int Workbook::sheet_count() const { return int(d_->sheets.size()); }

QStringList Workbook::sheet_names() const {
    QStringList names;
    for (const SheetData& s : d_->sheets)
        names << s.name;
    return names;
}

int Workbook::sheet_index(const QString& name) const {
    for (int i = 0; i < d_->sheets.size(); ++i)
        if (d_->sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Sheet Workbook::sheet(int index) const {
    if (index < 0 || index >= d_->sheets.size())
        return Sheet(nullptr);
    return Sheet(&d_->sheets[index]);
}

}  // namespace md::excel
