#pragma once
// Settings of ini/security.ini: the local file's key, the login key text and the first admin
// password of a new database. Their defaults are the values the program always used; the README
// tells users to change them.
#include <QString>

namespace md::settings {

QString jet_database_password();
// This installation's own key: while security.ini holds none or the shipped one, a random key is
// made and written there (owner-only). Values sealed with the shipped key still open once.
QString login_key_text();
QString initial_admin_password();

// Writes `plain` sealed with the login key text into an INI file readable by its owner only; an
// empty `plain` removes the value. False when the file could not be written.
bool write_sealed(const QString& file, const QString& section, const QString& key, const QString& plain);
// What write_sealed stored; empty when nothing is stored or it does not open with this
// installation's key.
QString read_sealed(const QString& file, const QString& section, const QString& key);
// Makes `file` readable and writable by its owner alone.
bool make_owner_only(const QString& file);

}  // namespace md::settings
