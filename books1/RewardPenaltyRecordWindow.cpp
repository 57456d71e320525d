/*
 * Opens BookRecordWindow for one member with the settings of reward_penalty_book().
 */
#include "books1/RewardPenaltyRecordWindow.h"
#include "books1/RewardPenaltyBook.h"

namespace md {

RewardPenaltyRecordWindow::RewardPenaltyRecordWindow(const QString& member, QWidget* parent) : BookRecordWindow(reward_penalty_book(), member, parent) {}

}  // namespace md
