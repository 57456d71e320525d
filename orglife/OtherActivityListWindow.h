#pragma once
// 其他活动管理: the activities that are neither meetings nor education, newest first, with the
// picked one's summary and photos. Modeless, owned by the main shell and centred over it.
#include <QWidget>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace md::ui {
class Grid;
}

namespace md::orglife {

class PhotoStrip;

class OtherActivityListWindow : public QWidget {
    Q_OBJECT
public:
    explicit OtherActivityListWindow(QWidget* shell);

    void load_activity_list();
    void on_row_picked(int row);
    void on_new_clicked();
    void on_modify_clicked();
    void on_delete_clicked();

    QString picked_number() const { return picked_no_; }
    ui::Grid* grid() const { return grid_; }
    PhotoStrip* photo_strip() const { return strip_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layout_controls();
    void say(const QString& text);

    QGroupBox* buttons_ = nullptr;   // 分组框1
    QGroupBox* body_ = nullptr;      // 分组框2
    QGroupBox* list_box_ = nullptr;  // 分组框3
    QGroupBox* side_ = nullptr;      // 分组框4
    QGroupBox* photos_ = nullptr;    // 分组框5
    QGroupBox* summary_box_ = nullptr;   // 分组框6
    ui::Grid* grid_ = nullptr;
    PhotoStrip* strip_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QString picked_no_;
};

}  // namespace md::orglife
