/*
 * Opens BookBatchWindow for several members with the settings the record window also uses.
 */
#include "books1/RewardPenaltyBatchWindow.h"
#include "books1/RewardPenaltyBook.h"

namespace md {

RewardPenaltyBatchWindow::RewardPenaltyBatchWindow(const QStringList& members, QWidget* parent) : BookBatchWindow(reward_penalty_book(), members, parent) {}

}  // namespace md
