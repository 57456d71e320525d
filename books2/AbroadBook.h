#pragma once
// The stays-abroad book's settings: a member's journeys abroad.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup abroad_book();

}  // namespace md
