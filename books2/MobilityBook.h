#pragma once
// The mobility book's settings: a member's periods away from the home branch.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup mobility_book();

}  // namespace md
