#pragma once

#include "dialogs/SkinDialog.h"

// What the program is and which version runs. A fixed skinned window without commands
// of its own; its close button destroys it.
class FrmAbout : public SkinDialog {
public:
    // `engine`: the web engine pages run on, shown under the version.
    explicit FrmAbout(const QString& engine = {});

    skin::SkinPicture* ImgBackground;
    skin::SkinContainer* PictTexts;
    skin::SkinLabel* LblIntroduction;
    skin::SkinLabel* LblLaw;
    skin::SkinLabel* LblVersion;
    skin::SkinLabel* LblCopyright;
    skin::SkinLabel* LblEngine;

private:
    void Form_Load();
};
