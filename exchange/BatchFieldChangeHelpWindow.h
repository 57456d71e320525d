#pragma once
// 批量修改操作说明: the value rules of the batch change and the date-time forms it reads.
#include <QWidget>

namespace md::exchange {

class BatchFieldChangeHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit BatchFieldChangeHelpWindow(QWidget* parent = nullptr);
    static QString help_text();
};

}  // namespace md::exchange
