#pragma once
// The console's settings file: "<product id>_env.ini" in the program folder, open for the whole run as
// go_IniFile. The readers fill the session records the way the start-up needs them; the writers form each
// value as the file keeps it and save it at once (there is no "save all" and nothing is written at exit).
//
// Every routine takes the file object it works on, so tests can hand in a file of their own; the console
// passes settingsFile().

#include "foundation/system/inifile.h"

#include <QColor>
#include <QString>
#include <QStringList>

struct TCOM_CID_INFO;
struct TPRINT_SET;
struct TCID_INFO;
struct TCID_KT_INFO;

namespace kv::settings {

// The file's name (product id + "_env.ini") and its full path in the program folder.
QString fileName();
QString filePath();

// Creates go_IniFile over filePath() and sets gs_EnvIniName and gs_IniFile. The file itself is created by
// the first write. closeSettingsFile frees the object again (nothing is written).
void openSettingsFile();
void closeSettingsFile();

// go_IniFile while it is open; before that an object over no file, which reads every default and refuses
// every write.
IniFile &settingsFile();

// Values of the file that windows hold in their controls rather than in a record.
struct WindowSettings
{
    bool mainStatusTel = true;     // User/MainStatusTel: telephone column of the store status
    bool mainStatusAccount = true; // User/MainStatusAccount: account column
    bool mainStatusWkDay = true;   // User/MainStatusWkDay: working time and days columns
    int ordDispos = 9;             // ORD/DISPOS: track bar of the live order board
    int ordOldDispos = 9;          // ORD_OLD/DISPOS: track bar of the past-order window
};

// Everything the start-up reads before the login: USER_INFO (ID, PW, GUBUN, CHARGE_POS_YN, TRS_APP_USE),
// USER_SET, DELIVERY_SET_REC with its serial link (third entry of COM_CID_INFO2), CHARGE, the session keep
// time of the saved ID, CID_INFO, CID_KT_INFO and SOLBI_INFO_REC. USER_INFO.MC is not the file's: the
// caller sets it.
void readBeforeLogin(const IniFile &ini, WindowSettings &window);

// SESSION/<login ID>: the chosen keep time in seconds, empty when never chosen.
QString readSessionKeepTime(const IniFile &ini, const QString &loginId);

// The section of the order board's checked branches for a user, and its key names.
QString checkedBranchesSection(const QString &hd, const QString &br);
QStringList readCheckedBranches(const IniFile &ini, const QString &hd, const QString &br);

// Serial caller-ID device n (1 or 2): COMCIDn into COM_CID_INFO[n-1] and MULTI_COMCIDn into
// COM_CID_INFO2[n-1]. Other n do nothing.
void readCallerIdDevice(const IniFile &ini, int n);

// Receipt printer n (1 to 4): Printn into PRINT_SET[n-1]; the channel objects are left alone.
void readPrinter(const IniFile &ini, int n);

// Section Status: the colour of each order status under "CB_" + the status code. The default colour text
// of a key ("clWhite" for a status without a colour of its own).
QString statusColourDefault(const QString &key);
// The keys the order boards paint, in their order.
QStringList statusColourKeys();

// Section ST_ + store code: the intake address popup's last search distance (LAST_DISTANCE, default 5).
QString storeSection(const QString &storeCode);
inline constexpr int defaultLastDistance = 5;

// The largest number of app store names the order-app link reads; a larger ILEN is cut to it.
inline constexpr int maxDeliveryLinkEntries = 1000;

// ---- writers: each returns whether the file took the value ----

// One key of the settings tables (USER, User, DELIVERY_SET, CID, KTCID and the window values): writes
// the value and, where the running console holds it in a record, puts it there too. Keys the console only
// reads, and names it does not know, are refused.
bool writeSetting(IniFile &ini, const QString &section, const QString &key, const QString &value);
bool writeFlag(IniFile &ini, const QString &section, const QString &key, bool on);   // "1" / "0"
bool writeYesNo(IniFile &ini, const QString &section, const QString &key, bool yes); // "Y" / "N"
bool writeNumber(IniFile &ini, const QString &section, const QString &key, int value);

// One of the six order-grid colours of User (ColorNormalB, ...): USER_SET and the file.
bool writeUserColour(IniFile &ini, const QString &key, const QColor &colour);

// The remembered login: SAVEID/SAVEPW "Y"/"N" (also USER_SET.SaveId/SavePw) and ID/PW in the two-letter
// form when remembered, else empty.
bool writeRememberedLogin(IniFile &ini, const QString &id, const QString &pw, bool saveId, bool savePw);

// SESSION/<login ID> and gs_SessionKeepTime.
bool writeSessionKeepTime(IniFile &ini, const QString &loginId, const QString &seconds);

// Replaces the user's checked-branch section with one key per code.
bool writeCheckedBranches(IniFile &ini, const QString &hd, const QString &br, const QStringList &codes);

// The device and printer frames save a whole record: COMCIDn (USE, iType, COMNAME, RATE, CH0..7,
// MSG0..7), Printn (every key but PRT_STAT), CID (with IGUBUN), KTCID. The records are not changed.
bool writeCallerIdDevice(IniFile &ini, int n, const TCOM_CID_INFO &device);
bool writePrinter(IniFile &ini, int n, const TPRINT_SET &printer);
bool writeCallerIdServer(IniFile &ini, const TCID_INFO &server, int iGubun);
bool writeTelephony(IniFile &ini, const TCID_KT_INFO &telephony);

} // namespace kv::settings
