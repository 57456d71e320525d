/*
 * Holds the steps the import windows share: picking a workbook, reading it, showing progress and
 * choosing a likely number column. A ChosenWorkbook passes its reads on to read_workbook(), which
 * reports failures to the user, and it keeps the workbook with its path and digest so that a later
 * step on unchanged bytes skips the reading.
 */
#include "exchange/ImportWidgets.h"

#include "core/WorkbookReadWindow.h"
#include "platform/excel/Workbook.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>

namespace md::exchange {

QString workbook_file_filter() { return QStringLiteral("EXCEL2003文档 (*.xls);;EXCEL2007以上文档 (*.xlsx)"); }

void choose_workbook(QLineEdit* box, QWidget* parent) {
    const QString path = ui::open_file_name(QStringLiteral("选择EXCEL文档"), QString(), workbook_file_filter(), parent);
    if (!path.isEmpty())
        box->setText(path);
}

bool read_workbook(excel::Workbook& book, const QString& path, QWidget* parent) {
    if (WorkbookReadWindow::read(book, path, parent))
        return true;
    if (book.error() != excel::WorkbookError::cancelled)
        ui::message_box(book.error_message(), ui::Buttons::Ok, QString(), parent);
    return false;
}

ChosenWorkbook::ChosenWorkbook() = default;

// Defined here because the header only forward-declares excel::Workbook, and unique_ptr needs the
// complete type to delete it.
ChosenWorkbook::~ChosenWorkbook() = default;

namespace {

QByteArray file_digest(const QString& path) {
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha1);
    // A file that cannot be opened or read gives an empty digest, which read() never accepts as a
    // match.
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
}

}  // namespace

const excel::Workbook* ChosenWorkbook::read(const QString& path, QWidget* parent) {
    // Taken before the workbook is read: a file changed during the reading then differs from the
    // stored digest at the next call and is read again.
    const QByteArray digest = file_digest(path);
    if (book_ && book_->is_open() && path == path_ && !digest.isEmpty() && digest == digest_)
        return book_.get();
    if (!book_)
        book_ = std::make_unique<excel::Workbook>();
    path_ = path;
    digest_ = digest;
    // The caller gets a borrowed pointer. The next read of another file refills the same Workbook
    // object, so results of an earlier call must not be kept across it.
    return read_workbook(*book_, path, parent) ? book_.get() : nullptr;
}

QProgressBar* make_progress_bar(const QString& name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

void show_progress(QProgressBar* bar, int done, int total) {
    // The product is 64-bit because done * 100 would overflow an int above 21,474,836 rows. A
    // total of 0 counts as finished and shows 100.
    bar->setValue(total > 0 ? int(qint64(done) * 100 / total) : 100);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int first_number_column(const QStringList& names) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].contains(QStringLiteral("编号")))
            return i;
    return names.isEmpty() ? -1 : 0;
}

}  // namespace md::exchange
