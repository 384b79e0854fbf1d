#pragma once

#include <QByteArray>

// The 32-line default settings file as written by hand (default-Tessorin.ini beside this
// file, GB18030 with CR LF), its first channel address pointing at the bundled home page
// as the program finds it.
QByteArray handWrittenDefaultFile();
