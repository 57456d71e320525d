#pragma once
// The stays-abroad book's settings: a member's journeys abroad.
#include "recordbook/BookSpec.h"

namespace md {

BookSpec abroad_book();

}  // namespace md
