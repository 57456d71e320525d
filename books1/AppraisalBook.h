#pragma once
// The appraisal book's settings, shared by its record and batch windows.
#include "recordbook/BookSpec.h"

namespace md {

BookSpec appraisal_book();

}  // namespace md
