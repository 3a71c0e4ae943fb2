// The address tree: the region list and the switched-on province files from the "DOC" folder once per
// session, then the address names the server added since (every call asks only for newer numbers).
#include "channel/channel_globals.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/system/addrsearch.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/programfolder.h"
#include "session/lists/addrtree.h"
#include "session/lists/reflists.h"
#include "session/lists/reflists_common.h"

#include <QFile>

namespace kv {

namespace {

// gs_AppPath is joined as it stands and must end with a slash, while the fallback folder gets one
// added here.
QString docFolder()
{
    const QString app = gs_AppPath.isEmpty() ? programFolder() + QLatin1Char('/') : gs_AppPath;
    return app + QStringLiteral("DOC/");
}

// On false the content is left untouched and may still hold the previous file, so callers must
// test the result. A missing file is passed over silently; one that exists but cannot be opened is
// logged.
bool readWhole(const QString &path, QByteArray &content)
{
    QFile f(path);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly)) {
        proc_WriteLog(QStringLiteral("proc_Load_Addr cannot read ") + path);
        return false;
    }
    content = f.readAll();
    return true;
}

} // namespace

void loadAddressFiles()
{
    const QString doc = docFolder();
    QByteArray content;
    // Comes first because the loop below walks ADDR_LIST. Without this file the loop works on
    // whatever regions are already held.
    if (readWhole(doc + QStringLiteral("addr1.dat"), content))
        addr::readRegionList(ADDR_LIST, content);
    loaderProgressStep();

    const QString prefix = USER_INFO.GUBUN == QLatin1String("T") ? QStringLiteral("T") : QString();
    int enabled = 0;
    for (TADDR_1 &region : ADDR_LIST) {
        const int n = provinceNumber(region.ADDR1);
        // The zero test comes first, so a region without a province number is never looked up in
        // the switches.
        if (n == 0 || gs_AreaYN[size_t(n)] != QLatin1String("Y"))
            continue;
        // Counted before the file is read: a switched-on province whose file is missing still
        // prevents the box at the end.
        ++enabled;
        // The number is padded to two digits: 3 gives "ADDR_03.dat", or "TADDR_03.dat" when GUBUN
        // is "T".
        const QString name = prefix + QStringLiteral("ADDR_%1.dat").arg(n, 2, 10, QLatin1Char('0'));
        if (readWhole(doc + name, content)) {
            const addr::FileCounts c = addr::readDataFile(region, content);
            if (c.malformed > 0)
                proc_WriteLog(name + QStringLiteral(" lines with too few fields skipped: ") +
                              QString::number(c.malformed));
        }
        loaderProgressStep();
    }
    if (enabled == 0)
        func_ShowMsg(QStringLiteral("설정->지역 에 사용하는 주소가 없습니다."), QStringLiteral("I"));
}

void loadSystemAddresses()
{
    const QString proc = QStringLiteral("CS00_12_V01");
    const QStringList pages = func_ServerCallRows(go_TcpClient, proc, QStringLiteral("ADM3"),
                                                  USER_SET.WORD_ADDR_NO.str() + gs_Sep, QStringLiteral("3000"), 30000);
    // Without a reply the address tree stays as it is.
    if (pages.isEmpty()) {
        reflists::logNoResult(proc);
        return;
    }
    addr::applyServerLines(addr::serverLines(proc, pages));
}

} // namespace kv
