#include "support/TopLevels.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "browser/FrmBrowser.h"
#include "dialogs/FrmAbout.h"
#include "dialogs/FrmSettings.h"
#include "webview/ComponentSettings.h"
#include "platform/Dialogs.h"
#include "webview/InternetOptions.h"
#include "support/DefaultFile.h"
#include "support/ScriptedMail.h"
#include "support/ScriptedWebView.h"
#include "support/TempHome.h"
#include "windows/FrmWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

void click(QWidget* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(3, 3)); }

// The main window on the default settings file, with scripted web views and dialogs.
class OptionsMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        IniPath = home.file("Tessorin.ini");
        settings::loadAppSettings(IniPath);
        w = new FrmBrowser(ScriptedWebView::factory(&lastView));
        view = lastView;
        w->dialogs = &dialogs;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        view->calls.clear();
    }
    void TearDown() override {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != w && t->isVisible()) t->close();
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens the panel and chooses item i with a press and a release on its label.
    void choose(int i) {
        if (!w->MnuOptions->isVisible()) click(w->BtnOptions);
        click(w->LblMenu[i]);
    }

    TempHome home;
    ScriptedDialogs dialogs;
    ScriptedWebView* lastView = nullptr;
    ScriptedWebView* view = nullptr;
    FrmBrowser* w = nullptr;
};

// The size items in the three states of the window: each gives its size and moves the
// mark in the normal window; maximized or full screen they are disabled, and reached
// anyway they only close the panel.
TEST_F(OptionsMenuTest, SizeItemsResizeTheNormalWindowOnly) {
    const struct {
        int item;
        QSize size;
        int markTop;
    } items[] = {{1, {800, 569}, 33}, {2, {1024, 737}, 56}, {0, {640, 480}, 10}};
    EXPECT_EQ(w->IcnMenu[0]->y(), 33) << "the mark starts beside 800 x 600";
    // Its runs at 125 % and 200 % (QT_SCALE_FACTOR) draw at that scale, and the sizes
    // below are the same.
    EXPECT_DOUBLE_EQ(w->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    // Near the screen's bottom-right corner, where each size would run off it.
    const QRect screenArea = w->screen()->availableGeometry();
    w->move(screenArea.right() - 200, screenArea.bottom() - 150);
    for (const auto& c : items) {
        SCOPED_TRACE(c.item);
        click(w->BtnOptions);
        QTest::mousePress(w->LblMenu[c.item], Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(w->LblMenu[c.item]->y(), 11 + 23 * c.item + 2);
        QTest::mouseRelease(w->LblMenu[c.item], Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(w->LblMenu[c.item]->y(), 11 + 23 * c.item);
        EXPECT_EQ(w->size(), c.size);
        EXPECT_EQ(w->IcnMenu[0]->y(), c.markTop);
        EXPECT_FALSE(w->MnuOptions->isVisible());
        // Within the screen's area, or, larger than it, with its caption at its top left.
        const QRect area = w->screen()->availableGeometry();
        const QRect g = w->geometry();
        EXPECT_TRUE(g.width() > area.width() ? g.left() == area.left()
                                             : area.left() <= g.left() && g.right() <= area.right())
            << g.left() << " " << g.right();
        EXPECT_TRUE(g.height() > area.height() ? g.top() == area.top()
                                               : area.top() <= g.top() && g.bottom() <= area.bottom())
            << g.top() << " " << g.bottom();
    }
    EXPECT_EQ(w->ImgToolBarRight->x(), 640 - 16 - 60) << "the layout ran for the new size";

    for (const char* state : {"maximized", "full screen"}) {
        SCOPED_TRACE(state);
        if (QByteArray(state) == "maximized")
            click(w->BtnCaption[1]);
        else
            click(w->BtnToolBar[6]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() != QSize(640, 480); }));
        const QSize before = w->size();
        click(w->BtnOptions);
        for (int i = 0; i <= 2; ++i) {
            EXPECT_FALSE(w->LblMenu[i]->isEnabled());
            click(w->LblMenu[i]);  // a disabled item gets no press
            EXPECT_TRUE(w->MnuOptions->isVisible());
            // Full screen gives no pressed look either.
            w->PressMenuItem(i);
            EXPECT_EQ(w->LblMenu[i]->y(), 11 + 23 * i + (w->Theater ? 0 : 2));
            w->RunMenuCommand(i);
            EXPECT_EQ(w->LblMenu[i]->y(), 11 + 23 * i);
            EXPECT_FALSE(w->MnuOptions->isVisible());
            EXPECT_EQ(w->size(), before);
            EXPECT_EQ(w->IcnMenu[0]->y(), 10) << "the mark stays";
            click(w->BtnOptions);
        }
        click(w->BtnOptions);
        if (QByteArray(state) == "maximized")
            click(w->BtnCaption[1]);
        else
            click(w->BtnToolBar[6]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->size() == QSize(640, 480); }));
    }
}

