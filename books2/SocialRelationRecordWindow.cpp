/*
 * Opens the shared one-member record window with the social relations settings and adds a title
 * label.
 */
#include "books2/SocialRelationRecordWindow.h"
#include "books2/SocialRelationBook.h"
#include <QLabel>
#include <QVBoxLayout>

namespace md {

SocialRelationRecordWindow::SocialRelationRecordWindow(const QString& member, QWidget* parent)
    : BookRecordWindow(social_relation_book(), member, parent) {
    // The window's title stands above the header too.
    auto* title = new QLabel(setup().record_caption, this);
    title->setObjectName(QStringLiteral("标签_顶端标题"));
    // Index 0 puts the label above what the base constructor has already laid out.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->insertWidget(0, title);
}

}  // namespace md
