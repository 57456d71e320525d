/*
 * Runs the modal Qt dialogs, or answers in their place while g_harness points to an installed
 * TestHarness. Each facade looks at that pointer first, so with a harness no dialog opens and no
 * outside program starts. Harnesses nest through previous_, and the innermost one answers. The
 * pointer is a plain global without a lock, so harness and dialogs belong on the GUI thread.
 */
#include "platform/ui/MessageBox.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace md::ui {

namespace {

TestHarness* g_harness = nullptr;

QString title_or_default(const QString& title) {
    return title.isEmpty() ? QStringLiteral("提示") : title;
}

// The harness's next queued file name; an empty text (a cancelled dialog) when none is left.
QString take_file_name(TestHarness* h, const QString& caption) {
    // Save and open dialogs draw from one queue, so names must be queued in the order the dialogs
    // come up.
    h->file_dialogs.append(caption);
    return h->file_names_.isEmpty() ? QString() : h->file_names_.takeFirst();
}

}  // namespace

Answer message_box(const QString& text, Buttons buttons, const QString& title, QWidget* parent) {
    const QString shown_title = title_or_default(title);
    if (TestHarness* h = g_harness) {
        const ShownMessage m{text, shown_title, buttons};
        h->messages.append(m);
        Answer a = Answer::Ok;
        bool answered = false;
        // An OK-only box has one answer; queued answers are kept for the questions.
        if (buttons == Buttons::OkCancel && !h->answers_.isEmpty()) {
            a = h->answers_.takeFirst();
            answered = true;
        }
        // The callback runs even when a queued answer was taken, but its answer is then dropped.
        // With one Cancel queued and a callback that returns Ok, the first question gives Cancel
        // and the next one Ok.
        if (h->on_message) {
            const Answer b = h->on_message(m);
            if (!answered)
                a = b;
        }
        return buttons == Buttons::OkCancel ? a : Answer::Ok;
    }

    QMessageBox box(buttons == Buttons::OkCancel ? QMessageBox::Question : QMessageBox::Information,
                    shown_title, text, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    if (buttons == Buttons::OkCancel) {
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        // Esc and the window's close button count as a click on the escape button: Cancel in a
        // question, but 确定 in an OK-only box, which therefore still returns Ok.
        box.setEscapeButton(cancel);
    } else {
        box.setEscapeButton(ok);
    }
    box.setDefaultButton(ok);
    box.exec();
    // Closing the box any other way than with 确定 does not go on.
    return box.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
}

QString save_file_name(const QString& caption, const QString& default_path, const QString& filter,
                       QWidget* parent) {
    if (TestHarness* h = g_harness)
        return take_file_name(h, caption);
    return QFileDialog::getSaveFileName(parent, caption, default_path, filter);
}

QString open_file_name(const QString& caption, const QString& dir, const QString& filter, QWidget* parent) {
    if (TestHarness* h = g_harness)
        return take_file_name(h, caption);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

bool print_preview(const std::function<void(QPrinter*)>& paint, QWidget* parent) {
    if (TestHarness* h = g_harness) {
        ++h->previews;
        // The pages are still painted, into a PDF that the test may redirect.
        QTemporaryDir dir;
        // Declared after dir, so the printer is gone before the folder is deleted together with
        // its PDF.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("preview.pdf")));
        if (h->on_print_preview)
            h->on_print_preview(&printer);
        if (paint)
            paint(&printer);
        return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(QStringLiteral("打印预览"));
    // The dialog can ask for the pages again, for example after a change of paper or orientation,
    // so paint must be able to run more than once.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&paint](QPrinter* p) {
        if (paint)
            paint(p);
    });
    dlg.resize(1000, 680);
    dlg.exec();
    return true;
}

bool print_dialog(QPrinter* printer, QWidget* parent) {
    if (TestHarness* h = g_harness)
        return h->print_dialog_result;
    QPrintDialog dlg(printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

bool open_with_associated_program(const QString& path) {
    if (TestHarness* h = g_harness) {
        h->opened_files.append(path);
        return QFileInfo::exists(path);
    }
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

// previous_ takes the old pointer before the body overwrites it. Harnesses must end in the reverse
// order of their creation, as local objects do, for the right one to come back.
TestHarness::TestHarness() : previous_(g_harness) { g_harness = this; }

TestHarness::~TestHarness() { g_harness = previous_; }

void TestHarness::queue_answers(std::initializer_list<Answer> answers) {
    for (Answer a : answers)
        answers_.append(a);
}

void TestHarness::queue_file_names(std::initializer_list<QString> names) {
    for (const QString& n : names)
        file_names_.append(n);
}

QStringList TestHarness::message_texts() const {
    QStringList out;
    for (const ShownMessage& m : messages)
        out.append(m.text);
    return out;
}

// Empties the records and both queues; the callbacks and print_dialog_result stay as set, and the
// harness stays installed.
void TestHarness::clear() {
    messages.clear();
    file_dialogs.clear();
    opened_files.clear();
    previews = 0;
    answers_.clear();
    file_names_.clear();
}

TestHarness* TestHarness::current() { return g_harness; }

}  // namespace md::ui
