#include "app/IniFile.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "platform/TextEncoding.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray gb(const QString& s) { return platform::encodeSettingsText(s); }

// A table case's name as a test name: letters and digits, the rest '_'.
auto caseName = [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
};

struct ReadCase {
    const char* name;
    const char* file;  // UTF-8 text; encoded to the settings encoding
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
};

const ReadCase kReadCases[] = {
    {"exact", "[Navigate Mode]\r\nPopup=2\r\n", "Navigate Mode", "Popup", "0", "2"},
    {"other letter case", "[navigate mode]\r\npopup=3\r\n", "Navigate Mode", "Popup", "0", "3"},
    {"first section wins", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n", "A", "k", "d", "1"},
    {"key only in a later same-named section", "[A]\r\nx=1\r\n[a]\r\nk=2\r\n", "A", "k", "d", "d"},
    {"first line wins", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "d", "1"},
    {"blanks around key and value", "[A]\r\n  k \t=  v w \t\r\n", "A", "k", "d", "v w"},
    {"double quotes", "[A]\r\nk= \"a b \" \r\n", "A", "k", "d", "a b "},
    {"single quotes", "[A]\r\nk='x'\r\n", "A", "k", "d", "x"},
    {"one pair only", "[A]\r\nk=\"\"x\"\"\r\n", "A", "k", "d", "\"x\""},
    {"unmatched quotes stay", "[A]\r\nk='x\"\r\n", "A", "k", "d", "'x\""},
    {"value with '='", "[A]\r\nk=a=b\r\n", "A", "k", "d", "a=b"},
    {"empty value", "[A]\r\nk=\r\n", "A", "k", "d", ""},
    {"section name with blanks", "[ A ]\r\nk=1\r\n", "A", "k", "d", "1"},
    {"bare LF lines", "[A]\nx=0\nk=lf\n", "A", "k", "d", "lf"},
    {"missing section", "[B]\r\nk=1\r\n", "A", "k", "def  ", "def"},
    {"missing key", "[A]\r\nj=1\r\n", "A", "k", "  def\t", "  def"},
    {"key before any section", "k=1\r\n[A]\r\n", "A", "k", "d", "d"},
    {"Chinese value", "[Channel Name]\r\nChannel3=搜狐\r\n", "Channel Name", "Channel3", "d", "搜狐"},
};

class ReadIniValueTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadIniValueTest, FollowsTheProfileContract) {
    const ReadCase& c = GetParam();
    TempHome home;
    const QString file = home.file("t.ini");
    TempHome::writeFile(file, gb(QString::fromUtf8(c.file)));
    EXPECT_EQ(ReadIniValue(file, QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.def)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadIniValueTest, ::testing::ValuesIn(kReadCases), caseName);

// The profile-string contract over files as a user's editor leaves them: bytes written
// here by hand (code page 936: 搜 CB D1, 狐 BA FC, € 80, Α A6 A1, α A6 C1, А A7 A1,
// а A7 D1). A write case writes first, checks the whole file, then reads.
struct ContractCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    const char* write;  // nullptr: a read alone
    const char* def;
    const char* expected;  // what the read returns (UTF-8)
    QByteArray after;      // write cases: the file afterwards
};

const ContractCase kContractCases[] = {
    // A line that is the key alone is that key without a value, and it is the first.
    {"bare key is the default", "[S]\r\nk\r\nk=v\r\n", "S", "k", nullptr, "d", "d", {}},
    {"bare key with blanks", "[S]\r\n  K \t\r\nk=v\r\n", "S", "k", nullptr, "d", "d", {}},
    {"bare key written in place", "[S]\r\nk\r\nk=v\r\n", "S", "k", "new", "d", "new", "[S]\r\nk=new\r\nk=v\r\n"},
    // 0x80 is the euro sign of code page 936, both ways.
    {"euro read",
     "[S]\r\nk=a\x80"
     "b\r\n",
     "S",
     "k",
     nullptr,
     "d",
     "a€b",
     {}},
    {"euro written as 0x80", "[S]\r\nk=1\r\n", "S", "k", "€5", "d", "€5",
     "[S]\r\nk=\x80"
     "5\r\n"},
    {"euro in a name", "[\x80]\r\nk=1\r\n", "€", "k", nullptr, "d", "1", {}},
    // Blanks around the names of a call are ignored, as in the file.
    {"blanks around call names", "[Sec]\r\nKey=1\r\n", " Sec ", "\tKey ", nullptr, "d", "1", {}},
    {"write with blanks around names", "[S]\r\nk=1\r\n", " S ", " k\t", "new", "d", "new", "[S]\r\nk=new\r\n"},
    // A section's name runs to the last ']' of its line.
    {"section holding ]", "[a]b]\r\nk=1\r\n", "a]b", "k", nullptr, "d", "1", {}},
    {"section cut at the first ] is another", "[a]b]\r\nk=1\r\n", "a", "k", nullptr, "d", "d", {}},
    {"write to a section holding ]", "[a]b]\r\nk=1\r\n", "a]b", "k", "2", "d", "2", "[a]b]\r\nk=2\r\n"},
    {"new section holding ] is found again", "[A]\r\nk=1\r\n", "x]y", "k", "v", "d", "v",
     "[A]\r\nk=1\r\n\r\n[x]y]\r\nk=v\r\n"},
    // Kept: letter case of all of Unicode, quotes, the 253-byte cut, one line per write.
    {"letter case beyond ASCII", "[\xa6\xa1]\r\n\xa7\xa1=1\r\n", "α", "а", nullptr, "d", "1", {}},
    {"quotes leave the value", "[S]\r\nk=\"q\"\r\n", "S", "k", nullptr, "d", "q", {}},
    {"quotes stay on the default", "[S]\r\nj=1\r\n", "S", "k", nullptr, "\"d\"", "\"d\"", {}},
    {"Chinese value",
     "[Channel Name]\r\nChannel3=\xcb\xd1\xba\xfc\r\n",
     "Channel Name",
     "Channel3",
     nullptr,
     "d",
     "搜狐",
     {}},
    {"one line changes", "[S]\r\na=1\r\nk=old\r\nb=2\r\n[T]\r\nk=x\r\n", "S", "k", "new", "d", "new",
     "[S]\r\na=1\r\nk=new\r\nb=2\r\n[T]\r\nk=x\r\n"},
};

