// The courier window's customer, address and fee features as the operator reaches them, against the test
// server: a lookup fills the card, the history and the destination (and asks the fee), a new caller
// without record empties the card and its code, and so does another number typed without a lookup, the
// customer save keeps the order number, a failed apply of a search result leaves the side as it was, and the
// swap and the destination clearing.
#include "../intake/intake_testkit.h"
#include "courier/frm_accept_quick.h"
#include "intake/customer/addrfind.h"
#include "procs_quick_customer.h"
#include "testenv.h"
#include "widgets/inputs/typing.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTimer>
#include <QWheelEvent>

using namespace intaketest;

namespace {

const QString kGis = QStringLiteral("/kakaoGISXY_V02.asp");

QStringList values(const QList<kvts::Request> &requests)
{
    QStringList out;
    for (const kvts::Request &r : requests)
        out << r.values.join(QLatin1Char('|'));
    return out;
}

} // namespace

class TstQuickWindow : public QObject
{
    Q_OBJECT

    struct Rig
    {
        Session session;
        RecordingCalls calls;
        TFRM_ACCEPT_QUICK window;
        Rig()
        {
            kv::intake::setIntakeCalls(&calls);
            window.CTE_ST_NO->setText(QStringLiteral("S000001"));
            window.CTE_ST_MAX_X->setText(QStringLiteral("127.020001"));
            window.CTE_ST_MAX_Y->setText(QStringLiteral("37.500001"));
            window.CCB_O8->addItem(QStringLiteral("선택안함(내그룹만)"), QStringLiteral("D001"));
            window.CCB_O8->setCurrentIndex(0);
            window.GB_CAL_CHARGE = true;
            window.GB_LOAD = true;
        }
        ~Rig() { kv::intake::setIntakeCalls(nullptr); }
    };

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void lookupFillsCardHistoryAndDestinationThenANewCallerClearsIt()
    {
        Rig rig;
        QVERIFY(rig.session.connected);
        TFRM_ACCEPT_QUICK &w = rig.window;
        w.CTE_CU_TEL->setText(QStringLiteral("010-5555-6666"));
        w.CBT_CU_TEL->click();
        QCOMPARE(w.CTE_CU_NO->text(), kvts::quick::demoQuickCustomerNo);
        QCOMPARE(w.CTE_CU_NAME->text(), QStringLiteral("박퀵송"));
        QCOMPARE(w.CRB_CUST->text(), QStringLiteral("비회원"));
        QCOMPARE(w.cuAddrModel->rowCount(), 3);
        // The first recent place became the destination and the fee was asked for the route.
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("강남파이낸스센터"));
        QCOMPARE(w.CM_ADDR_DETAIL->text(), QStringLiteral("21층"));
        QCOMPARE(w.CTE_CU_MAP_X->text(), QStringLiteral("127.036400"));
        const QList<kvts::Request> fees = rig.session.fx->requests(QStringLiteral("CS01_09_V04"));
        QCOMPARE(fees.size(), 1);
        QCOMPARE(fees.first().values.size(), 14);
        QVERIFY(w.CSE_DEL_FEE->value() >= 3000);
        QVERIFY(w.CLB_DIS->text().endsWith(QStringLiteral("Km")));
        QVERIFY(w.CGB_DVRY_CHARGE->isVisibleTo(&w));
        // The same route again asks nothing.
        w.proc_Delivery_Charge();
        QCOMPARE(rig.session.fx->requests(QStringLiteral("CS01_09_V04")).size(), 1);

