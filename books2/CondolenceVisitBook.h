#pragma once
// The condolence visit book's settings, shared by its record and batch windows.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup condolence_visit_book();

}  // namespace md
