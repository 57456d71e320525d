#pragma once
// The resume book's settings: periods as year and month texts chosen in four combos, checked by
// the book's own rules instead of required fields.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup resume_book();

}  // namespace md
