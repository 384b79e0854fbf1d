#pragma once

#include "skin/SkinControls.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

// The start-up window: loads the settings while the progress bar grows one pixel every
// 10 ms, then hands over to the main window and goes away. Once the splash has been
// drawn, the main window is made (hidden) so that its web engine starts and its home page
// loads behind the splash; the bar keeps to its clock meanwhile, so the hand-over still
// comes 1.35 s after the start.
class FrmSplash : public QWidget {
public:
    // `createMainWindow` makes the main window; it is called once, behind the shown
    // splash or, at the latest, at the hand-over. Where it makes none (the program cannot
    // go on, and has said why), the splash closes.
    // `iniPath` is where the settings file should live (the program folder rule);
    // `fallbackIniPath` is used when no settings file can be made there.
    FrmSplash(std::function<QWidget*()> createMainWindow, const QString& iniPath, const QString& fallbackIniPath);

    // One tick of the animation: the bar grows a pixel, or, while the timer runs, as far
    // as its clock says when the event loop was busy elsewhere.
    void TmrLoad_Timer();

    QTimer TmrLoad;
    skin::SkinPicture* ImgBackground;
    skin::SkinPicture* ImgProgressLeft;
    skin::SkinPicture* ImgProgress;
    skin::SkinPicture* ImgProgressRight;
    std::array<skin::SkinLabel*, 2> LblCopyright{};  // from just after the first drawing

    QWidget* mainWindow() const { return mainWindow_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void prepareMainWindow();
    void showCaptions();
    // Makes the main window once; where none can be made the splash stops and closes.
    bool makeMainWindow();
    void Form_Load(const QString& iniPath, const QString& fallbackIniPath);
    void GetSetting(const QString& settingFile);

    std::function<QWidget*()> createMainWindow_;
    QWidget* mainWindow_ = nullptr;
    QElapsedTimer clock_;  // since the timer started
    bool prepareScheduled_ = false;
};
