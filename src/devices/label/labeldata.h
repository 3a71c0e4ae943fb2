#pragma once
// The texts of a same-day parcel label, read from the label request's reply: the order block, the legs of
// the parcel's route through the hubs (first trunk, second trunk, branch) and the customer's destination.
// A fresh label per request, so a refused or empty reply never prints what an earlier one held.

#include <QString>
#include <QStringList>

namespace kv::label {

inline const QString kLabelProc = QStringLiteral("CS01_37_V01");

// One text object of the label with its point size (12, or 11 for a long address).
struct LabelText
{
    QString text;
    int points = 12;
};

struct SameDayLabel
{
    QString ordNo;
    LabelText ordInfo;        // frpOrdInfo
    LabelText solHub;         // frpSolHub: first trunk-leg caption
    LabelText solHubInfo;     // frpSolHubInfo
    LabelText locHub;         // frpLocHub: branch-leg caption
    LabelText locHubInfo;     // frpLocHubInfo
    LabelText logiCenter;     // frpLogiCenter: second trunk-leg caption
    LabelText logiCenterInfo; // frpLogiCenterInfo
    LabelText dest;           // frpDest
    LabelText destInfo;       // frpDestInfo
};

enum class LabelOutcome
{
    Ok,
    NoReply, // no page at all
    Refused, // a page whose OUT_CODE is not "1"
    Empty,   // no order row in any page
    Broken,  // a page that is not a reply
};

struct LabelRead
{
    LabelOutcome outcome = LabelOutcome::NoReply;
    SameDayLabel label;
    QString refusalCode, refusalMsg; // Refused
    QString fault;                   // Broken
};

// An address longer than this many characters is set one point smaller.
inline constexpr int kLongAddress = 35;

// Reads the reply pages of the label request for order ordNo; sep is the values' separator.
LabelRead readSameDayLabel(const QStringList &pages, const QString &ordNo, const QString &sep);

} // namespace kv::label
