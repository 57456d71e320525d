/*
 * Offers a yes/no choice preset from the setting in memory and stores the answer as 1 or 0 when
 * the button is clicked. The file is written first; only then do the setting in app().startup and
 * the main window's layout follow.
 */
#include "dues/DuesReviewSettingWindow.h"
#include "core/AppState.h"
#include "core/MainShellWindow.h"
#include "dues/DuesWidgets.h"
#include "forms/Widgets.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/MessageBox.h"
#include <QComboBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace md {

using namespace md::dues;

DuesReviewSettingWindow::DuesReviewSettingWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DuesReviewSettingWindow"));
    setWindowTitle(QStringLiteral("党费复核流程设置"));
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("组合框_是否需要复核"));
    choice_->addItems({QStringLiteral("是"), QStringLiteral("否")});
    auto* ok = forms::make_button(QStringLiteral("按钮_确定"), QStringLiteral("确定"), this);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(text_label(QStringLiteral("是否需要党费复核流程"), this));
    row->addWidget(choice_);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &DuesReviewSettingWindow::on_ok_clicked);

    // Comes from the running program's setting, not from a fresh read of the file.
    choice_->setCurrentText(app().startup.dues_review_enabled ? QStringLiteral("是") : QStringLiteral("否"));
}

void DuesReviewSettingWindow::on_ok_clicked() {
    const QString v = choice_->currentText() == QStringLiteral("是") ? QStringLiteral("1") : QStringLiteral("0");
    // Returning here on failure keeps the setting in memory as it was, so it doesn't run ahead of
    // the file, and leaves the window open for another try.
    if (!ini::write(run_path(QStringLiteral("ini/sysdata.ini")), QStringLiteral("fuhe"), QStringLiteral("isfuhe"), v)) {
        ui::message_box(QStringLiteral("党费复核流程设置保存失败，请检查ini文件夹是否可以写入！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    app().startup.dues_review_enabled = v == QStringLiteral("1");
    // Runs after the assignment above so that the layout can take the new value into account.
    layout_main_window();
}

}  // namespace md
