#pragma once
// Shown while the program waits for the database server.
#include <QWidget>

namespace md {

class ConnectingWindow : public QWidget {
    Q_OBJECT
public:
    explicit ConnectingWindow(QWidget* parent = nullptr);
};

}  // namespace md
