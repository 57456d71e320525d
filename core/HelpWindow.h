#pragma once
// 帮助文档: the program's own help pages (help/intro.html of the run directory).
#include <QWidget>

class QTextBrowser;

namespace md {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // False when the help page is missing from the run directory.
    bool loaded() const { return loaded_; }
    QTextBrowser* browser() const { return browser_; }

    // The one help window of the program, created on first use and raised afterwards.
    static HelpWindow* show_help(QWidget* parent = nullptr);

private:
    QTextBrowser* browser_ = nullptr;
    bool loaded_ = false;
};

}  // namespace md
