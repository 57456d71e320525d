#pragma once
// The about window: the unit's name with the product title, and the version.
#include <QDialog>

namespace md {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace md
