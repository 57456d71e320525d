#pragma once
// Every message box, file dialog, print preview and "open with the associated program" of the
// program goes through these facades, so that a test can answer them instead of a person.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QPrinter;

namespace md::ui {

enum class Buttons { Ok = 0, OkCancel = 1 };
enum class Answer { Ok, Cancel };

// Shows `text` (title "提示" unless given). Returns Ok or Cancel; only Ok goes on.
Answer message_box(const QString& text, Buttons buttons = Buttons::Ok, const QString& title = QString(),
                   QWidget* parent = nullptr);
inline bool confirm(const QString& text, const QString& title = QString(), QWidget* parent = nullptr) {
    return message_box(text, Buttons::OkCancel, title, parent) == Answer::Ok;
}

// File dialogs. Return the chosen path, or an empty text when cancelled.
QString save_file_name(const QString& caption, const QString& default_path, const QString& filter,
                       QWidget* parent = nullptr);
QString open_file_name(const QString& caption, const QString& dir, const QString& filter,
                       QWidget* parent = nullptr);

// Print preview: `paint` renders onto the printer. Returns true when it was shown.
bool print_preview(const std::function<void(QPrinter*)>& paint, QWidget* parent = nullptr);
// Print dialog before printing; false when the user cancelled.
bool print_dialog(QPrinter* printer, QWidget* parent = nullptr);
// Opens a file with the desktop's associated program (a spreadsheet, a document).
bool open_with_associated_program(const QString& path);

// Test hooks: while a test harness is installed, nothing is shown to a person.
struct ShownMessage { QString text; QString title; Buttons buttons; };
class TestHarness {
public:
    TestHarness();    // installs itself
    ~TestHarness();   // uninstalls
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;
    // Answers for the next OK/Cancel questions, in order; when the queue is empty, Ok. An
    // OK-only box takes no queued answer (it has only one), but is recorded like every other.
    void queue_answers(std::initializer_list<Answer> answers);
    void queue_file_names(std::initializer_list<QString> names);   // for both file dialogs
    // Called for every box instead of showing it; its answer counts for a question when no
    // queued answer was left. May be empty.
    std::function<Answer(const ShownMessage&)> on_message;
    // Receives the preview's printer (a PDF in a temporary folder) before the pages are painted
    // into it, so that a test may set its own output file name.
    std::function<void(QPrinter*)> on_print_preview;
    bool print_dialog_result = true;

    QList<ShownMessage> messages;           // every message shown, in order
    QStringList file_dialogs;               // captions of the file dialogs shown
    QStringList opened_files;               // paths handed to open_with_associated_program
                                            // (it answers whether the file exists)
    int previews = 0;
    QString last_message() const { return messages.isEmpty() ? QString() : messages.last().text; }
    QStringList message_texts() const;
    void clear();

    static TestHarness* current();
    QList<Answer> answers_;
    QStringList file_names_;
private:
    TestHarness* previous_ = nullptr;   // an enclosing harness comes back when this one ends
};

}  // namespace md::ui
