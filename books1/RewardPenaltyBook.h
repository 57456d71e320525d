#pragma once
// The rewards-and-penalties book's settings, shared by its record and batch windows.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup reward_penalty_book();

}  // namespace md
