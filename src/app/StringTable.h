#pragma once

#include <QString>

// The resource string table (ids 100-105, 201-209, 301-303, 401-409). Entries that
// point at the pages shipped with the program are resolved against the folder those
// pages were found in, so they load as file addresses from the build tree and from an
// installed copy alike. An unknown id gives an empty text.
QString LoadResString(int id);

namespace strings {

// The folder of the bundled pages: beside the program (the build tree), in the
// installed data folder, or the build tree's copy as a last resort.
QString bundledPagesDir();

// file:// address of a bundled page, e.g. pageUrl("start.html").
QString pageUrl(const QString& fileName);

}  // namespace strings
