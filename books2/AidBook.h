#pragma once
// The aid book's settings, shared by its record and batch windows.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup aid_book();

}  // namespace md
