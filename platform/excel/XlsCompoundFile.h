#pragma once
// OLE compound files: the container of .xls workbooks, and of .xlsx workbooks protected with a
// password to open. Private to platform/excel.
#include <QByteArray>
#include <QList>
#include <QString>

namespace md::excel::detail {

class CompoundFile {
public:
    // Reads the header, the allocation tables and the directory; false when they are not sound.
    bool load(const QByteArray& file);
    // Names compare without regard to case, as the format has it.
    bool has_stream(const QString& name) const;
    // A stream's bytes; false when it is missing or its sectors are not all in the file.
    bool stream(const QString& name, QByteArray& out) const;

    // A new, well-formed compound file holding the one stream (empty when it is too large).
    static QByteArray build(const QString& name, const QByteArray& data);

private:
    struct Entry {
        QString name;
        int type = 0;   // 1 storage, 2 stream, 5 root
        quint32 start = 0;
        quint64 size = 0;
    };
    const Entry* find(const QString& name) const;
    bool regular_chain(quint32 start, quint64 size, QByteArray& out) const;
    bool table_chain(quint32 start, QList<quint32>& table) const;

    QByteArray file_;
    qint64 sector_size_ = 512;
    qint64 sector_count_ = 0;
    quint32 mini_cutoff_ = 4096;
    QList<quint32> fat_, mini_fat_;
    QList<Entry> entries_;
};

}  // namespace md::excel::detail
