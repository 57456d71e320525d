#pragma once
// A combo box that tells before its list pops up (so the list can be refilled from the database
// at that moment) and after the list closed.
#include <QComboBox>

namespace md {

class PopUpComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;
signals:
    void will_pop_up();
    void list_closed();
};

}  // namespace md
