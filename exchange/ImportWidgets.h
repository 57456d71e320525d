#pragma once
// What the import windows share beside their list tools: the workbook filter of the file
// dialog, the percent bars, and the pick of a first "编号" name.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QLineEdit;
class QProgressBar;
class QWidget;

namespace md::excel { class Workbook; }

namespace md::exchange {

QString workbook_file_filter();
// The file dialog of 按钮_选择: the chosen path goes into `box`.
void choose_workbook(QLineEdit* box, QWidget* parent);
// Reads the workbook off the window's thread with its progress window; a failure other than
// 取消 gets the reader's message.
bool read_workbook(excel::Workbook& book, const QString& path, QWidget* parent);
// The workbook of a window's chosen file, read once: the steps of an import (reading its
// columns, then importing) share it until another file is chosen or the file changes on disk.
class ChosenWorkbook {
public:
    ChosenWorkbook();
    ~ChosenWorkbook();
    // The workbook at `path`, read through read_workbook() unless it was read already and the
    // file's bytes are the same since (a digest, far cheaper than reading it); null when it
    // cannot be read.
    const excel::Workbook* read(const QString& path, QWidget* parent);

private:
    std::unique_ptr<excel::Workbook> book_;
    QString path_;
    QByteArray digest_;   // of the file as it was read
};

// 0..100, starting at 0.
QProgressBar* make_progress_bar(const QString& name, QWidget* parent);
// Shows done/total in percent and lets the window paint (no user input meanwhile).
void show_progress(QProgressBar* bar, int done, int total);
// The first name holding 编号, else 0 (the first name); -1 for no names.
int first_number_column(const QStringList& names);

}  // namespace md::exchange
