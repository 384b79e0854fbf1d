/*
 * Builds the settings window: a toolbar of five picture buttons with captions, three option pages
 * (channels, pop-up policy, mail method) and an instruction page. Only one page is visible at a
 * time. The constructor builds every piece before Form_Load fills the fields from the settings
 * file, and the window opens on the instruction page. A toolbar press runs MouseDown then MouseUp,
 * and MouseUp dispatches through ToolBar, which switches pages, applies or resets. The page
 * choices are held in ValueW and ValueM as decimal text and reach the file only through apply,
 * which reports whether every write succeeded.
 */
#include "dialogs/FrmSettings.h"

#include "app/Settings.h"
#include "app/StringTable.h"
#include "dialogs/SkinDialog.h"

#include <QPainter>
#include <algorithm>

using skin::SkinContainer;
using skin::SkinLabel;
using skin::SkinPicture;

namespace {

// Colour of the channel numbers and of the channel address text.
const QColor kDarkGreen(0, 128, 0);
// The web-mail address's text in its field (5.4:1 on it: white would read at 3:1), and
// once disabled.
const QColor kFieldText = skin::fieldTextColour();
const QColor kDisabledText(35, 125, 35);

// One toolbar entry: its picture's left edge, and its caption's text, left edge and width, all in
// window pixels; the rows come from kButtonTop and kCaptionTop.
struct ToolItem {
    int buttonLeft;
    const char* caption;
    int captionLeft;
    int captionWidth;
};
// The order here matches the Channels..Reset enum and the picture index in "settings_%1.gif", so
// entry 0 uses settings_0.gif and ToolBar(0) shows the channels page.
const ToolItem kTools[5] = {
    {17, "Channels", 44, 52}, {102, "Popup Window", 129, 82},     {217, "E-Mail", 244, 34},
    {293, "Apply", 320, 32},  {358, "Reset to Default", 385, 92},
};
// The caption sits 5 pixels below its picture's top; a press moves both down by 2 and the release
// puts them back on these rows.
constexpr int kButtonTop = 46, kCaptionTop = 51;
// Indexes into kTools, BtnToolBar and LblToolBar, and the cases ToolBar switches on.
enum { Channels, Popup, Mail, Apply, Reset };

// Sections of the settings file that Form_Load reads and apply writes; kBlank is the address shown
// and written when no web-mail address is set.
const QString kChannelName = QStringLiteral("Channel Name");
const QString kChannelUrl = QStringLiteral("Channel URL");
const QString kNavigateMode = QStringLiteral("Navigate Mode");
const QString kBlank = QStringLiteral("about:blank");

// Key of channel i in both channel sections, e.g. i = 3 gives "Channel3".
QString channelKey(int i) { return QStringLiteral("Channel%1").arg(i); }

// Creates a line edit with the given text and background colours; only a base exactly equal to
// skin::fieldColour() picks the skinned box, and any other base gets a plain QLineEdit.
QLineEdit* textBox(QWidget* parent, QRect geometry, const QFont& font, QColor text, QColor base) {
    // A box in the field's green draws its own caret; on white the toolkit's reads.
    auto* box = base == skin::fieldColour() ? new skin::SkinLineEdit(parent) : new QLineEdit(parent);
    box->setGeometry(geometry);
    box->setFont(font);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Base, base);
    box->setPalette(pal);
    return box;
}

