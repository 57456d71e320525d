/*
 * Adds or changes one row of 专题教育记录表. The boxes are bound to their columns in fields_, and loading
 * and saving both go through that binding, while the record number is handled apart from it. The
 * button bar keeps the editing state and signals when an add begins or a save is wanted; this
 * window answers with a number or a write. saved_no_ names the row to update and takes the stored
 * number after a save, so a later change reaches the same record.
 */
#include "orglife/ThematicEducationEditWindow.h"

#include "core/AppState.h"
#include "forms/DateBox.h"
#include "forms/EditButtonBar.h"
#include "forms/RefillCombo.h"
#include "forms/Widgets.h"
#include "orglife/EditorParts.h"
#include "orglife/OrgLifeData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md::orglife {

namespace {
const QString kTable = QStringLiteral("专题教育记录表");
}

// In add mode the list's pick is dropped, so an empty saved_no_ means that no row exists yet.
ThematicEducationEditWindow::ThematicEducationEditWindow(int mode, const QString& picked_no, QWidget* parent)
    : QDialog(parent), saved_no_(mode == 1 ? QString() : picked_no) {
    setObjectName(QStringLiteral("ThematicEducationEditWindow"));
    setWindowTitle(QStringLiteral("专题教育记录编辑"));
    resize(700, 520);
    auto* layout = new QVBoxLayout(this);
    QGroupBox* group = forms::make_group(QStringLiteral("分组框1"), QStringLiteral("专题教育记录"), this);
    auto* grid = new QGridLayout(group);
    forms::PairGrid pairs(grid, 2);
    auto label = [group](const char* text, bool red = false) {
        return forms::make_label(QString(), QString::fromUtf8(text), group, red);
    };
    number_ = forms::make_column_box(kTable, QStringLiteral("记录编号"), group, true);
    start_ = new forms::DateBoxPair(QStringLiteral("开始时间"), group);
    end_ = new forms::DateBoxPair(QStringLiteral("截止时间"), group);
    place_ = forms::make_column_box(kTable, QStringLiteral("活动地点"), group);
    places_ = new forms::RefillCombo(QStringLiteral("组合框_活动地点"),
                                     forms::ComboSource::used_values(kTable, QStringLiteral("活动地点")), group, false);
    // The combo lists places already used in the table and has place_ as its target. The text box
    // is the control bound to the column, so it is the one that is saved.
    places_->set_target_box(place_);
    auto* place_row = new QWidget(group);
    auto* place_layout = new QHBoxLayout(place_row);
    place_layout->setContentsMargins(0, 0, 0, 0);
    place_layout->addWidget(place_, 1);
    place_layout->addWidget(places_);
    content_ = forms::make_memo(QStringLiteral("编辑框_教育内容"), group);
    situation_ = forms::make_memo(QStringLiteral("编辑框_开展情况"), group);
    remarks_ = forms::make_memo(QStringLiteral("编辑框_其他说明"), group);
    QLabel* content_label = label("教育内容", true);
    pairs.add(label("记录编号"), number_, true);
    pairs.add(label("开始时间"), start_);
    pairs.add(label("截止时间"), end_);
    pairs.add(label("活动地点"), place_row, true);
    pairs.add(content_label, content_, true);
    pairs.add(label("开展情况"), situation_, true);
    pairs.add(label("其他说明"), remarks_, true);
    layout->addWidget(group, 1);
    required_.add(content_, content_label);
    // Column names are paired with their controls here. number_ is left out because the save
    // passes 记录编号 separately as the key.
    const QList<std::pair<const char*, QWidget*>> bound = {{"开始时间", start_},     {"截止时间", end_},
                                                           {"活动地点", place_},     {"教育内容", content_},
                                                           {"开展情况", situation_}, {"其他说明", remarks_}};
    for (const auto& [column, control] : bound) fields_.bind_column(kTable, QString::fromUtf8(column), control);

    bar_ = add_activity_edit_bar(this, layout);
    // The place combo is locked along with the boxes but is not in the clear set below.
    bar_->set_lock_set({number_, start_, end_, places_, place_, content_, situation_, remarks_});
    for (QWidget* w : std::initializer_list<QWidget*>{number_, start_, end_, place_, content_, situation_, remarks_})
        bar_->add_to_clear_set(w);
    // The handlers are connected before begin_add or begin_modify runs further down, so a signal
    // sent from inside either call is not lost. The number filled in here is provisional; the save
    // settles the stored one.
    connect(bar_, &forms::EditButtonBar::add_begun, this, [this] {
        if (Connection* c = app().shared_connection)
            number_->setText(thematic_numbering().next_stored_code(*c, kTable, QStringLiteral("记录编号")));
    });
    connect(bar_, &forms::EditButtonBar::save_requested, this, [this] { on_save_clicked(); });
    // 修改 stays in view in both modes: after an add it reopens the record just saved.
    if (mode == 1) {
        bar_->begin_add();
    } else {
        bar_->new_button()->hide();
        load_record();
        bar_->begin_modify();
    }
}

bool ThematicEducationEditWindow::editing() const { return bar_->editing(); }

void ThematicEducationEditWindow::say(const QString& text) { ui::message_box(text, ui::Buttons::Ok, QString(), this); }

// The number is set by hand, as it is not among the bound fields.
void ThematicEducationEditWindow::load_record() {
    show_stored_row(fields_, kTable, QStringLiteral("记录编号"), saved_no_);
    number_->setText(saved_no_);
}

// Required text and dates are checked before anything is written. Each failure returns with
// saved_no_ unchanged and without telling the bar that a save took place, so the user can correct
// the input and save again.
bool ThematicEducationEditWindow::on_save_clicked() {
    if (!required_.check(this)) return false;
    QVariantHash read;
    if (!fields_.read(read)) {
        say(QStringLiteral("日期格式不正确，请重新选择日期！"));
        return false;
    }
    // The values are fetched by this same column list, which keeps value i with column i.
    const QStringList columns = fields_.columns();
    const QVariantList values = values_of(read, columns);
    Connection* c = app().shared_connection;
    // With no saved number the last member is a null value, not an empty text.
    const RowWrite w{kTable, QStringLiteral("记录编号"), columns, values, {}, {}, QStringLiteral("记录编号"),
                     saved_no_.isEmpty() ? QVariant() : QVariant(saved_no_)};
    // The bar's state, not the constructor's mode, decides between insert and update, because one
    // window can add a record and then modify it. The lambda gives an insert its number; a missing
    // connection yields an empty result and so the failure message.
    const QString stored = c ? store_row(*c, w, bar_->new_mode() == 1, [](Connection& conn, const auto& insert) {
        return insert_with_next_code(conn, thematic_numbering(), kTable, QStringLiteral("记录编号"), insert);
    }) : QString();
    if (stored.isEmpty()) {
        say(QStringLiteral("保存数据失败！"));
        return false;
    }
    // The number is stored before the signal goes out, so a listener that asks saved_number() gets
    // the new one.
    saved_no_ = stored;
    number_->setText(stored);
    bar_->saved();
    emit saved();
    return true;
}

}  // namespace md::orglife
