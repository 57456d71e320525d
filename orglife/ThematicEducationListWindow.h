#pragma once
// 专题教育管理: the thematic education records by number, a keyword in 活动地点, 教育内容 or
// 开展情况, deletes, the export (no rights test) and ThematicEducationEditWindow.
#include "orglife/KeywordListWindow.h"

namespace md::orglife {

class ThematicEducationListWindow : public KeywordListWindow {
    Q_OBJECT
public:
    explicit ThematicEducationListWindow(QWidget* parent = nullptr);

protected:
    void open_editor(int mode, const QString& picked) override;
};

}  // namespace md::orglife
