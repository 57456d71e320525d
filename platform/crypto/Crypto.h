#pragma once
// Password hashing and short-text encryption (libsodium).
#include <QByteArray>
#include <QString>

namespace md::crypto {

// Argon2id hash in libsodium's text form; empty on failure.
QString hash_password(const QString& password);
// True when `password` matches the stored hash. A value that is not a hash never matches.
bool verify_password(const QString& password, const QString& stored_hash);

// Encrypts `plain` under a key derived from `key_text` (secretbox with a random nonce) and
// returns a text form that survives an INI value or a text column (base64, no padding issues).
QString encrypt_text(const QByteArray& plain, const QString& key_text);
// Decrypts what encrypt_text made; false (and `out` empty) when it is not ours or was altered.
bool decrypt_text(const QString& encrypted, const QString& key_text, QByteArray& out);

}  // namespace md::crypto
