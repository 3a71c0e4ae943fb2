/*
 * Loads the program's INI file into the global records that the rest of the program reads.
 * openSettingsFile comes first and settingsFile then hands out the open file; readBeforeLogin
 * resets and fills the user, delivery and caller-ID records. Serial caller-ID devices and printers
 * are loaded one at a time by their own functions, as readBeforeLogin doesn't call them. Simple
 * keys come from the shared key table, while values that need decoding, limits or numbered keys
 * are read by hand.
 */
#include "settings.h"

#include "foundation/records/globals.h"
#include "foundation/system/edition.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/syshelpers.h"
#include "foundation/text/twoletter.h"
#include "platform/platform.h"
#include "session/settings/settings_keys.h"

#include <QDir>

namespace kv::settings {

using detail::L;
using detail::toNumber;

namespace {

QString read(const IniFile &ini, const char *section, const char *key, const QString &defaultText)
{
    return ini.ReadString(L(section), L(key), defaultText);
}

// Handles the table rows of one section. The section compare is case-sensitive, so "USER" and
// "User" need a call each. Rows without an apply function are skipped, and apply also receives the
// default text besides the value read.
void readKeys(const IniFile &ini, const char *section)
{
    for (const detail::KeySpec &k : detail::keyTable()) {
        if (!k.apply || qstrcmp(k.section, section) != 0)
            continue;
        const QString def = L(k.defaultText);
        k.apply(ini.ReadString(L(k.section), L(k.key), def), def);
    }
}

// Channel keys CH0..CH7 and MSG0..MSG7 of a serial caller-ID section.
void readChannels(const IniFile &ini, const QString &section, TCOM_CID_INFO &r)
{
    // Eight channels are read, so CH and MSG must each hold at least eight entries. A missing key
    // gives an empty text, which also replaces what the record held before.
    for (int c = 0; c < 8; ++c) {
        r.CH[static_cast<size_t>(c)] = ini.ReadString(section, QStringLiteral("CH%1").arg(c), QString());
        r.MSG[static_cast<size_t>(c)] = ini.ReadString(section, QStringLiteral("MSG%1").arg(c), QString());
    }
}

} // namespace

// A product ID that is already set wins over the one of the current edition: "X1" gives
// "X1_env.ini". openSettingsFile takes both the name and the path from here, so the ID must be
// settled before the file is opened.
QString fileName()
{
    const QString productId = gs_ProductId.isEmpty() ? kv::currentEdition().productId : gs_ProductId;
    return productId + QStringLiteral("_env.ini");
}

QString filePath()
{
    return kv::programPath(fileName());
}

// May be called again, for example after the product ID changed. The earlier IniFile is deleted,
// so references obtained from settingsFile before that must not be used any more.
void openSettingsFile()
{
    gs_EnvIniName = fileName();
    gs_IniFile = filePath();
    delete go_IniFile;
    go_IniFile = new IniFile(gs_IniFile);
}

void closeSettingsFile()
{
    delete go_IniFile;
    // Clearing the pointer makes settingsFile fall back to its empty object, and makes a second
    // close harmless.
    go_IniFile = nullptr;
}

// With no file open, callers share one static IniFile made without a path, so they get a valid
// reference either way.
IniFile &settingsFile()
{
    if (go_IniFile)
        return *go_IniFile;
    static IniFile none{QString()};
    return none;
}

// The order matters: records are reset before keys are read, and the login ID is decoded before
// the session time is looked up by it. USER_INFO is not reset here, unlike the five records below.
void readBeforeLogin(const IniFile &ini, WindowSettings &window)
{
    // Fields no key fills keep their empty value; so does everything a missing file leaves unset.
    USER_SET = TUSER_SET();
    DELIVERY_SET_REC = TDELIVERY_SET();
    CID_INFO = TCID_INFO();
    CID_KT_INFO = TCID_KT_INFO();
    SOLBI_INFO_REC = TSOLBI_INFO();

    // The remembered login is kept in the two-letter form; a value typed in plainly decodes all the same.
    USER_INFO.ID = kv::letterPairsToText(read(ini, "USER", "ID", QString()));
    USER_INFO.PW = kv::letterPairsToText(read(ini, "USER", "PW", QString()));
    readKeys(ini, "USER");
    readKeys(ini, "User");
    // Runs after both user sections are read, since it overrides BT_USE from them. Only when ID
    // and password are both empty is it forced to 0; one of them is enough to keep the stored
    // value.
    if (USER_SET.BT_ID.isEmpty() && USER_SET.BT_PW.isEmpty())
        USER_SET.BT_USE = 0;
    USER_SET.ACC_START = 0;

    // A missing key counts as on. Any other text than exactly "Y", such as "y", counts as off.
    const auto yes = [&](const char *key) { return read(ini, "User", key, QStringLiteral("Y")) == QLatin1String("Y"); };
    window.mainStatusTel = yes("MainStatusTel");
    window.mainStatusAccount = yes("MainStatusAccount");
    window.mainStatusWkDay = yes("MainStatusWkDay");

    // Without any settings file the grid colours are the window colour, not their defaults.
    for (const detail::ColourSpec &c : detail::colourTable())
        USER_SET.*c.field = readIniColour(ini, QStringLiteral("User"), L(c.key), L(c.defaultText));

    window.ordDispos = ini.ReadInteger(QStringLiteral("ORD"), QStringLiteral("DISPOS"), 9);
    window.ordOldDispos = ini.ReadInteger(QStringLiteral("ORD_OLD"), QStringLiteral("DISPOS"), 9);

    // Serves as the default when the file has no date, so a first start gets today's. It comes
    // from the platform clock, which must be the source for any code that compares with it.
    const QString today = kv::platform::clock().now().date().toString(QStringLiteral("yyyy-MM-dd"));
    USER_SET.dtAdPopUp = read(ini, "User", "dtAdPopUp", today);

    // readCallerIdDevice clears the lists at index 0 and 1 only, so the one at index 2 is emptied
    // here.
    COM_CID_INFO2[2].slList.clear();
    readKeys(ini, "DELIVERY_SET");
    readKeys(ini, "CHARGE");

    // The keep time is stored per login, under the login ID as the key, so this needs the decoded
    // USER_INFO.ID from above.
    gs_SessionKeepTime = readSessionKeepTime(ini, USER_INFO.ID);

    // The app's store names and the console's store codes, ILEN of each; missing entries stay empty.
    const int count = qBound(0, toNumber(read(ini, "DELIVERY_SET", "ILEN", QStringLiteral("0")), QStringLiteral("0")),
                             maxDeliveryLinkEntries);
    // The bounded count is stored, not the file's text: "-3" becomes 0 and a huge number becomes
    // the maximum. Both lists get one entry per round, so with a count of 2 they hold entries 0
    // and 1 and the same index belongs together.
    DELIVERY_SET_REC.ILEN = count;
    for (int i = 0; i < count; ++i) {
        DELIVERY_SET_REC.BST_NAME_LIST.append(
            ini.ReadString(QStringLiteral("DELIVERY_SET"), QStringLiteral("BST_NAME_LIST%1").arg(i), QString()));
        DELIVERY_SET_REC.ST_NO_LIST.append(
            ini.ReadString(QStringLiteral("DELIVERY_SET"), QStringLiteral("ST_NO_LIST%1").arg(i), QString()));
    }

    readKeys(ini, "CID");
    CID_INFO.IGubun = 1; // whatever the file says
    readKeys(ini, "KTCID");
    readKeys(ini, "SOLBI_INFO");
}

QString readSessionKeepTime(const IniFile &ini, const QString &loginId)
{
    return ini.ReadString(QStringLiteral("SESSION"), loginId, QString());
}

QString checkedBranchesSection(const QString &hd, const QString &br)
{
    return QStringLiteral("CHECK_BR") + hd + br;
}

QStringList readCheckedBranches(const IniFile &ini, const QString &hd, const QString &br)
{
    return ini.ReadSection(checkedBranchesSection(hd, br));
}

namespace {

struct StatusColour
{
    const char *key;
    const char *defaultText;
};

// The order here is the order statusColourKeys returns. A key left out of the table still gets
// white from statusColourDefault.
constexpr StatusColour statusColours[] = {
    {"CB_1001", "clWhite"},   {"CB_2001", "clSilver"}, {"CB_3001", "$00808040"}, {"CB_3003", "$00F462B3"},
    {"CB_4001", "$00FFFF80"}, {"CB_1002", "clWhite"},  {"CB_4002", "clWhite"},   {"CB_4003", "clWhite"},
    {"CB_6000", "clWhite"},   {"CB_7000", "clWhite"},  {"CB_8000", "clWhite"},
};

} // namespace

// Blanks around the key and its case don't matter: " cb_2001 " gives "clSilver".
QString statusColourDefault(const QString &key)
{
    for (const StatusColour &c : statusColours)
        if (key.trimmed().compare(QLatin1String(c.key), Qt::CaseInsensitive) == 0)
            return L(c.defaultText);
    return QStringLiteral("clWhite");
}

QStringList statusColourKeys()
{
    QStringList keys;
    for (const StatusColour &c : statusColours)
        keys.append(L(c.key));
    return keys;
}

QString storeSection(const QString &storeCode)
{
    return QStringLiteral("ST_") + storeCode;
}

// Loads device n, counted from 1, into two records at index n - 1: section COMCID2 goes to
// COM_CID_INFO[1] and MULTI_COMCID2 to COM_CID_INFO2[1]. Other numbers are ignored and leave the
// records as they are.
void readCallerIdDevice(const IniFile &ini, int n)
{
    if (n < 1 || n > 2)
        return;
    const auto index = static_cast<size_t>(n - 1);

    const QString section = QStringLiteral("COMCID%1").arg(n);
    TCOM_CID_INFO &r = COM_CID_INFO[index];
    r.Use_yn = ini.ReadString(section, QStringLiteral("USE"), QStringLiteral("0"));
    r.iType = ini.ReadInteger(section, QStringLiteral("iType"), 0);
    r.COMNAME = ini.ReadString(section, QStringLiteral("COMNAME"), QString());
    r.Rate = ini.ReadString(section, QStringLiteral("RATE"), QStringLiteral("9600"));
    readChannels(ini, section, r);

    const QString multi = QStringLiteral("MULTI_COMCID%1").arg(n);
    TCOM_CID_INFO &m = COM_CID_INFO2[index];
    m.Use_yn = ini.ReadString(multi, QStringLiteral("USE"), QStringLiteral("0"));
    // Only the multi record has its list emptied, so entries from an earlier load don't stay. Its
    // rate is not read from the file.
    m.slList.clear();
    m.iType = ini.ReadInteger(multi, QStringLiteral("iType"), 0);
    m.COMNAME = ini.ReadString(multi, QStringLiteral("COMNAME"), QString());
    readChannels(ini, multi, m);
}

// Printers count from 1 too: n = 3 reads section Print3 into PRINT_SET[2], and a number outside 1
// to 4 changes nothing. Missing keys take the defaults below, so a reload overwrites each field
// listed here.
void readPrinter(const IniFile &ini, int n)
{
    if (n < 1 || n > 4)
        return;
    TPRINT_SET &p = PRINT_SET[static_cast<size_t>(n - 1)];
    const QString s = QStringLiteral("Print%1").arg(n);
    const auto text = [&](const char *key, const char *def) { return ini.ReadString(s, L(key), L(def)); };

    // Becomes a bool here, on only for exactly "1", while the caller-ID records keep the same
    // setting as text.
    p.Use_yn = text("USE", "0") == QLatin1String("1");
    p.IGubun = ini.ReadInteger(s, QStringLiteral("GUBUN"), 0);
    p.iType = ini.ReadInteger(s, QStringLiteral("TYPE"), 0);
    p.PRTNAME = text("NAME", "");
    // The printer's rate is stored under the key RAGE, the caller-ID device's under RATE. Another
    // spelling here would miss the stored value and give 9600.
    p.Rate = text("RAGE", "9600");
    p.PRT_TYPE = text("PRT_TYPE", "0");
    p.PRT_ST_1001 = text("PRT_ST_1001", "1");
    p.PRT_ST_2001 = text("PRT_ST_2001", "0");
    p.PRT_ST_1002 = text("PRT_ST_1002", "0");
    p.PRT_ST_4001 = text("PRT_ST_4001", "0");
    p.PRT_ST_1002_1 = text("PRT_ST_1002_1", "0");
    p.TPRT_ST_1001 = text("TPRT_ST_1001", "0");
    p.TPRT_ST_2001 = text("TPRT_ST_2001", "1");
    p.TPRT_ST_1002 = text("TPRT_ST_1002", "0");
    p.TPRT_ST_4001 = text("TPRT_ST_4001", "0");
    p.TPRT_ST_1002_1 = text("TPRT_ST_1002_1", "0");
    p.PRT_STAT = text("PRT_STAT", "010000"); // five characters kept: "01000"
    // The same default that printCopies applies to an empty text, so a missing key and an empty
    // value print the same copies.
    p.PRT_OUT = text("PRT_OUT", "0110");
    p.PRT_OUT_ST_ADDR = text("PRT_OUT_ST_ADDR", "1");
    p.GOODS_BIG = text("GOODS_BIG", "0");
    p.MEMO_BIG = text("MEMO_BIG", "0");
    p.BIZNAME = text("BIZNAME", "1");
    p.BIZNO = text("BIZNO", "1");
    p.CEONAME = text("CEONAME", "1");
    p.BM_NO_PRT = text("BM_NO_PRT", "0");
    p.PRT_GRP = text("PRT_GRP", "0");
}

} // namespace kv::settings
