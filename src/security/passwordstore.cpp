/*
 * Reads and writes the management password file under the application folder. Read scans the INI
 * text line by line for a USER key inside a [Zelvaron] section and hands its value to
 * StoredPassword::Parse. Write salts a new digest and passes it to WriteStored, which creates the
 * data folder and replaces the file whole. Apart from a missing file, every failure on the read
 * side yields Damaged rather than None.
 */
#include "security/passwordstore.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <array>

#include "core/fileio.h"
#include "core/textfile.h"

namespace zv {

namespace {
constexpr int kSaltBytes = 16;

StoredPassword DamagedValue() {
    StoredPassword p;
    p.kind = StoredPassword::Kind::Damaged;
    return p;
}

std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    // A line of only blanks and tabs trims to empty.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) ==
           0;
}
}  // namespace

PasswordStore::PasswordStore(std::string appDir) : appDir_(std::move(appDir)) {}

std::string PasswordStore::FilePath() const {
    // This is plain concatenation, so appDir_ must already end with '/'.
    return appDir_ + "data/security.ini";
}

StoredPassword PasswordStore::Read() const {
    const QString path = QString::fromStdString(FilePath());
    // Only a path that is neither a file nor a symbolic link means None. A dangling link goes on
    // to be read, fails and gives Damaged.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return {};
    const std::optional<std::string> bytes = ReadWholeFile(FilePath());
    if (!bytes || !IsValidUtf8(*bytes)) return DamagedValue();
    // Section and key names as INI files have them: without regard to case; the first USER
    // of the first [Zelvaron] section counts.
    bool inSection = false;
    for (const std::string& raw : SplitLines(*bytes)) {
        const std::string line = Trim(raw);
        // Lines starting with ';' are INI comments.
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            // A header without a closing ']' also leaves the section. The substr is only reached
            // when back() is ']', so a lone "[" never gets a negative length.
            inSection =
                line.back() == ']' && SameNameIgnoringCase(Trim(line.substr(1, line.size() - 2)), "Zelvaron");
            continue;
        }
        const auto eq = line.find('=');
        if (!inSection || eq == std::string::npos || !SameNameIgnoringCase(Trim(line.substr(0, eq)), "USER"))
            continue;
        std::string value = Trim(line.substr(eq + 1));
        // One pair of surrounding double quotes is removed, so USER="AB12" and USER=AB12 parse
        // alike.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Returns at the first USER line met inside any [Zelvaron] section; the lines after it are
        // not read.
        return StoredPassword::Parse(value);
    }
    // Reached when no such line exists, including for an empty file.
    return DamagedValue();
}

bool PasswordStore::Write(std::string_view password, std::string* error) const {
    // Four 32-bit words from the system generator fill the 16 salt bytes.
    std::array<quint32, kSaltBytes / 4> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
    return WriteStored(StoredPassword::MakeDigest(password, salt, rounds_), error);
}

bool PasswordStore::WriteStored(const StoredPassword& stored, std::string* error) const {
    const QString folder = QString::fromStdString(appDir_ + "data");
    if (!QDir().mkpath(folder)) {
        if (error) *error = "cannot create " + folder.toStdString();
        return false;
    }
    // A None or Damaged value has an empty Text(), which writes "USER=" and is read back as
    // Damaged.
    const std::string contents = JoinLinesCrLf({"[Zelvaron]", "USER=" + stored.Text()});
    return WriteFileAtomically(FilePath(), contents, error, FileAccess::OwnerOnly);
}

}  // namespace zv
