/*
 * Sets up a KeywordListWindow for 文件信息表 and adds two tabs and a context menu to it. The current
 * tab becomes a condition on 登记类别, so changing tabs means dropping the pick and loading the list
 * again, and a save in the editor reloads it too. Opening a file starts from the picked number,
 * reads its stored path from the table and resolves that to a file.
 */
#include "orglife/DocumentListWindow.h"

#include "core/AppState.h"
#include "orglife/DocumentEditWindow.h"
#include "orglife/OrgLifeData.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>
#include <QMenu>
#include <QTabBar>

namespace md::orglife {

namespace {
// Serves both as the tab captions, in this order, and as the values compared with 登记类别, so a
// changed text here would also change which rows a tab finds.
const QStringList kKinds{QStringLiteral("收文"), QStringLiteral("发文")};

KeywordListConfig document_list_config() {
    KeywordListConfig c;
    c.window_name = QStringLiteral("DocumentListWindow");
    c.caption = QStringLiteral("文件管理");
    c.table = QStringLiteral("文件信息表");
    c.columns = QStringList{QStringLiteral("登记编号"), QStringLiteral("行文单位"), QStringLiteral("文件字号"),
                            QStringLiteral("文件名称"), QStringLiteral("保存路径"), QStringLiteral("登记类别")};
    c.query_fields = QStringList{QStringLiteral("登记编号"), QStringLiteral("文件字号"), QStringLiteral("文件名称")};
    c.default_query_field = QStringLiteral("文件名称");
    c.add_name = QStringLiteral("按钮_添加文件");
    c.add_text = QStringLiteral("添加文件");
    c.modify_name = QStringLiteral("按钮_修改文件");
    c.modify_text = QStringLiteral("修改文件");
    c.delete_name = QStringLiteral("按钮_删除文件");
    c.delete_text = QStringLiteral("删除文件");
    c.modify_refusal = QStringLiteral("请先选中要修改的文件");
    c.delete_refusal = QStringLiteral("请先选中要删除的文件");
    c.delete_question = QStringLiteral("确定要删除所选中的记录么？");
    return c;
}
}  // namespace

DocumentListWindow::DocumentListWindow(QWidget* parent) : KeywordListWindow(document_list_config(), parent) {
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("高级选择夹1"));
    // QTabBar emits currentChanged when its first tab is added. The signal is connected only
    // afterwards, so the list is loaded once, at the end of the constructor.
    for (const QString& k : kKinds) tabs_->addTab(k);
    insert_above_grid(tabs_);
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("文件打开菜单"));
    QAction* open = menu_->addAction(QStringLiteral("打开文件"));
    open->setObjectName(QStringLiteral("打开文件"));
    // A pick on one tab is no pick on the other.
    connect(tabs_, &QTabBar::currentChanged, this, [this] {
        clear_pick();
        load_list();
    });
    connect(grid(), &ui::Grid::right_clicked, this, [this](int, int, const QPoint& p) { menu_->popup(p); });
    connect(open, &QAction::triggered, this, [this] { on_open_file(); });
    load_list();
}

void DocumentListWindow::add_conditions(QStringList& where, QVariantList& params) const {
    where << QStringLiteral("登记类别 = ?");
    // Before the tabs exist the first kind applies. value() yields an empty string for an index
    // outside the list, such as the -1 of a bar with no current tab.
    params << kKinds.value(tabs_ ? tabs_->currentIndex() : 0);
}

void DocumentListWindow::open_editor(int mode, const QString& picked) {
    DocumentEditWindow editor(mode, picked, this);
    // Reloads while the editor is still open, after each save in it; the connection ends with the
    // editor, which lives only for this call.
    connect(&editor, &DocumentEditWindow::saved, this, [this] { load_list(); });
    editor.exec();
}

void DocumentListWindow::on_open_file() {
    QString stored;
    Recordset rs(app().shared_connection);
    if (rs.open(QStringLiteral("select 保存路径 from 文件信息表 where 登记编号 = ?"), {picked_number()}) && !rs.eof())
        stored = rs.text(0);
    rs.close();
    if (stored.isEmpty()) {
        say(QStringLiteral("当前文件没有路径信息，可能没有上传过对应的文件，请执行上传。"));
        return;
    }
    // Only a copy inside data/wjfj/ is handed to the desktop.
    const QString path = document_file_path(stored);
    if (path.isEmpty()) {
        say(QStringLiteral("文件保存路径无效，不能打开！"));
        return;
    }
    // A missing file is caught before the desktop is asked; both failures share one message.
    if (!QFileInfo::exists(path) || !ui::open_with_associated_program(path))
        say(QStringLiteral("文件打开失败，文件可能已被删除或没有关联的打开程序！"));
}

}  // namespace md::orglife
