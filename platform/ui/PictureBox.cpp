/*
 * Decodes stored picture bytes under fixed limits on bytes and pixels. Checking and showing both
 * go through decode(), which asks the reader for the stored size and refuses a picture above the
 * pixel limit before it reads the image. read_picture_file() hands out bytes only after
 * check_picture() has passed them.
 */
#include "platform/ui/PictureBox.h"
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace md::ui {

namespace {

// decode_picture; `full` gets the stored size.
QImage decode(const QByteArray& bytes, const QSize& box, QSize* full = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    // Enough for a picture at the pixel limit whose format cannot decode at a smaller size.
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 16);
    const QSize size = reader.size();
    if (full) *full = size;
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels) return {};
    // Only ever shrinks: 8000 x 6000 in a 64 x 64 box is read as 64 x 48, while a smaller picture
    // keeps its size.
    if (!box.isEmpty() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    return reader.read();
}

}  // namespace

QImage decode_picture(const QByteArray& bytes, const QSize& bound) { return decode(bytes, bound); }

PictureCheck check_picture(const QByteArray& bytes) {
    if (bytes.size() > kMaxPictureBytes) return PictureCheck::TooManyBytes;
    if (bytes.isEmpty()) return PictureCheck::NotAPicture;
    QSize full;
    // A null image alone cannot tell a broken picture from one above the pixel limit, so full
    // brings the stored size out for the next test.
    const bool decoded = !decode(bytes, QSize(64, 64), &full).isNull();
    if (full.isValid() && qint64(full.width()) * full.height() > kMaxPicturePixels) return PictureCheck::TooManyPixels;
    return decoded ? PictureCheck::Ok : PictureCheck::NotAPicture;
}

PictureCheck read_picture_file(const QString& path, QByteArray* bytes) {
    bytes->clear();
    if (QFileInfo(path).size() > kMaxPictureBytes) return PictureCheck::TooManyBytes;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return PictureCheck::NotAPicture;
    // Asks for one byte past the limit, so a file that grew after the size test is refused as too
    // large instead of being cut off.
    const QByteArray read = f.read(kMaxPictureBytes + 1);
    const PictureCheck check = check_picture(read);
    if (check == PictureCheck::Ok) *bytes = read;
    return check;
}

QString picture_too_large_text(PictureCheck check) {
    if (check == PictureCheck::TooManyBytes) return QStringLiteral("图片文件不能超过20MB！");
    if (check == PictureCheck::TooManyPixels) return QStringLiteral("图片尺寸过大，不能超过5000万像素！");
    return QString();
}

bool show_picture_bytes(QLabel* label, const QByteArray& bytes, int margin) {
    const QSize box = label->size() - QSize(margin, margin);
    // An empty box means "no bound" to decode() and would load the whole picture, so a label
    // without room decodes at 1 x 1.
    const QImage image = bytes.isEmpty() ? QImage() : decode(bytes, box.isEmpty() ? QSize(1, 1) : box);
    if (image.isNull()) {
        label->clear();
        return false;
    }
    label->setPixmap(QPixmap::fromImage(image).scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

}  // namespace md::ui
