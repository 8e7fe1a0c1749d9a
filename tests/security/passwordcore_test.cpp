// The management password without windows: the scramble, the kept forms, the checks and the
// security.ini file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <string>

#include "core/textfile.h"
#include "security/passwordcheck.h"
#include "security/passwordscramble.h"
#include "security/passwordstore.h"
#include "support/testenv.h"

namespace {

using Kind = zv::StoredPassword::Kind;

// The file's mode bits as `ls -l` shows them.
unsigned FileMode(const QString& path) {
    struct stat st {};
    // A failed stat returns 07777, a mode no test expects, so a missing file fails the 0600 checks
    // instead of passing them.
    if (stat(path.toLocal8Bit().constData(), &st) != 0) return 07777;
    return st.st_mode & 07777;
}

// Few rounds keep the suite quick; the rounds are part of the stored value.
constexpr int kTestRounds = 50;

// Expected scrambles are upper-case hex without leading zeros, and the empty text has one of its
// own.
TEST(DecodeTest, ScrambleValues) {
    struct Case {
        std::string text;
        std::string scramble;
    };
    const Case cases[] = {
        {"", "5"},
        {"abc", "84A431F"},
        {"A", "3ED"},            // 5 * 201
        {"Z", "4E7"},            // 5 * 251
        {"z", "6DB"},            // 5 * 351
        {"1", "1158"},           // 5 * 888
        {"\xC3\xA9", "1158"},    // é is one character with the factor 888, not two bytes
        {"qorvex", "4A521E77"},  // wraps at 32 bits
        {"Qorvex", "D25E5C0B"},  // case matters; the top bit set gives 8 digits
        {"caf\xC3\xA9", "83F66B48"},
        {"Zz 9", "E01FF640"},
        {std::string(1000, 'x'), "83330E5"},
    };
    // Only the first 12 bytes go into a failure message, so the 1000-character case stays
    // readable.
    for (const Case& c : cases) EXPECT_EQ(zv::Decode(c.text), c.scramble) << c.text.substr(0, 12);
}

TEST(StoredPasswordTest, ParsesTheTwoFormsAndNothingElse) {
    // A fixed salt and the low test round count make a digest whose Text is valid and quick to
    // build.
    const zv::StoredPassword digest =
        zv::StoredPassword::MakeDigest("secret99", "0123456789abcdef", kTestRounds);
    struct Case {
        std::string value;
        Kind kind;
    };
    // Only the two kept forms parse: an upper-case hex scramble of at most eight digits, or a
    // digest in its pbkdf2-sha256 text; anything off in the scheme, round count, base64 or hash
    // length is Damaged.
    const Case cases[] = {
        {"5", Kind::Scramble},
        {"84A431F", Kind::Scramble},
        {"D25E5C0B", Kind::Scramble},
        {digest.Text(), Kind::Digest},
        {"", Kind::Damaged},
        {"123456789", Kind::Damaged},  // nine digits: more than 32 bits
        {"84a431f", Kind::Damaged},    // the scramble is upper-case
        {"84A4 31F", Kind::Damaged},
        {"secret99", Kind::Damaged},  // a password in plain text is no kept form
        {"pbkdf2-sha256$50$MDEyMzQ1Njc4OWFiY2RlZg==", Kind::Damaged},           // no hash
        {"pbkdf2-sha256$0$" + digest.Text().substr(19), Kind::Damaged},         // zero rounds
        {"pbkdf2-sha256$99999999$" + digest.Text().substr(19), Kind::Damaged},  // absurd rounds
        {"pbkdf2-sha1$50$" + digest.Text().substr(19), Kind::Damaged},
        {digest.Text().substr(0, digest.Text().size() - 4) + "!!!=", Kind::Damaged},  // not base64
        {digest.Text().substr(0, digest.Text().size() - 8) + "=", Kind::Damaged},     // short hash
    };
    for (const Case& c : cases) EXPECT_EQ(zv::StoredPassword::Parse(c.value).kind, c.kind) << c.value;

    // Parsing the digest's own Text gives back its rounds, salt and hash, and it still matches the
    // password.
    const zv::StoredPassword back = zv::StoredPassword::Parse(digest.Text());
    EXPECT_EQ(back.rounds, kTestRounds);
    EXPECT_EQ(back.salt, QByteArray("0123456789abcdef"));
    EXPECT_EQ(back.hash, digest.hash);
    EXPECT_TRUE(back.Matches("secret99"));
}

TEST(StoredPasswordTest, DigestIsPbkdf2Sha256) {
    // The published PBKDF2-HMAC-SHA256 vector for "password" / "salt", one round.
    const zv::StoredPassword p = zv::StoredPassword::MakeDigest("password", "salt", 1);
    EXPECT_EQ(p.hash.toHex(), QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
}

TEST(PasswordCheckTest, Acceptance) {
    // A default StoredPassword stands for no password set, the only case in which the built-in
    // password is accepted.
    const zv::StoredPassword none;
    const zv::StoredPassword scramble = zv::StoredPassword::Parse("84A431F");  // "abc" and look-alikes
    const zv::StoredPassword scramble8 = zv::StoredPassword::Parse(zv::Decode("secret99"));
    const zv::StoredPassword digest = zv::StoredPassword::MakeDigest("secret99", "salty", kTestRounds);
    const zv::StoredPassword damaged = zv::StoredPassword::Parse("not a password");
    const zv::StoredPassword unicode =
        zv::StoredPassword::MakeDigest("caf\xC3\xA9 \xC3\xBC", "salty", kTestRounds);
    using V = zv::PasswordVerdict;
    struct Case {
        const char* what;
        // A reference to the locals above, which outlive the case table.
        const zv::StoredPassword& stored;
        std::string typed;
        V verdict;
    };
    // Length is checked in characters, not bytes, before any comparison: three two-byte letters
    // are still too short, four are long enough to be compared and rejected.
    const Case cases[] = {
        {"built-in while none is set", none, "qorvex", V::Accepted},
        {"other text while none is set", none, "secret99", V::Wrong},
        {"built-in in other case", none, "QORVEX", V::Wrong},
        {"too short, none set", none, "abc", V::TooShort},
        {"empty", none, "", V::TooShort},
        {"one character", digest, "s", V::TooShort},
        {"three accented letters are three characters", none, "\xC3\xA9\xC3\xA9\xC3\xA9", V::TooShort},
        {"four accented letters are enough", none, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", V::Wrong},
        {"scramble kept", scramble8, "secret99", V::Accepted},
        {"scramble in other case", scramble8, "SECRET99", V::Wrong},
        {"built-in once a scramble is kept", scramble8, "qorvex", V::Wrong},
        {"digest kept", digest, "secret99", V::Accepted},
        {"digest, other case", digest, "Secret99", V::Wrong},
        {"digest, longer text", digest, "secret999", V::Wrong},
        {"built-in once a digest is kept", digest, "qorvex", V::Wrong},
        {"damaged store opens nothing", damaged, "qorvex", V::Wrong},
        {"damaged store, any text", damaged, "not a password", V::Wrong},
        {"non-ASCII password", unicode, "caf\xC3\xA9 \xC3\xBC", V::Accepted},
        {"non-ASCII, other accent", unicode, "caf\xC3\xA8 \xC3\xBC", V::Wrong},
    };
    // The description goes into the failure message to name the failing case.
    for (const Case& c : cases) EXPECT_EQ(zv::CheckPassword(c.typed, c.stored), c.verdict) << c.what;
    // A short text whose scramble happens to match is still too short to be typed.
    EXPECT_EQ(zv::CheckPassword("abc", scramble), V::TooShort);
}

TEST(PasswordCheckTest, NewPasswordRules) {
    using F = zv::NewPasswordFault;
    struct Case {
        std::string first, again;
        F fault;
    };
    // A new password needs at least four characters, counted as characters, and both entries
    // identical, case included.
    const Case cases[] = {
        {"abc", "abc", F::TooShort},
        {"", "", F::TooShort},
        {"abcd", "abcd", F::None},
        {"abcd", "abcD", F::Mismatch},
        {"abcd", "", F::Mismatch},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", F::None},
        {std::string(1000, 'k'), std::string(1000, 'k'), F::None},
        {std::string(1000, 'k'), std::string(999, 'k'), F::Mismatch},
    };
    // The length, not the 1000-character text, labels a failure.
    for (const Case& c : cases)
        EXPECT_EQ(zv::ValidateNewPassword(c.first, c.again), c.fault) << c.first.size();
}

class PasswordStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets a new temporary folder; the trailing slash lets IniPath append
        // data/security.ini directly.
        appDir = zvtest::MakeTempDir("store") + '/';
        store = std::make_unique<zv::PasswordStore>(appDir.toStdString());
        // Lowered rounds for speed; DefaultRoundsAreStrong builds its own store to check the
        // default.
        store->SetRounds(kTestRounds);
    }
    QString IniPath() const { return appDir + "data/security.ini"; }

    QString appDir;
    std::unique_ptr<zv::PasswordStore> store;
};

TEST_F(PasswordStoreTest, NoFileMeansNoneSet) {
    // Without the file the store reports None, and Read does not create it.
    EXPECT_EQ(store->Read().kind, Kind::None);
    EXPECT_FALSE(QFileInfo::exists(IniPath()));  // reading creates nothing
}

TEST_F(PasswordStoreTest, WrittenPasswordReadsBackOwnerOnlyAndSalted) {
    // Write keeps a digest with the store's rounds, in a file readable and writable by the owner
    // only.
    ASSERT_TRUE(store->Write("secret99"));
    const zv::StoredPassword kept = store->Read();
    ASSERT_EQ(kept.kind, Kind::Digest);
    EXPECT_EQ(kept.rounds, kTestRounds);
    EXPECT_TRUE(kept.Matches("secret99"));
    EXPECT_FALSE(kept.Matches("qorvex"));
    EXPECT_EQ(FileMode(IniPath()), 0600);
    const std::string text = zvtest::ReadFile(IniPath());
    // rfind with position 0 is a starts-with test on the section line and the key.
    EXPECT_EQ(text.rfind("[Zelvaron]\r\nUSER=pbkdf2-sha256$50$", 0), 0u) << text;
    // The typed password appears nowhere in the file.
    EXPECT_EQ(text.find("secret99"), std::string::npos);

    // The same password again gets a fresh salt, so the file tells nothing about repeats.
    ASSERT_TRUE(store->Write("secret99"));
    const zv::StoredPassword again = store->Read();
    // The same password twice gets a different salt and so a different hash, and both still match.
    EXPECT_NE(again.salt, kept.salt);
    EXPECT_NE(again.hash, kept.hash);
    EXPECT_TRUE(again.Matches("secret99"));
}

TEST_F(PasswordStoreTest, DefaultRoundsAreStrong) {
    EXPECT_GE(zv::PasswordStore::kRounds, 100'000);
    // A store left at its defaults writes kRounds, at least 100,000.
    zv::PasswordStore real(appDir.toStdString());
    ASSERT_TRUE(real.Write("secret99"));
    EXPECT_EQ(real.Read().rounds, zv::PasswordStore::kRounds);
}

TEST_F(PasswordStoreTest, WideOpenFileIsMadeOwnerOnlyOnWrite) {
    // A kept scramble file readable by group and others; writing a digest over it must reset the
    // mode to 0600.
    zvtest::WriteFile(IniPath(), "[Zelvaron]\r\nUSER=84A431F\r\n");
    QFile::setPermissions(IniPath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    ASSERT_TRUE(store->Write("secret99"));
    EXPECT_EQ(FileMode(IniPath()), 0600);
}

TEST_F(PasswordStoreTest, FilesBroughtOverAndDamagedFiles) {
    const std::string digest = zv::StoredPassword::MakeDigest("secret99", "pepper", kTestRounds).Text();
    struct Case {
        const char* what;
        std::string bytes;
        Kind kind;
    };
    // Files are read leniently as to line endings, spaces, name case, quotes, BOM, comments and
    // other sections, but the USER value must sit inside the section and be one of the two kept
    // forms.
    const Case cases[] = {
        {"scramble", "[Zelvaron]\r\nUSER=84A431F\r\n", Kind::Scramble},
        {"LF lines, spaces, other case names", "[zelvaron]\nuser = 84A431F \n", Kind::Scramble},
        {"quoted value", "[Zelvaron]\nUSER=\"84A431F\"\n", Kind::Scramble},
        {"BOM and comment", "\xEF\xBB\xBF; kept by hand\r\n[Zelvaron]\r\nUSER=5\r\n", Kind::Scramble},
        {"other sections around", "[Other]\nUSER=zz\n[Zelvaron]\nX=1\nUSER=" + digest + "\n[More]\n",
         Kind::Digest},
        {"empty file", "", Kind::Damaged},
        {"truncated before the value", "[Zelvaron]\r\nUS", Kind::Damaged},
        {"empty value", "[Zelvaron]\r\nUSER=\r\n", Kind::Damaged},
        {"value outside the section", "USER=84A431F\r\n[Zelvaron]\r\n", Kind::Damaged},
        {"neither form", "[Zelvaron]\r\nUSER=letmein\r\n", Kind::Damaged},
        {"cut digest", "[Zelvaron]\r\nUSER=" + digest.substr(0, digest.size() - 10) + "\r\n", Kind::Damaged},
        {"not UTF-8", "[Zelvaron]\r\nUSER=\xFF\xFE\x00\x01", Kind::Damaged},
        {"binary junk", std::string("\x00\x01\x02\x03", 4), Kind::Damaged},
    };
    for (const Case& c : cases) {
        zvtest::WriteFile(IniPath(), c.bytes);
        const zv::StoredPassword kept = store->Read();
        EXPECT_EQ(kept.kind, c.kind) << c.what;
        // A damaged store must not fall back to the built-in password the way a missing file does.
        if (c.kind == Kind::Damaged) {
            EXPECT_EQ(zv::CheckPassword("qorvex", kept), zv::PasswordVerdict::Wrong) << c.what;
        }
    }
    // After every damaged case, a valid digest written over the same path is read and accepted
    // again.
    zvtest::WriteFile(IniPath(), "[Zelvaron]\r\nUSER=" + digest + "\r\n");
    EXPECT_EQ(zv::CheckPassword("secret99", store->Read()), zv::PasswordVerdict::Accepted);
}

TEST_F(PasswordStoreTest, RemovingTheFileRestoresTheBuiltIn) {
    ASSERT_TRUE(store->Write("secret99"));
    EXPECT_EQ(zv::CheckPassword("qorvex", store->Read()), zv::PasswordVerdict::Wrong);
    // Removing the file returns the store to None, so the built-in password opens again.
    ASSERT_TRUE(QFile::remove(IniPath()));
    EXPECT_EQ(zv::CheckPassword("qorvex", store->Read()), zv::PasswordVerdict::Accepted);
}

TEST_F(PasswordStoreTest, UnreadableFileOpensNothing) {
    // Root can read a write-only file, so the check has no meaning there.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    ASSERT_TRUE(store->Write("secret99"));
    // An existing file that cannot be read is Damaged, not None, so it does not bring back the
    // built-in password.
    QFile::setPermissions(IniPath(), QFile::WriteOwner);
    EXPECT_EQ(store->Read().kind, Kind::Damaged);
}

TEST_F(PasswordStoreTest, FolderInTheWayOfTheFile) {
    // security.ini is a folder: the password cannot be kept, and nothing opens.
    ASSERT_TRUE(QDir().mkpath(IniPath()));
    std::string error;
    // The failure comes with a non-empty message through the optional error pointer.
    EXPECT_FALSE(store->Write("secret99", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(store->Read().kind, Kind::Damaged);
}

}  // namespace
