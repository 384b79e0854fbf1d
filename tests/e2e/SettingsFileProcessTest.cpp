#include "page/TypedAddresses.h"
#include "app/IniFile.h"
#include "app/Settings.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// The settings file as other processes see it: written by a process of a user who may
// write the file but not its folder, and by a process killed in the middle of writing.
namespace {

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The writer as an ordinary user: root would be let through any permission.
QString runWriterAsUser(const QStringList& args) {
    QProcess p;
    if (::geteuid() == 0)
        p.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", TESSORIN_INI_WRITER} + args);
    else
        p.start(TESSORIN_INI_WRITER, args);
    EXPECT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST(SettingsFileProcess, AReadOnlyFolderWithAWritableFileIsWrittenInPlaceEverythingElseAtomically) {
    TempHome home;
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(home.path(), open);
    struct Case {
        bool folderWritable, fileWritable;
        QString result;
        bool inPlace;  // the same file, not a new one renamed over it
    } cases[] = {
        {false, true, "1", true},
        {true, true, "1", false},
        {false, false, "0", true},
        {true, false, "0", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "folder " << c.folderWritable << " file " << c.fileWritable);
        const QString folder = home.file(QString("program%1").arg(n++));
        QDir().mkpath(folder);
        const QString file = folder + "/Tessorin.ini";
        ASSERT_TRUE(settings::ensureDefaultFile(file));
        const QByteArray before = TempHome::readFile(file);
        const auto rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                        QFile::WriteOther;
        const auto ro = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QFile::setPermissions(file, c.fileWritable ? rw : ro);
        QFile::setPermissions(folder, c.folderWritable
                                          ? (open | QFile::WriteGroup | QFile::WriteOther | QFile::WriteOwner)
                                          : (open & ~QFile::WriteOwner));
        const ino_t inode = inodeOf(file);

        EXPECT_EQ(runWriterAsUser({"once", file, "Navigate Mode", "StartupWidth", "800"}), c.result);
        const QByteArray after = TempHome::readFile(file);
        if (c.result == "1")
            EXPECT_EQ(after, ini::setValue(before, "Navigate Mode", "StartupWidth", "800"));
        else
            EXPECT_EQ(after, before);
        EXPECT_EQ(inodeOf(file) == inode, c.inPlace);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Tessorin.ini"}) << "no temporary file left";
        QFile::setPermissions(folder, open | QFile::WriteOwner);
    }
}

// A writer killed with SIGKILL at random moments, again and again: the file is always
// one whole file, the old or the new, never empty or cut.
TEST(SettingsFileProcess, KillingAWriterAtAnyMomentLeavesAWholeFile) {
    TempHome home;
    const QString file = home.file("Tessorin.ini");
    ASSERT_TRUE(settings::ensureDefaultFile(file));
    const QByteArray base = TempHome::readFile(file);
    const QRegularExpression written("^([0-9]+)-(x*)$");
    QRandomGenerator random(20261213);
    constexpr int kKills = 150;
    int survived = 0;
    QSet<QString> seen;
    for (int i = 0; i < kKills; ++i) {
        QProcess writer;
        writer.start(TESSORIN_INI_WRITER, {"loop", file, "Navigate Mode", "Probe"});
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer did not start";
        QThread::usleep(random.bounded(20000));
        writer.kill();  // SIGKILL
        ASSERT_TRUE(writer.waitForFinished(10000));

        const QByteArray bytes = TempHome::readFile(file);
        ASSERT_FALSE(bytes.isEmpty()) << "after kill " << i;
        const QString value = ReadIniValue(file, "Navigate Mode", "Probe", "");
        const auto m = written.match(value);
        ASSERT_TRUE(m.hasMatch()) << "after kill " << i << ": " << value.toStdString();
        EXPECT_EQ(m.captured(2).size(), m.captured(1).toInt() % 240);
        ASSERT_EQ(bytes, ini::setValue(base, "Navigate Mode", "Probe", value)) << "after kill " << i;
        seen.insert(value);
        ++survived;
    }
    EXPECT_EQ(survived, kKills);
    std::printf("survived %d kills, %lld different last values\n", survived, static_cast<long long>(seen.size()));
}

// The same for the addresses typed before: after any kill the list is one whole list,
// the one before a change or the one after it: addresses numbered down by one from the
// newest, as many as were kept then, each with its own length.
TEST(SettingsFileProcess, KillingAWriterOfTheTypedAddressesLeavesAWholeList) {
    TempHome home;
    const QString file = home.file("data/Tessorin/typed-addresses");
    const QRegularExpression written("^http://([0-9]+)\\.example/(x*)$");
    QRandomGenerator random(20261214);
    constexpr int kKills = 100;
    QSet<int> newest;
    for (int i = 0; i < kKills; ++i) {
        QFile::remove(file);
        QProcess writer;
        writer.start(TESSORIN_INI_WRITER, {"typed", file});
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer did not start";
        QThread::usleep(random.bounded(30000));
        writer.kill();  // SIGKILL
        ASSERT_TRUE(writer.waitForFinished(10000));

        const QList<QByteArray> lines = TempHome::readFile(file).split('\n');
        ASSERT_GE(lines.size(), 2) << "after kill " << i;
        ASSERT_TRUE(lines.last().isEmpty()) << "after kill " << i << ": the last line is cut";
        const int count = int(lines.size()) - 1;
        int first = -1;
        for (int l = 0; l < count; ++l) {
            const auto m = written.match(QString::fromUtf8(lines[l]));
            ASSERT_TRUE(m.hasMatch()) << "after kill " << i << ", line " << l << ": " << lines[l].toStdString();
            const int n = m.captured(1).toInt();
            if (l == 0) first = n;
            ASSERT_EQ(n, first - l) << "after kill " << i << ", line " << l;
            EXPECT_EQ(m.captured(2).size(), n % 300);
        }
        EXPECT_EQ(count, std::min(first + 1, int(TypedAddresses::kKept))) << "after kill " << i;
        newest.insert(first);
    }
    std::printf("survived %d kills, %lld different newest addresses\n", kKills, static_cast<long long>(newest.size()));
}

}  // namespace
