#pragma once
// libfreexl takes the lengths written inside an .xls workbook stream on trust, and a damaged
// file can make it read past its buffers. The stream is checked here before it is handed on.
// Private to platform/excel.
#include <QByteArray>

namespace md::excel::detail {

// The workbook stream as libfreexl is to read it, or empty when it is damaged: every record it
// keeps lies inside the stream and every record whose content holds lengths or counts agrees
// with its own size. It ends with the last complete substream (a BOF with its EOF), and charts
// nested inside sheets are left out, with the sheets' offsets moved to match: libfreexl gives up
// on a sheet that holds one, and neither holds anything to import.
QByteArray checked_biff_stream(const QByteArray& stream);

}  // namespace md::excel::detail