TEST_F(OptionsMenuTest, PageCommandsReachTheViewAndTheDialog) {
    view->location = "about:blank";
    // Save as and Open hide the panel before the save command and the dialog.
    struct PanelDialogs : ScriptedDialogs {
        std::function<void()> atOpen;
        QString openFile(QWidget* p, const QString& t, const QString& f, const QString& s) override {
            atOpen();
            return ScriptedDialogs::openFile(p, t, f, s);
        }
    } panelDialogs;
    QStringList panelAtCall;
    auto notePanel = [&] { panelAtCall << (w->MnuOptions->isVisible() ? "shown" : "hidden"); };
    panelDialogs.atOpen = notePanel;
    view->onCall = notePanel;
    w->dialogs = &panelDialogs;
    struct Case {
        int item;
        int restTop;
        QStringList answers;  // the open dialog's
        QStringList calls;
    } cases[] = {
        {3, 89, {}, {"ExecWB(4,0)"}},
        {4, 112, {}, {"Navigate(view-source:about:blank)"}},
        {5, 135, {"/home/user/pages/a page.html"}, {"Navigate(/home/user/pages/a page.html)"}},
        {5, 135, {""}, {}},
        {9, 236, {}, {"Navigate(" + LoadResString(105) + ")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        view->calls.clear();
        panelDialogs.answers = c.answers;
        choose(c.item);
        EXPECT_EQ(view->calls, c.calls);
        EXPECT_FALSE(w->MnuOptions->isVisible());
        EXPECT_EQ(w->LblMenu[c.item]->y(), c.restTop) << "the label back at rest";
        EXPECT_EQ(w->IcnMenu[c.item]->y(), c.restTop) << "the icon back at rest";
    }
    EXPECT_EQ(panelAtCall, (QStringList{"hidden", "hidden", "hidden"})) << "Save as, Open, Open cancelled";
    EXPECT_EQ(panelDialogs.asked,
              QStringList(2,
                          "Select a Page . . .|Web Page (*.htm *.html)|*.htm;*.html|Active Server Page (*.asp)|"
                          "*.asp|Web Archives (*.mht *.mhtml)|*.mht;*.mhtml|Other Files (*.*)|*.*|"));
    view->onCall = nullptr;
    w->dialogs = &dialogs;

    // The icons act as their items; the size mark does nothing.
    view->calls.clear();
    view->location = "about:blank";
    click(w->BtnOptions);
    click(w->IcnMenu[4]);
    EXPECT_EQ(view->calls, QStringList{"Navigate(view-source:about:blank)"});
    const QSize size = w->size();
    click(w->BtnOptions);
    w->IcnMenu[0]->raise();
    click(w->IcnMenu[0]);
    EXPECT_EQ(w->size(), size);
    EXPECT_TRUE(w->MnuOptions->isVisible());
}

TEST_F(OptionsMenuTest, NewWindowTwiceOpensTwoPopupWindowsAtTheirHomePage) {
    choose(6);
    choose(6);
    const QList<FrmWindow*> popups = visibleWindows<FrmWindow>();
    ASSERT_EQ(popups.size(), 2);
    for (FrmWindow* p : popups) EXPECT_EQ(static_cast<ScriptedWebView*>(p->SPLBRWSR)->calls, QStringList{"GoHome"});
    EXPECT_TRUE(view->calls.isEmpty());
}

TEST_F(OptionsMenuTest, SettingsAndAboutAreSingleWindowsThatCloseForGood) {
    choose(7);
    choose(7);
    ASSERT_EQ(visibleWindows<FrmSettings>().size(), 1);
    QPointer<FrmSettings> settings = w->settingsWindow();
    click(settings->BtnCaption);
    choose(7);
    ASSERT_EQ(visibleWindows<FrmSettings>().size(), 1);
    EXPECT_NE(visibleWindows<FrmSettings>().front(), settings.data()) << "a closed window is never shown again";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(settings.isNull());

    choose(10);
    choose(10);
    ASSERT_EQ(visibleWindows<FrmAbout>().size(), 1);
    FrmAbout* about = w->aboutWindow();
    EXPECT_EQ(about->LblVersion->caption(), "Version 2004.1.30.2(Kernel 5.1.15.3)");
    EXPECT_EQ(about->LblVersion->caption(), LoadResString(100));
    EXPECT_EQ(about->size(), QSize(500, 340));
    QPointer<FrmAbout> gone = about;
    click(about->BtnCaption);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// The settings window over the default file: Apply writes every value as shown.
class SettingsWindowTest : public ::testing::Test {
protected:
    void open(const QByteArray& file = {}) {
        IniPath = home.file("Tessorin.ini");
        if (!file.isEmpty()) TempHome::writeFile(IniPath, file);
        settings::loadAppSettings(IniPath);
        s = new FrmSettings;
        s->show();
    }
    void TearDown() override { delete s.data(); }
    void tool(int i) { click(s->BtnToolBar[i]); }

    TempHome home;
    QPointer<FrmSettings> s;
};

TEST_F(SettingsWindowTest, ApplyWritesEveryValueAsShownAndSaysSo) {
    open();
    EXPECT_TRUE(s->PictInstruction->isVisible());
    EXPECT_EQ(s->LblInstruction->caption(), "Select a category by click the buttons on the top.");
    s->TxtChannel[1]->setText("http://edited.example/");
    s->TxtChannelName[1]->setText("Edited");
    tool(4);  // Reset on the instruction page does nothing
    EXPECT_EQ(s->TxtChannel[1]->text(), "http://edited.example/");
    EXPECT_EQ(s->TxtChannelName[1]->text(), "Edited");
    EXPECT_EQ(TempHome::readFile(IniPath), handWrittenDefaultFile());

    // An edited channel is written with the rest.
    tool(0);
    s->TxtChannel[1]->setText(LoadResString(201));
    s->TxtChannelName[1]->setText(QString::fromUtf8("Kestrune在线"));
    s->TxtChannel[2]->setText("http://mine.example/");
    s->TxtChannelName[2]->setText("Mine");

    QTest::mousePress(s->LblToolBar[1], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(s->BtnToolBar[1]->y(), 48);
    EXPECT_EQ(s->LblToolBar[1]->y(), 53);
    QTest::mouseRelease(s->LblToolBar[1], Qt::LeftButton, {}, QPoint(-50, 100));
    EXPECT_EQ(s->BtnToolBar[1]->y(), 46);
    EXPECT_TRUE(s->PictNewWindow->isVisible());
    EXPECT_FALSE(s->PictInstruction->isVisible());
    click(s->LblValueW[1]);  // "Open a new window."
    EXPECT_EQ(s->IcnSelectedW->y(), 109);
    tool(3);
    QByteArray expected = handWrittenDefaultFile();
    expected.replace("Popup=0", "Popup=1");
    expected.replace("Channel2=http://www.msn.com.cn/", "Channel2=http://mine.example/");
    expected.replace("Channel2=msn\xd6\xd0\xb9\xfa", "Channel2=Mine");
    EXPECT_EQ(TempHome::readFile(IniPath), expected);
    EXPECT_TRUE(s->PictInstruction->isVisible());
    EXPECT_EQ(s->LblInstruction->caption(),
              "Settings have been saved already.\n\nYou need to restart Tessorin so that settings can take effect.");
}

TEST_F(SettingsWindowTest, WebMailAddressRules) {
    const QByteArray base = "[Default Sites]\r\nWebMailSite=http://mail.example/\r\n[Navigate Mode]\r\n";
    // Web mail chosen, box emptied: about:blank is written.
    open(base + "Mail=1\r\n");
    EXPECT_TRUE(s->TxtAddress->isEnabled());
    EXPECT_EQ(s->TxtAddress->text(), "http://mail.example/");
    s->TxtAddress->clear();
    tool(3);
    EXPECT_EQ(ReadIniValue(IniPath, "Default Sites", "WebMailSite", ""), "about:blank");
    EXPECT_EQ(ReadIniValue(IniPath, "Navigate Mode", "Mail", ""), "1");
    delete s.data();

    // The built-in window chosen: WebMailSite is left as it is.
    open(base + "Mail=1\r\n");
    tool(2);
    click(s->LblValueM[0]);
    EXPECT_FALSE(s->TxtAddress->isEnabled());
    tool(3);
    EXPECT_EQ(ReadIniValue(IniPath, "Default Sites", "WebMailSite", ""), "http://mail.example/");
    EXPECT_EQ(ReadIniValue(IniPath, "Navigate Mode", "Mail", ""), "0");
    delete s.data();

    // Started with the system's mail program: the box shows about:blank, disabled, and
    // web mail enables it with that text; Reset moves the mark and leaves the box.
    open(base + "Mail=2\r\n");
    EXPECT_FALSE(s->TxtAddress->isEnabled());
    EXPECT_EQ(s->TxtAddress->text(), "about:blank");
    EXPECT_EQ(s->IcnSelectedM->y(), 169);
    tool(2);
    click(s->LblValueM[1]);
    EXPECT_TRUE(s->TxtAddress->isEnabled());
    EXPECT_EQ(s->TxtAddress->text(), "about:blank");
    tool(4);
    EXPECT_EQ(s->IcnSelectedM->y(), 75);
    EXPECT_EQ(s->ValueM, "0");
    EXPECT_FALSE(s->TxtAddress->isEnabled()) << "the box follows the choice Reset made";
}

// Apply writes the box's address to WebMailSite for Mail=1 alone, however the value is
// spelled; every other value, out of range or no number at all, leaves the site as it is.
TEST_F(SettingsWindowTest, ApplyWritesTheWebMailAddressForMailOneAlone) {
    const struct {
        const char* mail;
        bool written;
    } cases[] = {{"0", false},  {"1", true},      {"01", true}, {"2", false}, {"3", false},
                 {"-1", false}, {"32767", false}, {"x", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mail);
        open(QByteArray("[Default Sites]\r\nWebMailSite=http://mail.example/\r\n[Navigate Mode]\r\nMail=") + c.mail +
             "\r\n");
        EXPECT_EQ(s->TxtAddress->isEnabled(), c.written) << "the box is open for web mail alone";
        s->TxtAddress->setText("http://typed.example/");
        tool(3);
        EXPECT_EQ(ReadIniValue(IniPath, "Default Sites", "WebMailSite", ""),
                  c.written ? "http://typed.example/" : "http://mail.example/");
        delete s.data();
    }
}

// Reopened in the same run, the window shows the file as the last Apply left it, on
// every page, and a second Apply writes the same bytes; the running program keeps the
// values it read at its start.
TEST_F(SettingsWindowTest, AReopenedWindowShowsWhatWasApplied) {
    const struct {
        const char* page;
        int tool;
        std::function<void(FrmSettings*)> edit;
        std::function<void(FrmSettings*)> check;
    } cases[] = {
        {"channels", 0,
         [](FrmSettings* w) {
             w->TxtChannel[3]->setText("http://third.example/");
             w->TxtChannelName[3]->setText("Third");
         },
         [](FrmSettings* w) {
             EXPECT_EQ(w->TxtChannel[3]->text(), "http://third.example/");
             EXPECT_EQ(w->TxtChannelName[3]->text(), "Third");
         }},
        {"pop-up", 1, [](FrmSettings* w) { click(w->LblValueW[1]); },
         [](FrmSettings* w) {
             EXPECT_EQ(w->ValueW, "1");
             EXPECT_EQ(w->IcnSelectedW->y(), 109);
         }},
        {"e-mail", 2,
         [](FrmSettings* w) {
             click(w->LblValueM[1]);
             w->TxtAddress->setText("http://web.example/");
         },
         [](FrmSettings* w) {
             EXPECT_EQ(w->ValueM, "1");
             EXPECT_EQ(w->IcnSelectedM->y(), 98);
             EXPECT_TRUE(w->TxtAddress->isEnabled());
             EXPECT_EQ(w->TxtAddress->text(), "http://web.example/");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        open(handWrittenDefaultFile());
        const AppSettingsRecord atStart = AppSettings;
        tool(c.tool);
        c.edit(s);
        tool(3);
        const QByteArray applied = TempHome::readFile(IniPath);
        EXPECT_NE(applied, handWrittenDefaultFile());
        click(s->BtnCaption);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(s.isNull());

        s = new FrmSettings;  // the same run: AppSettings still holds the start's values
        s->show();
        c.check(s);
        tool(3);
        EXPECT_EQ(TempHome::readFile(IniPath), applied) << "a second Apply changes nothing";
        EXPECT_EQ(AppSettings.Popup, atStart.Popup);
        EXPECT_EQ(AppSettings.Mail, atStart.Mail);
        EXPECT_EQ(AppSettings.ChannelURL[3], atStart.ChannelURL[3]);
        delete s.data();
    }
}

// Reset puts the defaults into the page on show only, and Apply then writes them with
// everything else as it stood.
TEST_F(SettingsWindowTest, ResetOnEachPageAndWhatApplyThenWrites) {
    const QByteArray file =
        "[Channel URL]\r\nChannel1=http://one.example/\r\n[Channel Name]\r\nChannel1=One\r\n"
        "[Default Sites]\r\nWebMailSite=http://mail.example/\r\n"
        "[Navigate Mode]\r\nPopup=2\r\nMail=1\r\n";
    const struct {
        int tool;
        QString channel1, name1, popup, mail, webMail;
        bool addressEnabled;
    } cases[] = {
        {0, LoadResString(201), LoadResString(401), "2", "1", "http://mail.example/", true},
        {1, "http://one.example/", "One", "0", "1", "http://mail.example/", true},
        // The box follows "Use Tessorin": disabled, and the web-mail address is not written.
        {2, "http://one.example/", "One", "2", "0", "http://mail.example/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        open(file);
        tool(c.tool);
        s->TxtAddress->setText("http://typed.example/");
        tool(4);
        EXPECT_EQ(s->TxtAddress->isEnabled(), c.addressEnabled);
        tool(3);
        EXPECT_EQ(ReadIniValue(IniPath, "Channel URL", "Channel1", ""), c.channel1);
        EXPECT_EQ(ReadIniValue(IniPath, "Channel Name", "Channel1", ""), c.name1);
        EXPECT_EQ(ReadIniValue(IniPath, "Navigate Mode", "Popup", ""), c.popup);
        EXPECT_EQ(ReadIniValue(IniPath, "Navigate Mode", "Mail", ""), c.mail);
        EXPECT_EQ(ReadIniValue(IniPath, "Default Sites", "WebMailSite", ""),
                  c.addressEnabled ? QStringLiteral("http://typed.example/") : c.webMail);
        delete s.data();
    }
}

TEST_F(SettingsWindowTest, ResetFillsTheChannelsAndNothingIsWrittenWithoutApply) {
    open();
    const QByteArray before = TempHome::readFile(IniPath);
    tool(0);
    EXPECT_TRUE(s->PictChannels->isVisible());
    for (int i = 1; i <= 9; ++i) {
        s->TxtChannel[i]->setText("edited");
        s->TxtChannelName[i]->setText("edited");
    }
    tool(4);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(s->TxtChannel[i]->text(), LoadResString(200 + i));
        EXPECT_EQ(s->TxtChannelName[i]->text(), LoadResString(400 + i));
    }
    EXPECT_EQ(s->TxtChannelName[3]->text(), QString::fromUtf8("搜狐"));
    click(s->BtnCaption);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(TempHome::readFile(IniPath), before);
}

TEST_F(SettingsWindowTest, AValueOutsideItsChoicesMarksNoneAndIsKeptAndAFailedWriteIsSaid) {
    open("[Navigate Mode]\r\nPopup=7\r\nMail=-1\r\n");
    EXPECT_TRUE(s->IcnSelectedW->isHidden());
    EXPECT_TRUE(s->IcnSelectedM->isHidden());
    EXPECT_FALSE(s->IcnSelectedW->isVisibleTo(s->PictNewWindow));
    tool(3);
    EXPECT_EQ(ReadIniValue(IniPath, "Navigate Mode", "Popup", ""), "7");
    EXPECT_EQ(ReadIniValue(IniPath, "Navigate Mode", "Mail", ""), "-1");

    // A settings file that cannot be written is not reported as saved.
    QFile::remove(IniPath);
    QDir().mkpath(IniPath);
    tool(3);
    EXPECT_EQ(s->LblInstruction->caption(), "Settings could not be saved: the settings file cannot be written.");
}

TEST(InternetOptions, TheDialogStoresTheHomePageAndTheMailProgram) {
    TempHome home;
    // With no setting the field is empty, and OK keeps it so: the start page is not
    // written down as the address it has in this run.
    {
        platform::ComponentSettingsDialog untouched(nullptr, "http://current.example/page");
        EXPECT_EQ(untouched.homePage->text(), "");
        EXPECT_EQ(untouched.homePage->placeholderText(), "the start page");
        untouched.accept();
        EXPECT_EQ(platform::storedHomePage(), "");
        EXPECT_EQ(platform::componentHomePage(), strings::pageUrl("start.html"));
    }
    platform::ComponentSettingsDialog dialog(nullptr, "http://current.example/page");
    dialog.useCurrent();
    EXPECT_EQ(dialog.homePage->text(), "http://current.example/page");
    dialog.useDefault();
    EXPECT_EQ(dialog.homePage->text(), "");
    dialog.homePage->setText("http://home.example/");
    dialog.mailProgram->setText("/usr/bin/msmtp");
    dialog.mailArguments->setPlainText("-C\n/home/user/my msmtprc");
    dialog.mailFrom->setText("me@example.com");
    dialog.accept();
    EXPECT_EQ(platform::componentHomePage(), "http://home.example/");
    const platform::MailProgram mail = platform::componentMailProgram();
    EXPECT_EQ(mail.program, "/usr/bin/msmtp");
    EXPECT_EQ(mail.arguments, (QStringList{"-C", "/home/user/my msmtprc"}));
    EXPECT_EQ(mail.from, "me@example.com");

    platform::ComponentSettingsDialog cancelled(nullptr, {});
    EXPECT_EQ(cancelled.homePage->text(), "http://home.example/");
    cancelled.homePage->setText("http://other.example/");
    cancelled.reject();
    EXPECT_EQ(platform::componentHomePage(), "http://home.example/");

    // An empty field means the start page, and the dialog says so.
    platform::ComponentSettingsDialog emptied(nullptr, {});
    bool said = false;
    for (QLabel* label : emptied.findChildren<QLabel*>())
        said |= label->text() == "An empty field means the start page.";
    EXPECT_TRUE(said);
    emptied.homePage->clear();
    emptied.accept();
    EXPECT_EQ(platform::componentHomePage(), strings::pageUrl("start.html"));
}

// The dialog says what each field holds, and offers only to close.
TEST(InternetOptions, TheDialogNamesItsFieldsAndOnlyCloses) {
    TempHome home;
    platform::ComponentSettingsDialog dialog(nullptr, {});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains("&Arguments (one per line):")) << labels.join(" | ").toStdString();

    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << "minimize or maximize";
}

// A pop-up window whose address the view refuses shows its home page instead.
TEST(PopupWindow, ARefusedAddressGivesTheHomePage) {
    for (const char* address : {"http://fine.example/", "refused"}) {
        SCOPED_TRACE(address);
        ScriptedWebView* view = nullptr;
        const WebViewFactory refusing = [&view](QWidget* parent) {
            view = new ScriptedWebView(parent);
            view->refused << "refused";
            return view;
        };
        const QString a = QString::fromLatin1(address);
        QPointer<FrmWindow> p = FrmWindow::open(refusing, &a);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->calls, a == "refused" ? QStringList({"Navigate(refused)", "GoHome"})
                                              : QStringList({"Navigate(http://fine.example/)"}));
        delete p.data();
    }
}

}  // namespace

// The real save dialog: the page's name is proposed in the first format, and choosing
// the web archive in the dialog's list gives the typed name the archive's extension
// and reports the choice.
TEST(SaveDialog, ChoosingAFormatChangesTheTypedExtension) {
    TempHome home;
    const QString folder = home.file("pages");
    QDir().mkpath(folder);
    QStringList seen;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, 5000));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        seen << dialog->selectedFiles().value(0) << dialog->selectedNameFilter();
        QComboBox* formats = nullptr;
        for (auto* combo : dialog->findChildren<QComboBox*>())
            if (combo->count() == 2) formats = combo;
        ASSERT_NE(formats, nullptr);
        formats->setFocus();
        QTest::keyClick(formats, Qt::Key_Down);
        seen << dialog->selectedFiles().value(0) << dialog->selectedNameFilter();
        QMetaObject::invokeMethod(dialog, "accept");  // the Save button
    });
    int filter = 0;
    const QString path = platform::systemDialogs().saveFile(nullptr, "Save Web Page", folder + "/Page Title.htm",
                                                            platform::kSavePageFilter, &filter);
    EXPECT_EQ(seen, (QStringList{folder + "/Page Title.htm", "Web Page, complete (*.htm *.html)",
                                 folder + "/Page Title.mht", "Web Archive, single file (*.mht *.mhtml)"}));
    EXPECT_EQ(path, folder + "/Page Title.mht");
    EXPECT_EQ(filter, 1);
}

