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
// `facts` tells what libfreexl would take on: it sets aside room for every cell inside a
// sheet's dimensions, and a string pointer for every item the shared string table counts.
struct BiffFacts {
    qint64 sheets = 0;   // BOUNDSHEET records
    qint64 cells = 0;    // the dimensions' rows times columns, all sheets together
    qint64 strings = 0;  // items of the shared string table
    bool shared_substream = false;   // two sheets name one substream: libfreexl reads it for each
};
QByteArray checked_biff_stream(const QByteArray& stream, BiffFacts* facts = nullptr);

}  // namespace md::excel::detail
