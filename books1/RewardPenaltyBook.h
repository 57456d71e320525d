#pragma once
// The rewards-and-penalties book's settings, shared by its record and batch windows.
#include "recordbook/BookSpec.h"

namespace md {

BookSpec reward_penalty_book();

}  // namespace md
