/*
 * Edits a table of code and name pairs whose table, columns, labels and code format come from the
 * configuration. The window is either browsing or editing, and set_edit_state switches the buttons
 * and boxes between the two. Picking a grid row fills the boxes; 新增 proposes the next code and 修改
 * keeps the shown one, and the add mode they leave in the application state tells the save whether
 * to insert or update. A successful save or delete reloads the grid, which also refills the boxes.
 */
#include "core/GridOptionEditor.h"
#include "core/AppState.h"
#include "core/GridFill.h"
#include "core/ListOptionEditor.h"
#include "core/RecordCodes.h"
#include "platform/db/Schema.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

GridOptionEditor::GridOptionEditor(const GridOptionConfig& config, QWidget* parent)
    : QDialog(parent), config_(config) {
    setObjectName(config_.window_name);
    setWindowTitle(config_.caption);

    auto* layout = new QVBoxLayout(this);
    auto* buttons_frame = new QGroupBox(this);
    buttons_frame->setObjectName(QStringLiteral("分组框1"));
    auto* buttons = new QHBoxLayout(buttons_frame);
    new_ = named_button("按钮_新增", "新增", buttons_frame);
    modify_ = named_button("按钮_修改", "修改", buttons_frame);
    save_ = named_button("按钮_保存", "保存", buttons_frame);
    delete_ = named_button("按钮_删除", "删除", buttons_frame);
    for (QPushButton* b : {new_, modify_, save_, delete_}) buttons->addWidget(b);
    layout->addWidget(buttons_frame);

    auto* grid_frame = new QGroupBox(config_.grid_caption, this);
    grid_frame->setObjectName(QStringLiteral("分组框3"));
    auto* grid_layout = new QVBoxLayout(grid_frame);
    grid_ = new ui::Grid(grid_frame);
    grid_->setObjectName(QStringLiteral("高级表格1"));
    grid_layout->addWidget(grid_);
    layout->addWidget(grid_frame, 1);

    if (!config_.note.isEmpty()) {
        auto* note = new QLabel(config_.note, this);
        note->setObjectName(QStringLiteral("标签_提示"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    edit_area_ = new QGroupBox(this);
    edit_area_->setObjectName(QStringLiteral("分组框_编辑区"));
    auto* edit_layout = new QGridLayout(edit_area_);
    code_ = new QLineEdit(edit_area_);
    code_->setObjectName(config_.code_box_name);
    // The code is not typed by hand: it comes from the picked row or from options_next_code.
    code_->setReadOnly(true);
    name_ = new QLineEdit(edit_area_);
    name_->setObjectName(config_.name_box_name);
    edit_layout->addWidget(new QLabel(config_.code_label, edit_area_), 0, 0);
    edit_layout->addWidget(code_, 0, 1);
    edit_layout->addWidget(new QLabel(config_.name_label, edit_area_), 1, 0);
    edit_layout->addWidget(name_, 1, 1);
    layout->addWidget(edit_area_);
    resize(380, 460);

    connect(grid_, &ui::Grid::cursor_changed, this, [this] { options_on_row_picked(); });
    connect(new_, &QPushButton::clicked, this, [this] { options_on_new(); });
    connect(modify_, &QPushButton::clicked, this, [this] { options_on_modify(); });
    connect(save_, &QPushButton::clicked, this, [this] { options_on_save(); });
    connect(delete_, &QPushButton::clicked, this, [this] { options_on_delete(); });

    // Has to come last, because it sets the state of the buttons, boxes and grid created above and
    // loads the first rows.
    options_created();
}

// Tells whether the configured table has both columns. Table and column names cannot be bound as
// parameters and are joined into the SQL text, so each statement here is built after this check,
// while codes and names are bound.
bool GridOptionEditor::columns_known() const {
    const Schema& s = Schema::instance();
    return s.has_column(config_.table, config_.code_column) && s.has_column(config_.table, config_.name_column);
}

void GridOptionEditor::options_created() {
    AppState& a = app();
    // The shared recordset is used when the configuration asks for it and one exists, else the
    // window's own. It must be bound before options_load_grid opens it.
    rs_ = config_.use_shared_recordset && a.shared_recordset ? a.shared_recordset : &own_rs_;
    rs_->bind(a.shared_connection);
    set_edit_state(false);
    options_load_grid();
}

void GridOptionEditor::set_edit_state(bool editing) {
    editing_ = editing;
    new_->setEnabled(!editing);
    modify_->setEnabled(!editing);
    delete_->setEnabled(!editing);
    save_->setEnabled(editing);
    edit_area_->setEnabled(editing);
    // Without the lock, the user can pick another row while editing and the boxes follow it, so
    // the code at save time may differ from the proposed one.
    if (config_.lock_grid_while_editing) grid_->setEnabled(!editing);
}

void GridOptionEditor::options_load_grid() {
    Recordset& rs = *rs_;
    {
        const ui::Grid::RefillGuard guard(*grid_);
        if (columns_known() &&
            rs.open(QStringLiteral("select ") + config_.code_column + QLatin1Char(',') + config_.name_column +
                    QStringLiteral(" from ") + config_.table + QStringLiteral(" order by ") + config_.code_column)) {
            // No totals, no tick column, but a serial column: the serial is in column 0, the code
            // in 1 and the name in 2, the positions options_on_row_picked reads.
            fill_grid_from_recordset(*grid_, {}, rs, false, true);
        } else {
            grid_->reset();
        }
        // The fill leaves the recordset open, and it may be the shared one, so it is closed here
        // whether or not the query worked.
        rs.close();
        grid_->set_column_width(0, 40);
        grid_->set_column_width(1, 100);
        if (grid_->rows() > 1) grid_->set_cursor(1, 1);
    }
    // The boxes follow the first row; with no row left they are emptied, so that 修改 and 删除
    // never act on a code that is gone.
    if (grid_->rows() > 1) {
        options_on_row_picked();
    } else {
        code_->clear();
        name_->clear();
    }
}

void GridOptionEditor::options_on_row_picked() {
    const int row = grid_->cursor_row();
    // Row 0 is the header. For it, or for a cursor outside the grid, the boxes keep their
    // contents.
    if (row < 1 || row >= grid_->rows()) return;
    code_->setText(grid_->cell_text(row, 1));
    name_->setText(grid_->cell_text(row, 2));
}

// Gives an empty text when the columns or the connection are missing. The save then refuses the
// empty code with its failure message.
QString GridOptionEditor::options_next_code() {
    if (!columns_known() || !app().shared_connection) return QString();
    const RecordNumberScheme scheme{config_.prefix, CodePeriod::None, config_.width};
    return scheme.next_stored_code(*app().shared_connection, config_.table, config_.code_column);
}

void GridOptionEditor::options_on_new() {
    set_edit_state(true);
    // The proposal is not reserved in the table. It is remembered so that the save can tell a code
    // taken meanwhile from one picked in the grid.
    proposed_code_ = options_next_code();
    code_->setText(proposed_code_);
    name_->clear();
    app().option_editor_add_mode = 1;
}

bool GridOptionEditor::code_shown() {
    if (!code_->text().isEmpty()) return true;
    ui::message_box(QStringLiteral("当前没有数据被选择，不能执行此操作！"), ui::Buttons::Ok, {}, this);
    return false;
}

void GridOptionEditor::options_on_modify() {
    if (!code_shown()) return;
    set_edit_state(true);
    app().option_editor_add_mode = 0;
}

// The connection is used without a null test, so callers must have checked it and columns_known
// first, as options_on_save does.
bool GridOptionEditor::insert_code(const QString& code, const QString& name) {
    return app().shared_connection->execute(QStringLiteral("insert into ") + config_.table + QLatin1String(" (") +
                                                config_.code_column + QLatin1Char(',') + config_.name_column +
                                                QStringLiteral(") values (?, ?)"),
                                            {code, name});
}

void GridOptionEditor::options_on_save() {
    const QString name = name_->text();
    if (name.isEmpty()) {
        ui::message_box(QStringLiteral("请输入类别名！"), ui::Buttons::Ok, {}, this);
        return;
    }
    Connection* conn = app().shared_connection;
    const QString code = code_->text();
    bool ok = false;
    if (conn && columns_known() && !code.isEmpty()) {
        if (app().option_editor_add_mode == 1) {
            ok = insert_code(code, name);
            // Another workstation stored the proposed code meanwhile: take the next free one.
            // A code the user picked from the grid stays a refused duplicate.
            if (!ok && code == proposed_code_) {
                const RecordNumberScheme scheme{config_.prefix, CodePeriod::None, config_.width};
                const QString stored = insert_with_next_code(
                    *conn, scheme, config_.table, config_.code_column,
                    [&](const QString& next) { return insert_code(next, name); });
                ok = !stored.isEmpty();
                if (ok) code_->setText(stored);
            }
        } else {
            ok = conn->execute(QStringLiteral("update ") + config_.table + QStringLiteral(" set ") +
                                   config_.name_column + QStringLiteral(" = ? where ") + config_.code_column +
                                   QStringLiteral(" = ?"),
                               {name, code}) &&
                 conn->rows_affected() > 0;
        }
    }
    // Returns with the editing state still on, so the entered name stays in the box for another
    // try.
    if (!ok) {
        ui::message_box(QStringLiteral("数据保存失败！"), ui::Buttons::Ok, {}, this);
        return;
    }
    proposed_code_.clear();
    // The reload puts the cursor on the first row, not on the saved one, and the boxes follow it.
    options_load_grid();
    set_edit_state(false);
}

// Acts on the code in the box, not on the grid cursor. The number of deleted rows is not tested,
// unlike in the update; on failure the grid and the boxes stay as they were.
void GridOptionEditor::options_on_delete() {
    if (!code_shown()) return;
    const QString code = code_->text();
    Connection* conn = app().shared_connection;
    const bool ok = conn && columns_known() &&
                    conn->execute(QStringLiteral("delete from ") + config_.table + QStringLiteral(" where ") +
                                      config_.code_column + QStringLiteral(" = ?"),
                                  {code});
    if (!ok) {
        ui::message_box(QStringLiteral("删除失败！"), ui::Buttons::Ok, {}, this);
        return;
    }
    options_load_grid();
}

}  // namespace md
