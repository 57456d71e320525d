#pragma once
// The inspection book's settings, shared by its record and batch windows.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup inspection_book();

}  // namespace md
