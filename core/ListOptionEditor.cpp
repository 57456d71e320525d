#include "core/ListOptionEditor.h"
#include "core/AppState.h"
#include "platform/db/Schema.h"
#include "platform/ui/MessageBox.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace md {

QPushButton* named_button(const char* name, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

ListOptionEditor::ListOptionEditor(const ListOptionConfig& config, QWidget* parent)
    : QDialog(parent), config_(config) {
    if (config_.edit_box_name.isEmpty()) config_.edit_box_name = QStringLiteral("编辑框_") + config_.column;
    if (config_.group_caption.isEmpty()) config_.group_caption = config_.column;
    setObjectName(config_.window_name);
    setWindowTitle(config_.caption);

    auto* layout = new QVBoxLayout(this);
    frame_ = new QGroupBox(config_.group_caption, this);
    frame_->setObjectName(QStringLiteral("分组框3"));
    auto* frame_layout = new QVBoxLayout(frame_);
    list_ = new QListWidget(frame_);
    list_->setObjectName(QStringLiteral("列表框1"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    frame_layout->addWidget(list_);
    edit_ = new QLineEdit(frame_);
    edit_->setObjectName(config_.edit_box_name);
    frame_layout->addWidget(edit_);
    layout->addWidget(frame_);

    auto* buttons = new QHBoxLayout;
    add_ = named_button("按钮_添加", "添加", this);
    buttons->addWidget(add_);
    if (config_.variant == ListOptionConfig::Variant::BrowseEdit) {
        modify_ = named_button("按钮_修改", "修改", this);
        buttons->addWidget(modify_);
    }
    save_ = named_button("按钮_保存", "保存", this);
    delete_ = named_button("按钮_删除", "删除", this);
    buttons->addWidget(save_);
    buttons->addWidget(delete_);
    layout->addLayout(buttons);
    resize(300, 380);

    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { options_on_item_picked(); });
    connect(list_, &QListWidget::itemClicked, this, [this] { options_on_item_picked(); });
    connect(add_, &QPushButton::clicked, this, [this] { options_on_add(); });
    if (modify_) connect(modify_, &QPushButton::clicked, this, [this] { options_on_modify(); });
    connect(save_, &QPushButton::clicked, this, [this] { options_on_save(); });
    connect(delete_, &QPushButton::clicked, this, [this] { options_on_delete(); });

    options_created();
}

void ListOptionEditor::options_created() {
    rs_.bind(app().shared_connection);
    new_mode_ = 0;
    old_value_.clear();
    set_edit_state(false);
    options_fill_list();
}

void ListOptionEditor::set_edit_state(bool editing) {
    editing_ = editing;
    if (config_.variant == ListOptionConfig::Variant::AddSave) {
        edit_->setEnabled(true);
        save_->setEnabled(true);
        add_->setEnabled(!editing);
        delete_->setEnabled(!editing);
        return;
    }
    edit_->setEnabled(editing);
    save_->setEnabled(editing);
    add_->setEnabled(!editing);
    modify_->setEnabled(!editing);
    delete_->setEnabled(!editing);
}

QString ListOptionEditor::order_clause() const {
    const SchemaTable* t = Schema::instance().table(config_.table);
    const QString key = t ? t->key_column() : QString();
    if (key.isEmpty()) return QString();
    return QStringLiteral(" order by ") + app().dialect().quote_identifier(key);
}

void ListOptionEditor::options_fill_list() {
    {
        const QSignalBlocker block(list_);
        list_->clear();
        if (Schema::instance().has_column(config_.table, config_.column) &&
            rs_.open(QStringLiteral("select * from ") + config_.table + order_clause())) {
            const int n = rs_.record_count();
            rs_.move_first();
            for (int i = 0; i < n; ++i, rs_.move_next()) list_->addItem(rs_.text(config_.column));
        }
        rs_.close();
        list_->setCurrentRow(-1);
        if (config_.pick_last_after_refill && list_->count() > 0) list_->setCurrentRow(list_->count() - 1);
    }
    if (!config_.pick_last_after_refill) return;
    if (list_->count() > 0) {
        options_on_item_picked();
    } else {
        edit_->clear();
        old_value_.clear();
    }
}

void ListOptionEditor::options_on_item_picked() {
    const QList<QListWidgetItem*> picked = list_->selectedItems();
    if (picked.isEmpty()) return;
    edit_->setText(picked.first()->text());
    old_value_ = picked.first()->text();
}

void ListOptionEditor::options_on_add() {
    {
        const QSignalBlocker block(list_);
        list_->addItem(QString());
        list_->setCurrentRow(list_->count() - 1);
    }
    edit_->clear();
    new_mode_ = 1;
    set_edit_state(true);
}

void ListOptionEditor::options_on_modify() {
    if (config_.modify_needs_pick && old_value_.isEmpty()) {
        ui::message_box(QStringLiteral("请先选中要修改的项目！"), ui::Buttons::Ok, {}, this);
        return;
    }
    new_mode_ = 0;
    set_edit_state(true);
}

bool ListOptionEditor::open_first_with_old_value() {
    return Schema::instance().has_column(config_.table, config_.column) &&
           rs_.open(QStringLiteral("select * from ") + config_.table + QStringLiteral(" where ") + config_.column +
                        QStringLiteral(" = ?") + order_clause(),
                    {old_value_});
}

void ListOptionEditor::options_on_save() {
    const QString value = edit_->text();
    if (value.isEmpty()) {
        ui::message_box(QStringLiteral("请填写好需要保存的内容！"), ui::Buttons::Ok, {}, this);
        return;
    }
    bool ok = false;
    if (new_mode_ == 1) {
        ok = Schema::instance().has_column(config_.table, config_.column) &&
             rs_.open(QStringLiteral("select * from ") + config_.table + order_clause()) && rs_.add_new() &&
             rs_.set_text(config_.column, value) && rs_.update();
    } else if (open_first_with_old_value()) {
        if (old_value_.isEmpty() || rs_.record_count() == 0) {
            // Nothing picked (or the picked row is gone): refused, so the typed text is not
            // dropped without a word; it stays in the box.
            rs_.close();
            ui::message_box(QStringLiteral("请先选中要修改的项目！"), ui::Buttons::Ok, {}, this);
            return;
        }
        ok = rs_.move_first() && rs_.set_text(config_.column, value) && rs_.update();
    }
    rs_.close();
    if (!ok) {
        // The edit stays as typed so that nothing is lost.
        ui::message_box(QStringLiteral("数据保存失败！"), ui::Buttons::Ok, {}, this);
        return;
    }
    new_mode_ = 0;
    // The remembered value follows the refilled list: nothing is picked there any more (unless the
    // refill picks an item itself), so a later 修改 needs a new pick and never changes a row
    // of a text no longer shown as picked.
    old_value_.clear();
    set_edit_state(false);
    options_fill_list();
}

void ListOptionEditor::options_on_delete() {
    if (old_value_.isEmpty() || list_->selectedItems().isEmpty()) {
        ui::message_box(QStringLiteral("请先选中要删除的数据！"), ui::Buttons::Ok, {}, this);
        return;
    }
    if (!ui::confirm(QStringLiteral("确定要删除当前选中的信息么？"), {}, this)) return;
    bool ok = false;
    if (open_first_with_old_value())
        ok = rs_.record_count() == 0 || (rs_.move_first() && rs_.delete_current());
    rs_.close();
    if (!ok) ui::message_box(QStringLiteral("删除失败！"), ui::Buttons::Ok, {}, this);
    options_fill_list();
}

}  // namespace md
