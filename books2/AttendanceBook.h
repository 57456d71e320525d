#pragma once
// The attendance book's settings, shared by its record and batch windows.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup attendance_book();
// The six attendance types in the order of the type combo.
QStringList attendance_types();

}  // namespace md
