#pragma once
// The board's top line: the pinned-notice ticker and the delivery-group banner in one group box that is
// shown only while either has something to show. The section owns the box, the ticker and the banner.

#include "orders/board/noticeticker.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>

class QBoxLayout;

namespace kv::orders {

class BoardNoticeBanner : public QObject
{
    Q_OBJECT
public:
    // Makes the box at the end of the board's tool row.
    BoardNoticeBanner(QWidget *board, QBoxLayout *row);

    // Rebuilds the ticker from the notice lines when they changed or bNotice2 asks for it (then clears
    // bNotice2), and the banner from the selection and the delivery groups at the given time.
    void proc_Dvry_Display(const QStringList &noticeLines, bool &bNotice2);
    void proc_Dvry_Display(const QStringList &noticeLines, bool &bNotice2, const QDateTime &now);

signals:
    // A click on the ticker's shown title asks for that pinned notice.
    void noticeClicked(qint64 seqNo);

private:
    QGroupBox *CLB_DVRY_INFO = nullptr;     // shown while the banner or the ticker has content
    QLabel *LB_NOTICE = nullptr;            // the delivery-group banner
    NoticeTicker *dxWheelPicker1 = nullptr; // pinned-notice ticker
    QString gsNotice2Text;                  // the notice lines last built into the ticker
};

} // namespace kv::orders