        w.CTE_CU_TEL->setText(QStringLiteral("010-4444-3333"));
        w.CBT_CU_TEL->click();
        QVERIFY(w.CTE_CU_NO->text().isEmpty());
        QVERIFY(w.CTE_CU_NAME->text().isEmpty());
        QVERIFY(w.CTE_CU_MEMO->text().isEmpty());
        QCOMPARE(values(rig.session.fx->requests(QStringLiteral("CS01_03_V02"))),
                 (QStringList{QStringLiteral("S000001|01055556666"), QStringLiteral("S000001|01044443333")}));
        // No code, no history request for the new caller; nor are the previous caller's places listed for him.
        QCOMPARE(rig.session.fx->requests(QStringLiteral("CS01_29_V02")).size(), 1);
        QCOMPARE(w.cuAddrModel->rowCount(), 0);
        QCOMPARE(w.cuOrdModel->rowCount(), 0);
    }

    // A lookup for a new number that fails leaves none of the previous caller's past orders and recent places
    // listed under it; one for the same number keeps them (the failure is told).
    void aFailedLookupKeepsTheListsOnlyForTheSameCaller_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("kept");
        QTest::newRow("new number, no reply") << "010-4444-3333" << QStringList{} << false;
        QTest::newRow("new number, refused") << "010-4444-3333" << QStringList{QStringLiteral("거부")} << false;
        QTest::newRow("same number, no reply") << "010-5555-6666" << QStringList{} << true;
        QTest::newRow("same number, refused") << "010-5555-6666" << QStringList{QStringLiteral("거부")} << true;
    }
    void aFailedLookupKeepsTheListsOnlyForTheSameCaller()
    {
        QFETCH(QString, phone);
        QFETCH(QStringList, pages);
        QFETCH(bool, kept);
        Rig rig;
        QVERIFY(rig.session.connected);
        TFRM_ACCEPT_QUICK &w = rig.window;
        w.CTE_CU_TEL->setText(QStringLiteral("010-5555-6666"));
        w.CBT_CU_TEL->click();
        QCOMPARE(w.CTE_CU_NO->text(), kvts::quick::demoQuickCustomerNo);
        QCOMPARE(w.cuAddrModel->rowCount(), 3);
        const int orders = w.cuOrdModel->rowCount();
        ScriptedCalls failing;
        for (const QString &msg : pages)
            failing.pageTexts << QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"%1"})").arg(msg);
        kv::intake::setIntakeCalls(&failing);
        w.CTE_CU_TEL->setText(phone);
        w.CBT_CU_TEL->click();
        QCOMPARE(failing.sent.filter(QStringLiteral("CS01_03_V02")).size(), 1);
        QVERIFY(!failing.boxes.isEmpty()); // told
        QCOMPARE(w.cuAddrModel->rowCount(), kept ? 3 : 0);
        QCOMPARE(w.cuOrdModel->rowCount(), kept ? orders : 0);
        QCOMPARE(w.CTE_CU_NO->text().isEmpty(), !kept);
    }

    // In a shown new-order window the address-history panel opens over the destination, at the top left
    // of its detail-address label.
    void historyPanelOpensAtTheDestinationDetail()
    {
        Rig rig;
        QVERIFY(rig.session.connected);
        TFRM_ACCEPT_QUICK &w = rig.window;
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.CTE_CU_TEL->setText(QStringLiteral("010-5555-6666"));
        w.CBT_CU_TEL->click();
        QVERIFY(w.pnl_Cu_Old_Addr->isVisible());
        const QPoint at = w.cxLabel10->mapTo(&w, QPoint(0, 0));
        QVERIFY(at.x() > 0 && at.y() > 0);
        QCOMPARE(w.pnl_Cu_Old_Addr->pos(), at);
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("CBT_FAV"))->text(), QStringLiteral("상용구"));
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("cxButton106"))->text(), QStringLiteral("자주쓰는 명칭"));
    }

    void customerSaveKeepsTheOrderNumber()
    {
        Rig rig;
        TFRM_ACCEPT_QUICK &w = rig.window;
        w.CTE_ORD_NO->setText(QStringLiteral("Q2512000001"));
        w.CTE_CU_TEL->setText(QStringLiteral("010-5555-6666"));
        w.CTE_CU_NAME->setText(QStringLiteral("  박퀵송 "));
        w.CTE_CU_MEMO->setText(QStringLiteral("문서 전달"));
        w.cxButton19->click();
        QCOMPARE(w.CTE_ORD_NO->text(), QStringLiteral("Q2512000001"));
        QCOMPARE(values(rig.session.fx->requests(QStringLiteral("CS01_04_V01"))),
                 QStringList{QStringLiteral("S000001|01055556666|agent01|박퀵송|문서 전달")});
        QCOMPARE(rig.calls.boxes, QStringList{QStringLiteral("I:저장했습니다.")});
    }

    // The looked-up number edited without a new lookup: another number empties the card at once, so the
    // customer save never writes the previous caller's name and memo under it; the same digits keep it.
    void editedNumberKeepsTheCardOnlyForTheSameCaller_data()
    {
        QTest::addColumn<int>("erasedAt"); // the cursor for one Backspace; -1: all selected and typed over
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("another caller typed over") << -1 << "01044443333"
                                                   << "S000001|01044443333|agent01||";
        QTest::newRow("a digit erased") << 13 << ""
                                        << "S000001|0105555666|agent01||";
        QTest::newRow("a dash erased") << 4 << ""
                                       << "S000001|01055556666|agent01|박퀵송|서류 퀵 자주 이용";
    }
    void editedNumberKeepsTheCardOnlyForTheSameCaller()
    {
        QFETCH(int, erasedAt);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        Rig rig;
        QVERIFY(rig.session.connected);
        TFRM_ACCEPT_QUICK &w = rig.window;
        w.show();
        w.CTE_CU_TEL->setText(QStringLiteral("010-5555-6666"));
        w.CBT_CU_TEL->click();
        QCOMPARE(w.CTE_CU_NO->text(), kvts::quick::demoQuickCustomerNo);
        QCOMPARE(w.CTE_CU_MEMO->text(), QStringLiteral("서류 퀵 자주 이용"));
        w.CTE_CU_TEL->setFocus();
        if (erasedAt < 0) {
            w.CTE_CU_TEL->selectAll();
        } else {
            w.CTE_CU_TEL->setCursorPosition(erasedAt);
            QTest::keyClick(w.CTE_CU_TEL, Qt::Key_Backspace);
        }
        QTest::keyClicks(w.CTE_CU_TEL, typed); // no Enter: no new lookup
        QCOMPARE(w.CTE_CU_NAME->text().isEmpty(), !saved.contains(QStringLiteral("박퀵송")));
        w.cxButton19->click();
        QCOMPARE(values(rig.session.fx->requests(QStringLiteral("CS01_04_V01"))), QStringList{saved});
        QCOMPARE(rig.session.fx->requests(QStringLiteral("CS01_03_V02")).size(), 1);
    }

    void aFailedApplyLeavesTheSideAndASuccessfulOneFillsIt()
    {
        Rig rig;
        TFRM_ACCEPT_QUICK &w = rig.window;
        gs_UrlGeocode = rig.session.fx->httpUrl(kGis);
        w.CTE_ADDR_NAME->setText(QStringLiteral("이전장소"));
        w.CTE_CU_MAP_X->setText(QStringLiteral("127.5"));
        w.CTE_CU_MAP_Y->setText(QStringLiteral("37.5"));
        // One keyword row whose resolve gets no answer.
        const QStringList row{QStringLiteral("데모카페"),
                              QString(),
                              QString(),
                              QStringLiteral("역삼동"),
                              QStringLiteral("서울 강남구 역삼동 737"),
                              QStringLiteral("서울 강남구 테헤란로 152"),
                              QString(),
                              QString(),
                              QStringLiteral("데모카페"),
                              QString(),
                              QString(),
                              QStringLiteral("127.2"),
                              QStringLiteral("37.2"),
                              QStringLiteral("keyword"),
                              QString()};
        QList<QStandardItem *> items;
        for (const QString &v : row)
            items << new QStandardItem(v);
        w.addrGrpAllModel->appendRow(items);
        rig.session.fx->scriptHttp(kGis, kvts::HttpResponse::text("", 500));
        w.proc_Load_Addr_Detail(0, 2);
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("이전장소"));
        QCOMPARE(w.CTE_CU_MAP_X->text(), QStringLiteral("127.5"));
        QVERIFY(rig.calls.logs.contains(QStringLiteral("proc_Load_Addr_Daum 검색에러")));
        QVERIFY(w.cxGridADDRGrpAll->isEnabled());

        // The start side from the same row once the service answers.
        w.proc_Load_Addr_Detail(0, 1);
        QCOMPARE(w.edtStAddrName->text(), QStringLiteral("데모카페"));
        QCOMPARE(w.addrGrpAllModel->index(0, kv::intake::kAddrColType).data().toString(), QStringLiteral("address"));
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("이전장소"));
    }

    // A keyword row resolved while a new search replaces the list, as the window takes events before the
    // resolve or while it waits: the place clicked goes into its side, and the new search's rows stay as listed
    // (the resolved row is not written over whichever row took its place).
    void aResolveDoesNotWriteOverANewSearchsRows_data()
    {
        QTest::addColumn<int>("newRows"); // rows the new search lists
        QTest::addColumn<int>("afterMs"); // when: 0 before the resolve is sent, 100 while it waits
        QTest::newRow("while it waits, the new list as long") << 1 << 100;
        QTest::newRow("while it waits, a longer new list") << 3 << 100;
        QTest::newRow("while it waits, an empty new list") << 0 << 100;
        QTest::newRow("before it is sent, the new list as long") << 1 << 0;
        QTest::newRow("before it is sent, an empty new list") << 0 << 0;
    }
    void aResolveDoesNotWriteOverANewSearchsRows()
    {
        QFETCH(int, newRows);
        QFETCH(int, afterMs);
        Rig rig;
        TFRM_ACCEPT_QUICK &w = rig.window;
        gs_UrlGeocode = rig.session.fx->httpUrl(kGis);
        QStringList keyword(kv::intake::kAddrRowColumns);
        keyword[0] = QStringLiteral("데모카페");
        keyword[4] = QStringLiteral("서울 강남구 역삼동 737");
        keyword[5] = QStringLiteral("서울 강남구 테헤란로 152");
        keyword[kv::intake::kAddrColType] = QStringLiteral("keyword");
        const auto append = [&w](const QStringList &row) {
            QList<QStandardItem *> items;
            for (const QString &v : row)
                items << new QStandardItem(v);
            w.addrGrpAllModel->appendRow(items);
        };
        append(keyword);
        const QJsonObject place{{QStringLiteral("SIDO"), QStringLiteral("서울")},
                                {QStringLiteral("SIGUNGU"), QStringLiteral("강남구")},
                                {QStringLiteral("DONG"), QStringLiteral("역삼동")},
                                {QStringLiteral("JIBUN_ADDR"), QStringLiteral("서울 강남구 역삼동 737")},
                                {QStringLiteral("ROAD_ADDR"), QStringLiteral("서울 강남구 테헤란로 152")},
                                {QStringLiteral("BUILDING_NAME"), QStringLiteral("데모타워")},
                                {QStringLiteral("LOCATION_X"), QStringLiteral("127.03")},
                                {QStringLiteral("LOCATION_Y"), QStringLiteral("37.50")}};
        const QJsonObject reply{{QStringLiteral("RETURN_CODE"), QStringLiteral("1")},
                                {QStringLiteral("RETURN_MESSAGE"), QStringLiteral("정상")},
                                {QStringLiteral("RETURN_VALUE"), QStringLiteral("0")},
                                {QStringLiteral("OUT_ROW1"), QJsonArray{place}}};
        kvts::HttpResponse answer = kvts::HttpResponse::text("(" + QJsonDocument(reply).toJson() + ")");
        answer.delayMs = 400;
        rig.session.fx->scriptHttp(kGis, answer);
        QStringList listed;
        QTimer::singleShot(afterMs, &w, [&] {
            w.addrGrpAllModel->removeRows(0, w.addrGrpAllModel->rowCount());
            for (int r = 0; r < newRows; ++r) {
                QStringList row(kv::intake::kAddrRowColumns);
                row[0] = QStringLiteral("새검색%1").arg(r);
                row[kv::intake::kAddrColType] = QStringLiteral("keyword");
                append(row);
                listed << row[0];
            }
        });
        w.proc_Load_Addr_Detail(0, 1);
        QCOMPARE(w.edtStAddrName->text(), QStringLiteral("데모타워"));
        QCOMPARE(w.CTE_ST_MAX_X->text(), QStringLiteral("127.03"));
        QCOMPARE(w.addrGrpAllModel->rowCount(), newRows);
        for (int r = 0; r < newRows; ++r) {
            QCOMPARE(w.addrGrpAllModel->index(r, 0).data().toString(), listed.at(r));
            QCOMPARE(w.addrGrpAllModel->index(r, kv::intake::kAddrColType).data().toString(),
                     QStringLiteral("keyword"));
        }
    }

    // The fee the server gives is shown and saved as given, also beyond what a user may type into the box.
    void theServersFeeIsTakenAsGiven_data()
    {
        QTest::addColumn<int>("fee");
        QTest::newRow("within the typed range") << 6500;
        QTest::newRow("beyond the typed range") << 15000000;
    }
    void theServersFeeIsTakenAsGiven()
    {
        QFETCH(int, fee);
        ScriptedCalls calls;
        const QString S = QStringLiteral("\u2502");
        const QJsonObject reply{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                                {QStringLiteral("OUT_MSG"), QString()},
                                {QStringLiteral("OUT_VAL"), QStringLiteral("기본요금")},
                                {QStringLiteral("OUT_ROW1"),
                                 QJsonArray{QString(QString::number(fee) + S + "0" + S + "0" + S + "1000" + S)}}};
        calls.answer = QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
        kv::intake::setIntakeCalls(&calls);
        auto reset = qScopeGuard([] { kv::intake::setIntakeCalls(nullptr); });
        TFRM_ACCEPT_QUICK w;
        w.CTE_ST_NO->setText(QStringLiteral("S000001"));
        w.CTE_ST_MAX_X->setText(QStringLiteral("127.020001"));
        w.CTE_ST_MAX_Y->setText(QStringLiteral("37.500001"));
        w.CTE_CU_MAP_X->setText(QStringLiteral("127.036"));
        w.CTE_CU_MAP_Y->setText(QStringLiteral("37.5"));
        w.CCB_O8->addItem(QStringLiteral("선택안함(내그룹만)"), QStringLiteral("D001"));
        w.CCB_O8->setCurrentIndex(0);
        w.GB_CAL_CHARGE = true;
        w.proc_Delivery_Charge();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_09_V04")).size(), 1);
        QCOMPARE(w.CSE_DEL_FEE->value(), fee);
        QCOMPARE(kv::courier::newOrderValues(w.currentForm(), {}, QStringLiteral("1001")).value(36),
                 QString::number(fee));
    }

    // The fee is asked when the destination's detail is left for the start's: the breakdown does not come up
    // over the form while the user types there, and every key lands in the start's boxes. The fee label opens
    // it at the window's right edge, over none of the boxes the user types into; the remarks box is wide.
    void feeBreakdownWaitsWhileTheUserTypes()
    {
        Rig rig;
        QVERIFY(rig.session.connected);
        TFRM_ACCEPT_QUICK &w = rig.window;
        w.resize(1070, 900);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.CTE_CU_MAP_X->setText(QStringLiteral("127.036400"));
        w.CTE_CU_MAP_Y->setText(QStringLiteral("37.500400"));
        QTest::mouseClick(w.CM_ADDR_DETAIL, Qt::LeftButton);
        QTest::keyClicks(w.CM_ADDR_DETAIL, QStringLiteral("21F"));
        QTest::mouseClick(w.edtStAddrDetail, Qt::LeftButton);
        QTest::keyClicks(w.edtStAddrDetail, QStringLiteral("7F office"));
        QTest::mouseClick(w.edtStCuTel, Qt::LeftButton);
        QTest::keyClicks(w.edtStCuTel, QStringLiteral("01012345678"));
        QCOMPARE(rig.session.fx->requests(QStringLiteral("CS01_09_V04")).size(), 1);
        QVERIFY(w.CSE_DEL_FEE->value() >= 3000);
        QVERIFY(!w.CGB_DVRY_CHARGE->isVisible());
        QCOMPARE(w.edtStAddrDetail->text(), QStringLiteral("7F office"));
        QCOMPARE(QApplication::focusWidget(), w.edtStCuTel);
        QCOMPARE(w.edtStCuTel->text(), QStringLiteral("01012345678"));

        QTest::mouseClick(w.cxLabel4, Qt::LeftButton);
        QVERIFY(w.CGB_DVRY_CHARGE->isVisible());
        const auto rectOf = [&w](QWidget *x) { return QRect(x->mapTo(&w, QPoint(0, 0)), x->size()); };
        const QRect panel = rectOf(w.CGB_DVRY_CHARGE);
        QVERIFY(w.rect().contains(panel));
        QVERIFY(panel.right() > w.width() * 3 / 4);
        // Whichever tab is in front.
        for (int tab = 0; tab < w.cxPageControl1->count(); ++tab) {
            w.cxPageControl1->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            for (QWidget *box : w.findChildren<QWidget *>()) {
                if (!box->isVisible() || w.CGB_DVRY_CHARGE->isAncestorOf(box) || !kv::takesTyping(box))
                    continue;
                QVERIFY2(!panel.intersects(rectOf(box)),
                         qPrintable(QStringLiteral("tab %1: %2").arg(tab).arg(box->objectName())));
            }
        }
        QVERIFY(w.CM_ETC->width() >= 300);
    }

    void swapAndClearTheDestination()
    {
        Rig rig;
        TFRM_ACCEPT_QUICK &w = rig.window;
        w.GB_CAL_CHARGE = false;
        w.edtStAddrName->setText(QStringLiteral("출발빌딩"));
        w.edtStCuTel->setText(QStringLiteral("02-111-2222"));
        w.CTE_ADDR_NAME->setText(QStringLiteral("도착빌딩"));
        w.CTE_CU_MAP_X->setText(QStringLiteral("127.2"));
        w.CTE_CU_MAP_Y->setText(QStringLiteral("37.2"));
        w.edtEdCuTel->setText(QStringLiteral("02-333-4444"));
        w.btnStartEndAddrChg->click();
        QCOMPARE(w.edtStAddrName->text(), QStringLiteral("도착빌딩"));
        QCOMPARE(w.CTE_ST_MAX_X->text(), QStringLiteral("127.2"));
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("출발빌딩"));
        QCOMPARE(w.CTE_CU_MAP_X->text(), QStringLiteral("127.020001"));
        QCOMPARE(w.edtStCuTel->text(), QStringLiteral("02-111-2222"));
        QCOMPARE(w.edtEdCuTel->text(), QStringLiteral("02-333-4444"));
        QTest::mouseDClick(w.cxLabel8, Qt::LeftButton);
        QVERIFY(w.CTE_ADDR_NAME->text().isEmpty());
        QVERIFY(w.CTE_CU_MAP_X->text().isEmpty());
        QCOMPARE(w.CTE_DIS->text(), QStringLiteral("0"));
        QCOMPARE(w.CLB_DIS->text(), QStringLiteral("0.000km"));
        QVERIFY(rig.session.fx->requests(QStringLiteral("CS01_09_V04")).isEmpty());
    }

    // Every row of both address lists carries its own "출발지" and "도착지": a click on a row's button
    // puts that row into its side; a click on the row's text puts nothing anywhere.
    void eachAddressRowHasItsOwnSideButtons()
    {
        Rig rig;
        TFRM_ACCEPT_QUICK &w = rig.window;
        const auto place = [](const QString &name, const QString &x) {
            QStringList row{name + QStringLiteral("\r\n서울 강남구 역삼동 1"),
                            QStringLiteral("서울특별시"),
                            QStringLiteral("강남구"),
                            QStringLiteral("역삼동"),
                            QStringLiteral("서울 강남구 역삼동 1"),
                            QString(),
                            QString(),
                            QString(),
                            name,
                            QStringLiteral("1"),
                            QString(),
                            x,
                            QStringLiteral("37.5")};
            return row;
        };
        for (const QStringList &r : {place(QStringLiteral("첫째빌딩"), QStringLiteral("127.1")),
                                     place(QStringLiteral("둘째빌딩"), QStringLiteral("127.2"))}) {
            QList<QStandardItem *> items;
            for (const QString &v : r + QStringList{QStringLiteral("12"), QString()})
                items << new QStandardItem(v);
            w.addrGrpAllModel->appendRow(items);
            QList<QStandardItem *> words;
            for (const QString &v : r)
                words << new QStandardItem(v);
            w.addrWordModel->appendRow(words);
        }
        w.resize(1200, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto clickCell = [](QTableView *view, int row, int column) {
            view->scrollTo(view->model()->index(row, column));
            const QRect cell = view->visualRect(view->model()->index(row, column));
            QVERIFY(cell.isValid());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        };

        w.cxPageControl1->setCurrentIndex(3);
        w.cxPageControl2->setCurrentIndex(2);
        w.cxPageControl4->setCurrentIndex(1);
        QTest::qWait(50);
        QVERIFY(!w.cxGridADDRGrpAll->isColumnHidden(15) && !w.cxGridADDRGrpAll->isColumnHidden(16));
        QVERIFY(w.cxGridADDRGrpAll->isColumnHidden(13));
        w.CTE_ADDR_WORD_S2->setText(QStringLiteral("역삼동 737"));
        clickCell(w.cxGridADDRGrpAll, 0, 0);
        QVERIFY(w.CTE_ADDR_NAME->text().isEmpty());
        QVERIFY(w.edtStAddrName->text().isEmpty());
        QCOMPARE(w.CTE_ADDR_WORD_S2->text(), QStringLiteral("역삼동 737")); // nothing picked yet
        clickCell(w.cxGridADDRGrpAll, 1, 16);
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("둘째빌딩"));
        // The search served the destination: the start's search is typed into an empty box.
        w.CTE_ADDR_WORD_S2->end(false);
        w.CTE_ADDR_WORD_S2->insert(QStringLiteral("데모시청")); // typed where the cursor stands
        QCOMPARE(w.CTE_ADDR_WORD_S2->text(), QStringLiteral("데모시청"));
        QCOMPARE(w.CTE_CU_MAP_X->text(), QStringLiteral("127.2"));
        QVERIFY(w.edtStAddrName->text().isEmpty());
        clickCell(w.cxGridADDRGrpAll, 0, 15);
        QCOMPARE(w.edtStAddrName->text(), QStringLiteral("첫째빌딩"));
        QCOMPARE(w.CTE_ST_MAX_X->text(), QStringLiteral("127.1"));
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("둘째빌딩"));
        QCOMPARE(w.ApplicationEvents1Tag, 1); // a pick routes the wheel to the lists
        // A frequent place (not a service row) is drawn sky blue.
        QCOMPARE(w.addrGrpAllModel->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(0xA6, 0xCA, 0xF0));

        w.cxPageControl4->setCurrentIndex(0);
        QTest::qWait(50);
        clickCell(w.CTV_ADDR_WORD, 0, 17);
        QCOMPARE(w.CTE_ADDR_NAME->text(), QStringLiteral("첫째빌딩"));
        clickCell(w.CTV_ADDR_WORD, 1, 16);
        QCOMPARE(w.edtStAddrName->text(), QStringLiteral("둘째빌딩"));
        w.hide();
    }

    // The store box shows a store's name from its start, whole for a usual name ("데모가게 29", not its
    // tail), also in a window no wider than the console opens its pages.
    void storeNameReadsFromItsStart()
    {
        Rig rig;
        TFRM_ACCEPT_QUICK &w = rig.window;
        w.resize(1180, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString name = QStringLiteral("데모가게 29");
        w.CTE_ST_NAME->setText(name);
        QCoreApplication::processEvents();
        QCOMPARE(w.CTE_ST_NAME->cursorPosition(), 0);
        QVERIFY2(w.CTE_ST_NAME->contentsRect().width() >= w.CTE_ST_NAME->fontMetrics().horizontalAdvance(name) + 4,
                 qPrintable(QString::number(w.CTE_ST_NAME->width())));
        QCOMPARE(w.CTE_ST_NAME->toolTip(), name);
        w.hide();
    }

    // With the wheel flag set, a wheel notch anywhere over the window moves the shown address list one row
    // (down for a notch towards the user); on the status history it is only swallowed; with the flag clear
    // the wheel does what it always does. The mouse entering a list sets the flag.
    void theWheelMovesTheShownAddressList()
    {
        Rig rig;
        TFRM_ACCEPT_QUICK &w = rig.window;
        for (int r = 0; r < 3; ++r)
            w.addrGrpAllModel->appendRow(new QStandardItem(QStringLiteral("장소%1").arg(r)));
        w.resize(1200, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.cxPageControl1->setCurrentIndex(3);
        w.cxPageControl4->setCurrentIndex(1);
        w.cxGridADDRGrpAll->setCurrentIndex(w.addrGrpAllModel->index(0, 0));
        const auto notch = [&w](int delta) {
            QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            return QApplication::sendEvent(w.CM_ETC, &e) && e.isAccepted();
        };
        const auto row = [&w] { return w.cxGridADDRGrpAll->currentIndex().row(); };

        w.ApplicationEvents1Tag = 0;
        notch(-120);
        QCOMPARE(row(), 0);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w.cxGridADDRGrpAll->viewport(), &enter);
        QCOMPARE(w.ApplicationEvents1Tag, 1);
        notch(-120);
        QCOMPARE(row(), 1);
        notch(-120);
        notch(-120);
        QCOMPARE(row(), 2); // the last row stays
        notch(120);
        QCOMPARE(row(), 1);
        w.cxPageControl1->setCurrentIndex(4);
        notch(-120);
        QCOMPARE(row(), 1);
        w.hide();
    }

    void userPhraseLabelsPutTheirFieldInFrontOfTheNotes()
    {
        Rig rig;
        TFRM_ACCEPT_QUICK &w = rig.window;
        QCOMPARE(w.lblUserMsg[0]->text(), QStringLiteral("설정1"));
        QCOMPARE(w.lblUserMsg[4]->text(), QStringLiteral("설정5"));
        w.CTE_USER_MSG[2]->setText(QStringLiteral("경비실에 맡겨주세요"));
        w.CM_ETC->setText(QStringLiteral("문앞"));
        w.pnlUserMsg->setVisible(true);
        QTest::mouseClick(w.lblUserMsg[2], Qt::LeftButton);
        QCOMPARE(w.CM_ETC->text(), QStringLiteral("★경비실에 맡겨주세요★문앞"));
        QVERIFY(!w.pnlUserMsg->isVisibleTo(&w));
    }

    void stockPhrasesGoInFrontOfTheNotes_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("notes with text") << QStringLiteral("문앞") << QStringLiteral("★단골고객님★문앞");
        QTest::newRow("empty notes") << QString() << QStringLiteral("★단골고객님★");
    }
    void stockPhrasesGoInFrontOfTheNotes()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        Rig rig;
        TFRM_ACCEPT_QUICK &w = rig.window;
        w.CM_ETC->setText(before);
        QAction *phrase = nullptr;
        for (QAction *a : w.PPM_USER_MSG->actions())
            if (a->text() == QStringLiteral("단골고객님"))
                phrase = a;
        QVERIFY(phrase);
        phrase->trigger();
        QCOMPARE(w.CM_ETC->text(), after);
        QVERIFY(!w.pnlUserMsg->isVisibleTo(&w));
    }
};

QTEST_MAIN(TstQuickWindow)
#include "tst_quickwindow.moc"
