#include "platform/crypto/Crypto.h"

#include <sodium.h>

#include <mutex>

namespace md::crypto {

namespace {

bool ready() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = sodium_init() >= 0; });
    return ok;
}

// The secretbox key of a key text. A keyed BLAKE2b hash is enough here: the key text is a fixed
// setting of the program, not a user's password, so a slow key derivation would only slow down
// every start without making the remembered name any safer.
void derive_key(const QString& key_text, unsigned char key[crypto_secretbox_KEYBYTES]) {
    static const char context[] = "memberdesk text key v1";
    const QByteArray k = key_text.toUtf8();
    crypto_generichash(key, crypto_secretbox_KEYBYTES, reinterpret_cast<const unsigned char*>(k.constData()),
                       static_cast<unsigned long long>(k.size()),
                       reinterpret_cast<const unsigned char*>(context), sizeof context - 1);
}

}  // namespace

QString hash_password(const QString& password) {
    if (!ready())
        return QString();
    const QByteArray p = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool verify_password(const QString& password, const QString& stored_hash) {
    if (!ready())
        return false;
    const QByteArray h = stored_hash.trimmed().toLatin1();
    // Only an Argon2id text of ours can match; anything else (empty, plain text) never does.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES || !h.startsWith("$argon2id$"))
        return false;
    const QByteArray p = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), p.constData(), static_cast<unsigned long long>(p.size())) == 0;
}

QString encrypt_text(const QByteArray& plain, const QString& key_text) {
    if (!ready())
        return QString();
    unsigned char key[crypto_secretbox_KEYBYTES];
    derive_key(key_text, key);
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce, key);
    sodium_memzero(key, sizeof key);
    // Without '=' padding, so that the text needs no care wherever it is kept.
    return QString::fromLatin1(box.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

bool decrypt_text(const QString& encrypted, const QString& key_text, QByteArray& out) {
    out.clear();
    if (!ready())
        return false;
    const QByteArray t = encrypted.trimmed().toLatin1();
    if (t.isEmpty())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const QByteArray& box = *decoded;
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return false;
    unsigned char key[crypto_secretbox_KEYBYTES];
    derive_key(key_text, key);
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const auto* cipher = nonce + crypto_secretbox_NONCEBYTES;
    const qsizetype cipher_len = box.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray plain(cipher_len - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    const bool ok = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher,
                                               static_cast<unsigned long long>(cipher_len), nonce, key) == 0;
    sodium_memzero(key, sizeof key);
    if (!ok)
        return false;
    out = plain;
    return true;
}

}  // namespace md::crypto
