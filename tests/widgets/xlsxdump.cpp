// Prints one entry of a zip file (an .xlsx) to standard output. The export tests read their workbooks
// through it: the unzip library and the workbook writer each bring a minizip of their own with the same
// symbol names, so they cannot share one process.

#include <QCoreApplication>
#include <QFile>

#include <quazipfile.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: xlsxdump <file.xlsx> <entry>\n", stderr);
        return 2;
    }
    QuaZipFile f(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray data = f.readAll();
    std::fwrite(data.constData(), 1, static_cast<size_t>(data.size()), stdout);
    return 0;
}
