#pragma once
// The rider-call popup: a rider's name, branch, phone and today's counts when that rider calls the office.
// Created on first use; closing it only hides it.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

class TFRM_WK_CALL_POP : public QDialog
{
    Q_OBJECT
public:
    explicit TFRM_WK_CALL_POP(QWidget *parent = nullptr);

    QGroupBox *CGB_GROUP_POPUP_TITLE = nullptr;
    QLineEdit *edtWkName = nullptr, *edtBrName = nullptr, *edtWkTel = nullptr, *edtWkStatusCnt = nullptr;
    QPushButton *btnClose = nullptr;

    void proc_ClearEdit();
    void btnCloseClick();
    // "배차:" + n + "/출발:" + n + "/완료:" + n.
    static QString statusCountText(int assigned, int departed, int completed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint m_dragOffset;
};

extern TFRM_WK_CALL_POP *FRM_WK_CALL_POP;
