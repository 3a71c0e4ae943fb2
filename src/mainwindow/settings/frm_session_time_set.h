#pragma once
// The window that asks for the login keep time of the logged-in ID.

#include <QDialog>

class QComboBox;
class QPushButton;

class TfrmSessionTimeSet : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSessionTimeSet(QWidget *parent = nullptr);

    QComboBox *ccbSessiontime = nullptr; // item data: seconds
    QPushButton *btnSave = nullptr;

    // Keeps the chosen time in gs_SessionKeepTime and in the settings file, then closes.
    void btnSaveClick();
};

extern TfrmSessionTimeSet *frmSessionTimeSet;
