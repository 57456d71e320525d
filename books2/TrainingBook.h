#pragma once
// The training book's settings. The record window also refuses a start after the end; the batch
// window stores what it is given.
#include "recordbook/BookSetup.h"

namespace md {

enum class TrainingWindow { Record, Batch };
BookSetup training_book(TrainingWindow window);

}  // namespace md
