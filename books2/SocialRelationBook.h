#pragma once
// The social relations book's settings: a member's family members and other relations, numbered
// within the member (<党员编号>GX01, GX02, ...).
#include "recordbook/BookSetup.h"

namespace md {

BookSetup social_relation_book();

}  // namespace md
