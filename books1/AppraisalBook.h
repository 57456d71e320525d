#pragma once
// The appraisal book's settings, shared by its record and batch windows.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup appraisal_book();

}  // namespace md
