/*
 * Supplies the texts of the running edition and holds the port for browser debugging. The table is
 * built at its first use, and currentEdition() picks a row by the global index at each call,
 * whereas applyEditionStrings() takes a copy and must run after the index is set. The port is
 * separate state: setBrowserDebugPort() just stores it, and applyBrowserDebugPort() then carries
 * it into the environment.
 */
#include "foundation/system/edition.h"

#include "foundation/records/globals.h"

#include <QByteArray>

namespace {

TEDITION kelvoraEdition()
{
    TEDITION e;
    e.productId = QStringLiteral("KELVORATORV");
    e.adminTitle = QStringLiteral("켈보라관리자");
    e.updaterName = QStringLiteral("UpdaterKELVORATORV");
    e.editionCode = QStringLiteral("KLV");
    e.windowCaption = QStringLiteral("켈보라관리자");
    e.logoResource = QStringLiteral("IMG_KELVORA1");
    e.logoResourceType = QStringLiteral("PNG");
    e.loginPicture1 = QStringLiteral("IMG_KELVORA_LOGIN1");
    e.moneyWord = QStringLiteral("머니");
    e.dvryFeeWord = QStringLiteral("배달료");
    e.dvryCommWord = QStringLiteral("배달수수료");
    e.moneyBalanceWord = QStringLiteral("머니잔액");
    e.showMoneyLabel = true;
    e.showPrepaidAmount = true;
    e.amountLabelLeft = 200;
    e.amountLabelWidth = 70;
    // The edit starts just past the label, which ends at 200 + 70 = 270.
    e.amountEditLeft = 271;
    e.amountEditWidth = 227;
    e.hiddenOrderPath = QStringLiteral("3");
    e.defaultOrderPath = 0;
    e.loginFooter1 = QStringLiteral("(주)켈보라 | 사업자등록번호 000-00-00000");
    e.loginFooter2 = QStringLiteral("서울특별시 중구 세종대로 100, 켈보라빌딩 7층");
    e.loginFooter3 = QStringLiteral("고객센터 1600-0000 | help@kelvora.example");
    return e;
}

int g_browserDebugPort = 0; // closed

const char debugEnv[] = "QTWEBENGINE_REMOTE_DEBUGGING";

} // namespace

const std::array<TEDITION, EDITION_COUNT> &EDITION_TABLE()
{
    static const std::array<TEDITION, EDITION_COUNT> table = [] {
        std::array<TEDITION, EDITION_COUNT> t{};
        t[kv::defaultEditionIndex] = kelvoraEdition();
        return t;
    }();
    return table;
}

namespace kv {

const TEDITION &currentEdition()
{
    // Static, so that the returned reference stays valid after the call.
    static const TEDITION empty;
    if (gi_EditionIndex < 0 || gi_EditionIndex >= EDITION_COUNT)
        return empty;
    return EDITION_TABLE()[std::size_t(gi_EditionIndex)];
}

void applyEditionStrings()
{
    const TEDITION &e = currentEdition();
    gs_ProductId = e.productId;
    gs_AdminTitle = e.adminTitle;
    gs_UpdaterName = e.updaterName;
    gs_EditionCode = e.editionCode;
}

// A number out of range is stored as 0, so passing 70000 closes a port that was set before.
void setBrowserDebugPort(int port)
{
    g_browserDebugPort = port > 0 && port < 65536 ? port : 0;
}

int browserDebugPort()
{
    return g_browserDebugPort;
}

bool browserDebugPortEnabled()
{
    return g_browserDebugPort != 0;
}

void applyBrowserDebugPort()
{
    if (g_browserDebugPort != 0)
        qputenv(debugEnv, QByteArrayLiteral("127.0.0.1:") + QByteArray::number(g_browserDebugPort));
    else
        qunsetenv(debugEnv);
}

} // namespace kv
