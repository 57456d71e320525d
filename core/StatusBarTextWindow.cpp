/*
 * Edits the custom status bar text in a small dialog. The constructor builds the widgets, binds
 * the recordset to the shared connection and then loads the stored text, so the binding has to
 * come before the load. A save writes the row first and only then changes the text in the
 * application state and refreshes the bar; after a failed save the bar keeps its former text.
 */
#include "core/StatusBarTextWindow.h"
#include "core/AppState.h"
#include "core/MainShellWindow.h"
#include "core/UnitSettingsWindow.h"
#include "platform/ui/MessageBox.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

StatusBarTextWindow::StatusBarTextWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StatusBarTextWindow"));
    setWindowTitle(QStringLiteral("自定义状态栏内容"));

    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("编辑框_状态栏"));
    text_->setMaxLength(255);
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("按钮_保存"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &StatusBarTextWindow::on_save_clicked);

    auto* hint = new QLabel(QStringLiteral("状态栏内容输入字数请勿过多，以免显示不全"), this);
    hint->setStyleSheet(QStringLiteral("color: #7a4a12;"));

    auto* row = new QHBoxLayout;
    row->addWidget(text_, 1);
    row->addWidget(save);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("状态栏自定义内容"), this));
    v->addLayout(row);
    v->addWidget(hint);
    resize(460, 130);

    recordset_.bind(app().shared_connection);
    load_status_bar_text();
}

// With no row or a failed query the box keeps what it holds, which is nothing right after
// construction.
void StatusBarTextWindow::load_status_bar_text() {
    Recordset& r = recordset_;
    if (r.open(QStringLiteral("select * from 自定义状态栏信息表")) && r.record_count() > 0) {
        r.move_first();
        text_->setText(r.text("信息内容"));
    }
    r.close();
}

void StatusBarTextWindow::on_save_clicked() {
    Recordset& r = recordset_;
    // The table gets its one row on the first save when it has none.
    bool ok = open_single_row(r, QStringLiteral("自定义状态栏信息表")) && r.set_text("信息内容", text_->text()) &&
              r.update();
    // The chain stops at its first failure, so a row begun by open_single_row may still be pending
    // here.
    if (!ok) r.cancel_update();
    r.close();
    if (!ok) {
        ui::message_box(QStringLiteral("状态栏内容保存失败，请检查数据库连接后重试！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    app().startup.custom_status_text = text_->text();
    refresh_status_bar();
}

}  // namespace md
