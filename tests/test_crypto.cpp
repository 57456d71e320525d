// links: md_platform_crypto md_platform_ini md_platform_text
#include "platform/crypto/Crypto.h"
#include "platform/ini/Ini.h"

#include <QTemporaryDir>
#include <QTest>

using namespace md::crypto;

// Exercises password hashing, keyed text encryption and the trip of an encrypted text through an
// ini file. QTest runs every slot by itself and the slots share no state; encrypt_round_trip runs
// once for each row of its _data slot.
class TestCrypto : public QObject {
    Q_OBJECT
private slots:
    void password_hash() {
        const QString pw = QStringLiteral("管理员admin");
        const QString h = hash_password(pw);
        QVERIFY(h.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!h.contains(pw));
        QVERIFY(verify_password(pw, h));
        // Differs from the real password by one trailing space, so comparing trimmed text would be
        // noticed here.
        QVERIFY(!verify_password(QStringLiteral("管理员admin "), h));
        QVERIFY(!verify_password(QString(), h));
        // Salted: the same password hashes differently each time, and both verify.
        const QString h2 = hash_password(pw);
        QVERIFY(h2 != h);
        QVERIFY(verify_password(pw, h2));
    }

    void what_is_no_hash_never_matches() {
        // A plain stored password (or an empty column) must not let its own text in.
        QVERIFY(!verify_password(QStringLiteral("admin"), QStringLiteral("admin")));
        QVERIFY(!verify_password(QString(), QString()));
        // The right prefix is not enough: what follows it has to be a usable hash as well.
        QVERIFY(!verify_password(QStringLiteral("x"), QStringLiteral("$argon2id$garbage")));
        // An empty password that was really hashed does match, unlike the empty stored text above.
        const QString empty_hash = hash_password(QString());
        QVERIFY(verify_password(QString(), empty_hash));
        QVERIFY(!verify_password(QStringLiteral("a"), empty_hash));
    }

    void encrypt_round_trip_data() {
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("ascii name") << QByteArray("admin");
        QTest::newRow("chinese name") << QStringLiteral("张三").toUtf8();
        QTest::newRow("empty") << QByteArray();
        // The length is given because the data starts with a NUL byte; without it the array would
        // come out empty.
        QTest::newRow("binary") << QByteArray("\0\x01\xff=\n", 5);
    }
    void encrypt_round_trip() {
        QFETCH(QByteArray, plain);
        const QString key = QStringLiteral("kvmrta8346");
        const QString e = encrypt_text(plain, key);
        QVERIFY(!e.isEmpty());
        // Any array contains the empty one, so this check would fail for the empty row.
        if (!plain.isEmpty())
            QVERIFY(!e.toUtf8().contains(plain));
        // Filled beforehand, so that the empty row shows decryption replacing old content.
        QByteArray out("stale");
        QVERIFY(decrypt_text(e, key, out));
        QCOMPARE(out, plain);
        // A fresh nonce each time.
        QVERIFY(encrypt_text(plain, key) != e);
    }

    void altered_or_foreign_text_fails() {
        const QString key = QStringLiteral("kvmrta8346");
        const QString e = encrypt_text("admin", key);
        QByteArray out;
        QVERIFY(!decrypt_text(e, QStringLiteral("another key"), out));
        QVERIFY(out.isEmpty());
        QString altered = e;
        const int mid = altered.size() / 2;
        // Swaps A for B and anything else for A, so the character surely changes while the length
        // stays.
        altered[mid] = altered[mid] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QVERIFY(!decrypt_text(altered, key, out));
        QVERIFY(!decrypt_text(e.left(e.size() - 2), key, out));
        QVERIFY(!decrypt_text(QStringLiteral("admin"), key, out));
        QVERIFY(!decrypt_text(QString(), key, out));
        QVERIFY(!decrypt_text(QStringLiteral("!!!not base64!!!"), key, out));
        // Valid base64 for three bytes, so it must be refused for its content, not its alphabet.
        QVERIFY(!decrypt_text(QStringLiteral("AAAA"), key, out));
        QVERIFY(out.isEmpty());
    }

    void survives_an_ini_value() {
        QTemporaryDir dir;
        const QString f = dir.filePath(QStringLiteral("main.ini"));
        const QString key = QStringLiteral("kvmrta8346");
        const QByteArray name = QStringLiteral("李四").toUtf8();
        // Base64 may contain '=', which also separates key and value in an ini line.
        for (int i = 0; i < 20; ++i) {  // several nonces: every base64 alphabet corner
            const QString e = encrypt_text(name, key);
            QVERIFY(md::ini::write(f, QStringLiteral("LOGIN"), QStringLiteral("用户名"), e));
            QByteArray out;
            QVERIFY(decrypt_text(md::ini::read(f, QStringLiteral("LOGIN"), QStringLiteral("用户名")), key, out));
            QCOMPARE(out, name);
        }
    }
};

QTEST_MAIN(TestCrypto)
#include "test_crypto.moc"
