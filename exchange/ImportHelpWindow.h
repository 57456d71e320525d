#pragma once
// 数据导入操作帮助: the cell import's help text, excel导入说明.txt of the run directory, shown
// beside the import window (modeless).
#include <QWidget>

class QPlainTextEdit;

namespace md::exchange {

class ImportHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit ImportHelpWindow(QWidget* parent = nullptr);
    // The file's text: UTF-8 when it is valid UTF-8, else GBK; empty for a missing file.
    static QString help_text(const QString& path);

private:
    QPlainTextEdit* text_;
};

}  // namespace md::exchange
