/*
 * Posts the user's credentials and a branch's delivery type to the address in gs_UrlPaySend and
 * shows the answer in an embedded browser. prepare fills the branch picker and runs the first
 * query; after that a change of the picker runs cxButton2Click again. That method looks the type
 * up in HD_LIST, builds the form body and posts it if the address is allowed. Closing the dialog
 * deletes it.
 */
#include "mainwindow/desk/frm_dvry_set.h"

#include "foundation/records/globals.h"
#include "foundation/system/msgbox.h"
#include "foundation/system/weblink.h"
#include "widgets/web/webpage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace kv::dvry {

// The fields go by position, and each is followed by the separator, the last one too. ID and
// password are percent-encoded because a raw & would end the form field; mc and dvryType go in as
// they are. With id "a&b", pw "x y", mc "7" and dvryType "2" the body is
// sData=CS│a%26b│x%20y│000003│P│7│N│2│.
QByteArray settingsPageBody(const QString &id, const QString &pw, const QString &mc, const QString &dvryType)
{
    const QByteArray sep = QStringLiteral("│").toUtf8();
    QByteArray body = QByteArrayLiteral("sData=");
    body += QByteArrayLiteral("CS") + sep;
    body += QUrl::toPercentEncoding(id) + sep;
    body += QUrl::toPercentEncoding(pw) + sep;
    body += QByteArrayLiteral("000003") + sep;
    body += QByteArrayLiteral("P") + sep;
    body += mc.toUtf8() + sep;
    body += QByteArrayLiteral("N") + sep;
    body += dvryType.toUtf8() + sep;
    return body;
}

// The loops do not stop at a match: if two entries share the code with types "1" and "2", the
// result is "2". An empty result means an unknown code or a matching branch without a type; the
// caller treats both alike.
QString branchTypeForSettings(const QString &branchCode)
{
    QString type;
    for (const THD_LIST &hd : std::as_const(HD_LIST))
        for (const TBR_LIST &br : hd.BR_LIST)
            if (br.BR_CODE.str() == branchCode)
                type = br.DVRY_TYPE_CD.str();
    return type;
}

} // namespace kv::dvry

TFRM_DVRY_SET::TFRM_DVRY_SET(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRM_DVRY_SET"));
    // Without a frame there is no title bar to close the window by, hence the close button below.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1047, 691);
    auto *v = new QVBoxLayout(this);
    cxGroupBox37 = new QGroupBox(QStringLiteral("배송그룹 설정관리"), this);
    cxGroupBox37->setObjectName(QStringLiteral("cxGroupBox37"));
    auto *title = new QHBoxLayout(cxGroupBox37);
    ccbBrDvrySelected = new QComboBox(cxGroupBox37);
    ccbBrDvrySelected->setObjectName(QStringLiteral("ccbBrDvrySelected"));
    title->addWidget(ccbBrDvrySelected, 1);
    CBT_PEOPLE_POINT_CLOSE = new QPushButton(QStringLiteral("닫기"), cxGroupBox37);
    CBT_PEOPLE_POINT_CLOSE->setObjectName(QStringLiteral("CBT_PEOPLE_POINT_CLOSE"));
    title->addWidget(CBT_PEOPLE_POINT_CLOSE);
    v->addWidget(cxGroupBox37);
    Chromium1 = kv::newWebView(this);
    Chromium1->setObjectName(QStringLiteral("Chromium1"));
    v->addWidget(Chromium1, 1);
    connect(CBT_PEOPLE_POINT_CLOSE, &QPushButton::clicked, this, &QDialog::close);
    // Lets the page end the dialog itself through its script's window.close().
    connect(Chromium1->page(), &QWebEnginePage::windowCloseRequested, this, &QDialog::close);
    connect(ccbBrDvrySelected, &QComboBox::currentIndexChanged, this, &TFRM_DVRY_SET::cxButton2Click);
}

void TFRM_DVRY_SET::prepare(const QList<QPair<QString, QString>> &branches)
{
    {
        // Filling the picker is not a choice of the user: one query follows, for the first branch.
        const QSignalBlocker quiet(ccbBrDvrySelected);
        // Unblocked, clearing a filled picker would signal index -1 and the first added item index
        // 0, each starting a query.
        ccbBrDvrySelected->clear();
        for (const auto &[name, code] : branches)
            ccbBrDvrySelected->addItem(name, code);
        // With no branches nothing is selected, and the query below looks up an empty code.
        ccbBrDvrySelected->setCurrentIndex(branches.isEmpty() ? -1 : 0);
    }
    // Blanked first, so that a query that ends early does not leave an earlier branch's page on
    // screen.
    Chromium1->setUrl(QUrl(QStringLiteral("about:blank")));
    // Called directly, because the blocked signals started no query.
    cxButton2Click();
}

void TFRM_DVRY_SET::cxButton2Click()
{
    const QString type = kv::dvry::branchTypeForSettings(ccbBrDvrySelected->currentData().toString());
    if (type.isEmpty()) {
        func_ShowMsg(QStringLiteral("배송그룹을 조회할 수 없습니다."), QStringLiteral("I"));
        return;
    }
    // Stored before the address check, so lastBody gives the new body even when nothing is posted.
    m_lastBody = kv::dvry::settingsPageBody(USER_INFO.ID, USER_INFO.PW, USER_INFO.MC.str(), type);
    if (!kv::allowWebLink(QUrl(gs_UrlPaySend), QStringLiteral("delivery settings page")))
        return;
    QWebEngineHttpRequest request(QUrl(gs_UrlPaySend), QWebEngineHttpRequest::Post);
    request.setHeader(QByteArrayLiteral("Content-Type"),
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
    request.setPostData(m_lastBody);
    Chromium1->raise();
    Chromium1->load(request);
}
