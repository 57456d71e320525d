#pragma once
// The photo editing strip of the activity windows: the list of one activity's photos, the
// picture, the file to add, the photo's number and caption, with 添加图片 / 修改图片 / save. The
// windows that carry it differ only by the variant record they hand in.
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace md {
class Connection;
namespace forms { class EditButtonBar; }
namespace ui { class Grid; }
}

namespace md::orglife {

struct PhotoEditVariant {
    // Where the activity number comes from at the moment it is needed.
    std::function<QString()> activity_number;
    // A refusal of 添加图片 at this moment, or an empty text when it may go on.
    std::function<QString()> add_refusal;
    QString file_label;              // label of 编辑框_拟加图片
    QString save_caption;            // caption of 按钮_加入保存
    QString modify_refusal;          // 修改图片 while no photo is picked
    bool change_needs_file = true;   // a change, too, needs a chosen file
    bool change_writes_picture = true;   // a change stores the picture shown, not only the caption
    QString file_filter;
};

// The refusals and limits every variant shares.
QString photo_file_missing_text();   // "请选持要加入的图片！"
QString photo_not_a_picture_text();  // "所选文件不是可以显示的图片！"
// Above the size limits of every stored picture: ui::picture_too_large_text (platform/ui/PictureBox.h).

class PhotoEditStrip : public QWidget {
    Q_OBJECT
public:
    PhotoEditStrip(PhotoEditVariant variant, QWidget* parent = nullptr);

    // The activity's photos into the list, the first one picked; the view state.
    void load_photo_list();
    void on_photo_picked();
    void on_add_clicked();
    void on_modify_clicked();
    void on_choose_file_clicked();
    // True when stored; every failure says "保存数据失败！" and keeps the edit state.
    bool on_save_clicked();

    bool editing() const;
    bool adding() const;
    QString picked_photo_no() const { return picked_photo_no_; }
    const QByteArray& picture_bytes() const { return bytes_; }
    void set_save_caption(const QString& caption);
    const PhotoEditVariant& variant() const { return variant_; }

private:
    void say(const QString& text);

    PhotoEditVariant variant_;
    ui::Grid* list_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* file_label_ = nullptr;
    QLineEdit* file_ = nullptr;
    QPushButton* choose_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* caption_ = nullptr;
    forms::EditButtonBar* bar_ = nullptr;
    QString picked_photo_no_;
    QByteArray bytes_;   // what the picture box shows: the stored photo or the chosen file as read
};

}  // namespace md::orglife