// A bare name typed in the real save dialog is saved with the chosen format's extension,
// and the dialog asks before it replaces a page of that name (its pictures' folder
// goes with it); a new name is not asked about.
TEST(SaveDialog, ABareNameIsAskedAboutAsTheFileItWillBe) {
    TempHome home;
    const QString folder = home.file("pages");
    QDir().mkpath(folder + "/report_files");
    for (const char* name : {"report.htm", "report.mht"}) TempHome::writeFile(folder + "/" + name, "kept");
    const struct {
        int filter;
        const char* typed;
        bool asked;
        QMessageBox::StandardButton answer;
        const char* file;  // the file asked about and chosen
    } cases[] = {
        {0, "report", true, QMessageBox::Yes, "report.htm"},
        {1, "report", true, QMessageBox::Yes, "report.mht"},
        {0, "report", true, QMessageBox::No, "report.htm"},
        {1, "new", false, QMessageBox::Yes, "new.mht"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " under filter " + std::to_string(c.filter));
        QString question;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, 5000));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QString::fromLatin1(c.typed));
            // The question, if one comes, is answered as it shows.
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = box->text();
                    box->button(c.answer)->click();
                }
            });
            answer.start(20);
            QTest::keyClick(name, Qt::Key_Return);
            answer.stop();
            if (dialog == QApplication::activeModalWidget()) dialog->reject();  // not replaced: cancelled
        });
        int filter = c.filter;
        const QString path = platform::systemDialogs().saveFile(nullptr, "Save Web Page", folder + "/Page.htm",
                                                                platform::kSavePageFilter, &filter);
        EXPECT_EQ(!question.isEmpty(), c.asked) << question.toStdString();
        if (c.asked) {
            EXPECT_TRUE(question.contains(QString::fromLatin1(c.file))) << question.toStdString();
        }
        const bool chosen = c.answer == QMessageBox::Yes;
        EXPECT_EQ(path, chosen ? folder + "/" + c.file : QString());
        if (chosen) {
            EXPECT_EQ(platform::chosenPageFile(path, filter).path, path) << "written as asked about";
        }
        for (const char* name : {"report.htm", "report.mht"})
            EXPECT_EQ(TempHome::readFile(folder + "/" + name), "kept") << "the dialog itself writes nothing";
    }
}
