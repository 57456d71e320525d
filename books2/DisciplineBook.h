#pragma once
// The discipline book's settings, shared by its record and batch windows.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup discipline_book();

}  // namespace md
