#pragma once
// The red labels of the fields a save tests, and the test itself.
//
// Contract:
// - The controls are tested in the order they were added; the first empty one (see
//   control_is_empty: a blank is not empty) fails the test with the one message, shown through
//   platform/ui/MessageBox.h. The message is a setting; default_required_message() is the
//   common one.
// - A label passed with a control is shown in red. A red label may also be set on its own
//   (mark_required) for a field the window marks but tests in its own way.
#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace md::forms {

// "标红的信息必须录入，请录入后再保存！".
QString default_required_message();
// Shows the label's text in red (or back in the normal colour).
void mark_required(QLabel* label, bool red = true);
bool is_marked_required(const QLabel* label);

class RequiredFields {
public:
    explicit RequiredFields(const QString& message = default_required_message()) : message_(message) {}

    void add(QWidget* control, QLabel* label = nullptr);
    void set_message(const QString& message) { message_ = message; }
    const QString& message() const { return message_; }
    const QList<QWidget*>& controls() const { return controls_; }

    // The first empty control in order; null when all are filled.
    QWidget* first_empty() const;
    // True when all are filled; otherwise shows the message to `parent` and gives false.
    bool check(QWidget* parent = nullptr) const;

private:
    QString message_;
    QList<QWidget*> controls_;
};

}  // namespace md::forms
