#pragma once
// The appointment book's settings: the posts a member has held, with the approval document kept
// in data/rzfj and in the database.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup appointment_book();
// The folder of the approval documents, relative to the run directory.
QString appointment_folder();

}  // namespace md
