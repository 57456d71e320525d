#pragma once
// The discipline book's settings, shared by its record and batch windows.
#include "recordbook/BookSpec.h"

namespace md {

BookSpec discipline_book();

}  // namespace md
