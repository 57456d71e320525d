#pragma once
// Small makers for the controls every edit window lays out, named by their control names
// (objectName, such as 编辑框_姓名), so that windows do not each write their own.
//
// Contract:
// - make_button: a push button that Enter does not press (no auto-default).
// - make_column_box: 编辑框_<column>, taking at most what the column holds (its text length in
//   the schema; no limit for other kinds or unknown names).
// - PairGrid lays out label and control pairs, `per_row` pairs on a row; a wide pair takes a row
//   of its own.
#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace md::forms {

QPushButton* make_button(const QString& name, const QString& text, QWidget* parent);
QLabel* make_label(const QString& name, const QString& text, QWidget* parent, bool red = false);
QLineEdit* make_box(const QString& name, QWidget* parent, int max_length = 0, bool read_only = false);
QPlainTextEdit* make_memo(const QString& name, QWidget* parent);
QGroupBox* make_group(const QString& name, const QString& caption, QWidget* parent);
// 编辑框_<column>, its length limited to the column's.
QLineEdit* make_column_box(const QString& table, const QString& column, QWidget* parent, bool read_only = false);
// The text length a column holds (text(N)); 0 for no limit or an unknown name.
int column_text_length(const QString& table, const QString& column);

class PairGrid {
public:
    PairGrid(QGridLayout* grid, int per_row) : grid_(grid), per_row_(per_row > 0 ? per_row : 1) {}
    // `label` may be null (a check box that carries its own text).
    void add(QWidget* label, QWidget* control, bool wide = false);
    QGridLayout* grid() const { return grid_; }

private:
    QGridLayout* grid_;
    int per_row_;
    int n_ = 0;
};

}  // namespace md::forms
