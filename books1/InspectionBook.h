#pragma once
// The inspection book's settings, shared by its record and batch windows.
#include "recordbook/BookSpec.h"

namespace md {

BookSpec inspection_book();

}  // namespace md
