// The board's top line: the pinned-notice ticker and the delivery-group banner in one group box that is
// shown only while either has something to show.
#include "foundation/records/globals.h"
#include "orders/board/dvrybanner.h"
#include "orders/board/frm_ord.h"

#include <QBoxLayout>
#include <QHBoxLayout>

// Builds the top line hidden, then refreshes it from the pinned notices and the delivery-group
// text. The refresh uses the widgets without null checks, so createNoticeBanner must run first.
// The last notice text stays in gsNotice2Text, which decides whether the ticker needs reloading.
void TFRM_ORD::createNoticeBanner(QBoxLayout *row)
{
    CLB_DVRY_INFO = new QGroupBox(this);
    CLB_DVRY_INFO->setObjectName(QStringLiteral("CLB_DVRY_INFO"));
    auto *box = new QHBoxLayout(CLB_DVRY_INFO);
    box->setContentsMargins(4, 2, 4, 2);
    dxWheelPicker1 = new kv::orders::NoticeTicker(CLB_DVRY_INFO);
    dxWheelPicker1->setObjectName(QStringLiteral("dxWheelPicker1"));
    dxWheelPicker1->hide();
    LB_NOTICE = new QLabel(CLB_DVRY_INFO);
    LB_NOTICE->setObjectName(QStringLiteral("LB_NOTICE"));
    box->addWidget(dxWheelPicker1, 1);
    box->addWidget(LB_NOTICE);
    CLB_DVRY_INFO->hide();
    row->addWidget(CLB_DVRY_INFO, 1);
}

void TFRM_ORD::proc_Dvry_Display(const QStringList &noticeLines, bool &bNotice2)
{
    proc_Dvry_Display(noticeLines, bNotice2, QDateTime::currentDateTime());
}

void TFRM_ORD::proc_Dvry_Display(const QStringList &noticeLines, bool &bNotice2, const QDateTime &now)
{
    if (noticeLines.isEmpty()) {
        dxWheelPicker1->setEntries({});
        gsNotice2Text.clear();
        dxWheelPicker1->hide();
    } else {
        // Joined into one string so that a single comparison notices a changed, added or reordered
        // line.
        const QString text = noticeLines.join(QLatin1Char('\n'));
        // The same lines keep the ticker turning where it is.
        if (text != gsNotice2Text || bNotice2) {
            // The caller's flag forces one reload even of unchanged lines; clearing it here keeps
            // the next refresh from restarting the ticker.
            bNotice2 = false;
            gsNotice2Text = text;
            dxWheelPicker1->setEntries(kv::orders::parseTickerLines(noticeLines));
            dxWheelPicker1->setVisible(dxWheelPicker1->count() > 0);
        }
    }
    LB_NOTICE->setText(kv::orders::dvryBanner(gsl_SelBrStCode, gsl_SelDvryTypeCd, DVRY_GRP_INFO, now));
    // Tests the contents rather than the children's visibility, because Qt reports a child of a
    // hidden group box as not visible.
    CLB_DVRY_INFO->setVisible(!LB_NOTICE->text().trimmed().isEmpty() || dxWheelPicker1->count() > 0);
}
