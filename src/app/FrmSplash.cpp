#include "app/FrmSplash.h"

#include "app/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {
constexpr int kFullWidth = 135;
constexpr int kBarLeft = 92;
}  // namespace

FrmSplash::FrmSplash(std::function<QWidget*()> createMainWindow, const QString& iniPath, const QString& fallbackIniPath)
    : QWidget(nullptr, Qt::FramelessWindowHint), createMainWindow_(std::move(createMainWindow)) {
    setWindowTitle(QStringLiteral("Tessorin"));
    skin::describe(this, QAccessible::Window, {});  // a window, named by its title
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(320, 320);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    ImgBackground = new skin::SkinPicture(this, QStringLiteral("splash.gif"), {0, 0, 320, 320});
    ImgProgressLeft = new skin::SkinPicture(this, QStringLiteral("splash_progress_left.gif"), {82, 235, 10, 14});
    ImgProgress =
        new skin::SkinPicture(this, QStringLiteral("splash_progress.gif"), {kBarLeft, 235, kFullWidth, 14}, true);
    ImgProgressRight = new skin::SkinPicture(this, QStringLiteral("splash_progress_right.gif"), {227, 235, 10, 14});
    Form_Load(iniPath, fallbackIniPath);

    TmrLoad.setInterval(10);
    QObject::connect(&TmrLoad, &QTimer::timeout, this, [this] { TmrLoad_Timer(); });
    TmrLoad.start();
    clock_.start();
}

void FrmSplash::paintEvent(QPaintEvent*) {
    // After the first drawing has reached the screen.
    if (prepareScheduled_) return;
    prepareScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        showCaptions();
        prepareMainWindow();
    });
}

void FrmSplash::showCaptions() {
    // Loading the captions' faces takes longer than everything else the splash shows, so
    // they come a moment after its first drawing, drawn before the main window's making
    // holds up the event loop.
    LblCopyright[0] =
        new skin::SkinLabel(this, QStringLiteral("Copyright \u00a9 2003-2004"), {15, 278, 123, 14}, 8.25, false);
    LblCopyright[1] = new skin::SkinLabel(this, QStringLiteral("Tessorin and its skin are free to use and share."),
                                          {16, 294, 267, 14}, 8.25, false);
    for (skin::SkinLabel* caption : LblCopyright) caption->show();
    repaint();
}

void FrmSplash::prepareMainWindow() {
    if (mainWindow_ || !TmrLoad.isActive()) return;
    if (!makeMainWindow()) return;
    // A web view does much of its setting up when first shown; shown once where no one
    // sees it, the hand-over's show is quick.
    if (!mainWindow_->isVisible()) {
        mainWindow_->setAttribute(Qt::WA_DontShowOnScreen, true);
        mainWindow_->show();
        mainWindow_->hide();
        mainWindow_->setAttribute(Qt::WA_DontShowOnScreen, false);
    }
}

bool FrmSplash::makeMainWindow() {
    if (!mainWindow_) mainWindow_ = createMainWindow_();
    if (mainWindow_) return true;
    TmrLoad.stop();
    close();
    return false;
}

void FrmSplash::Form_Load(const QString& iniPath, const QString& fallbackIniPath) {
    ImgProgress->setWidth(1);
    ImgProgressRight->setLeft(93);
    IniPath = settings::chooseSettingsFile(iniPath, fallbackIniPath);
    GetSetting(IniPath);
}

void FrmSplash::GetSetting(const QString& settingFile) { settings::loadAppSettings(settingFile); }

void FrmSplash::TmrLoad_Timer() {
    const int width = ImgProgress->width();
    if (width < kFullWidth) {
        int next = width + 1;
        if (TmrLoad.isActive()) next = std::max(next, 1 + static_cast<int>(clock_.elapsed() / 10));
        ImgProgress->setWidth(std::min(next, kFullWidth));
        ImgProgressRight->setLeft(ImgProgress->width() + kBarLeft);
        return;
    }
    // The timer stops before the main window exists, so the hand-over runs once.
    TmrLoad.stop();
    if (!makeMainWindow()) return;
    mainWindow_->show();
    close();
}
