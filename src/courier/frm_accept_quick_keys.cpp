// The detail keypad of the courier window: either "상세문구" opens it for its side; each button writes into
// that side's detail field; "확인" goes back.
#include "courier/courierwindowrules.h"
#include "courier/frm_accept_quick.h"

#include <QGridLayout>

void TFRM_ACCEPT_QUICK::buildDetailKeys()
{
    auto *grid = new QGridLayout(pageDetailKeys);
    const QStringList &captions = kv::courier::detailKeyCaptions();
    int i = 0;
    for (const QString &caption : captions) {
        auto *b = new QPushButton(caption, pageDetailKeys);
        // Without focus of its own, a key leaves the keyboard focus alone; pressDetailKey sets it
        // on the side's field.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, caption] { pressDetailKey(caption); });
        // Eight keys to a row: the tenth caption (i = 9) lands in row 1, column 1.
        grid->addWidget(b, i / 8, i % 8);
        ++i;
    }
    auto *done = new QPushButton(QStringLiteral("확인"), pageDetailKeys);
    done->setObjectName(QStringLiteral("btnDetailDone"));
    connect(done, &QPushButton::clicked, this, [this] {
        cxPageControl1Tag = 1;
        // The way back follows GI_GUBUN, not the page that was open before.
        cxPageControl1->setCurrentIndex(GI_GUBUN == 1 ? 2 : 0);
        cxPageControl1Tag = 0;
    });
    // i now equals the number of keys, so this row is below the last of them: 10 keys fill rows 0
    // and 1 and this goes to row 2.
    grid->addWidget(done, i / 8 + 1, 0, 1, 8);
    connect(btnStDetail, &QPushButton::clicked, this, [this] { openDetailKeys(1); });
    connect(btnEdDetail, &QPushButton::clicked, this, [this] { openDetailKeys(2); });
}

void TFRM_ACCEPT_QUICK::openDetailKeys(int side)
{
    // Kept until the next opening, since pressDetailKey picks its field by it.
    FI_DETAIL_TYPE = side;
    cxPageControl1Tag = 1;
    cxPageControl1->setCurrentIndex(3);
    cxPageControl1Tag = 0;
    cxPageControl2->setCurrentWidget(pageDetailKeys);
}

void TFRM_ACCEPT_QUICK::pressDetailKey(const QString &caption)
{
    // Every side but 1 writes to CM_ADDR_DETAIL.
    QLineEdit *field = FI_DETAIL_TYPE == 1 ? edtStAddrDetail : CM_ADDR_DETAIL;
    field->setText(kv::courier::applyDetailKey(field->text(), caption));
    if (isVisible())
        field->setFocus();
    field->setCursorPosition(int(field->text().size()));
}
