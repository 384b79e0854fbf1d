#include "page/TypedAddresses.h"
#include "page/TypedText.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(TypedText, AddressesGoAsTypedAndWordsGoToTheSearchSite) {
    struct Case {
        const char* typed;
        bool words;
    } cases[] = {
        // words
        {"weather berlin", true},
        {"  weather   berlin ", true},
        {"weather", true},
        {"Tessorin", true},
        {"2+2", true},
        {"what?", true},
        {"café", true},
        {"北京天气", true},
        {"wetter in münchen", true},
        {"?example.com", true},
        {"? localhost", true},
        {"?", true},
        {"v1.2 release notes", true},
        {"how to: tie a knot", true},
        {"www.example.com/a b", true},  // a blank without a scheme in front
        {"localhost:8080/wiki/Main Page", true},
        // addresses
        {"", false},
        {"   ", false},
        {"example.com", false},
        {"http://example.com/a b", false},
        {"https://example.com/?q=a b", false},
        {"localhost", false},
        {"LOCALHOST", false},
        {"localhost:8080", false},
        {"localhost:8080/wiki/Main_Page", false},
        {"intranet:3000", false},
        {"intranet.", false},
        {"wiki.corp.", false},
        {"127.0.0.1", false},
        {"127.0.0.1:8080/x", false},
        {"[::1]", false},
        {"[::1]:8080", false},
        {"http://[2001:db8::1]/", false},
        {"münchen.de", false},
        {"例子.中国", false},
        {"about:blank", false},
        {"mailto:someone@example.com", false},
        {"MAILTO:someone@example.com?subject=a b", false},
        {"view-source:http://example.com/", false},
        {"file:///home/user/My Pages/a.html", false},
        {"/home/user/My Pages/a.html", false},
        {"~/pages/a.html", false},
        {"ftp://files.example.com/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(page::isSearchWords(typed), c.words);
        // An address is handed over exactly as it stands (the view reads it).
        if (!c.words) {
            EXPECT_EQ(page::addressFor(typed, QStringLiteral("Baidu")), typed);
        }
    }
}

TEST(TypedText, EachSiteGetsTheWordsPercentEncodedInItsOwnQuery) {
    struct Case {
        const char* site;
        const char* typed;
        const char* address;
    } cases[] = {
        {"Google", "weather berlin", "https://www.google.com/search?q=weather%20berlin"},
        {"Baidu", "weather berlin", "https://www.baidu.com/s?wd=weather%20berlin"},
        {"msn", "weather berlin", "https://www.bing.com/search?q=weather%20berlin"},
        {"Google", "  a+b & c=d #1 ", "https://www.google.com/search?q=a%2Bb%20%26%20c%3Dd%20%231"},
        {"Google", "?example.com", "https://www.google.com/search?q=example.com"},
        {"msn", "? 100% ", "https://www.bing.com/search?q=100%25"},
        {"Baidu", "北京", "https://www.baidu.com/s?wd=%E5%8C%97%E4%BA%AC"},
        {"Baidu", "café", "https://www.baidu.com/s?wd=caf%C3%A9"},
        // a face the selector never shows asks the first site
        {"google", "x y", "https://www.google.com/search?q=x%20y"},
        {"", "x y", "https://www.google.com/search?q=x%20y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " / " + c.typed);
        const QString address = page::addressFor(QString::fromUtf8(c.typed), QString::fromUtf8(c.site));
        EXPECT_EQ(address, QString::fromUtf8(c.address));
        // and the view reads it back as that very address
        EXPECT_EQ(QUrl::fromUserInput(address).toString(QUrl::FullyEncoded), QString::fromUtf8(c.address));
    }
}

class TypedAddressesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("data/Tessorin/typed-addresses"));
    TypedAddresses kept{file};
};

