#pragma once
// 文件管理: the received (收文) and sent (发文) documents on two tabs, a keyword in 登记编号,
// 文件字号 or 文件名称 that filters both tabs once given, the stored copies opened with the
// desktop's program, deletes (the copy stays), the export and DocumentEditWindow.
#include "orglife/KeywordListWindow.h"

class QMenu;
class QTabBar;

namespace md::orglife {

class DocumentListWindow : public KeywordListWindow {
    Q_OBJECT
public:
    explicit DocumentListWindow(QWidget* parent = nullptr);

    void on_open_file();
    QMenu* open_menu() const { return menu_; }

protected:
    void open_editor(int mode, const QString& picked) override;
    void add_conditions(QStringList& where, QVariantList& params) const override;

private:
    QTabBar* tabs_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace md::orglife
