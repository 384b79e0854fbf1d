/*
 * Builds the fixed 220 x 320 channel picker: a background picture with a close button, three
 * labels and nine channel pictures in a three-by-three grid. Pointing at a channel fills the
 * labels from the settings file. Pressing hides that channel's picture, and releasing shows it
 * again and sends the main view to the channel's address held in AppSettings.
 */
#include "windows/FrmChannels.h"

#include "app/Settings.h"
#include "app/StringTable.h"

#include <QGuiApplication>
#include <QScreen>

using skin::SkinLabel;
using skin::SkinPicture;

FrmChannels::FrmChannels(WebView* mainView)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), Chrome(this, {220, 320}), mainView_(mainView) {
    setWindowTitle(QStringLiteral("Channel Picker"));
    setFixedSize(220, 320);
    Background = new skin::SkinContainer(this, {0, 0, 220, 320}, QStringLiteral("channels_background.gif"));
    BtnCaption = new SkinPicture(Background, QStringLiteral("caption_close.gif"), {9, 11, 20, 20});
    const QColor soft(185, 224, 185);
    LblChannelNo = new SkinLabel(Background, QStringLiteral("Channel1"), {23, 51, 176, 13}, 8.25, true,
                                 Qt::AlignRight | Qt::AlignVCenter, soft);
    LblChannelName = new SkinLabel(Background, QStringLiteral("Kestrune在线"), {23, 66, 176, 15}, 9, true);
    LblChannelURL = new SkinLabel(Background, LoadResString(101), {23, 90, 175, 13}, 8.25, false,
                                  Qt::AlignLeft | Qt::AlignVCenter, soft);
    // Slot 0 of BtnChannel stays null, so channel i lives at index i.
    for (int i = 1; i <= 9; ++i) {
        // Column and row come from i - 1. For example, i = 5 gives c = 1 and r = 1, so the left is
        // 16 + 68 = 84 and the top is 128 + 64 = 192.
        const int c = (i - 1) % 3, r = (i - 1) / 3;
        BtnChannel[i] =
            new SkinPicture(Background, QStringLiteral("channel_%1.gif").arg(i), {16 + 68 * c, 128 + 64 * r, 52, 48});
        skin::describe(BtnChannel[i], QAccessible::Button, QStringLiteral("Channel %1").arg(i));
        BtnChannel[i]->on.MouseMove = [this, i] { BtnChannel_MouseMove(i); };
        BtnChannel[i]->on.MouseDown = [this, i] { BtnChannel_MouseDown(i); };
        BtnChannel[i]->on.MouseUp = [this, i] { BtnChannel_MouseUp(i); };
    }

    Chrome.attachMove(Background);
    // The close button only hides the window, so the same instance shows again later.
    Chrome.attachCaptionButton(BtnCaption, [this] { hide(); });

    // It opens at the screen's top-left corner.
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().topLeft());
}

void FrmChannels::BtnChannel_MouseMove(int index) {
    // Read on every move, so a name changed in the file shows at the next move.
    const QString key = QStringLiteral("Channel%1").arg(index);
    LblChannelNo->setCaption(key);
    // A missing key falls back to the same texts the labels start with.
    LblChannelName->setCaption(
        ReadIniValue(IniPath, QStringLiteral("Channel Name"), key, QStringLiteral("Kestrune在线")));
    LblChannelURL->setCaption(ReadIniValue(IniPath, QStringLiteral("Channel URL"), key, LoadResString(101)));
}

// at() checks the index against the array's 10 slots.
void FrmChannels::BtnChannel_MouseDown(int index) { BtnChannel.at(index)->setPictureShown(false); }

void FrmChannels::BtnChannel_MouseUp(int index) {
    // The picture comes back before navigating, so the button is restored even when the index
    // check below fails.
    BtnChannel.at(index)->setPictureShown(true);
    // Navigation uses the addresses read at start-up.
    if (index >= 1 && index <= 9) mainView_->Navigate(AppSettings.ChannelURL[index]);
}
