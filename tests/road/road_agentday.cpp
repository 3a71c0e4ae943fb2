#include "road_agentday.h"
#include "intake/customer/customerlookup.h"
#include "mainwindow/settings/frm_config.h"
#include "namedcontrol.h"
#include "orders/board/sections/boardfilterpanel.h"
#include "road_common.h"
#include "road_intakework.h"
#include "road_ui.h"
#include "session/desk/callstore.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidget>

namespace kv::road {

namespace agentday {

// The lines of the program's logs (every file under its LOG folder) that hold part.
QStringList logLinesWith(const QString &part)
{
    QStringList found;
    QDirIterator it(kv::programPath(QStringLiteral("LOG")), {QStringLiteral("*.log")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")))
            if (line.contains(part))
                found << line;
    }
    return found;
}

// The rows of "CID내역" as the user reads them: the calling number's digits of each row.
QStringList historyCallers()
{
    QStringList out;
    const QTableWidget *grid = FRM_MAIN && FRM_MAIN->ATP_MAIN ? FRM_MAIN->ATP_MAIN->CTV_CID_LOG : nullptr;
    for (int r = 0; grid && r < grid->rowCount(); ++r)
        if (const QTableWidgetItem *it = grid->item(r, 1))
            out << func_DigitsOnly(it->text());
    return out;
}

// The side strip's "CID내역" tab clicked as the user does: the day's history is read.
void showHistory()
{
    TSidePanels *strip = FRM_MAIN ? FRM_MAIN->ATP_MAIN : nullptr;
    if (strip)
        roadui::clickTab(strip, strip->AdvToolPanel3);
}

// An intake page that shows the caller's number (null: none).
QWidget *pageOfCaller(const QString &formatted)
{
    for (TFRM_ACCEPT *p : FRM_ACP_LIST)
        if (p && p->isVisible() && kv::test::namedControl<QLineEdit>(p, "CTE_CU_TEL")->text() == formatted)
            return p;
    for (TFRM_ACCEPT_QUICK *p : FRM_ACP_QUICK)
        if (p && p->isVisible() && p->CTE_CU_TEL->text() == formatted)
            return p;
    return nullptr;
}

// Caller-ID box 2 set in "설정" as the user sets it: in use, 콜스타 on the box's port at 9600, no store on
// its first line, saved ("저장했습니다."). Returns the boxes answered; *opened tells whether the slot is in use.
int setBoxWithoutStore(kv::test::MsgBoxAnswerer &boxes, const QString &portName, bool *opened)
{
    *opened = false;
    const int before = boxes.shownCount();
    QTest::mouseClick(FRM_MAIN->cxButton7, Qt::LeftButton);
    TFRM_CONFIG *config = FRM_CONFIG;
    auto *slot =
        config && config->isVisible() ? config->findChild<QGroupBox *>(QStringLiteral("FRM_CID_SET2")) : nullptr;
    if (slot) {
        roadui::clickTab(config->cxPageControl1, config->cxTabSheet2);
        roadui::clickTab(config->cxPageControl2, config->cxTabSheet5);
        auto *use = slot->findChild<QCheckBox *>(QStringLiteral("CCB_USE"));
        if (!use->isChecked())
            roadui::click(use);
        roadui::click(slot->findChild<QRadioButton *>(QStringLiteral("CRB_CALLSTAR")));
        const bool listed = roadui::chooseText(slot->findChild<QComboBox *>(QStringLiteral("CCB_COM_PORT")), portName);
        roadui::chooseText(slot->findChild<QComboBox *>(QStringLiteral("CCB_COM_RATE")), QStringLiteral("9600"));
        auto *channels = slot->findChild<QTableWidget *>(QStringLiteral("CTV_CID_SET"));
        auto *picker = channels ? qobject_cast<QComboBox *>(channels->cellWidget(0, 1)) : nullptr;
        if (picker)
            roadui::chooseItem(picker, [](int i) { return i == 0; }); // the empty item: no store on line 1
        if (listed) {
            boxes.ok(); // "저장했습니다."
            roadui::click(slot->findChild<QPushButton *>(QStringLiteral("CBT_SAVE")));
            *opened = COM_CID_INFO[1].Use_yn.str() == QLatin1String("1") && COM_CID_INFO[1].COMNAME.str() == portName &&
                      COM_CID_INFO[1].CH[0].str().isEmpty();
        }
    }
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton); // back to the board
    return boxes.shownCount() - before;
}

} // namespace agentday

int agentLookupWithoutStoreRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const agentday::Add &add)
{
    const int before = boxes.shownCount();
    const int lookupsBefore = int(fx->requests(kv::intake::kCustomerLookupProc).size());
    (void)QTest::qWaitFor([] { return !FRM_ACP || !FRM_ACP->holdingClicks(); }, 2000);
    TFRM_ACCEPT *page = nullptr;
    ::road::openIntakePage(boxes, &page);
    const int listed = page ? int(page->stores()->storeRows().size()) : -1;
    QStringList told;
    if (page && listed == 0) {
        (void)QTest::qWaitFor([] { return !FRM_ACP || !FRM_ACP->holdingClicks(); }, 2000);
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL")->setFocus(Qt::MouseFocusReason);
        kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL")->clear();
        QTest::keyClicks(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), QStringLiteral("01055443322"));
        boxes.ok();
        roadui::click(kv::test::namedControl<QPushButton>(page, "CBT_CU_TEL"));
        told << boxes.last().text;
        boxes.ok();
        QTest::keyClick(kv::test::namedControl<QLineEdit>(page, "CTE_CU_TEL"), Qt::Key_Return);
        told << boxes.last().text;
    }
    const int lookups = int(fx->requests(kv::intake::kCustomerLookupProc).size()) - lookupsBefore;
    const QString words = QStringLiteral("주문받을 수 있는 가맹점이 없어");
    add(QStringLiteral("the agent's intake page lists no store after the login: \"조회\" and Enter say that no "
                       "store takes the order, and no lookup reaches the server"),
        page && listed == 0 && told.size() == 2 && told.at(0).contains(words) && told.at(1).contains(words) &&
            lookups == 0,
        QStringLiteral("page %1; %2 stores listed; told [%3]; %4 lookups sent")
            .arg(page ? page->objectName() : QStringLiteral("none"))
            .arg(listed)
            .arg(told.join(QStringLiteral(" / ")))
            .arg(lookups));
    roadui::closePageAsUser(page, boxes);
    return boxes.shownCount() - before;
}

