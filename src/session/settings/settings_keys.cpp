/*
 * Two constant tables describe the settings file: one row per plain key and one row per order-grid
 * colour. A row of the first table names the section, the key and the default text, and most rows
 * also carry a small function that stores a value in one of the global records. Callers either
 * walk a whole table through its span or look up one row by name, then call the row's function or
 * use its member pointer themselves. The lookups ignore case and outer blanks, and a number that
 * cannot be read falls back to the row's default. Nothing here touches the file.
 */
#include "settings_keys.h"

#include "foundation/records/globals.h"

#include <array>

namespace kv::settings::detail {

namespace {

using A = Access;

QString oneZero(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Entry i (0..3) of USER_SET.ORDER_TIME_VIEW: one character per stage-time column; an empty value takes
// the default so that the later entries keep their places.
void setOrderTimeFormat(int index, const QString &text, const QString &defaultText)
{
    // Pads a short or empty record value with zeros so that positions 0 to 3 exist before one of
    // them is set. With "12" stored, index 3 and text "5", the value becomes "1200" and then
    // "1205".
    QString view = USER_SET.ORDER_TIME_VIEW.str();
    if (view.size() < 4)
        view = view.leftJustified(4, QLatin1Char('0'));
    // One column is one character, so only the first character of the value counts: "21" stores
    // '2'. If value and default are both empty, '0' is stored, which keeps the string free of
    // gaps.
    const QString value = text.isEmpty() ? defaultText : text;
    view[index] = value.isEmpty() ? QLatin1Char('0') : value.at(0);
    USER_SET.ORDER_TIME_VIEW = view;
}

// These lambdas capture nothing, which is what lets them convert to the plain function pointer in
// KeySpec; a target therefore has to be a global record. TEXT stores the value as it comes, an
// empty one included, and ignores the default. NUMBER goes through toNumber, so an empty or
// unreadable value becomes the row's default.
#define TEXT(target) [](const QString &v, const QString &) { target = v; }
#define NUMBER(target) [](const QString &v, const QString &d) { target = toNumber(v, d); }

// The array takes its length from the rows, so adding a key means adding a row. "USER" and "User"
// are the same section to findKey, which ignores case and returns the first match; a key name must
// therefore not appear under both. A row with a null function is skipped by the record step, so
// its value has to be handled by whoever reads or shows it.
const std::array keys{
    // USER: session and program-level values.
    KeySpec{"USER", "SAVEID", "N", A::Memory, TEXT(USER_SET.SaveId)},
    KeySpec{"USER", "SAVEPW", "N", A::Memory, TEXT(USER_SET.SavePw)},
    KeySpec{"USER", "GUBUN", "T", A::Memory, TEXT(USER_INFO.GUBUN)},
    KeySpec{"USER", "CHARGE_POS_YN", "Y", A::ReadOnly, TEXT(USER_INFO.CHARGE_POS_YN)},
    KeySpec{"USER", "TRS_APP_USE", "0", A::Memory, TEXT(USER_INFO.TRS_APP_USE)},

    // User: desktop preferences.
    KeySpec{"User", "MuteSound", "0", A::ReadOnly, TEXT(USER_SET.MuteSound)},
    KeySpec{"User", "GoodType", "0", A::ReadOnly, NUMBER(USER_SET.GoodType)},
    KeySpec{"User", "StockUse", "0", A::ReadOnly, TEXT(USER_SET.StockUse)},
    KeySpec{"User", "ReqTime", "0", A::ReadOnly, NUMBER(USER_SET.ReqTime)},
    KeySpec{"User", "QookStatus", "0", A::ReadOnly, TEXT(USER_SET.QookStatus)},
    KeySpec{"User", "StoreCard", "0", A::ReadOnly, TEXT(USER_SET.StoreCard)},
    KeySpec{"User", "GoodsAdd", "0", A::ReadOnly, TEXT(USER_SET.GoodsAdd)},
    KeySpec{"User", "Msg1", "", A::Memory, TEXT(USER_SET.Msg1)},
    KeySpec{"User", "Msg2", "", A::Memory, TEXT(USER_SET.Msg2)},
    KeySpec{"User", "Msg3", "", A::Memory, TEXT(USER_SET.Msg3)},
    KeySpec{"User", "Msg4", "", A::Memory, TEXT(USER_SET.Msg4)},
    KeySpec{"User", "Msg5", "", A::Memory, TEXT(USER_SET.Msg5)},
    KeySpec{"User", "Alam_Login", "1", A::Memory, TEXT(USER_SET.Alam_Login)},
    KeySpec{"User", "Alam_MSG", "1", A::ReadOnly, TEXT(USER_SET.Alam_MSG)},
    KeySpec{"User", "Alam_1001", "0", A::Memory, TEXT(USER_SET.Alam_1001)},
    KeySpec{"User", "Alam_3001", "0", A::Memory, TEXT(USER_SET.Alam_3001)},
    KeySpec{"User", "Alam_3003", "0", A::Memory, TEXT(USER_SET.Alam_3003)},
    KeySpec{"User", "Alam_4001", "0", A::Memory, TEXT(USER_SET.Alam_4001)},
    KeySpec{"User", "Alam_Message", "0", A::Memory, TEXT(USER_SET.Alarm_Message)},
    KeySpec{"User", "FONT_SIZE", "10", A::Memory, NUMBER(USER_SET.FONT_SIZE)},
    KeySpec{"User", "DATA_HEIGHT", "25", A::ReadOnly, NUMBER(USER_SET.DATA_HEIGHT)},
    KeySpec{"User", "MsgClose", "1", A::Memory, NUMBER(USER_SET.MsgClose)},
    KeySpec{"User", "MsgAlram", "1", A::Memory, NUMBER(USER_SET.MsgAlramYN)},
    KeySpec{"User", "NOTICE_ALAM", "1", A::Memory, TEXT(USER_SET.NOTICE_ALAM)},
    KeySpec{"User", "ORDER_FOCUS_VIEW", "0", A::Memory, TEXT(USER_SET.ORDER_FOCUS_VIEW)},
    KeySpec{"User", "ORDER_TIME_FORMAT_0", "0", A::Memory,
            [](const QString &v, const QString &d) { setOrderTimeFormat(0, v, d); }},
    KeySpec{"User", "ORDER_TIME_FORMAT_1", "0", A::Memory,
            [](const QString &v, const QString &d) { setOrderTimeFormat(1, v, d); }},
    KeySpec{"User", "ORDER_TIME_FORMAT_2", "0", A::Memory,
            [](const QString &v, const QString &d) { setOrderTimeFormat(2, v, d); }},
    KeySpec{"User", "ORDER_TIME_FORMAT_3", "0", A::Memory,
            [](const QString &v, const QString &d) { setOrderTimeFormat(3, v, d); }},
    KeySpec{"User", "BT_USE", "0", A::Memory, NUMBER(USER_SET.BT_USE)},
    KeySpec{"User", "BT_ID", "", A::Memory, TEXT(USER_SET.BT_ID)},
    KeySpec{"User", "BT_PW", "", A::Memory, TEXT(USER_SET.BT_PW)},
    KeySpec{"User", "MsgTime", "1500", A::Memory, NUMBER(USER_SET.MsgTime)},
    KeySpec{"User", "TreeExpand", "N", A::Memory, TEXT(USER_SET.StoreTreeExpand)},
    KeySpec{"User", "MenuPopup", "N", A::Memory, TEXT(USER_SET.MenuPopup)},
    KeySpec{"User", "SearchAutoAddr", "N", A::Memory, TEXT(USER_SET.SearchAutoAddr)},
    KeySpec{"User", "AddrPopup", "N", A::Memory, TEXT(USER_SET.AddrPopup)}, // the intake's address popup
    KeySpec{"User", "SearchAutoDaum", "Y", A::Memory, TEXT(USER_SET.SearchAutoDaum)},
    KeySpec{"User", "ViewAddrDetail", "Y", A::Memory, TEXT(USER_SET.ViewAddrDetail)},
    KeySpec{"User", "MainStatusTel", "Y", A::FileOnly, nullptr},
    KeySpec{"User", "MainStatusAccount", "Y", A::FileOnly, nullptr},
    KeySpec{"User", "MainStatusWkDay", "Y", A::FileOnly, nullptr},
    KeySpec{"User", "VIEW_WORK_CONTROL", "3", A::Memory, TEXT(USER_SET.ViewWorkControlType)},
    KeySpec{"User", "WorkWkControlView", "4", A::Memory, NUMBER(USER_SET.WorkWkControlView)},
    KeySpec{"User", "COOK_VIEW_TYPE", "1", A::Memory, TEXT(USER_SET.COOK_VIEW_TYPE)},
    KeySpec{"User", "AddTimeViewType", "2", A::Memory, TEXT(USER_SET.AddTimeViewType)},
    // Takes effect at the next start; its default (today) is formed when it is read.
    KeySpec{"User", "dtAdPopUp", "", A::FileOnly, nullptr},
    KeySpec{"User", "bOrdConfirmMsg", "0", A::Memory,
            [](const QString &v, const QString &d) { USER_SET.bOrdConfirmMsg = toNumber(v, d) != 0; }},

    // DELIVERY_SET: the order-app link and the order-list search kinds.
    KeySpec{"DELIVERY_SET", "USE_YN", "", A::Memory,
            [](const QString &v, const QString &) {
                // Only an exact "Y" switches the link on; "y", "1" and an empty value all switch
                // it off. The same flag is kept in two records in two forms, a bool here and "1"
                // or "0" in COM_CID_INFO2[2], so both are set together and cannot drift apart.
                DELIVERY_SET_REC.Use_yn = v == QLatin1String("Y");
                COM_CID_INFO2[2].Use_yn = oneZero(DELIVERY_SET_REC.Use_yn);
            }},
    KeySpec{"DELIVERY_SET", "ITYPE", "1", A::Memory, NUMBER(DELIVERY_SET_REC.iType)},
    KeySpec{"DELIVERY_SET", "DEF_STNO", "", A::ReadOnly, TEXT(DELIVERY_SET_REC.DEF_STNO)},
    KeySpec{"DELIVERY_SET", "ILEN", "0", A::ReadOnly, nullptr},
    KeySpec{"DELIVERY_SET", "COMNAME", "", A::Memory, TEXT(COM_CID_INFO2[2].COMNAME)},
    KeySpec{"DELIVERY_SET", "DVRY_NORMAL", "Y", A::Memory, TEXT(USER_SET.SEARCHNORMAL)},
    KeySpec{"DELIVERY_SET", "DVRY_SAMEDAY", "N", A::Memory, TEXT(USER_SET.SEARCHSAMEDAY)},
    KeySpec{"DELIVERY_SET", "DVRY_SAMEDAY_HUB", "N", A::Memory, TEXT(USER_SET.SEARCHSAMEDAY_HUB)},

    KeySpec{"CHARGE", "DATE", "", A::ReadOnly, TEXT(USER_SET.ChargeViewData)},
    KeySpec{"ORD", "DISPOS", "9", A::FileOnly, nullptr},
    KeySpec{"ORD_OLD", "DISPOS", "9", A::FileOnly, nullptr},

    // CID: the network caller-ID server. IGUBUN is written but never read back.
    KeySpec{"CID", "USE", "0", A::Memory, TEXT(CID_INFO.Use_yn)},
    KeySpec{"CID", "SVR_NAME", "", A::Memory, TEXT(CID_INFO.SVR_NAME)},
    KeySpec{"CID", "SERVER_IP", "", A::Memory, TEXT(CID_INFO.SERVER_IP)},
    KeySpec{"CID", "Port", "20005", A::Memory, NUMBER(CID_INFO.PORT)},
    KeySpec{"CID", "NaeSun", "", A::Memory, TEXT(CID_INFO.NaeSun)},
    KeySpec{"CID", "IGUBUN", "1", A::FileOnly, nullptr},

    // KTCID: the telephony control login.
    KeySpec{"KTCID", "USE", "0", A::Memory, TEXT(CID_KT_INFO.Use_yn)},
    KeySpec{"KTCID", "ID", "", A::Memory, TEXT(CID_KT_INFO.ID)},
    KeySpec{"KTCID", "PW", "", A::Memory, TEXT(CID_KT_INFO.PW)},

    // SOLBI_INFO: the POS link.
    KeySpec{"SOLBI_INFO", "USE", "0", A::ReadOnly, TEXT(SOLBI_INFO_REC.Use_yn)},
    KeySpec{"SOLBI_INFO", "StoreId", "", A::ReadOnly, TEXT(SOLBI_INFO_REC.StoreId)},
};

#undef TEXT
#undef NUMBER

// The colour rows are kept apart from the plain keys because their values need converting to
// QColor. The member pointer lets one routine set whichever field a row names, as USER_SET.*field.
// A default is text in the same form as a value in the file, so it needs the same conversion
// before use.
const std::array colours{
    ColourSpec{"ColorNormalB", "clWhite", &TUSER_SET::ColorNormalB},
    ColourSpec{"ColorNormalF", "clBlack", &TUSER_SET::ColorNormalF},
    ColourSpec{"ColorOrdStNoChkB", "clBlue", &TUSER_SET::ColorOrdStNoChkB},
    ColourSpec{"ColorOrdStNoChkF", "clYellow", &TUSER_SET::ColorOrdStNoChkF},
    ColourSpec{"ColorOrdDvryNoAddrB", "$000080FF", &TUSER_SET::ColorOrdDvryNoAddrB},
    ColourSpec{"ColorOrdCardCancelF", "clRed", &TUSER_SET::ColorOrdCardCancelF},
};

// Only case is ignored here. Blanks are trimmed by the callers, and only on the searched name, so
// the names in the tables must be written without outer blanks.
bool same(const char *a, const QString &b)
{
    return b.compare(QLatin1String(a), Qt::CaseInsensitive) == 0;
}

} // namespace

// The span points into the constant array and copies nothing, so it and the rows it reaches stay
// valid for the whole run.
std::span<const KeySpec> keyTable()
{
    return keys;
}

std::span<const ColourSpec> colourTable()
{
    return colours;
}

// Searches from the top and returns a pointer into the table, or null for an unknown name. " user
// " with "msgtime" finds the row User/MsgTime. Since the caller's spelling may differ from the
// row's, code that writes the file should take the names from the row found.
const KeySpec *findKey(const QString &section, const QString &key)
{
    for (const KeySpec &k : keys)
        if (same(k.section, section.trimmed()) && same(k.key, key.trimmed()))
            return &k;
    return nullptr;
}

// Looks at the key name alone; the caller has to make sure that the section is User.
const ColourSpec *findColour(const QString &key)
{
    for (const ColourSpec &c : colours)
        if (same(c.key, key.trimmed()))
            return &c;
    return nullptr;
}

// The whole text must be a decimal int, apart from outer blanks. With default "25", " 30 " gives
// 30, while "30px", an empty text and "99999999999", which overflows an int, all give 25. A
// default that is itself not a number gives 0.
int toNumber(const QString &text, const QString &defaultText)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : defaultText.toInt();
}

} // namespace kv::settings::detail
