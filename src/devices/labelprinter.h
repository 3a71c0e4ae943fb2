#pragma once
// Where the same-day parcel labels go (TFRM_MAIN.procSameDayPrint): the order board's "선택인쇄", the
// intake page's "인쇄" and an accepted pick-up request print through the one label service the
// composition root installs (devices/label/labelservice.h).

#include <QString>
#include <QStringList>

namespace kv::devices {

class SameDayLabelPrinter
{
public:
    virtual ~SameDayLabelPrinter() = default;
    // One label per order number, in the given order, with the label kind ("1" from every caller). The
    // label printer is looked up once per call.
    virtual void printLabels(const QStringList &ordNos, const QString &kind) = 0;
};

void setSameDayLabelPrinter(SameDayLabelPrinter *printer);
SameDayLabelPrinter *sameDayLabelPrinter();

} // namespace kv::devices