class ProfileContractTest : public ::testing::TestWithParam<ContractCase> {};

TEST_P(ProfileContractTest, ReadsAndWritesAsTheProfileStringFunctionsDo) {
    const ContractCase& c = GetParam();
    TempHome home;
    const QString file = home.file("t.ini");
    TempHome::writeFile(file, c.file);
    const QString section = QString::fromUtf8(c.section), key = QString::fromUtf8(c.key);
    if (c.write) {
        EXPECT_EQ(WriteIniValue(file, section, key, QString::fromUtf8(c.write)), "1");
        EXPECT_EQ(TempHome::readFile(file), c.after);
    }
    EXPECT_EQ(ReadIniValue(file, section, key, QString::fromUtf8(c.def)), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileContractTest, ::testing::ValuesIn(kContractCases), caseName);

// A byte that does not decode reads as U+DC00 + byte, and a value read and written back
// unchanged keeps every byte; 127 two-byte characters are cut to 126, never to half.
TEST(ProfileContract, UndecodableBytesSurviveAReadAndAWriteBack) {
    TempHome home;
    const QString file = home.file("t.ini");
    const QByteArray odd = "[S]\r\nk=a\xff\x81 b\x80\r\nj=1\r\n";
    TempHome::writeFile(file, odd);
    const QString value = ReadIniValue(file, "S", "k", "d");
    EXPECT_EQ(value, QString("a") + QChar(0xDCFF) + QChar(0xDC81) + QString(" b€"));
    EXPECT_EQ(WriteIniValue(file, "S", "k", value), "1");
    EXPECT_EQ(TempHome::readFile(file), odd);

    QByteArray longValue = "[S]\r\nk=";
    for (int i = 0; i < 127; ++i) longValue += "\xcb\xd1";
    TempHome::writeFile(file, longValue + "\r\n");
    EXPECT_EQ(ReadIniValue(file, "S", "k", "d"), QString(126, QChar(0x641C)));
}

// Every read reads the file: a change made between two reads shows at the second, even
// one of the same length within the same second.
TEST(ReadIniValue, AChangedFileShowsAtTheNextRead) {
    TempHome home;
    const QString file = home.file("t.ini");
    TempHome::writeFile(file, "[S]\r\nk=one\r\n");
    EXPECT_EQ(ReadIniValue(file, "S", "k", "d"), "one");
    TempHome::writeFile(file, "[S]\r\nk=two\r\n");
    EXPECT_EQ(ReadIniValue(file, "S", "k", "d"), "two");
    QFile::remove(file);
    EXPECT_EQ(ReadIniValue(file, "S", "k", "d"), "d");
}

TEST(ReadIniValue, MissingFileGivesTheDefaultWithoutTrailingBlanks) {
    TempHome home;
    EXPECT_EQ(ReadIniValue(home.file("none.ini"), "A", "k", " x y  "), " x y");
}

TEST(ReadIniValue, LongValuesAreCutTo253BytesNeverInsideACharacter) {
    TempHome home;
    const QString file = home.file("t.ini");
    const QString ascii(300, u'a');
    const QString chinese = QString(200, QChar(0x641C));  // 搜: two bytes each
    QString four;                                         // U+20000: four bytes each
    for (int i = 0; i < 200; ++i) four += QString::fromUcs4(U"\U00020000");
    TempHome::writeFile(file, gb("[A]\r\nascii=" + ascii + "\r\nzh=" + chinese + "\r\nfour1=a" + four + "\r\nfour2=ab" +
                                 four + "\r\nfour3=abc" + four + "\r\n"));
    EXPECT_EQ(ReadIniValue(file, "A", "ascii", ""), QString(253, u'a'));
    EXPECT_EQ(ReadIniValue(file, "A", "zh", ""), QString(126, QChar(0x641C)));
    // 1 + 4 * 63 bytes is exactly 253; after two or three bytes the 63rd character would
    // cross the cut and is left out whole.
    EXPECT_EQ(ReadIniValue(file, "A", "four1", ""), "a" + four.left(2 * 63));
    EXPECT_EQ(ReadIniValue(file, "A", "four2", ""), "ab" + four.left(2 * 62));
    EXPECT_EQ(ReadIniValue(file, "A", "four3", ""), "abc" + four.left(2 * 62));
    EXPECT_EQ(ReadIniValue(file, "A", "missing", ascii), QString(253, u'a'));
}

struct WriteCase {
    const char* name;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

const WriteCase kWriteCases[] = {
    {"creates the file", nullptr, "Navigate Mode", "StartupWidth", "800", "[Navigate Mode]\r\nStartupWidth=800\r\n"},
    {"replaces in place", "[A]\r\nx=1\r\nk=old value\r\ny=2\r\n", "A", "k", "new", "[A]\r\nx=1\r\nk=new\r\ny=2\r\n"},
    {"keeps the key's spelling", "[a]\r\n KEY =1\r\n", "A", "key", "2", "[a]\r\n KEY =2\r\n"},
    {"appends at the end of its section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
     "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
    {"appends after an unterminated last line", "[A]\r\nx=1", "A", "z", "3", "[A]\r\nx=1\r\nz=3"},
    {"appends to an empty section", "[A]\r\n[B]\r\n", "A", "z", "3", "[A]\r\nz=3\r\n[B]\r\n"},
    {"creates the section", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
    {"creates the section after an unterminated line", "[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
    {"keeps bare LF lines", "[A]\nk=1\nz=2\n", "A", "k", "9", "[A]\nk=9\nz=2\n"},
    {"writes Chinese", "[Channel Name]\r\nChannel1=x\r\n", "Channel Name", "Channel1", "太平洋电脑网",
     "[Channel Name]\r\nChannel1=太平洋电脑网\r\n"},
};

class WriteIniValueTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteIniValueTest, ChangesOnlyItsOwnLine) {
    const WriteCase& c = GetParam();
    TempHome home;
    const QString file = home.file("t.ini");
    if (c.before) TempHome::writeFile(file, gb(QString::fromUtf8(c.before)));
    EXPECT_EQ(WriteIniValue(file, QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value)),
              "1");
    EXPECT_EQ(TempHome::readFile(file), gb(QString::fromUtf8(c.after)));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"t.ini"}) << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteIniValueTest, ::testing::ValuesIn(kWriteCases), caseName);

TEST(WriteIniValue, LeavesBytesItCannotDecodeUntouched) {
    TempHome home;
    const QString file = home.file("t.ini");
    const QByteArray odd = "[A]\r\nbad=\xff\xfe\x81\r\nk=1\r\n";
    TempHome::writeFile(file, odd);
    WriteIniValue(file, "A", "k", "2");
    QByteArray expected = odd;
    expected.replace("k=1", "k=2");
    EXPECT_EQ(TempHome::readFile(file), expected);
}

TEST(WriteIniValue, FailsOnAFolderAndReportsIt) {
    TempHome home;
    QDir(home.path()).mkdir("Tessorin.ini");
    EXPECT_EQ(WriteIniValue(home.file("Tessorin.ini"), "A", "k", "v"), "0");
    EXPECT_EQ(WriteIniValue(home.file("no/such/folder/t.ini"), "A", "k", "v"), "0");
}

TEST(SettingsEncoding, ChannelNamesAreGbkBytesAndSurviveAWriteAndARead) {
    TempHome home;
    const QString file = home.file("t.ini");
    for (int i = 1; i <= 9; ++i)
        WriteIniValue(file, "Channel Name", QStringLiteral("Channel%1").arg(i), LoadResString(400 + i));
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(ReadIniValue(file, "Channel Name", QStringLiteral("Channel%1").arg(i), ""), LoadResString(400 + i));
    // 搜狐 in code page 936
    EXPECT_TRUE(TempHome::readFile(file).contains(QByteArray("Channel3=\xCB\xD1\xBA\xFC\r\n")));
    // a character outside code page 936 survives too
    WriteIniValue(file, "X", "k", QStringLiteral("\u20AC \U0001F600"));
    EXPECT_EQ(ReadIniValue(file, "X", "k", ""), QStringLiteral("\u20AC \U0001F600"));
}

}  // namespace
