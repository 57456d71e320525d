#pragma once
// Shown while the server database is created; its log lists every statement and its result.
#include <QWidget>

class QPlainTextEdit;

namespace md {

class DatabaseCreationWindow : public QWidget {
    Q_OBJECT
public:
    explicit DatabaseCreationWindow(QWidget* parent = nullptr);
    void append(const QString& text);
    QString log() const;
private:
    QPlainTextEdit* status_ = nullptr;
};

}  // namespace md
