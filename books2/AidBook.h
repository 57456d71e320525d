#pragma once
// The aid book's settings, shared by its record and batch windows.
#include "recordbook/BookSpec.h"

namespace md {

BookSpec aid_book();

}  // namespace md
