#pragma once
// The member register's windows that lower layers open by name: the member list (图形按钮1) and
// the organisation structure (组织机构管理). Called once by the program's start-up.
namespace md::member_register {
void register_windows();
}
