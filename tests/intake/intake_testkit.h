#pragma once
// Shared set-up of the intake logic tests: a temporary program folder, the test server with every
// procedure set, a connected session, and intake calls that go to the server but record the boxes and
// log lines instead of showing and writing them.

#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "checkedfakes.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "intake/goods/basket.h"
#include "intake/page/intakecalls.h"
#include "intake/page/intakeservices.h"
#include "intake/save/madeorder.h"
#include "namedcontrol.h"
#include "platform_fakes.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <initializer_list>
#include <utility>

namespace intaketest {

class RecordingCalls : public kv::intake::ServerIntakeCalls
{
public:
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 0;
    }
    void log(const QString &line) override { logs << line; }
    QStringList boxes, logs;
};

// Calls that never reach a server: every request gets the scripted answer (empty: no reply).
class ScriptedCalls : public kv::intake::IntakeCalls
{
public:
    QString call(const QString &proc, const QString &, const QString &params, int) override
    {
        sent << proc + QLatin1Char(':') + params;
        return answer;
    }
    QList<QByteArray> pages(const QString &proc, const QString &, const QString &params, const QString &, int) override
    {
        sent << proc + QLatin1Char(':') + params;
        return kv::test::fakePages(pageTexts);
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 0;
    }
    void log(const QString &line) override { logs << line; }
    QString answer;
    QStringList pageTexts; // the pages every paged request gets (none: no reply)
    QStringList sent, boxes, logs;
};

// Records what the main window is asked to open: "back:" and the screen, "modify" / "quick" with the
// order number, status, origin and short number, or "made" with the order number, status, type and the
// number of goods lines carried (opened by onMade when set, else taken as shown).
class DeskRecorder final : public kv::intake::IntakeDesk
{
public:
    void returnToScreen(const QString &screen) override { opened << QStringLiteral("back:") + screen; }
    void openOrderForModify(const QString &ordNo, const QString &status, const QString &origin,
                            const QString &shortNum) override
    {
        opened << QStringList{QStringLiteral("modify"), ordNo, status, origin, shortNum}.join(QLatin1Char(' '));
    }
    void openCourierOrderForModify(const QString &ordNo, const QString &status, const QString &origin,
                                   const QString &shortNum) override
    {
        opened << QStringList{QStringLiteral("quick"), ordNo, status, origin, shortNum}.join(QLatin1Char(' '));
    }
    bool openMadeOrder(const kv::intake::MadeOrder &order, const QList<kv::intake::BasketLine> &goods) override
    {
        opened << QStringList{QStringLiteral("made"), order.ordNo, order.status, order.orderType,
                              QString::number(goods.size())}
                      .join(QLatin1Char(' '));
        return onMade ? onMade(order, goods) : true;
    }
    QStringList opened;
    std::function<bool(const kv::intake::MadeOrder &, const QList<kv::intake::BasketLine> &)> onMade;
};

class Session
{
public:
    Session()
    {
        kv::resetGlobals();
        gi_EditionIndex = 32;
        kv::applyMessageSet(kv::MessageSet::First);
        kv::applyEditionStrings();
        gs_LangCode = QStringLiteral("0001");
        kv::platform::setClock(&clock);
        gs_Sep = QStringLiteral("\u2502");
        QDir(folder.path()).mkpath(QStringLiteral("LOG"));
        gs_LogPath = folder.path() + QStringLiteral("/LOG/");
        gs_Version = QStringLiteral("1.3.01");
        kv::setSessionKey(kv::makeSessionKey(gs_EditionCode));
        kv::channelTimings().keyReadTimeoutMs = 3000;
        kv::channelTimings().keyTries = 1;
        USER_INFO.ID = QStringLiteral("agent01");
        // A connection the server dropped comes back to the same server, as in the program.
        kv::Deployment d = kv::builtInDeployment();
        d.finderPrimary = fx.primaryFinderUrl();
        d.finderFallback = fx.fallbackFinderUrl();
        kv::setDeployment(d);
        gs_ServerHost = fx.host();
        gi_ServerPort = fx.port();
        proc_CreateTcpClient(go_TcpClient);
        connected = func_ConnectServer(go_TcpClient, fx.host(), fx.port(), 3000);
        fx->clearRecords();
    }
    ~Session()
    {
        proc_FreeTcpClient(go_TcpClient);
        gb_Connected = false;
        kv::setDeployment(kv::builtInDeployment());
        kv::platform::setClock(nullptr);
    }

    kv::test::TempProgramFolder folder;
    kv::test::ServerFixture fx;
    kv::platform::FakeClock clock{QDateTime::currentDateTime()};
    bool connected = false;
};

// The user's "+" on a goods line of an intake page's basket (the tree's click on the line's "+" cell); true
// when the line's quantity went up by one.
inline bool pressPlus(QWidget *page, int line)
{
    auto *tree = kv::test::namedControl<QTreeView>(page, "CTL_GOODS");
    if (!tree)
        return false;
    const auto quantity = [tree, line] { return tree->model()->index(line, kv::intake::PosQuantity).data().toInt(); };
    const int before = quantity();
    emit tree->clicked(tree->model()->index(line, kv::intake::PosPlus));
    return quantity() == before + 1;
}

// A new-order page as a user leaves it before "접수": a delivery of store S000001 to a Gangnam address with
// its place and a fee of 3,000, and one line of goods 00001. The page is not shown.
template <class Page> inline void fillDeliveryOrder(Page &page)
{
    page.GI_GUBUN = 0;
    page.GI_ORD = 1;
    page.CTE_ST_NO->setText(QStringLiteral("S000001"));
    page.cxGroupBox17Tag = 0;
    kv::test::namedControl<QRadioButton>(&page, "CRB_ORD")->setChecked(true);
    for (auto [name, text] : std::initializer_list<std::pair<const char *, QString>>{
             {"CTE_CU_TEL", QStringLiteral("010-1234-5678")},
             {"CTE_ADDR1", QStringLiteral("서울특별시 강남구 역삼동 736-1")},
             {"CTE_ADDR_NAME_OLD", QStringLiteral("서울특별시 강남구 역삼동 736-1")},
             {"CM_ADDR_DETAIL", QStringLiteral("아크플레이스 12층")},
             {"CTE_CU_MAP_X", QStringLiteral("127.0330")},
             {"CTE_CU_MAP_Y", QStringLiteral("37.4995")},
         })
        kv::test::namedControl<QLineEdit>(&page, name)->setText(text);
    kv::test::namedControl<QSpinBox>(&page, "CSE_DEL_FEE")->setValue(3000);
    page.goods()->proc_Add_Order_Goods(0, QStringLiteral("00001"), {}, {}, {}, {}, {});
}

} // namespace intaketest
