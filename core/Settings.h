#pragma once
// Settings of ini/security.ini: the local file's key, the login key text and the first admin
// password of a new database. Their defaults are the values the program always used; the README
// tells users to change them.
#include <QString>

namespace md::settings {

QString jet_database_password();
QString login_key_text();
QString initial_admin_password();

}  // namespace md::settings
