/*
 * Builds a list dialog from a configuration and runs its query, pick, edit, delete and export
 * actions on the configured table. The constructor only lays out controls and connects signals; it
 * lists nothing, so load_list has to be called once the object is complete, when its virtual
 * add_conditions reaches the derived class. A keyword query stores its text and mode, and later
 * reloads apply them again. Grid clicks and cursor moves store the picked number, which modify
 * hands to open_editor and delete puts into its statement.
 */
#include "orglife/KeywordListWindow.h"

#include "core/AppState.h"
#include "core/ExcelExport.h"
#include "core/GridFill.h"
#include "forms/Widgets.h"
#include "orglife/OrgLifeData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::orglife {

KeywordListWindow::KeywordListWindow(KeywordListConfig config, QWidget* parent)
    : QDialog(parent), config_(std::move(config)) {
    setObjectName(config_.window_name);
    setWindowTitle(config_.caption);
    resize(1000, 620);
    layout_ = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QPushButton* add = forms::make_button(config_.add_name, config_.add_text, this);
    QPushButton* modify = forms::make_button(config_.modify_name, config_.modify_text, this);
    QPushButton* remove = forms::make_button(config_.delete_name, config_.delete_text, this);
    QPushButton* export_button = forms::make_button(QStringLiteral("按钮_导出到EXCEL"), QStringLiteral("导出到EXCEL"), this);
    for (QPushButton* b : {add, modify, remove, export_button}) bar->addWidget(b);
    bar->addStretch();
    field_ = new QComboBox(this);
    field_->setObjectName(QStringLiteral("组合框_查询字段"));
    field_->addItems(config_.query_fields);
    // Selects the matching item of this non-editable box; a default missing from query_fields
    // leaves the first item selected.
    field_->setCurrentText(config_.default_query_field);
    keyword_box_ = forms::make_box(QStringLiteral("编辑框_关键词"), this);
    QPushButton* query = forms::make_button(QStringLiteral("按钮_关键词查询"), QStringLiteral("关键词查询"), this);
    bar->addWidget(new QLabel(QStringLiteral("查询字段"), this));
    bar->addWidget(field_);
    bar->addWidget(keyword_box_);
    bar->addWidget(query);
    layout_->addLayout(bar);
    grid_ = new ui::Grid(this);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    layout_->addWidget(grid_, 1);

    connect(add, &QPushButton::clicked, this, [this] { on_add_clicked(); });
    connect(modify, &QPushButton::clicked, this, [this] { on_modify_clicked(); });
    connect(remove, &QPushButton::clicked, this, [this] { on_delete_clicked(); });
    connect(export_button, &QPushButton::clicked, this, [this] { on_export_clicked(); });
    connect(query, &QPushButton::clicked, this, [this] { on_keyword_query_clicked(); });
    connect(grid_, &ui::Grid::resized, this, &KeywordListWindow::size_columns);
    connect(grid_, &ui::Grid::cursor_changed, this, [this](int r, int) { on_row_picked(r); });
    connect(grid_, &ui::Grid::cell_clicked, this, [this](int r, int) { on_row_picked(r); });
}

// Inserting at the grid's own index pushes the grid down, so several controls stack in the order
// of the calls.
void KeywordListWindow::insert_above_grid(QWidget* w) { layout_->insertWidget(layout_->indexOf(grid_), w); }

void KeywordListWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

void KeywordListWindow::add_conditions(QStringList&, QVariantList&) const {}

void KeywordListWindow::load_list() {
    QStringList where;
    QVariantList params;
    // Conditions and values are appended in step, the register's own before the keyword's, because
    // the placeholders are filled by position.
    add_conditions(where, params);
    // An empty keyword lists the rows whose column holds a value; a column name that is not one
    // of the list's lists nothing.
    if (query_mode_ == 1 && !add_keyword_condition(config_.table, field_->currentText(), config_.query_fields, keyword_,
                                                   app().dialect(), where, params))
        where << QStringLiteral("1 = 0");
    // Names cannot be bound as parameters, so table and columns are pasted in from the
    // configuration. Only values go through params.
    QString sql = QStringLiteral("select ") + config_.columns.join(QLatin1Char(',')) + QStringLiteral(" from ") + config_.table;
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    sql += order_by_code(config_.columns.first());
    Recordset rs(app().shared_connection);
    // A query the database refuses lists nothing.
    if (!rs.open(sql, params)) rs.close();
    {
        const ui::Grid::RefillGuard guard(*grid_);
        fill_grid_from_recordset(*grid_, {}, rs, false, true);
        // Row 0 is below the first row on_row_picked accepts, so moving the cursor there leaves
        // picked_no_ as it was.
        grid_->set_cursor(0, 0);
        // The widths inside the refill: the view lays out and draws the new rows once.
        size_columns();
    }
    rs.close();
}

void KeywordListWindow::size_columns() {
    if (grid_->columns() > 0) size_grid_columns(*grid_);
}

void KeywordListWindow::on_keyword_query_clicked() {
    // The text is copied on the click, so typing without querying does not change later reloads.
    // The column is read from the combo box at each load.
    keyword_ = keyword_box_->text();
    query_mode_ = 1;
    load_list();
}

// Data rows run from 1 to rows() - 1, and cell 1 holds the number because cell 0 is the 序号 column.
// A row outside that range keeps the earlier pick.
void KeywordListWindow::on_row_picked(int row) {
    if (row < 1 || row >= grid_->rows()) return;
    picked_no_ = grid_->cell_text(row, 1);
}

void KeywordListWindow::on_add_clicked() { open_editor(1, QString()); }

void KeywordListWindow::on_modify_clicked() {
    if (picked_no_.isEmpty()) {
        say(config_.modify_refusal);
        return;
    }
    open_editor(0, picked_no_);
}

void KeywordListWindow::on_delete_clicked() {
    if (picked_no_.isEmpty()) {
        say(config_.delete_refusal);
        return;
    }
    if (!ui::confirm(config_.delete_question, QString(), this)) return;
    // A null connection ends the chain below at once and is reported as a failed delete, with pick
    // and list unchanged.
    Connection* c = app().shared_connection;
    // A row another workstation deleted first is no delete of this one.
    const bool deleted =
        c &&
        c->execute(QStringLiteral("delete from %1 where %2 = ?").arg(config_.table, config_.columns.first()), {picked_no_}) &&
        c->rows_affected() > 0;
    if (!deleted) {
        say(QStringLiteral("删除失败！"));
        return;
    }
    // The number no longer has a row, so it is dropped; modify and delete then refuse until
    // another row is picked.
    picked_no_.clear();
    load_list();
}

void KeywordListWindow::on_export_clicked() { export_grid_to_excel(*grid_, config_.caption, this); }

}  // namespace md::orglife