TEST_F(TypedAddressesTest, KeepsTheMostRecentFirstOnceEachWithinItsBound) {
    EXPECT_TRUE(kept.all().isEmpty()) << "no file, no addresses";
    EXPECT_TRUE(kept.startingWith(QStringLiteral("a"), 8).isEmpty());
    ASSERT_TRUE(kept.add(QStringLiteral("http://a.example/")));
    ASSERT_TRUE(kept.add(QStringLiteral("http://b.example/")));
    ASSERT_TRUE(kept.add(QStringLiteral("http://a.example/")));
    EXPECT_EQ(kept.all(), (QStringList{"http://a.example/", "http://b.example/"}));
    EXPECT_EQ(TypedAddresses(file).all(), kept.all()) << "read from the file";

    EXPECT_FALSE(kept.add(QString()));
    EXPECT_FALSE(kept.add(QStringLiteral("http://c.example/\nhttp://d.example/"))) << "one address a line";
    EXPECT_EQ(kept.all().size(), 2);

    for (int i = 0; i < TypedAddresses::kKept + 5; ++i) kept.add(QStringLiteral("http://%1.example/").arg(i));
    const QStringList all = kept.all();
    ASSERT_EQ(all.size(), TypedAddresses::kKept);
    EXPECT_EQ(all.first(), QStringLiteral("http://%1.example/").arg(TypedAddresses::kKept + 4));
    EXPECT_EQ(all.last(), QStringLiteral("http://5.example/"));

    EXPECT_TRUE(kept.forgetAll());
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(kept.all().isEmpty());
    EXPECT_TRUE(kept.forgetAll()) << "nothing left to delete";
}

TEST_F(TypedAddressesTest, OffersWhatStartsAsTypedWhateverTheSchemeAndLeadingWww) {
    for (const char* a : {"ftp://files.example.net/", "https://Example.org/docs", "http://www.example.com/a",
                          "http://localhost:8080/wiki", "https://exact.example.com/", "http://8080.example/",
                          "mailto:someone@example.com", "about:blank"})
        ASSERT_TRUE(kept.add(QString::fromLatin1(a)));
    struct Case {
        const char* typed;
        QStringList offered;
    } cases[] = {
        {"exa", {"https://exact.example.com/", "http://www.example.com/a", "https://Example.org/docs"}},
        {"exam", {"http://www.example.com/a", "https://Example.org/docs"}},
        {"www.exam", {"http://www.example.com/a", "https://Example.org/docs"}},
        {"http://exam", {"http://www.example.com/a", "https://Example.org/docs"}},
        {"EXAMPLE.O", {"https://Example.org/docs"}},
        {"example.com/a", {"http://www.example.com/a"}},
        {"local", {"http://localhost:8080/wiki"}},
        {"localhost:", {"http://localhost:8080/wiki"}},
        {"localhost:80", {"http://localhost:8080/wiki"}},
        {"http://localhost:8080/w", {"http://localhost:8080/wiki"}},
        {"example.com:", {}},
        {"8080", {"http://8080.example/"}},
        {"someone@", {"mailto:someone@example.com"}},
        {"mailto:some", {"mailto:someone@example.com"}},
        {"about:bl", {"about:blank"}},
        {"files", {"ftp://files.example.net/"}},
        {"xample", {}},
        {"", {}},
        {"http://", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(kept.startingWith(QString::fromLatin1(c.typed), 8), c.offered);
    }
    EXPECT_EQ(kept.startingWith(QStringLiteral("exa"), 2).size(), 2);
}

TEST_F(TypedAddressesTest, TheFileIsTheUsersAloneWhateverTheUmask) {
    const mode_t old = umask(002);
    const bool added = kept.add(QStringLiteral("http://a.example/"));
    umask(old);
    ASSERT_TRUE(added);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(TypedAddressesFile, LivesInTheProgramsDataFolder) {
    QTemporaryDir dir;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    const QString file = TypedAddresses::userFile();
    qputenv("XDG_DATA_HOME", old);
    EXPECT_EQ(file, dir.path() + QStringLiteral("/Tessorin/typed-addresses"));
}

}  // namespace
