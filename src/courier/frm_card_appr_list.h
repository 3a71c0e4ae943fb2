#pragma once
// The card-slip window, a separate window that lives for the whole run: one approval of an order laid out
// as a printed card receipt, which "이미지저장" saves as a picture on the desktop.

#include "courier/cardslip/cardslip.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmCardApprList : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCardApprList(QWidget *parent = nullptr);

    // Fetches the slip of ordNo and shows it; hides the window when there is none to show, so an earlier
    // order's slip never stands for this one.
    void loadAndShow(kv::courier::CardSlipCalls &calls, const QString &ordNo, const QString &gubun);
    // Puts the slip's texts in the fields.
    void showSlip(const kv::courier::CardSlip &slip);
    // The picture's path for the slip shown now.
    QString picturePath() const;

    void btnImgSaveClick();
    void btnCloseClick();

    QWidget *pnlMain = nullptr;
    QLabel *edtTranType = nullptr;
    QLabel *edtAcquireName = nullptr;
    QLabel *edtInstallMent = nullptr;
    QLabel *edtCardNum = nullptr;
    QLabel *edtApprovalDate = nullptr;
    QLabel *edtMoney = nullptr;
    QLabel *edtTax = nullptr;
    QLabel *edtCupPrice = nullptr;
    QLabel *edtTotalAmount = nullptr;
    QLabel *edtCardApprNum = nullptr;
    QLabel *edtShopBizNum = nullptr;
    QLabel *edtShopOwner = nullptr;
    QLabel *edtShopTel = nullptr;
    QLabel *edtShopName = nullptr;
    QPlainTextEdit *memShopAddress = nullptr;
    QPushButton *btnImgSave = nullptr;
    QPushButton *btnClose = nullptr;

private:
    QString m_slipOrdNo; // the order of the slip shown: the picture's name
};

extern TfrmCardApprList *frmCardApprList;
