#pragma once
// The transfer-out book's settings, shared by its record and batch windows: every save marks the
// member 转出 and the delete of the member's last row puts a 转出 member back on the register,
// each in the write's own transaction.
#include "recordbook/BookSetup.h"

namespace md {

BookSetup transfer_out_book();

}  // namespace md
