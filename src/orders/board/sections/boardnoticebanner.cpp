// The board's top line: the pinned-notice ticker and the delivery-group banner in one group box that is
// shown only while either has something to show.
#include "orders/board/sections/boardnoticebanner.h"
#include "foundation/records/globals.h"
#include "orders/board/dvrybanner.h"
#include "orders/board/noticeticker.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace kv::orders {

BoardNoticeBanner::BoardNoticeBanner(QWidget *board, QBoxLayout *row) : QObject(board)
{
    setObjectName(QStringLiteral("boardNoticeBanner"));
    CLB_DVRY_INFO = new QGroupBox(board);
    CLB_DVRY_INFO->setObjectName(QStringLiteral("CLB_DVRY_INFO"));
    auto *box = new QHBoxLayout(CLB_DVRY_INFO);
    box->setContentsMargins(4, 2, 4, 2);
    dxWheelPicker1 = new NoticeTicker(CLB_DVRY_INFO);
    dxWheelPicker1->setObjectName(QStringLiteral("dxWheelPicker1"));
    dxWheelPicker1->hide();
    connect(dxWheelPicker1, &NoticeTicker::entryClicked, this, &BoardNoticeBanner::noticeClicked);
    LB_NOTICE = new QLabel(CLB_DVRY_INFO);
    LB_NOTICE->setObjectName(QStringLiteral("LB_NOTICE"));
    box->addWidget(dxWheelPicker1, 1);
    box->addWidget(LB_NOTICE);
    CLB_DVRY_INFO->hide();
    // The box takes the room the tool row has left and asks for none: a long banner or ticker line is cut
    // at the box's edge instead of widening the board (and with it the main window and its divider).
    // Its place is kept while it is hidden, so showing it moves nothing.
    QSizePolicy place(QSizePolicy::Ignored, QSizePolicy::Preferred);
    place.setRetainSizeWhenHidden(true);
    CLB_DVRY_INFO->setSizePolicy(place);
    row->addWidget(CLB_DVRY_INFO, 1);
}

void BoardNoticeBanner::proc_Dvry_Display(const QStringList &noticeLines, bool &bNotice2)
{
    proc_Dvry_Display(noticeLines, bNotice2, QDateTime::currentDateTime());
}

void BoardNoticeBanner::proc_Dvry_Display(const QStringList &noticeLines, bool &bNotice2, const QDateTime &now)
{
    if (noticeLines.isEmpty()) {
        dxWheelPicker1->setEntries({});
        gsNotice2Text.clear();
        dxWheelPicker1->hide();
    } else {
        const QString text = noticeLines.join(QLatin1Char('\n'));
        // The same lines keep the ticker turning where it is.
        if (text != gsNotice2Text || bNotice2) {
            bNotice2 = false;
            gsNotice2Text = text;
            dxWheelPicker1->setEntries(parseTickerLines(noticeLines));
            dxWheelPicker1->setVisible(dxWheelPicker1->count() > 0);
        }
    }
    LB_NOTICE->setText(dvryBanner(gsl_SelBrStCode, gsl_SelDvryTypeCd, DVRY_GRP_INFO, now));
    CLB_DVRY_INFO->setVisible(!LB_NOTICE->text().trimmed().isEmpty() || dxWheelPicker1->count() > 0);
}

} // namespace kv::orders
