// A process that writes the program's files, for tests that look at them from outside:
//   tessorin_ini_writer once FILE SECTION KEY VALUE   prints WriteIniValue's "1" or "0"
//   tessorin_ini_writer loop FILE SECTION KEY         writes values of changing length
//                                                    until it is killed
//   tessorin_ini_writer typed FILE                    keeps typed addresses numbered
//                                                    from 0 up, of changing length,
//                                                    until it is killed
#include "app/Settings.h"
#include "page/TypedAddresses.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 6 && std::strcmp(argv[1], "once") == 0) {
        const QString result = WriteIniValue(QString::fromLocal8Bit(argv[2]), QString::fromUtf8(argv[3]),
                                             QString::fromUtf8(argv[4]), QString::fromUtf8(argv[5]));
        std::printf("%s\n", qPrintable(result));
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "loop") == 0) {
        const QString file = QString::fromLocal8Bit(argv[2]);
        for (unsigned n = 0;; ++n) {
            const QString value = QString::number(n) + u'-' + QString(int(n % 240), u'x');
            if (WriteIniValue(file, QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]), value) != u"1") return 1;
            if (n == 0) {
                std::printf("writing\n");
                std::fflush(stdout);
            }
        }
    }
    if (argc == 3 && std::strcmp(argv[1], "typed") == 0) {
        TypedAddresses kept(QString::fromLocal8Bit(argv[2]));
        for (unsigned n = 0;; ++n) {
            if (!kept.add(QStringLiteral("http://%1.example/%2").arg(n).arg(QString(int(n % 300), u'x')))) return 1;
            if (n == 0) {
                std::printf("writing\n");
                std::fflush(stdout);
            }
        }
    }
    std::fprintf(stderr, "usage: %s once FILE SECTION KEY VALUE | loop FILE SECTION KEY | typed FILE\n", argv[0]);
    return 2;
}
