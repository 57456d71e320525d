#pragma once
// What the import windows share beside their list tools: the workbook filter of the file
// dialog, the percent bars, and the pick of a first "编号" name.
#include <QString>
#include <QStringList>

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
// 0..100, starting at 0.
QProgressBar* make_progress_bar(const QString& name, QWidget* parent);
// Shows done/total in percent and lets the window paint (no user input meanwhile).
void show_progress(QProgressBar* bar, int done, int total);
// The first name holding 编号, else 0 (the first name); -1 for no names.
int first_number_column(const QStringList& names);

}  // namespace md::exchange