// Caller-ID box 2 on the box's port with no store on its first line; a call on that line. The call shows in
// "CID내역"; when the line reaches no store phone (no store on the line and the first store of the user's
// list has none), the log says so and no page opens. A line whose first store has a phone routes as the
// store-phone rules say; the check is then that the history holds the call.
int boxCallWithoutStoreRoad(kvts::FakeCallerIdBox &box, kv::test::MsgBoxAnswerer &boxes, const agentday::Add &add)
{
    using namespace agentday;
    const int before = boxes.shownCount();
    bool inUse = false;
    setBoxWithoutStore(boxes, box.portName(), &inUse);
    add(QStringLiteral("caller-ID box 2 set in \"설정\" on the box's port, no store on its first line"), inUse,
        QStringLiteral("port %1; slot use \"%2\" on \"%3\", line 1 store \"%4\"; boxes [%5]")
            .arg(box.portName(), COM_CID_INFO[1].Use_yn.str(), COM_CID_INFO[1].COMNAME.str(),
                 COM_CID_INFO[1].CH[0].str(), boxes.texts().mid(before).join(QStringLiteral(" / "))));
    if (!inUse)
        return boxes.shownCount() - before;

    // What the line reaches: no store on it, so the first store of the user's list.
    const QString caller = QStringLiteral("01066665555");
    const QString linePhone = ST_LIST.isEmpty() ? QString() : ST_LIST.first().ST_TEL.str().trimmed();
    const bool reachesNoStore = linePhone.isEmpty();
    int pageBoxes = 0;
    if (!reachesNoStore) {
        // Routed: a store kind that opens no page says so in a box; a store's error comes before its page.
        const kv::cid::CallStore call = kv::cid::findCallStore(ST_LIST, ST_TEL_LIST, caller, linePhone);
        const kv::cid::CallPage opens = kv::cid::callPage(call, ST_LIST);
        pageBoxes = opens.family == kv::cid::CallPage::None ? 1 : (opens.statusError.isEmpty() ? 0 : 1);
        for (int i = 0; i < pageBoxes; ++i)
            boxes.ok();
    }
    showHistory();
    const int historyBefore = int(historyCallers().count(caller));
    box.ring(1, 1, caller, 2);
    const bool listed = QTest::qWaitFor([&] { return historyCallers().count(caller) > historyBefore; }, 10000);
    // Long enough for a page to have opened, had the call been routed to one.
    QTest::qWait(500);
    const QString formatted = func_FormatTelNo(caller, 0);
    QWidget *page = pageOfCaller(formatted);
    const QStringList why = logLinesWith(QStringLiteral("the call [") + caller + QStringLiteral("] is not routed"));
    if (reachesNoStore) {
        add(QStringLiteral("a box call on a line with no store (the first store has no phone) is in \"CID내역\", "
                           "the log says why, and no page opens"),
            listed && !page && why.size() == 1 &&
                why.first().contains(QStringLiteral("channel 1 has no store and the first store has no phone")),
            QStringLiteral("history %1; page %2; log [%3]")
                .arg(listed ? QStringLiteral("lists the call") : QStringLiteral("lacks the call"),
                     page ? page->objectName() : QStringLiteral("none"), why.join(QStringLiteral(" / "))));
    } else {
        add(QStringLiteral("a box call on a line with no store reaches the first store's phone: it is in "
                           "\"CID내역\" and routed by the store-phone rules"),
            listed && why.isEmpty(),
            QStringLiteral("first store %1 (%2); history %3; page %4; boxes [%5]")
                .arg(ST_LIST.first().ST_CODE.str(), linePhone,
                     listed ? QStringLiteral("lists the call") : QStringLiteral("lacks the call"),
                     page ? page->objectName() : QStringLiteral("none"),
                     boxes.texts().mid(before).join(QStringLiteral(" / "))));
        if (auto *p = qobject_cast<TFRM_ACCEPT *>(page))
            roadui::closePageAsUser(p, boxes);
        else if (auto *q = qobject_cast<TFRM_ACCEPT_QUICK *>(page))
            roadui::closePageAsUser(q, boxes);
    }
    // A routed store call filters the board to its store: the user empties the search box again.
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton); // back to the board
    if (FRM_ORD && !kv::test::namedControl<QLineEdit>(FRM_ORD, "CTE_CU_NAME")->text().isEmpty()) {
        roadui::typeInto(kv::test::namedControl<QLineEdit>(FRM_ORD, "CTE_CU_NAME"), QString());
        QTest::keyClick(kv::test::namedControl<QLineEdit>(FRM_ORD, "CTE_CU_NAME"), Qt::Key_Return);
    }
    return boxes.shownCount() - before;
}

int boxCallRoad(kv::test::ServerFixture &, kv::test::MsgBoxAnswerer &boxes, const agentday::Add &add)
{
    // The box stays on its port for the rest of the test program: the console keeps the port it saved
    // open until it ends, as it would a box on a COM port.
    static kvts::FakeCallerIdBox *const kept = new kvts::FakeCallerIdBox;
    kvts::FakeCallerIdBox &box = *kept;
    if (!box.isOpen()) {
        add(QStringLiteral("the road's scripted caller-ID box opens"), false, box.error());
        return 0;
    }
    kv::IniFile deployment(kv::programPath(QStringLiteral("deployment.ini")));
    QStringList ports = deployment.ReadString(QStringLiteral("devices"), QStringLiteral("serial_ports"), QString())
                            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!ports.contains(box.portName()))
        ports << box.portName();
    deployment.WriteString(QStringLiteral("devices"), QStringLiteral("serial_ports"), ports.join(QLatin1Char(',')));
    kv::reloadDeployment();
    return boxCallWithoutStoreRoad(box, boxes, add);
}

} // namespace kv::road
