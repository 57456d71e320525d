#pragma once
// Lays a loaded template and its data out on pages and paints them. One painting path serves the
// preview, the printer and PDF files: everything is drawn onto a QPagedPaintDevice.
#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class QPagedPaintDevice;

namespace md::report {

// The rows the detail grid's query delivered.
struct Data {
    QStringList names;
    QList<int> kinds;               // field kind of each field
    QList<QVariantList> rows;
    int index(const QString& name) const;   // case-insensitive, -1 when absent
    int index(const QStringList& candidates) const;
};

// Display text of a value of a field kind with a template format (see FORMAT.md).
QString format_value(const QVariant& v, int kind, const QString& format);
// The kind a value carries by itself (for parameters and untyped fields).
int kind_of_value(const QVariant& v);

class Renderer {
public:
    Renderer(const Template& t, const Data& data);
    ~Renderer();
    // Paints every page on `device` (the painter begins and ends here). False when it cannot.
    bool render(QPagedPaintDevice* device);
    int page_count() const;

private:
    struct Impl;
    Impl* d_;
};

}  // namespace md::report
