#pragma once
// "인증단말기 관리": the devices registered for the logged-in user, with the rename / state change panel
// and the registration of this PC.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

class TfrmRegDeviceAdmin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRegDeviceAdmin(QWidget *parent = nullptr);

    QPushButton *btnRegDeviceSearch = nullptr, *btnRegDeviceReg = nullptr, *cxButton1 = nullptr;
    QTableWidget *grdRegDevice = nullptr; // columns: user, alias, mod date, type, state, device id, put date
    QWidget *pnlRegDeviceAuth = nullptr;
    QLineEdit *edtRegDeviceAuthDeviceName = nullptr;
    QRadioButton *rdoRegDeviceNomal = nullptr, *rdoRegDeviceStop = nullptr, *rdoRegDeviceDelete = nullptr;
    QPushButton *btnRegDeviceChange = nullptr, *btnRegDeviceCancel = nullptr;
    QLineEdit *edtRegDeviceId = nullptr, *edtRegDeviceType = nullptr, *edtRegDeviceUserId = nullptr,
              *edtRegDeviceGrpCode = nullptr;

    enum Column
    {
        ColUserId,
        ColNick,
        ColModDate,
        ColType,
        ColStatus,
        ColDeviceId,
        ColPutdate,
        ColCount
    };

    void btnRegDeviceSearchClick();
    void btnRegDeviceRegClick();
    void grdRegDeviceCellDblClick();
    void btnRegDeviceChangeClick();
    void btnRegDeviceCancelClick();

private:
    QString m_listedState; // the state of the device opened in the panel, as the list read it
};

extern TfrmRegDeviceAdmin *frmRegDeviceAdmin;

// The order board's "인증단말기": shows the window modally (an open one is reused, else one is made owned by
// owner) and frees it afterwards.
void openRegDeviceAdmin(QWidget *owner);