// A wrapping, top-left aligned 8.25 pt label, used for every text on the green pages.
SkinLabel* pageLabel(QWidget* page, const QString& caption, QRect geometry) {
    auto* label = new SkinLabel(page, caption, geometry, 8.25, false, Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// Every green page takes this same rectangle, right of the side picture (x 8 to 250), so
// showPage's visibility alone decides which one is seen.
SkinContainer* greenPage(QWidget* parent) {
    auto* page = new SkinContainer(parent, {250, 76, 242, 291});
    skin::fillBackground(page, SkinDialog::pageColour());
    return page;
}

// Behind the toolbar button of the page shown: a darker plate with a pale edge, as a
// pressed button, which its white caption reads on.
class SelectedPlate : public QWidget {
public:
    // Presses pass through the plate to the button and caption under it, so it never takes a click
    // meant for them.
    explicit SelectedPlate(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(204, 248, 201, 200));
        painter.setBrush(QColor(0, 72, 0, 150));
        // The half-pixel inset keeps the 1-pixel antialiased edge inside the widget; the corners
        // are rounded by 5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
};

}  // namespace

// Every page must exist before Form_Load fills its fields, and showPage runs last so that it hides
// every page but the instruction page.
FrmSettings::FrmSettings()
    : SkinDialog(375, {188, 103, QStringLiteral("settings_caption.gif"), QStringLiteral("Settings")}) {
    ImgBottom->setWidth(331);

    // Qt stacks later children above earlier ones, so the channels page, created later at full
    // width, covers this picture while it is shown.
    ImgSplash = new SkinPicture(this, QStringLiteral("side_picture.jpg"), {8, 75, 242, 292});
    createToolBar();
    createChannels();
    createNewWindowPage();
    createMailPage();
    PictInstruction = greenPage(this);
    LblInstruction = pageLabel(PictInstruction, kInstruction, {20, 100, 200, 64});

    // The instruction page has no toolbar button, so the start shows no plate.
    Form_Load();
    showPage(PictInstruction);
}

void FrmSettings::createToolBar() {
    ImgToolBarLeft = new SkinPicture(this, QStringLiteral("toolbar_left.gif"), {8, 40, 10, 36});
    ImgToolBar = new SkinPicture(this, QStringLiteral("toolbar.gif"), {18, 40, 414, 36}, true);
    ImgToolBarRight = new SkinPicture(this, QStringLiteral("toolbar_right.gif"), {432, 40, 60, 36});
    ImgSeparator = new SkinPicture(this, QStringLiteral("toolbar_separator.gif"), {284, 48, 3, 21});
    // Created before the buttons and captions so that they stack above it.
    PictPageShown = new SelectedPlate(this);
    PictPageShown->hide();
    for (int i = 0; i < 5; ++i) {
        BtnToolBar[i] =
            new SkinPicture(this, QStringLiteral("settings_%1.gif").arg(i), {kTools[i].buttonLeft, kButtonTop, 24, 24});
        LblToolBar[i] = new SkinLabel(this, QString::fromLatin1(kTools[i].caption),
                                      {kTools[i].captionLeft, kCaptionTop, kTools[i].captionWidth, 16}, 8.25, true);
        skin::describe(BtnToolBar[i], QAccessible::Button, LblToolBar[i]->caption());
        skin::describe(LblToolBar[i], QAccessible::StaticText, LblToolBar[i]->caption());
        // The picture and its caption get the same handlers, so a press on either moves the pair
        // and a release on either acts.
        for (auto* piece : std::initializer_list<skin::MouseHandlers*>{&BtnToolBar[i]->on, &LblToolBar[i]->on}) {
            piece->MouseDown = [this, i] { BtnToolBar_MouseDown(i); };
            piece->MouseUp = [this, i] { BtnToolBar_MouseUp(i); };
        }
    }
}

void FrmSettings::createChannels() {
    PictChannels = new SkinContainer(this, {8, 76, 484, 291});
    skin::fillBackground(PictChannels, QColor(255, 255, 192));
    // Index 0 of the three arrays stays null. Each row is 30 pixels below the one before: row 1
    // has its number at y 10 and its boxes at y 15, and row 9 has them at y 250 and 255.
    for (int i = 1; i <= 9; ++i) {
        const int r = 30 * (i - 1);
        LblChannel[i] = new SkinLabel(PictChannels, QString::number(i), {15, 10 + r, 14, 24}, 18, true,
                                      Qt::AlignLeft | Qt::AlignVCenter, kDarkGreen);
        TxtChannelName[i] =
            textBox(PictChannels, {40, 15 + r, 150, 19}, skin::skinTextFont(9, false), Qt::black, Qt::white);
        TxtChannel[i] =
            textBox(PictChannels, {200, 15 + r, 270, 19}, skin::skinTextFont(9, false), kDarkGreen, Qt::white);
    }
}

void FrmSettings::createNewWindowPage() {
    PictNewWindow = greenPage(this);
    LblPromptW =
        pageLabel(PictNewWindow, QStringLiteral("How do you want to treat with the Popup Windows?"), {20, 25, 200, 26});
    // Each label rectangle also sets the row of its ring and of the selection mark; the first
    // label is 24 high and the others are 13.
    const struct {
        const char* caption;
        QRect geometry;
    } values[4] = {
        {"Display them in the Adevertisements Window.", {40, 75, 178, 24}},
        {"Open a new window.", {40, 109, 178, 13}},
        {"Display them in main window.", {40, 132, 178, 13}},
        {"Don't display them at all.", {40, 155, 178, 13}},
    };
    for (int i = 0; i < 4; ++i)
        IcnChoiceW[i] =
            new SkinPicture(PictNewWindow, QStringLiteral("choice_mark.gif"), {20, values[i].geometry.top(), 16, 16});
    // Created after the rings so that it stacks above them; it starts on the first row until
    // Form_Load moves it or hides it.
    IcnSelectedW = new SkinPicture(PictNewWindow, QStringLiteral("search_mark.gif"), {20, 75, 16, 16});
    for (int i = 0; i < 4; ++i) {
        LblValueW[i] = pageLabel(PictNewWindow, QString::fromLatin1(values[i].caption), values[i].geometry);
        LblValueW[i]->setCursor(Qt::PointingHandCursor);
        LblValueW[i]->on.Click = [this, i] { LblValueW_Click(i); };
        skin::describe(LblValueW[i], QAccessible::Button, LblValueW[i]->caption());
    }
    LblInstuctionW = pageLabel(PictNewWindow,
                               QStringLiteral("Notice: the Popup Window caused by scripts have been disabled at all by "
                                              "the kernel od Tessorin. So the Script Popup Windows will be not "
                                              "displayed at all whichever option you select."),
                               {20, 192, 200, 66});
}

void FrmSettings::createMailPage() {
    PictMail = greenPage(this);
    LblPromptM = pageLabel(PictMail, QStringLiteral("Choose a way to send and manage your E-mail:"), {20, 25, 200, 26});
    // The gap between 98 and 169 holds the web-mail address field, rows 126 to 156, under the
    // second choice.
    const struct {
        const char* caption;
        int top;
    } values[3] = {
        {"Use Tessorin", 75}, {"Use web mail like hotmail or eYou", 98}, {"Use system default mail program", 169}};
    for (int i = 0; i < 3; ++i)
        IcnChoiceM[i] = new SkinPicture(PictMail, QStringLiteral("choice_mark.gif"), {20, values[i].top, 16, 16});
    IcnSelectedM = new SkinPicture(PictMail, QStringLiteral("search_mark.gif"), {20, 75, 16, 16});
    for (int i = 0; i < 3; ++i) {
        LblValueM[i] = pageLabel(PictMail, QString::fromLatin1(values[i].caption), {40, values[i].top, 180, 13});
        LblValueM[i]->setCursor(Qt::PointingHandCursor);
        LblValueM[i]->on.Click = [this, i] { LblValueM_Click(i); };
        skin::describe(LblValueM[i], QAccessible::Button, LblValueM[i]->caption());
    }
    ImgAddressLeft = new SkinPicture(PictMail, QStringLiteral("address_left.gif"), {42, 126, 15, 30});
    ImgAddress = new SkinPicture(PictMail, QStringLiteral("address.gif"), {57, 126, 148, 30}, true);
    ImgAddressRight = new SkinPicture(PictMail, QStringLiteral("address_right.gif"), {205, 126, 15, 30});
    // The box is the field's own colour, as the main window's address box is, with dark
    // text; disabled, its text fades into the field.
    TxtAddress = textBox(PictMail, {57, 133, 147, 20}, skin::skinTextFont(9, true), kFieldText, skin::fieldColour());
    // The disabled colours are set apart from the enabled ones, so a disabled box keeps the
    // field's background with a fainter text.
    QPalette pal = TxtAddress->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
    pal.setColor(QPalette::Disabled, QPalette::Base, skin::fieldColour());
    TxtAddress->setPalette(pal);
    TxtAddress->setFrame(false);
    // The box starts disabled and shows kBlank; Form_Load enables it and loads the stored address
    // only when web mail is the stored choice.
    showAddress(kBlank);
    TxtAddress->setEnabled(false);
}

void FrmSettings::showAddress(const QString& address) {
    TxtAddress->setText(address);
    TxtAddress->setCursorPosition(0);  // a long address is shown from its start
}

// Everything as the file holds it now, so that a window reopened after an Apply shows
// what was applied (the program itself goes on with the values it read at its start).
void FrmSettings::Form_Load() {
    // Channel addresses come from the parsed record, while names are read key by key with a fixed
    // default for a missing key.
    const AppSettingsRecord stored = settings::readAppSettings(IniPath);
    for (int i = 1; i <= 9; ++i) TxtChannel[i]->setText(stored.ChannelURL[i]);
    for (int i = 1; i <= 9; ++i)
        TxtChannelName[i]->setText(ReadIniValue(IniPath, kChannelName, channelKey(i), QStringLiteral("Kestrune在线")));
    // The stored numbers are kept as text, so if the user picks nothing, Apply writes the same
    // numbers back.
    ValueM = QString::number(stored.Mail);
    if (stored.Mail == 1) {
        TxtAddress->setEnabled(true);
        // Only with web mail stored is the address read; otherwise the box keeps kBlank and stays
        // disabled.
        showAddress(ReadIniValue(IniPath, QStringLiteral("Default Sites"), QStringLiteral("WebMailSite"), kBlank));
    }
    ValueW = QString::number(stored.Popup);
    // A value outside the choices marks none of them, and Apply writes it back as it
    // is unless the user chooses one.
    const int mail = stored.Mail, popup = stored.Popup;
    // E.g. a stored Mail of 1 shows the mark at LblValueM[1]'s top, row 98; a stored 5 hides it.
    IcnSelectedM->setVisible(mail >= 0 && mail <= 2);
    if (mail >= 0 && mail <= 2) IcnSelectedM->setTop(LblValueM[mail]->top());
    IcnSelectedW->setVisible(popup >= 0 && popup <= 3);
    if (popup >= 0 && popup <= 3) IcnSelectedW->setTop(LblValueW[popup]->top());
    // Subject picks what Reset restores; it starts at channels.
    Subject = 0;
}

// An index in `pages` equals the toolbar index. E.g. PictMail gives i 2, so the button
// {217,46,24,24} is united with the caption {244,51,34,16} to give {217,46,61,24}, which is grown
// to {212,42,71,32} for the plate. The instruction page has no button, so it hides the plate.
void FrmSettings::showPage(QWidget* page) {
    const std::array<QWidget*, 3> pages{PictChannels, PictNewWindow, PictMail};  // in the toolbar's order
    for (QWidget* p : {static_cast<QWidget*>(PictChannels), static_cast<QWidget*>(PictNewWindow),
                       static_cast<QWidget*>(PictMail), static_cast<QWidget*>(PictInstruction)})
        p->setVisible(p == page);
    const auto shown = std::find(pages.begin(), pages.end(), page);
    PictPageShown->setVisible(shown != pages.end());
    if (shown == pages.end()) return;
    const int i = static_cast<int>(shown - pages.begin());
    PictPageShown->setGeometry(BtnToolBar[i]->geometry().united(LblToolBar[i]->geometry()).adjusted(-5, -4, 5, 4));
}

void FrmSettings::BtnToolBar_MouseDown(int index) {
    // at() throws for an index outside 0..4.
    BtnToolBar.at(index)->setTop(kButtonTop + 2);
    LblToolBar.at(index)->setTop(kCaptionTop + 2);
}

void FrmSettings::BtnToolBar_MouseUp(int index) {
    // The tops are restored before ToolBar runs, so showPage measures the plate around the resting
    // positions.
    BtnToolBar.at(index)->setTop(kButtonTop);
    LblToolBar.at(index)->setTop(kCaptionTop);
    ToolBar(index);
}

void FrmSettings::ToolBar(int index) {
    switch (index) {
        case Channels:
            Subject = 0;
            showPage(PictChannels);
            break;
        case Popup:
            Subject = 1;
            showPage(PictNewWindow);
            break;
        case Mail:
            Subject = 2;
            showPage(PictMail);
            break;
        // Subject stays as it was; the result text replaces kInstruction on the instruction page.
        case Apply:
            showPage(PictInstruction);
            // A file that cannot be written is said so, not reported as saved.
            LblInstruction->setCaption(apply() ? kSaved : kNotSaved);
            break;
        case Reset:
            // At the start and after an Apply the instruction page is showing, so Reset only acts
            // while an option page is visible.
            if (!PictInstruction->isHidden()) break;  // nothing to reset on the instruction page
            if (Subject == 0) {
                for (int i = 1; i <= 9; ++i) {
                    // Defaults come from string resources 201..209 for the addresses and 401..409
                    // for the names; nothing is written until Apply.
                    TxtChannel[i]->setText(LoadResString(200 + i));
                    TxtChannelName[i]->setText(LoadResString(400 + i));
                }
            } else if (Subject == 1) {
                // This resets only the pending choice to the first one; the file changes only on
                // Apply.
                LblValueW_Click(0);
            } else if (Subject == 2) {
                LblValueM_Click(0);  // the address box follows the choice, as on a click
            }
            break;
        default: break;
    }
}

// Every value of every page, as typed; the web-mail address only with web mail chosen.
bool FrmSettings::apply() {
    // Each write is attempted even after an earlier one fails, because the call comes before `&&
    // written`; `written` ends false if any write returned other than "1".
    bool written = true;
    auto write = [&](const QString& section, const QString& key, const QString& value) {
        written = WriteIniValue(IniPath, section, key, value) == u"1" && written;
    };
    for (int i = 1; i <= 9; ++i) write(kChannelUrl, channelKey(i), TxtChannel[i]->text());
    for (int i = 1; i <= 9; ++i) write(kChannelName, channelKey(i), TxtChannelName[i]->text());
    write(kNavigateMode, QStringLiteral("Popup"), ValueW);
    write(kNavigateMode, QStringLiteral("Mail"), ValueM);
    // With any other mail choice the stored web-mail address is left as it is; an empty box is
    // written as kBlank.
    if (ValueM.toInt() == 1)
        write(QStringLiteral("Default Sites"), QStringLiteral("WebMailSite"),
              TxtAddress->text().isEmpty() ? kBlank : TxtAddress->text());
    return written;
}

void FrmSettings::LblValueW_Click(int index) {
    // at() throws for an index outside 0..3, before any state changes.
    IcnSelectedW->setTop(LblValueW.at(index)->top());
    IcnSelectedW->show();
    ValueW = QString::number(index);
}

void FrmSettings::LblValueM_Click(int index) {
    IcnSelectedM->setTop(LblValueM.at(index)->top());
    IcnSelectedM->show();
    ValueM = QString::number(index);
    // The box can be edited only for web mail (choice 1); its text stays while it is disabled.
    TxtAddress->setEnabled(index == 1);
}
