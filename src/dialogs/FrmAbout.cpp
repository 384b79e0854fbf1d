#include "dialogs/FrmAbout.h"

#include "app/StringTable.h"
#include "dialogs/SkinDialog.h"

#include <QGuiApplication>
#include <QPalette>

using skin::SkinLabel;
using skin::SkinPicture;

FrmAbout::FrmAbout(const QString& engine)
    : SkinDialog(340, {171, 158, QStringLiteral("about_caption.gif"), QStringLiteral("About Tessorin")}) {
    ImgLeft->resize(8, 262);  // one pixel longer than its partner, as drawn

    ImgBackground = new SkinPicture(this, QStringLiteral("side_picture.jpg"), {8, 40, 242, 292});
    PictTexts = new skin::SkinContainer(this, {250, 40, 242, 292});
    skin::fillBackground(PictTexts, pageColour());
    // Every label uses the palette's highlighted-text colour over the panel's page colour.
    const QColor text = QGuiApplication::palette().color(QPalette::HighlightedText);
    auto label = [&](const QString& caption, QRect geometry) {
        auto* l = new SkinLabel(PictTexts, caption, geometry, 8.25, false, Qt::AlignLeft | Qt::AlignTop, text);
        l->setWordWrap(true);
        return l;
    };
    LblIntroduction = label(QStringLiteral("Tessorin is a skinned web browser built on Qt WebEngine, "
                                           "for browsing with channels, pop-up control and mail at hand."),
                            {20, 60, 200, 50});
    LblLaw = label(QStringLiteral("Use of this software is at your own risk; it comes without any warranty."),
                   {20, 120, 200, 50});
    LblVersion = label(QString(), {20, 180, 215, 11});
    LblCopyright =
        label(QStringLiteral("Copyright \u00a9 the Tessorin developers. All rights reserved."), {20, 201, 200, 27});
    // An empty engine string leaves the line blank instead of showing a bare prefix.
    LblEngine = label(engine.isEmpty() ? QString() : QStringLiteral("Web engine: ") + engine, {20, 236, 215, 48});

    // Runs after all the labels exist, because it fills LblVersion with string resource 100.
    Form_Load();
}

void FrmAbout::Form_Load() { LblVersion->setCaption(LoadResString(100)); }
