#pragma once
// The interview book's settings, shared by its record and batch windows.
#include "recordbook/BookSetup.h"

class QWidget;

namespace md {

class Connection;

BookSetup interview_book();
// 按钮_导出谈话记录: every interview of every member still on 党员信息表, the member's name first,
// in number order, to a workbook the user names. False when nothing was written.
bool export_all_interviews(Connection& c, QWidget* parent);

}  // namespace md
