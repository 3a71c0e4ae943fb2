/*
 * Lays out a fixed-size receipt window in code, fills it from one loaded card slip and writes its
 * white panel to a BMP file. The constructor creates the labels that showSlip later fills, and
 * loadAndShow decides whether there is a slip to show at all. showSlip also keeps the order
 * number, from which picturePath names the picture when the save button is pressed. Only the panel
 * is drawn into the picture, so the button bar, which sits outside it, does not appear there.
 */
#include "courier/frm_card_appr_list.h"

#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/syshelpers.h"
#include "platform/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

// Null until the code that creates the window assigns it; the constructor does not register itself
// here.
TfrmCardApprList *frmCardApprList = nullptr;

namespace {

// The divider is plain text in a label, so it is drawn into the saved picture like the values
// around it.
const QString kRule = QStringLiteral("--------------------");

} // namespace

// Qt::Dialog keeps this a window of its own even when it has a parent; the parent still owns it
// and deletes it.
TfrmCardApprList::TfrmCardApprList(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCardApprList"));
    setWindowTitle(QStringLiteral("카드전표"));
    setFixedSize(307, 536);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    // A plain child widget paints no background by itself, so without this the white set below
    // would not fill the panel. The palette fixes black on white, which keeps the slip looking
    // like paper under a dark desktop theme as well.
    pnlMain->setAutoFillBackground(true);
    QPalette pal = pnlMain->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pnlMain->setPalette(pal);
    auto *grid = new QGridLayout(pnlMain);
    grid->setContentsMargins(12, 10, 12, 6);
    grid->setVerticalSpacing(4);
    outer->addWidget(pnlMain, 1);

    int row = 0;
    // The labels are children of pnlMain, not of the window, which is what puts them inside the
    // grabbed picture. Their text can be selected with the mouse for copying.
    const auto value = [this](const char *name) {
        auto *l = new QLabel(pnlMain);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    // line and rule share row by reference, so the order of the calls below is the order on the
    // receipt. The title takes row 0 and the first rule row 1; the first line call then fills row
    // 2 and leaves row at 3.
    const auto line = [&](const QString &caption, QLabel *field) {
        grid->addWidget(new QLabel(caption, pnlMain), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    const auto rule = [&] { grid->addWidget(new QLabel(kRule, pnlMain), row++, 0, 1, 2); };

    edtTranType = value("edtTranType");
    edtTranType->setAlignment(Qt::AlignCenter);
    QFont f = edtTranType->font();
    f.setBold(true);
    edtTranType->setFont(f);
    grid->addWidget(edtTranType, row++, 0, 1, 2);
    rule();
    line(QStringLiteral("카드종류"), edtAcquireName = value("edtAcquireName"));
    line(QStringLiteral("할부"), edtInstallMent = value("edtInstallMent"));
    line(QStringLiteral("카드번호"), edtCardNum = value("edtCardNum"));
    line(QStringLiteral("거래일시"), edtApprovalDate = value("edtApprovalDate"));
    rule();
    line(QStringLiteral("금액"), edtMoney = value("edtMoney"));
    line(QStringLiteral("부가세"), edtTax = value("edtTax"));
    line(QStringLiteral("컵보증금"), edtCupPrice = value("edtCupPrice"));
    line(QStringLiteral("합계"), edtTotalAmount = value("edtTotalAmount"));
    rule();
    line(QStringLiteral("승인번호"), edtCardApprNum = value("edtCardApprNum"));
    line(QStringLiteral("사업자번호"), edtShopBizNum = value("edtShopBizNum"));
    line(QStringLiteral("대표자명"), edtShopOwner = value("edtShopOwner"));
    line(QStringLiteral("전화번호"), edtShopTel = value("edtShopTel"));
    line(QStringLiteral("가맹점명"), edtShopName = value("edtShopName"));
    grid->addWidget(new QLabel(QStringLiteral("주소"), pnlMain), row, 0, Qt::AlignTop);
    memShopAddress = new QPlainTextEdit(pnlMain);
    memShopAddress->setObjectName(QStringLiteral("memShopAddress"));
    memShopAddress->setReadOnly(true);
    memShopAddress->setFrameShape(QFrame::NoFrame);
    memShopAddress->setFixedHeight(48);
    grid->addWidget(memShopAddress, row++, 1);
    // row now points past the address, at the empty row 18. Giving that row the stretch lets it
    // take the spare height, so the rows above stay packed at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    bar->addStretch(1);
    btnImgSave = new QPushButton(QStringLiteral("이미지저장"), this);
    btnImgSave->setObjectName(QStringLiteral("btnImgSave"));
    btnClose = new QPushButton(QStringLiteral("닫기"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    bar->addWidget(btnImgSave);
    bar->addWidget(btnClose);
    outer->addLayout(bar);

    connect(btnImgSave, &QPushButton::clicked, this, &TfrmCardApprList::btnImgSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmCardApprList::btnCloseClick);
}

void TfrmCardApprList::loadAndShow(kv::courier::CardSlipCalls &calls, const QString &ordNo, const QString &gubun)
{
    const std::optional<kv::courier::CardSlip> slip = kv::courier::loadCardSlip(calls, ordNo, gubun);
    if (!slip) {
        hide();
        return;
    }
    showSlip(*slip);
    // The window is centred only when it comes up from hidden; one the user has moved stays where
    // it is while another slip is loaded. With a parent at (100, 100) sized 1000 by 800, the
    // centre (599, 499) less the window's own (153, 267) gives (446, 232).
    if (parentWidget() && !isVisible()) {
        const QRect p = parentWidget()->window()->geometry();
        move(p.center() - rect().center());
    }
    show();
    // show() does nothing for a window that is already visible, so these two calls bring it in
    // front of the others.
    raise();
    activateWindow();
}

void TfrmCardApprList::showSlip(const kv::courier::CardSlip &slip)
{
    edtTranType->setText(slip.kind);
    edtAcquireName->setText(slip.acquirer);
    edtInstallMent->setText(slip.instalment);
    edtCardNum->setText(slip.cardNum);
    edtApprovalDate->setText(slip.apprDate);
    edtMoney->setText(slip.money);
    edtTax->setText(slip.tax);
    edtCupPrice->setText(slip.cupPrice);
    edtTotalAmount->setText(slip.total);
    edtCardApprNum->setText(slip.apprNo);
    edtShopBizNum->setText(slip.bizNo);
    edtShopOwner->setText(slip.owner);
    edtShopTel->setText(slip.tel);
    edtShopName->setText(slip.shopName);
    memShopAddress->setPlainText(slip.address);
    // The order number names the picture; it is kept beside the fields, so an empty address shows (and
    // saves) nothing in its place.
    m_slipOrdNo = slip.ordNo;
    // The address ends flush right like the other values.
    QTextOption opt = memShopAddress->document()->defaultTextOption();
    // The alignment is changed on a copy of the document's current option, so its other text
    // settings stay; the copy has no effect until it is set back.
    opt.setAlignment(Qt::AlignRight);
    memShopAddress->document()->setDefaultTextOption(opt);
}

// Worked out anew at each call, so it follows the slip shown last. btnImgSaveClick takes an empty
// result to mean that there is no desktop folder.
QString TfrmCardApprList::picturePath() const
{
    return kv::courier::cardSlipPicturePath(func_GetSpecialFolder(kv::platform::DesktopFolder), m_slipOrdNo);
}

void TfrmCardApprList::btnImgSaveClick()
{
    const QString path = picturePath();
    if (path.isEmpty()) {
        proc_WriteLog(QStringLiteral("btnImgSaveClick Err:no desktop folder"));
        func_ShowMsg(QStringLiteral("바탕화면 폴더를 찾지 못해 카드전표 이미지를 저장하지 못했습니다."),
                     QStringLiteral("I"));
        return;
    }
    // Saving a pixmap does not create folders, so the path is made first. If that fails, the save
    // below fails too and tells the user.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QPixmap picture = pnlMain->grab();
    // The format is named outright, so it does not depend on the ending of the file name.
    if (picture.isNull() || !picture.save(path, "BMP")) {
        proc_WriteLog(QStringLiteral("btnImgSaveClick Err:cannot write ") + path);
        func_ShowMsg(QStringLiteral("카드전표 이미지를 저장하지 못했습니다.\r\n") + path, QStringLiteral("I"));
        return;
    }
    // The window closes only once the picture is written; after either failure it stays open for
    // another try.
    close();
}

void TfrmCardApprList::btnCloseClick()
{
    // The constructor leaves Qt::WA_DeleteOnClose unset, so closing hides the window and the same
    // object serves the next loadAndShow.
    close();
}
