#pragma once
// The label printer of the same-day parcel orders (TFRM_MAIN.procSameDayPrint): one label per order
// number with the label kind ("1" from every caller). The composition root installs the printer; as long
// as the console has no label layout, the installed printer is a stand-in that prints nothing and tells
// the user so.

#include "foundation/system/standins.h"

#include <QString>

namespace kv::devices {

class SameDayLabelPrinter
{
public:
    virtual ~SameDayLabelPrinter() = default;
    virtual void printSameDayLabel(const QString &ordNo, const QString &kind) = 0;
};

// The stand-in: logs the request and tells the user that labels cannot be printed here yet.
class SameDayLabelStandIn : public SameDayLabelPrinter
{
public:
    void printSameDayLabel(const QString &ordNo, const QString &kind) override;

private:
    StandIn m_standIn{"devices.sameDayLabelPrinter", QStringLiteral("당일배송 라벨 인쇄는 아직 지원되지 않습니다.")};
};

void setSameDayLabelPrinter(SameDayLabelPrinter *printer);
SameDayLabelPrinter *sameDayLabelPrinter();

} // namespace kv::devices
