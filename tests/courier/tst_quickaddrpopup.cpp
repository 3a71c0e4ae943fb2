// The address popup's choice goes back to the window that opened it: a courier window registers as the
// popup's receiver, and while it is the sender, "닫기" and a pick go to it and to no intake page; an intake
// page's opening (sender kind 0 or 1) never reaches the courier window.
#include "foundation/records/globals.h"
#include "intake/customer/frm_acp_addr_pop.h"
#include "testenv.h"

#include <QtTest>

namespace {

class FakeReceiver final : public AddrPopReceiver
{
public:
    void popupAddress(const TMSG_ADDR &addr) override { received << addr.ADDR_4; }
    bool popupLoaded() const override { return true; }
    void popupClosed() override { ++closed; }
    QWidget *popupHost() override { return &host; }
    QStringList received;
    int closed = 0;
    QWidget host;
};

} // namespace

class TstQuickAddrPopup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void cleanup()
    {
        delete FRM_ACP_ADDR_POP;
        FRM_ACP_ADDR_POP = nullptr;
    }

    void theChoiceGoesToTheSender_data()
    {
        QTest::addColumn<int>("senderKind");
        QTest::addColumn<bool>("received");
        QTest::newRow("courier window") << int(TFRM_ACP_ADDR_POP::kSenderOther) << true;
        QTest::newRow("intake page") << 0 << false;
        QTest::newRow("intake modify page") << 1 << false;
    }
    void theChoiceGoesToTheSender()
    {
        QFETCH(int, senderKind);
        QFETCH(bool, received);
        FakeReceiver receiver;
        TFRM_ACP_ADDR_POP *pop = addrPopup(nullptr);
        QVERIFY(pop);
        pop->otherReceiver = &receiver;
        pop->FI_SENDER_GUBUN = senderKind;
        pop->FI_SENDER_TAG = 7;
        pop->OLD_ADDR.ADDR_4 = QStringLiteral("서울 강남구 역삼동 737");
        pop->show();
        pop->closeClick();
        QVERIFY(!pop->isVisible());
        QCOMPARE(receiver.received, received ? QStringList{QStringLiteral("서울 강남구 역삼동 737")} : QStringList{});
        QCOMPARE(receiver.closed, received ? 1 : 0);
        QCOMPARE(pop->targetPage() == nullptr, true);
        QCOMPARE(pop->activeReceiver() == &receiver, received);
    }
};

QTEST_MAIN(TstQuickAddrPopup)
#include "tst_quickaddrpopup.moc"
