#include "core/PopUpComboBox.h"

namespace md {

void PopUpComboBox::showPopup() {
    emit will_pop_up();
    QComboBox::showPopup();
}

void PopUpComboBox::hidePopup() {
    QComboBox::hidePopup();
    emit list_closed();
}

}  // namespace md
