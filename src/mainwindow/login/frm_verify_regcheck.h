#pragma once
// The notice that invites the user to register this PC, shown by the main window's PC check when the
// server knows no registration of this PC for the user.

#include <QDialog>

class QPushButton;
class QPlainTextEdit;

class TfrmRegCheck : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRegCheck(QWidget *parent = nullptr);
    ~TfrmRegCheck() override;

    QPlainTextEdit *memo = nullptr;
    QPushButton *btnRegDeviceSearch = nullptr; // "지금 등록하기"
    QPushButton *btnRegDeviceReg = nullptr;    // "다음에 등록하기"

    void btnRegDeviceSearchClick();
    void btnRegDeviceRegClick();
};

extern TfrmRegCheck *frmRegCheck;

namespace kv::login {

// Asks the server whether this PC is registered for the user ("CS08_16_V01") and shows the notice,
// owned by owner, when it is not. Failures are only logged.
void checkDevice(QWidget *owner);

} // namespace kv::login
