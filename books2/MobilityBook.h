#pragma once
// The mobility book's settings: a member's periods away from the home branch.
#include "recordbook/BookSpec.h"

namespace md {

BookSpec mobility_book();

}  // namespace md
