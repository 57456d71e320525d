#pragma once
// The condolence visit book's settings, shared by its record and batch windows.
#include "recordbook/BookSpec.h"

namespace md {

BookSpec condolence_visit_book();

}  // namespace md
