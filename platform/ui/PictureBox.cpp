#include "platform/ui/PictureBox.h"
#include <QLabel>
#include <QPixmap>

namespace md::ui {

bool show_picture_bytes(QLabel* label, const QByteArray& bytes, int margin) {
    QPixmap pm;
    if (bytes.isEmpty() || !pm.loadFromData(bytes)) {
        label->clear();
        return false;
    }
    label->setPixmap(pm.scaled(label->size() - QSize(margin, margin), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

}  // namespace md::ui
