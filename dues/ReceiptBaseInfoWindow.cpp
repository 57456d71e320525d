/*
 * Edits the title and footer used for receipts. The boxes open with the values in app().startup,
 * not with a fresh read of the table. Saving writes the table first and the startup values after
 * it, so later receipts in the same session can use the new texts without a restart.
 */
#include "dues/ReceiptBaseInfoWindow.h"
#include "core/AppState.h"
#include "dues/DuesWidgets.h"
#include "forms/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

using namespace md::dues;

ReceiptBaseInfoWindow::ReceiptBaseInfoWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ReceiptBaseInfoWindow"));
    setWindowTitle(QStringLiteral("票据基础信息设置"));
    title_ = forms::make_column_box(QStringLiteral("票据基础信息表"), QStringLiteral("票据标题"), this);
    footer_ = forms::make_column_box(QStringLiteral("票据基础信息表"), QStringLiteral("票据落款"), this);
    auto* save = forms::make_button(QStringLiteral("按钮_保存"), QStringLiteral("保存"), this);
    // This grid has no widget yet, so add_labelled creates its labels without a parent. Adding it
    // to the window's layout below makes them children of the window.
    auto* grid = new QGridLayout;
    add_labelled(grid, 0, QStringLiteral("票据标题"), title_);
    add_labelled(grid, 1, QStringLiteral("票据落款"), footer_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(save);
    layout->addLayout(row);
    resize(420, 140);
    connect(save, &QPushButton::clicked, this, &ReceiptBaseInfoWindow::on_save);

    title_->setText(app().startup.receipt_title);
    footer_->setText(app().startup.receipt_footer);
}

void ReceiptBaseInfoWindow::on_save() {
    // The title is required; an empty footer is accepted and saved as it is.
    if (title_->text().isEmpty()) {
        ui::message_box(QStringLiteral("请输入票据标题！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    Connection* c = app().shared_connection;
    // Without a connection the code goes straight to the failure message.
    bool ok = c != nullptr;
    if (ok) {
        // The first row by its key, the row start-up reads.
        const QVariant key = c->scalar(QStringLiteral("SELECT _key FROM 票据基础信息表 ORDER BY _key LIMIT 1"));
        // A valid key means the row exists and is updated in place; with an empty table the first
        // save inserts it, and later saves find that row.
        ok = key.isValid() && !key.isNull()
                 ? c->execute(QStringLiteral("UPDATE 票据基础信息表 SET 票据标题=?, 票据落款=? WHERE _key=?"),
                              {title_->text(), footer_->text(), key})
                 : c->execute(QStringLiteral("INSERT INTO 票据基础信息表 (票据标题, 票据落款) VALUES (?, ?)"),
                              {title_->text(), footer_->text()});
    }
    if (!ok) {
        ui::message_box(QStringLiteral("票据基础信息保存失败！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    // Reached only after a successful write, so a failed save leaves the session's texts unchanged
    // and the dialog open with what the user typed.
    app().startup.receipt_title = title_->text();
    app().startup.receipt_footer = footer_->text();
    ui::message_box(QStringLiteral("票据基础信息设置成功！"), ui::Buttons::Ok, QString(), this);
    accept();
}

}  // namespace md
