/*
 * Marks labels red and, before a save, looks for the first empty control in the order added;
 * check() shows the message only when first_empty() finds one.
 */
#include "forms/RequiredFields.h"
#include "forms/EditButtonBar.h"
#include "platform/ui/MessageBox.h"
#include <QLabel>

namespace md::forms {

namespace {
const char* const kRedProperty = "md_required";
}

QString default_required_message() { return QStringLiteral("标红的信息必须录入，请录入后再保存！"); }

void mark_required(QLabel* label, bool red) {
    if (!label)
        return;
    // The property is what is_marked_required() reads, so the style sheet never needs parsing.
    label->setProperty(kRedProperty, red);
    label->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
}

bool is_marked_required(const QLabel* label) { return label && label->property(kRedProperty).toBool(); }

void RequiredFields::add(QWidget* control, QLabel* label) {
    // A null control is left out of the test, yet its label still turns red.
    if (control)
        controls_ << control;
    mark_required(label);
}

QWidget* RequiredFields::first_empty() const {
    for (QWidget* c : controls_)
        if (control_is_empty(c))
            return c;
    return nullptr;
}

bool RequiredFields::check(QWidget* parent) const {
    if (!first_empty())
        return true;
    ui::message_box(message_, ui::Buttons::Ok, QString(), parent);
    return false;
}

}  // namespace md::forms
