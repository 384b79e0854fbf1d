/*
 * A single table-driven test runs parseCommandLine on each argument list, using the temporary
 * folder as the current folder. It checks the action for every case, and for Run cases also the
 * address and the no-sandbox flag. A non-empty error text must appear exactly when the action is
 * Error.
 */
#include "app/CommandLine.h"
#include "support/TempHome.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(CommandLine, AddressesFilesOptionsAndMistakes) {
    TempHome home;
    TempHome::writeFile(home.file("page.html"), "<html></html>");
    const QString fileUrl = QUrl::fromLocalFile(QDir(home.path()).absoluteFilePath("page.html")).toString();
    struct Case {
        QStringList arguments;
        CommandLine::Action action;
        QString address;
        // This flag is compared only for Run cases.
        bool noSandbox = false;
    };
    // The table covers these rules. At most one address is accepted, and a local file becomes a
    // file URL. -platform, -display and -style consume the next argument. Help wins over an
    // unknown option, while an unknown option alone is an error. Everything after "--" is an
    // address, even "--no-sandbox".
    const Case cases[] = {
        {{}, CommandLine::Run, ""},
        {{"http://127.0.0.1:8080/a?b=c"}, CommandLine::Run, "http://127.0.0.1:8080/a?b=c"},
        {{"example.com"}, CommandLine::Run, "example.com"},
        {{"page.html"}, CommandLine::Run, fileUrl},                      // relative to the current folder
        {{home.file("page.html")}, CommandLine::Run, fileUrl},           // absolute
        {{"--", "-odd-name.html"}, CommandLine::Run, "-odd-name.html"},  // after "--", no option
        {{"-platform", "offscreen", "example.com"}, CommandLine::Run, "example.com"},
        {{"-display", ":7", "example.com"}, CommandLine::Run, "example.com"},
        {{"-style", "fusion", "example.com"}, CommandLine::Run, "example.com"},
        {{"example.com", "-style", "fusion"}, CommandLine::Run, "example.com"},
        {{"-display", "page.html"}, CommandLine::Run, ""},  // the value is the toolkit's, not a file
        {{"--help"}, CommandLine::Help, ""},
        {{"-h", "--bogus"}, CommandLine::Help, ""},
        {{"--version"}, CommandLine::Version, ""},
        {{"--bogus"}, CommandLine::Error, ""},
        {{"example.com", "--bogus"}, CommandLine::Error, ""},
        {{"a.example", "b.example"}, CommandLine::Error, ""},
        {{"-platform"}, CommandLine::Error, ""},
        {{"  "}, CommandLine::Error, ""},
        {{"--no-sandbox"}, CommandLine::Run, "", true},
        {{"--no-sandbox", "example.com"}, CommandLine::Run, "example.com", true},
        {{"example.com", "--no-sandbox"}, CommandLine::Run, "example.com", true},
        {{"--", "--no-sandbox"}, CommandLine::Run, "--no-sandbox", false},  // a file's name
    };
    for (const Case& c : cases) {
        // The temporary folder is passed as the current folder, which is how "page.html" resolves
        // to the file written above.
        const CommandLine parsed = parseCommandLine(c.arguments, home.path());
        const std::string args = c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.action, c.action) << args;
        if (c.action == CommandLine::Run) {
            EXPECT_EQ(parsed.address, c.address) << args;
            EXPECT_EQ(parsed.noSandbox, c.noSandbox) << args;
        }
        EXPECT_EQ(parsed.error.isEmpty(), c.action != CommandLine::Error) << args;
    }
    EXPECT_TRUE(versionText().contains("Version 2004.1.30.2(Kernel 5.1.15.3)"));
}

}  // namespace
