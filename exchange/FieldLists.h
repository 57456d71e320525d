#pragma once
// The list tools of the import windows: an offered and a chosen list with their move-across,
// back, up, down and take-all buttons. The n-th chosen item of one pair feeds the n-th of the
// other, so the user sets the order here.
//
// Contract:
// - An item moves across only when its text is found nowhere in the joined texts of the
//   destination list (a part-of-text test: "时间" does not join a list holding "起始时间").
// - After a move, the chosen list's group box shows its count: "<caption>(n)".
// - Up and down swap the current chosen item with its neighbour; it stays current.
// - Take-all appends every offered item to the chosen list, emptied first, and empties the
//   offered list.
#include <QObject>
#include <QString>
#include <QStringList>

class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

namespace md::exchange {

struct FieldListNames {
    QString available_list, chosen_list;        // 列表框_可导出字段, 列表框_拟导出字段
    QString available_group, chosen_group;      // object names of the two group boxes
    QString available_caption, chosen_caption;  // 可导出字段, 拟导出字段
    QString count_caption;                      // the chosen group's caption before "(n)"
    QString across, back, up, down, take_all;   // button names; an empty name: no such button
    QString across_text, back_text;             // ">>>", "<<<"
    // After a move: the cell import makes the first offered item current (when more than one is
    // left); the row imports keep the place and make the moved item current in its new list.
    bool keep_place = false;
};

class FieldListPair : public QObject {
    Q_OBJECT
public:
    FieldListPair(const FieldListNames& names, QWidget* parent);

    QGroupBox* available_group() const { return available_group_; }
    QGroupBox* chosen_group() const { return chosen_group_; }
    QWidget* buttons() const { return buttons_; }
    QListWidget* available() const { return available_; }
    QListWidget* chosen() const { return chosen_; }

    // Empties both lists and offers `items`.
    void offer(const QStringList& items);
    void clear();
    QStringList chosen_texts() const;

    void move_across();
    void move_back();
    void move_up();
    void move_down();
    void take_all();

private:
    void move(QListWidget* from, QListWidget* to, bool into_chosen);
    void show_count();

    FieldListNames names_;
    QGroupBox* available_group_;
    QGroupBox* chosen_group_;
    QWidget* buttons_;
    QListWidget* available_;
    QListWidget* chosen_;
};

}  // namespace md::exchange
