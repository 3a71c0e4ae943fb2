#pragma once
// The delivery-group settings window: the platform's settings page for one branch's delivery group,
// posted with the user's credentials and shown in an embedded browser.

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QGroupBox;
class QPushButton;
class QWebEngineView;

namespace kv::dvry {
// The form body of the settings page (UTF-8). It carries the password: never log it.
QByteArray settingsPageBody(const QString &id, const QString &pw, const QString &mc, const QString &dvryType);
// The delivery type of a branch as the window looks it up: the last branch of that code in any head office.
QString branchTypeForSettings(const QString &branchCode);
} // namespace kv::dvry

class TFRM_DVRY_SET : public QDialog
{
    Q_OBJECT
public:
    explicit TFRM_DVRY_SET(QWidget *parent = nullptr);

    QGroupBox *cxGroupBox37 = nullptr;
    QComboBox *ccbBrDvrySelected = nullptr; // values = branch codes
    QPushButton *CBT_PEOPLE_POINT_CLOSE = nullptr;
    QWebEngineView *Chromium1 = nullptr;

    // Fills the branch picker with (name, code) pairs, empties the browser and runs the query for the
    // first branch, as the window does when it is shown.
    void prepare(const QList<QPair<QString, QString>> &branches);
    // The query for the chosen branch: posts the settings page, or tells that the branch has no group.
    void cxButton2Click();
    // Body of the last post (tests; never logged).
    QByteArray lastBody() const { return m_lastBody; }

private:
    QByteArray m_lastBody;
};
