/*
 * Saves settings to the file, one key at a time, and reports whether the file took them. Flags,
 * yes/no values and numbers are turned into text and pass through writeSetting, which finds the
 * key's row in the table, updates the record where the row asks for it and then writes. Colours
 * branch off to writeUserColour, since they live in a table of their own. The device, printer,
 * server and telephony writers skip the table and write straight to their sections. Where several
 * keys are saved, each write stands before "&& ok", so a failure does not stop the later ones and
 * false means that at least one failed.
 */
#include "settings.h"

#include "foundation/records/globals.h"
#include "foundation/system/syshelpers.h"
#include "foundation/text/twoletter.h"
#include "session/settings/settings_keys.h"

namespace kv::settings {

using detail::L;

namespace {

QString oneZero(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool writeSetting(IniFile &ini, const QString &section, const QString &key, const QString &value)
{
    // Colour keys have no row in the plain table, so they must be caught before findKey, which
    // would refuse them. Text that is no colour is refused before the record or the file changes.
    if (section.trimmed().compare(QLatin1String("User"), Qt::CaseInsensitive) == 0 && detail::findColour(key)) {
        const auto colour = colourFromText(value);
        return colour && writeUserColour(ini, key, *colour);
    }
    const detail::KeySpec *entry = detail::findKey(section, key);
    if (!entry || entry->access == detail::Access::ReadOnly)
        return false;
    // The record follows the control even when the file cannot be written; the result tells the caller.
    if (entry->access == detail::Access::Memory && entry->apply)
        entry->apply(value, L(entry->defaultText));
    // The names come from the row, so the file keeps one spelling whatever the caller typed. The
    // value is written as given: an empty MsgTime puts 1500 in the record and an empty value in
    // the file.
    return ini.WriteString(L(entry->section), L(entry->key), value);
}

bool writeFlag(IniFile &ini, const QString &section, const QString &key, bool on)
{
    return writeSetting(ini, section, key, oneZero(on));
}

bool writeYesNo(IniFile &ini, const QString &section, const QString &key, bool yes)
{
    return writeSetting(ini, section, key, yes ? QStringLiteral("Y") : QStringLiteral("N"));
}

bool writeNumber(IniFile &ini, const QString &section, const QString &key, int value)
{
    return writeSetting(ini, section, key, QString::number(value));
}

bool writeUserColour(IniFile &ini, const QString &key, const QColor &colour)
{
    const detail::ColourSpec *entry = detail::findColour(key);
    // Both checks come before the assignment, so a refused colour leaves USER_SET as it was.
    if (!entry || !colour.isValid())
        return false;
    USER_SET.*entry->field = colour;
    return ini.WriteString(QStringLiteral("User"), L(entry->key), colourToText(colour));
}

// ID and PW have no row under USER, so writeSetting would refuse them and they are written
// directly. Both are written even when not remembered, because otherwise the values of an earlier
// login would stay in the file.
bool writeRememberedLogin(IniFile &ini, const QString &id, const QString &pw, bool saveId, bool savePw)
{
    const QString user = QStringLiteral("USER");
    bool ok = writeYesNo(ini, user, QStringLiteral("SAVEID"), saveId);
    ok = ini.WriteString(user, QStringLiteral("ID"), kv::textToLetterPairs(id, saveId ? 0 : 1)) && ok;
    ok = writeYesNo(ini, user, QStringLiteral("SAVEPW"), savePw) && ok;
    ok = ini.WriteString(user, QStringLiteral("PW"), kv::textToLetterPairs(pw, savePw ? 0 : 1)) && ok;
    return ok;
}

bool writeSessionKeepTime(IniFile &ini, const QString &loginId, const QString &seconds)
{
    gs_SessionKeepTime = seconds;
    return ini.WriteString(QStringLiteral("SESSION"), loginId, seconds);
}

bool writeCheckedBranches(IniFile &ini, const QString &hd, const QString &br, const QStringList &codes)
{
    const QString section = checkedBranchesSection(hd, br);
    // The section is emptied first, or branches unticked since the last save would remain. An
    // empty list thus leaves no checked branch. Blank codes are skipped, as they would make a key
    // without a name: "A1", "" and "B2" give two keys.
    bool ok = ini.EraseSection(section);
    for (const QString &code : codes)
        if (!code.trimmed().isEmpty())
            ok = ini.WriteString(section, code, QStringLiteral("1")) && ok;
    return ok;
}

bool writeCallerIdDevice(IniFile &ini, int n, const TCOM_CID_INFO &device)
{
    // Checked before the section name is formed, so a wrong n cannot create a stray section such
    // as COMCID3.
    if (n < 1 || n > 2)
        return false;
    const QString s = QStringLiteral("COMCID%1").arg(n);
    bool ok = ini.WriteString(s, QStringLiteral("USE"), device.Use_yn);
    ok = ini.WriteInteger(s, QStringLiteral("iType"), device.iType) && ok;
    ok = ini.WriteString(s, QStringLiteral("COMNAME"), device.COMNAME) && ok;
    ok = ini.WriteString(s, QStringLiteral("RATE"), device.Rate) && ok;
    // Channel c uses the same index in both arrays and in both key names, so CH3 and MSG3 belong
    // together.
    for (int c = 0; c < 8; ++c) {
        ok = ini.WriteString(s, QStringLiteral("CH%1").arg(c), device.CH[static_cast<size_t>(c)]) && ok;
        ok = ini.WriteString(s, QStringLiteral("MSG%1").arg(c), device.MSG[static_cast<size_t>(c)]) && ok;
    }
    return ok;
}

bool writePrinter(IniFile &ini, int n, const TPRINT_SET &p)
{
    if (n < 1 || n > 4)
        return false;
    const QString s = QStringLiteral("Print%1").arg(n);
    bool ok = true;
    // The write is the left operand, so it runs even after ok has become false. Some key names
    // differ from their fields: Rate is kept under RAGE and IGubun under GUBUN, so a reader must
    // ask for the file's names.
    const auto put = [&](const char *key, const QString &value) { ok = ini.WriteString(s, L(key), value) && ok; };
    put("USE", oneZero(p.Use_yn));
    put("GUBUN", QString::number(p.IGubun));
    put("TYPE", QString::number(p.iType));
    put("NAME", p.PRTNAME);
    put("RAGE", p.Rate);
    put("PRT_TYPE", p.PRT_TYPE);
    put("PRT_ST_1001", p.PRT_ST_1001);
    put("PRT_ST_2001", p.PRT_ST_2001);
    put("PRT_ST_1002", p.PRT_ST_1002);
    put("PRT_ST_4001", p.PRT_ST_4001);
    put("PRT_ST_1002_1", p.PRT_ST_1002_1);
    put("TPRT_ST_1001", p.TPRT_ST_1001);
    put("TPRT_ST_2001", p.TPRT_ST_2001);
    put("TPRT_ST_1002", p.TPRT_ST_1002);
    put("TPRT_ST_4001", p.TPRT_ST_4001);
    put("TPRT_ST_1002_1", p.TPRT_ST_1002_1);
    put("PRT_OUT", p.PRT_OUT);
    put("PRT_OUT_ST_ADDR", p.PRT_OUT_ST_ADDR);
    put("GOODS_BIG", p.GOODS_BIG);
    put("MEMO_BIG", p.MEMO_BIG);
    put("BIZNAME", p.BIZNAME);
    put("BIZNO", p.BIZNO);
    put("CEONAME", p.CEONAME);
    put("BM_NO_PRT", p.BM_NO_PRT);
    put("PRT_GRP", p.PRT_GRP);
    return ok;
}

bool writeCallerIdServer(IniFile &ini, const TCID_INFO &server, int iGubun)
{
    const QString s = QStringLiteral("CID");
    bool ok = ini.WriteString(s, QStringLiteral("USE"), server.Use_yn);
    ok = ini.WriteString(s, QStringLiteral("SVR_NAME"), server.SVR_NAME) && ok;
    ok = ini.WriteString(s, QStringLiteral("SERVER_IP"), server.SERVER_IP) && ok;
    ok = ini.WriteInteger(s, QStringLiteral("Port"), server.PORT) && ok;
    ok = ini.WriteString(s, QStringLiteral("NaeSun"), server.NaeSun) && ok;
    ok = ini.WriteInteger(s, QStringLiteral("IGUBUN"), iGubun) && ok;
    return ok;
}

// Each key is a write of its own and nothing is rolled back, so after false the section may hold
// old and new values side by side.
bool writeTelephony(IniFile &ini, const TCID_KT_INFO &telephony)
{
    const QString s = QStringLiteral("KTCID");
    bool ok = ini.WriteString(s, QStringLiteral("USE"), telephony.Use_yn);
    ok = ini.WriteString(s, QStringLiteral("ID"), telephony.ID) && ok;
    ok = ini.WriteString(s, QStringLiteral("PW"), telephony.PW) && ok;
    return ok;
}

} // namespace kv::settings
