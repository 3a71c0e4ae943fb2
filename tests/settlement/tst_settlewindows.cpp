// The settlement and statistics screens against the test server: the ledger as the server holds it, a
// transfer and a withdrawal that are pressed again while their reply is delayed, a lost transfer reply,
// a statistics tab with its computed footers, and a rider row opening its detailed performance.
#include "../intake/intake_testkit.h"
#include "people/detail/frm_ppl_detail_grade.h"
#include "settlement/frm_calc_paysend.h"
#include "settlement/frm_calculate.h"
#include "settlement/frm_statistics.h"
#include "settlement/money/moneysend.h"
#include "settlement/settleexport.h"
#include "settlement/stats/statsgrids.h"
#include "settlement/stats/statsquery.h"
#include "widgets/grids/bandedheader.h"
#include "widgets/grids/frozencolumns.h"
#include "widgets/grids/gridfooter.h"

#include "channel/outcome.h"

#include "foundation/system/filedialogseam.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"
#include "reference_seed.h"
#include "settle_testkit.h"
#include "testenv.h"

#include <QDirIterator>
#include <QLocale>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTimer>

using namespace kv::settlement;

namespace {

void branchUser()
{
    USER_INFO.ID = QStringLiteral("demo");
    USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
    USER_INFO.HD = QStringLiteral("H0001");
    USER_INFO.BR = QStringLiteral("B000001");
    USER_INFO.USER_CODE = QStringLiteral("B000001");
    USER_INFO.GRP_NAME = QStringLiteral("데모 지사");
    USER_INFO.GRP_CASH = QStringLiteral("50000");
    USER_INFO.UserAuthGrade = 1;
}

// The row of the receiver grid holding the code; -1 when none.
int targetRow(TFRM_CALCULATE &w, const QString &code)
{
    for (int r = 0; r < w.targetModel()->rowCount(); ++r) {
        if (w.targetModel()->cell(r, 3).toString() == code)
            return r;
    }
    return -1;
}

// Runs f once the modal popup is open (polled from the event loop).
void whenPopupOpen(TFRM_CALCULATE &w, std::function<void(TFRM_CALC_PAYSEND &)> f)
{
    auto *timer = new QTimer(&w);
    QObject::connect(timer, &QTimer::timeout, &w, [timer, &w, f] {
        if (w.FRM_CALC_PAYSEND && w.FRM_CALC_PAYSEND->isVisible()) {
            timer->stop();
            timer->deleteLater();
            f(*w.FRM_CALC_PAYSEND);
        }
    });
    timer->start(20);
}

} // namespace

class TstSettleWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    void ledgerShowsTheServersRows()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_CALCULATE w;
        w.cbCalcCashConSearchTarget->addImageItem(QStringLiteral("B000001"), QStringLiteral("데모지사"), 5000);
        w.cbCalcCashConSearchTarget->setCurrentIndex(0);
        QVERIFY(w.groupModel()->rowCount() > 0);
        // The categories' choice column shows check boxes, not the letters it keeps.
        const QModelIndex choice = w.groupModel()->index(0, 0);
        QCOMPARE(choice.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(choice.data(Qt::DisplayRole).toString().isEmpty());
        QCOMPARE(choice.data(Qt::EditRole).toString(), QStringLiteral("Y"));
        w.CDE_FROM0->setDate(QDate::currentDate().addDays(-6));
        w.CDE_TO0->setDate(QDate::currentDate());
        w.CBT_SEARCH0Click();
        QCOMPARE(boxes.shownCount(), 0);
        int expected = 0;
        qint64 sum = 0;
        for (const kvts::Dataset::Row &r : s.fx->data().rows(QStringLiteral("settle_ledger"))) {
            if (QDate::fromString(r.value(1).left(10), QStringLiteral("yyyy-MM-dd")) >=
                QDate::currentDate().addDays(-6)) {
                ++expected;
                sum += r.value(4).toLongLong();
            }
        }
        QCOMPARE(w.cashModel()->rowCount(), expected);
        QCOMPARE(w.cashFilter()->rowCount(), expected);
        // The footer row sits under the grid: the row count under "내용", the sum under "금액".
        QCOMPARE(w.cashFooterModel()->rowCount(), 1);
        QCOMPARE(w.cashFooterModel()->cell(0, LedgerAmount).toString(), kv::session::formatAmount(sum));
        QCOMPARE(w.cashFooterModel()->cell(0, LedgerContent).toString(),
                 kv::session::formatAmount(expected) + QStringLiteral(" 건"));
        QCOMPARE(w.CTV_CASH_VIEW_FOOTER->model(), w.cashFooterModel());
        QCOMPARE(w.CTV_CASH_VIEW_FOOTER->selectionMode(), QAbstractItemView::NoSelection);
        // Newest first; its balance is the server's balance.
        QCOMPARE(w.cashModel()->cell(0, LedgerBalance), QStringLiteral("50000"));
        QCOMPARE(s.fx->requests(QStringLiteral("CS04_01_V05")).size(), 1);
        // A range that includes today is fetched again.
        w.CBT_SEARCH0Click();
        QCOMPARE(s.fx->requests(QStringLiteral("CS04_01_V05")).size(), 2);
        // Unchecking every category hides every row.
        w.chkCalcCachGrp->click();
        QCOMPARE(w.cashFilter()->rowCount(), 0);
    }

    // "항목별내역": the rows' amounts show with separators like their footer; the cells keep the server's
    // values, an empty one stays empty.
    void itemDetailAmountsShowSeparators()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_CALCULATE w;
        w.cbCashDTGrpTarget->addImageItem(QStringLiteral("B000001"), QStringLiteral("데모지사"), 5000);
        w.cbCashDTGrpTarget->setCurrentIndex(0);
        const QDate to = QDate::currentDate();
        w.dtCashDTFrom->setDate(to.addDays(-20));
        w.dtCashDTTo->setDate(to);
        w.btnCashDTSearchClick();
        QCOMPARE(boxes.shownCount(), 0);
        kv::TextRowModel *m = w.detailModel();
        QCOMPARE(m->rowCount(), 21);
        int checked = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            for (int c = 1; c <= 13; ++c) {
                const QModelIndex i = m->index(r, c);
                const QString raw = i.data(Qt::EditRole).toString();
                const QString shown = i.data(Qt::DisplayRole).toString();
                if (raw.isEmpty()) {
                    QVERIFY(shown.isEmpty());
                    continue;
                }
                QCOMPARE(shown, kv::session::formatAmount(raw.toLongLong()));
                if (qAbs(raw.toLongLong()) >= 1000) {
                    QVERIFY2(shown.contains(QLatin1Char(',')), qPrintable(shown));
                    ++checked;
                }
            }
        }
        QVERIFY(checked > 0);
        qint64 sum = 0;
        for (int r = 0; r < m->rowCount(); ++r)
            sum += m->cell(r, 1).toString().toLongLong();
        QCOMPARE(w.detailFooterModel()->cell(0, 1).toString(), kv::session::formatAmount(sum));
    }

    // The ledger shows only the rows of the categories it read: categories whose reading was refused part way
    // or got no reply are told, with the server's text or the network's failure, the categories read kept.
    void ledgerCategoriesNotAllReadAreTold_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("names");
        const QString first = settletest::page(QStringLiteral("1"), {{"10", "", "", "머니충전"}}, {}, {{"10", "A1"}});
        const QString second = settletest::page(QStringLiteral("1"), {{"20", "", "", "송금"}}, {}, {{"20", "B1"}});
        const QString refused = settletest::page(QStringLiteral("0"));
        QTest::newRow("every page read: no box")
            << QStringList{first, second} << QString() << QStringList{"머니충전", "송금"};
        QTest::newRow("a later page refused")
            << QStringList{first, refused} << QStringLiteral("I:Code0: 거부됨") << QStringList{"머니충전"};
        QTest::newRow("the first page refused")
            << QStringList{refused} << QStringLiteral("I:Code0: 거부됨") << QStringList{};
        // No reply keeps the categories read before, and is only logged, as the screen's other loads are.
        QTest::newRow("no reply: kept, no box") << QStringList{} << QString() << QStringList{"카테고리"};
    }
    void ledgerCategoriesNotAllReadAreTold()
    {
        QFETCH(QStringList, pages);
        QFETCH(QString, box);
        QFETCH(QStringList, names);
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_CALCULATE w;
        settletest::ScriptedCalls calls;
        w.setCalls(&calls);
        // Categories read before: a reload without a reply leaves them.
        w.groupModel()->clearRows();
        w.groupModel()->appendRow(
            {QStringLiteral("Y"), QStringLiteral("카테고리"), QStringLiteral("1"), QStringLiteral("Z1,")});
        if (!pages.isEmpty())
            calls.pageAnswers[kLedgerGroupsProc] = {pages};
        w.proc_LoadCashGroups();
        QCOMPARE(calls.boxes, box.isEmpty() ? QStringList{} : QStringList{box});
        QStringList shown;
        for (int r = 0; r < w.groupModel()->rowCount(); ++r)
            shown << w.groupModel()->cell(r, 1).toString();
        QCOMPARE(shown, names);
    }

    // "미수금 내역": a target chosen over one search's rows stays chosen over the next search's while they hold
    // it; rows without it lift the choice, instead of every new row being hidden behind a target no longer listed.
    void duesChoiceFollowsTheRows_data()
    {
        QTest::addColumn<QStringList>("secondCodes");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("chosen target still listed") << QStringList{"S1", "S2", "S1"} << 2 << QStringLiteral("가게S1");
        QTest::newRow("chosen target gone") << QStringList{"S2", "S3"} << 2 << QString();
    }
    void duesChoiceFollowsTheRows()
    {
        QFETCH(QStringList, secondCodes);
        QFETCH(int, shown);
        QFETCH(QString, chosen);
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_CALCULATE w;
        settletest::ScriptedCalls calls;
        w.setCalls(&calls);
        const auto pageOf = [](const QStringList &codes) {
            QList<QStringList> rows;
            for (const QString &c : codes)
                rows << QStringList{"", "20260301", "", c, "1000", "메모", "0", "", "가맹점", "가게" + c};
            return settletest::page(QStringLiteral("1"), rows);
        };
        calls.pageAnswers[duesProcedure(DuesKind::Receivables)] = {{pageOf({"S1", "S2"})}, {pageOf(secondCodes)}};
        TFRM_CALCULATE::DuesPage &p = w.miSu;
        w.duesSearch(p);
        QCOMPARE(p.listFilter->rowCount(), 2);
        w.duesChooseTarget(p, 1); // after "전체": S1
        QCOMPARE(p.chosen->text(), QStringLiteral("가게S1"));
        QCOMPARE(p.listFilter->rowCount(), 1);
        w.duesSearch(p);
        QVERIFY2(calls.boxes.isEmpty(), qPrintable(calls.boxes.join(QLatin1Char('\n'))));
        QCOMPARE(p.listModel->rowCount(), int(secondCodes.size()));
        QCOMPARE(p.listFilter->rowCount(), shown);
        QCOMPARE(p.chosen->text(), chosen);
    }

    // The ledger's and the item detail's footers total the server's amounts exactly whenever the whole fits in
    // 64 bits, even past the limit on the way; a whole that does not fit shows no total, never a wrapped one,
    // and is logged once however often the footer is refreshed.
    void footerTotalsNeverWrap_data()
    {
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total");
        const QString big = QStringLiteral("5000000000000000000");
        const QString minusBig = QStringLiteral("-5000000000000000000");
        for (const bool detail : {false, true}) {
            const char *tab = detail ? "item detail" : "ledger";
            QTest::addRow("%s, ordinary", tab)
                << detail << QStringList{"1200", "-200", "35"} << QStringLiteral("1,035");
            QTest::addRow("%s, above 64 bits", tab) << detail << QStringList{big, big} << QString();
            QTest::addRow("%s, below 64 bits", tab) << detail << QStringList{minusBig, minusBig} << QString();
            QTest::addRow("%s, past the limit and back", tab)
                << detail << QStringList{big, big, minusBig} << QStringLiteral("5,000,000,000,000,000,000");
        }
    }
    void footerTotalsNeverWrap()
    {
        QFETCH(bool, detail);
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_CALCULATE w;
        QVERIFY(w.groupModel()->rowCount() > 0);
        settletest::ScriptedCalls calls;
        w.setCalls(&calls);
        const QDate today = QDate::currentDate();
        const QString sep = QStringLiteral("\u2502");
        QList<QStringList> detailRows;
        QStringList ledgerRows;
        for (int i = 0; i < amounts.size(); ++i) {
            QStringList d(14);
            d[0] = today.addDays(-i).toString(QStringLiteral("yyyyMMdd"));
            d[1] = amounts.at(i);
            detailRows << d;
            // A row of a category the screen shows ("배달대행료", detail code 3001).
            QStringList l(LedgerColumnCount);
            l[LedgerSeq] = QString::number(2000 + i);
            l[LedgerWhen] = today.toString(QStringLiteral("yyyy-MM-dd 10:00:00"));
            l[LedgerCategory] = QStringLiteral("배달대행료");
            l[LedgerAmount] = amounts.at(i);
            l[LedgerBalance] = QStringLiteral("0");
            l[LedgerDetailCode] = QStringLiteral("3001");
            l[LedgerTargetKind] = QStringLiteral("3");
            l[LedgerTargetCode] = QStringLiteral("S000001");
            l[LedgerTargetName] = QStringLiteral("데모가맹점");
            ledgerRows << l.join(sep) + sep;
        }
        QString shown;
        if (detail) {
            calls.pageAnswers[kItemDetailProc] = {{settletest::page(QStringLiteral("1"), detailRows)}};
            w.cbCashDTGrpTarget->addImageItem(QStringLiteral("B000001"), QStringLiteral("데모지사"), 5000);
            w.cbCashDTGrpTarget->setCurrentIndex(0);
            w.dtCashDTFrom->setDate(today.addDays(-20));
            w.dtCashDTTo->setDate(today);
            w.btnCashDTSearchClick();
            QCOMPARE(w.detailModel()->rowCount(), amounts.size());
            shown = w.detailFooterModel()->cell(0, 1).toString();
            QCOMPARE(w.detailFooterModel()->cell(0, 2).toString(), QStringLiteral("0"));
        } else {
            calls.pageAnswers[kLedgerProc] = {{settletest::page(QStringLiteral("1"), {}, ledgerRows)}};
            w.cbCalcCashConSearchTarget->addImageItem(QStringLiteral("B000001"), QStringLiteral("데모지사"), 5000);
            w.cbCalcCashConSearchTarget->setCurrentIndex(0);
            w.CDE_FROM0->setDate(today);
            w.CDE_TO0->setDate(today);
            w.CBT_SEARCH0Click();
            QCOMPARE(w.cashFilter()->rowCount(), amounts.size());
            w.proc_FilterCash(); // a refresh over the same rows
            shown = w.cashFooterModel()->cell(0, LedgerAmount).toString();
        }
        QCOMPARE(boxes.shownCount(), 0);
        QCOMPARE(shown, total);
        int logged = 0;
        for (const QString &line : calls.logs)
            logged += line.contains(QStringLiteral(" total does not fit in 64 bits")) ? 1 : 0;
        QCOMPARE(logged, total.isEmpty() ? 1 : 0);
    }

    void transferPressedThriceSendsOnce()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_CALCULATE w;
        w.radPaySendTargetClick(); // "내소속제휴본사"
        w.radPaySendTarget[1]->setChecked(true);
        w.radPaySendTargetClick(); // "내소속가맹점"
        const int row = targetRow(w, QStringLiteral("S000002"));
        QVERIFY(row >= 0);
        const qint64 before = w.targetModel()->cell(row, 6).toLongLong();
        // The receiver's balance shows with its thousands marks; the cell keeps the figure.
        QCOMPARE(w.targetModel()->index(row, 6).data().toString(), kv::session::formatAmount(before));
        if (before >= 1000)
            QVERIFY(w.targetModel()->index(row, 6).data().toString().contains(QLatin1Char(',')));
        w.cxGridPaySendTarget->setCurrentIndex(w.targetFilter()->mapFromSource(w.targetModel()->index(row, 2)));
        s.fx->scriptFault(QStringLiteral("CS01_21_V03"), kvts::Fault::delay(600));
        s.fx->data().setValue(QStringLiteral("MONEY_PIN"), QStringLiteral("739205"));
        boxes.ok(); // LAN_DONE
        bool confirmShown = false;
        QString typedShown, confirmAmount;
        whenPopupOpen(w, [&](TFRM_CALC_PAYSEND &p) {
            // The amount box starts at "0"; the digits typed replace it and show grouped.
            QTest::keyClicks(p.edtPaySendSendAmt, QStringLiteral("1000"));
            typedShown = p.edtPaySendSendAmt->text();
            p.edtPaySendPinNo->setText(QStringLiteral("739205"));
            p.btnPaySend->click();
            confirmShown = p.pnlConfirm->isVisible();
            confirmAmount = p.lbRecvCash->text();
            QTimer::singleShot(150, &p, [&p] {
                p.btnConfirmYes->click(); // disabled: nothing
                p.btnConfirmYesClick();   // the guard refuses
            });
            p.btnConfirmYes->click();
        });
        w.btnPaySendClick();
        QVERIFY(confirmShown);
        QCOMPARE(typedShown, QStringLiteral("1,000"));
        QCOMPARE(confirmAmount, QStringLiteral("1,000"));
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_21_V03")).size(), 1);
        QCOMPARE(boxes.last().text, LAN_DONE);
        QVERIFY(!w.FRM_CALC_PAYSEND);
        const QStringList sent = s.fx->lastRequest(QStringLiteral("CS01_21_V03")).values;
        QCOMPARE(sent.mid(1, 9), (QStringList{"2", "B000001", "3", "S000002", "1005", "1000", "0", "", "demo"}));
        // The receivers were read again: the receiver's balance rose by the amount.
        const int again = targetRow(w, QStringLiteral("S000002"));
        QCOMPARE(w.targetModel()->cell(again, 6).toLongLong(), before + 1000);
        // The PIN reached no log file.
        QDirIterator it(gs_LogPath, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("739205"), qPrintable(f.fileName()));
        }
    }

    void lostTransferReplyReadsTheBalanceFirst()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY(s.fx.pointDeploymentHere()); // the dropped connection is found and rebuilt
        TFRM_CALCULATE w;
        w.radPaySendTargetClick();
        w.cxGridPaySendTarget->setCurrentIndex(w.targetFilter()->index(0, 2));
        s.fx->scriptFault(QStringLiteral("CS01_21_V03"), kvts::Fault::dropBeforeReply());
        boxes.ok(); // the lost-reply box
        whenPopupOpen(w, [](TFRM_CALC_PAYSEND &p) {
            p.edtPaySendSendAmt->setText(QStringLiteral("1000"));
            p.edtPaySendPinNo->setText(QStringLiteral("1234"));
            p.btnPaySend->click();
            p.btnConfirmYes->click();
        });
        const int mark = s.fx->requests().isEmpty() ? 0 : s.fx->requests().constLast().sequence;
        w.btnPaySendClick();
        QCOMPARE(s.fx->requests(QStringLiteral("CS01_21_V03")).size(), 1);
        // Told unknown, after the balance was read again; nothing was sent twice.
        QCOMPARE(boxes.last().text, kv::unknownOutcomeText());
        QCOMPARE(boxes.last().kind, kv::notDoneBoxKind());
        QStringList after;
        for (const kvts::Request &r : s.fx->requests())
            if (r.sequence > mark)
                after << r.procedure;
        QCOMPARE(after.mid(after.indexOf(QStringLiteral("CS01_21_V03"))).first(2),
                 (QStringList{"CS01_21_V03", "CS04_02_V02"}));
        QVERIFY(!w.moneyGuard().balanceDue());
        QVERIFY(!w.FRM_CALC_PAYSEND);
        // The next "송금" reads the balance before it can send.
        s.fx->clearRecords();
        boxes.ok();
        whenPopupOpen(w, [](TFRM_CALC_PAYSEND &p) {
            p.edtPaySendSendAmt->setText(QStringLiteral("1000"));
            p.edtPaySendPinNo->setText(QStringLiteral("1234"));
            p.btnPaySend->click();
            p.btnConfirmYes->click();
        });
        w.cxGridPaySendTarget->setCurrentIndex(w.targetFilter()->index(0, 2));
        w.btnPaySendClick();
        QStringList order;
        for (const kvts::Request &r : s.fx->requests()) {
            if (r.procedure == QLatin1String("CS04_02_V02") || r.procedure == QLatin1String("CS01_21_V03"))
                order << r.procedure;
        }
        QCOMPARE(order, (QStringList{"CS04_02_V02", "CS01_21_V03"}));
        QVERIFY(!w.moneyGuard().balanceDue());
    }

    // A transfer's reply was lost and the balance could not be read again, at once nor when the window opened
    // next: its "송금" sends nothing and says so, reads the balance again and gives the input back; once the
    // balance is read, the transfer goes, once.
    void sendWhileTheBalanceIsUnreadIsTold()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        QVERIFY(s.fx.pointDeploymentHere()); // the dropped connection is found and rebuilt
        TFRM_CALCULATE w;
        w.radPaySendTargetClick();
        w.cxGridPaySendTarget->setCurrentIndex(w.targetFilter()->index(0, 2));
        const QString transferProc = QStringLiteral("CS01_21_V03"), balanceProc = QStringLiteral("CS04_02_V02");
        for (int i = 0; i < 4; ++i)
            boxes.ok();
        whenPopupOpen(w, [&](TFRM_CALC_PAYSEND &p) {
            s.fx->scriptFault(transferProc, kvts::Fault::dropBeforeReply());
            s.fx->scriptFault(balanceProc, kvts::Fault::garbageFrame(), 2); // after the loss, and at the next opening
            p.edtPaySendSendAmt->setText(QStringLiteral("1000"));
            p.edtPaySendPinNo->setText(QStringLiteral("1234"));
            p.btnPaySend->click();
            p.btnConfirmYes->click();
        });
        w.btnPaySendClick();
        QCOMPARE(boxes.last().text, kv::unknownOutcomeText());
        QVERIFY(w.moneyGuard().balanceDue());
        QCOMPARE(s.fx->requests(transferProc).size(), 1);

        boxes.dropPending();
        for (int i = 0; i < 3; ++i)
            boxes.ok();
        bool inputBack = false;
        int balanceReads = -1;
        whenPopupOpen(w, [&](TFRM_CALC_PAYSEND &p) {
            const qsizetype readsBefore = s.fx->requests(balanceProc).size();
            p.edtPaySendSendAmt->setText(QStringLiteral("1000"));
            p.edtPaySendPinNo->setText(QStringLiteral("1234"));
            p.btnPaySend->click();
            p.btnConfirmYes->click();
            inputBack = p.btnPaySend->isEnabled() && !p.pnlConfirm->isVisible();
            balanceReads = int(s.fx->requests(balanceProc).size() - readsBefore);
            // The balance read again, the same press now sends.
            p.btnPaySend->click();
            p.btnConfirmYes->click();
            if (p.isVisible())
                p.reject(); // not sent: the test goes on to fail rather than wait on the window
        });
        w.cxGridPaySendTarget->setCurrentIndex(w.targetFilter()->index(0, 2));
        w.btnPaySendClick();
        QVERIFY2(boxes.texts().contains(kv::settlement::balanceDueText()), qPrintable(boxes.report()));
        QVERIFY(inputBack);
        QCOMPARE(balanceReads, 1);
        QVERIFY(!w.moneyGuard().balanceDue());
        QCOMPARE(s.fx->requests(transferProc).size(), 2);
    }

    void withdrawalPressedThriceSendsOnce()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_CALCULATE w;
        w.resize(900, 700);
        w.CICB_BANK->addImageItem(QStringLiteral("1"), QStringLiteral("은행"));
        w.CBT_WITHDRAWALClick();
        QVERIFY(!w.CGB_WITHDRAWAL->isHidden());
        QVERIFY(!w.CPC_CALCULATE->isEnabled());
        QCOMPARE(w.CTE_BANK_ACC->text(), QStringLiteral("123-****-890123"));
        QCOMPARE(w.CTE_NOW_CASH2->text(), QStringLiteral("30,000"));
        // The amount starts at "0"; typing replaces it (plain digits, as the checks read them).
        QCOMPARE(w.CTE_WITHDRAWAL_AMT->text(), QStringLiteral("0"));
        QTest::keyClicks(w.CTE_WITHDRAWAL_AMT, QStringLiteral("1000"));
        QCOMPARE(w.CTE_WITHDRAWAL_AMT->text(), QStringLiteral("1000"));
        w.CTE_WITHDRAWAL_AMT->setText(QStringLiteral("12,000"));
        w.CTE_WITHDRAWAL_PINNO->setText(QStringLiteral("1234"));
        boxes.ok();
        w.CBT_PAY_WITHDRAWALClick();
        QCOMPARE(boxes.last().text, QStringLiteral("출금액을 입력하여 주세요!"));
        w.CTE_WITHDRAWAL_AMT->setText(QStringLiteral("1000"));
        w.CBT_PAY_WITHDRAWALClick();
        QVERIFY(!w.pnlConfirm->isHidden());
        QCOMPARE(w.lbAccountNo->text(), QStringLiteral("1234567890123"));
        s.fx->scriptFault(QStringLiteral("CS04_03_V01"), kvts::Fault::delay(600));
        boxes.ok().ok(); // "성공했습니다." and the server's message
        QTimer::singleShot(150, &w, [&w] {
            w.btnConfirmYes->click();
            w.btnConfirmYesClick();
        });
        w.btnConfirmYes->click();
        QCOMPARE(s.fx->requests(QStringLiteral("CS04_03_V01")).size(), 1);
        QCOMPARE(s.fx->lastRequest(QStringLiteral("CS04_03_V01")).values.mid(1, 7),
                 (QStringList{"1000", "1", "1234567890123", "데모지사", "2", "B000001", "0"}));
        QVERIFY(w.CGB_WITHDRAWAL->isHidden());
        QVERIFY(w.CTE_WITHDRAWAL_PINNO->text().isEmpty());
        QVERIFY(w.CPC_CALCULATE->isEnabled());
        QCOMPARE(boxes.texts().mid(boxes.shownCount() - 2), (QStringList{LAN_SUCCESS, "출금 요청이 접수되었습니다."}));
    }

    // After one withdrawal went out, the next one opened from "출금" can be confirmed and is sent.
    void secondWithdrawalIsConfirmed()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_CALCULATE w;
        w.resize(900, 700);
        w.CICB_BANK->addImageItem(QStringLiteral("1"), QStringLiteral("은행"));
        for (const char *amount : {"1000", "2000"}) {
            w.CBT_WITHDRAWAL->click();
            QVERIFY(!w.CGB_WITHDRAWAL->isHidden());
            w.CTE_WITHDRAWAL_AMT->setText(QLatin1String(amount));
            w.CTE_WITHDRAWAL_PINNO->setText(QStringLiteral("1234"));
            w.CBT_PAY_WITHDRAWAL->click();
            QVERIFY(!w.pnlConfirm->isHidden());
            QVERIFY(w.btnConfirmYes->isEnabled());
            boxes.ok().ok(); // "성공했습니다." and the server's message
            w.btnConfirmYes->click();
            QVERIFY(w.CGB_WITHDRAWAL->isHidden());
            QCOMPARE(s.fx->lastRequest(QStringLiteral("CS04_03_V01")).values.value(1), QLatin1String(amount));
        }
        QCOMPARE(s.fx->requests(QStringLiteral("CS04_03_V01")).size(), 2);
    }

    void timeTabShowsRowsAndPercentFooters()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        TFRM_STATISTICS w;
        auto &t = w.tabs[StatsTime];
        t.target->addImageItem(QStringLiteral("B000001"), QStringLiteral("데모지사"), 5000);
        t.target->setCurrentIndex(0);
        w.CPC_STATISTICS->setCurrentIndex(StatsTime);
        w.btnPeriodSearchClick();
        QCOMPARE(boxes.shownCount(), 0);
        QCOMPARE(t.model->rowCount(), 1);
        QCOMPARE(t.footerModel->rowCount(), 1);
        QVERIFY(t.footerModel->cell(0, 3).toString().endsWith(QLatin1Char('%')));
        QCOMPARE(t.grid->horizontalHeader()->sortIndicatorSection(), statsInitialSortColumn(StatsTime));
        // The hours total the whole: the sum of the count footers is the "전체" footer.
        qint64 hours = 0;
        for (int h = 0; h < 24; ++h)
            hours += t.footerModel->cell(0, 2 + 2 * h).toString().remove(QLatin1Char(',')).toLongLong();
        QCOMPARE(hours, t.footerModel->cell(0, 1).toString().remove(QLatin1Char(',')).toLongLong());
        // The cells show in the format of their totals: counts with thousands separators, percentages with
        // their decimals; the model keeps the value.
        const QModelIndex all = t.model->index(0, 1);
        QCOMPARE(all.data(Qt::DisplayRole).toString(),
                 QLocale(QLocale::English).toString(all.data(Qt::EditRole).toString().toDouble(), 'f', 0));
        QCOMPARE(t.model->index(0, 3).data(Qt::DisplayRole).toString(),
                 statsCellText(statsColumns(StatsTime).at(3), t.model->cell(0, 3)));
    }

    // Every statistics grid selects whole rows only, marks its group starts with the grey strip and has a
    // footer row that follows it; a search leaves the grid sorted by its first label column.
    void statisticsGridLooks()
    {
        branchUser();
        TFRM_STATISTICS w;
        for (int tab = 0; tab < StatsTabCount; ++tab) {
            const auto &t = w.tabs[tab];
            QCOMPARE(t.grid->selectionBehavior(), QAbstractItemView::SelectRows);
            QCOMPARE(t.grid->selectionMode(), QAbstractItemView::SingleSelection);
            QCOMPARE(t.footer->selectionMode(), QAbstractItemView::NoSelection);
            const auto *strip = qobject_cast<kv::grid::StripDelegate *>(t.grid->itemDelegate());
            QVERIFY(strip);
            QCOMPARE(strip->colour(), QColor(QStringLiteral("#ABABAB")));
            const QSet<int> expected = statsStripColumns(tab);
            QVERIFY(!expected.isEmpty());
            for (int c = 0; c < t.model->columnCount(); ++c)
                QCOMPARE(strip->hasStrip(c), expected.contains(c));
        }
    }

    // The label bands stay at the left of the banded grids while the rest scrolls sideways: "날짜" of the
    // item detail and the first band of the statistics grids that have one (none on the account grid);
    // their footers keep the same columns in place.
    void labelBandsStayAtTheLeft_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<int>>("frozen");
        QTest::addColumn<QList<int>>("frozenRight"); // the last columns, counted from the end
        QTest::newRow("item detail") << QStringLiteral("cxGridBandCashDetail") << 1 << QList<int>{0} << QList<int>{};
        QTest::newRow("period") << QStringLiteral("grdPeriodBndBand") << int(StatsPeriod) << QList<int>{0}
                                << QList<int>{};
        QTest::newRow("week") << QStringLiteral("grdWeekBndBand") << int(StatsWeek) << QList<int>{0, 1} << QList<int>{};
        QTest::newRow("time") << QStringLiteral("grdTimeBndBand") << int(StatsTime) << QList<int>{0, 1} << QList<int>{};
        QTest::newRow("account") << QStringLiteral("grdAccountBndBand") << int(StatsAccount) << QList<int>{}
                                 << QList<int>{};
        // "지원금", "미차감 잔액", "총거리", "평균거리" stay at the right; the status after them is hidden.
        QTest::newRow("rider") << QStringLiteral("grdDvryBndBand") << int(StatsRider) << QList<int>{0, 1, 2}
                               << QList<int>{2, 3, 4, 5};
        QTest::newRow("store") << QStringLiteral("grdStoreBndBand") << int(StatsStore) << QList<int>{0, 1, 2}
                               << QList<int>{};
    }
    void labelBandsStayAtTheLeft()
    {
        QFETCH(QString, grid);
        QFETCH(int, tab);
        QFETCH(QList<int>, frozen);
        QFETCH(QList<int>, frozenRight);
        const bool detail = grid == QLatin1String("cxGridBandCashDetail");
        std::optional<intaketest::Session> session;
        if (detail) // the settlement screen loads its categories when it opens
            session.emplace();
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        std::unique_ptr<QWidget> screen;
        if (detail) {
            auto *w = new TFRM_CALCULATE;
            w->CPC_CALCULATE->setCurrentIndex(tab);
            screen.reset(w);
        } else {
            auto *w = new TFRM_STATISTICS;
            w->CPC_STATISTICS->setCurrentIndex(tab);
            screen.reset(w);
        }
        auto *view = screen->findChild<QTableView *>(grid);
        auto *footer = screen->findChild<QTableView *>(grid + QStringLiteral("Footer"));
        QVERIFY(view && footer);
        QTableView *overlay = kv::grid::frozenView(*view);
        if (frozen.isEmpty()) {
            QVERIFY(!overlay);
            QVERIFY(!kv::grid::frozenView(*footer));
            return;
        }
        QVERIFY(overlay);
        QVERIFY(kv::grid::frozenView(*footer));
        const QStringList cells(view->model()->columnCount(), QStringLiteral("1"));
        for (int r = 0; r < 30; ++r) {
            if (detail)
                static_cast<kv::TextRowModel *>(view->model())->appendRow(QList<QVariant>(cells.begin(), cells.end()));
            else
                static_cast<TFRM_STATISTICS *>(screen.get())->tabs[size_t(tab)].model->appendRow(cells);
        }
        screen->resize(700, 500);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QVERIFY(view->horizontalScrollBar()->value() > 0);
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->mapTo(view, QPoint(0, 0)).x(), view->viewport()->mapTo(view, QPoint(0, 0)).x());
        int width = 0;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const bool shown = frozen.contains(c) && !view->isColumnHidden(c);
            QCOMPARE(!overlay->isColumnHidden(c), shown);
            width += shown ? view->columnWidth(c) : 0;
        }
        QCOMPARE(overlay->width(), width);
        QCOMPARE(overlay->model()->headerData(frozen.first(), Qt::Horizontal, kv::kHeaderBandRole),
                 view->model()->headerData(frozen.first(), Qt::Horizontal, kv::kHeaderBandRole));

        QTableView *right = kv::grid::frozenView(*view, Qt::RightEdge);
        QCOMPARE(right != nullptr, !frozenRight.isEmpty());
        if (!right)
            return;
        const int columns = view->model()->columnCount();
        QCOMPARE(view->model()->headerData(columns - 5, Qt::Horizontal).toString(), QStringLiteral("지원금"));
        width = 0;
        for (int c = 0; c < columns; ++c) {
            const bool shown = frozenRight.contains(columns - c) && !view->isColumnHidden(c);
            QCOMPARE(!right->isColumnHidden(c), shown);
            width += shown ? view->columnWidth(c) : 0;
        }
        QCOMPARE(right->width(), width);
        QVERIFY(right->isVisible());
        QCOMPARE(right->geometry().right(), view->viewport()->geometry().right());
        // At the far left the right band still shows: the grid's own columns under it come into sight
        // only by scrolling to the end.
        view->horizontalScrollBar()->setValue(0);
        QCOMPARE(right->geometry().right(), view->viewport()->geometry().right());
        QVERIFY(kv::grid::frozenView(*footer, Qt::RightEdge));
    }

    // "엑셀다운" writes the grid where the user chose: nothing on a cancelled choice, the box for a folder
    // that does not exist, ".xlsx" added where the screen asks for it; the statistics screen keeps the
    // name as chosen.
    void exportsWhereChosen_data()
    {
        QTest::addColumn<QString>("chosen"); // under the test's folder; "-" for a cancelled choice
        QTest::addColumn<bool>("addExtension");
        QTest::addColumn<QString>("written"); // "" for none
        QTest::addColumn<QString>("box");
        QTest::newRow("cancelled") << QStringLiteral("-") << true << QString() << QString();
        QTest::newRow("as chosen") << QStringLiteral("내역.xlsx") << true << QStringLiteral("내역.xlsx") << QString();
        QTest::newRow("extension added") << QStringLiteral("내역") << true << QStringLiteral("내역.xlsx") << QString();
        QTest::newRow("extension kept off") << QStringLiteral("내역") << false << QStringLiteral("내역") << QString();
        QTest::newRow("upper-case extension")
            << QStringLiteral("내역.XLSX") << true << QStringLiteral("내역.XLSX") << QString();
        QTest::newRow("no such folder") << QStringLiteral("없는폴더/내역.xlsx") << true << QString()
                                        << QStringLiteral("I:저장경로가 잘못되었습니다.");
    }
    void exportsWhereChosen()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, addExtension);
        QFETCH(QString, written);
        QFETCH(QString, box);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        kv::TextRowModel model{{{QStringLiteral("a"), QStringLiteral("금액"), true, false, true}}};
        model.appendRow({QStringLiteral("1000")});
        QTableView view;
        view.setModel(&model);
        settletest::ScriptedCalls calls;
        // The save dialog is answered through the console's dialog seam: an empty answer is a cancel.
        kv::FileDialogSeam::activate();
        const auto closeSeam = qScopeGuard([] { kv::FileDialogSeam::deactivate(); });
        const QString answer = chosen == QLatin1String("-") ? QString() : dir.filePath(chosen);
        kv::FileDialogSeam::queue(answer);
        exportGridAs(nullptr, view, QStringLiteral("항목별내역.xlsx"), calls, addExtension);
        QCOMPARE(kv::FileDialogSeam::asked(), QStringList{QStringLiteral("save|항목별내역.xlsx")});
        QCOMPARE(kv::FileDialogSeam::pending(), 0);
        QCOMPARE(calls.boxes.join(QLatin1Char('|')), box);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
        if (!written.isEmpty())
            QVERIFY(QFileInfo(dir.filePath(written)).size() > 0);

        // The statistics screen proposes its tab's name and writes the name as chosen.
        if (chosen != QStringLiteral("내역") || addExtension)
            return;
        branchUser();
        TFRM_STATISTICS w;
        w.setCalls(&calls);
        w.CPC_STATISTICS->setCurrentIndex(StatsStore);
        QFile::remove(dir.filePath(written));
        kv::FileDialogSeam::queue(answer);
        w.btnAccountExcelClick();
        QCOMPARE(kv::FileDialogSeam::asked().value(1),
                 QStringLiteral("save|") + statsTabCaption(StatsStore) + QStringLiteral(".xlsx"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("내역")});
    }

    // The store grid: a click on the group band "가맹점정보" sorts by the store name, a second click turns
    // the order, a click on a column band that does not sort changes nothing, a sorting column band sorts.
    void storeGridBandSorting()
    {
        branchUser();
        TFRM_STATISTICS w;
        auto &t = w.tabs[StatsStore];
        const auto row = [&](const QString &name, const QString &orders) {
            QStringList cells(t.model->columnCount(), QStringLiteral("0"));
            cells[0] = name;
            cells[3] = orders; // "주문건수" / "전체"
            t.model->appendRow(cells);
        };
        row(QStringLiteral("나가게"), QStringLiteral("5"));
        row(QStringLiteral("가가게"), QStringLiteral("30"));
        row(QStringLiteral("다가게"), QStringLiteral("7"));
        auto *header = qobject_cast<kv::BandedHeader *>(t.grid->horizontalHeader());
        QVERIFY(header);
        const auto names = [&] {
            QStringList n;
            for (int r = 0; r < t.model->rowCount(); ++r)
                n << t.model->cell(r, 0);
            return n.join(QLatin1Char(','));
        };
        // The grid starts sorted ascending by the store name, so the first click turns the order.
        emit header->bandClicked(1, true); // on "가맹점정보" above "가맹점코드"
        QCOMPARE(names(), QStringLiteral("다가게,나가게,가가게"));
        emit header->bandClicked(2, true);
        QCOMPARE(names(), QStringLiteral("가가게,나가게,다가게"));
        emit header->bandClicked(2, true);
        emit header->bandClicked(1, false); // "가맹점코드" itself does not sort
        QCOMPARE(names(), QStringLiteral("다가게,나가게,가가게"));
        emit header->bandClicked(3, false); // "전체" orders, ascending by number
        QCOMPARE(names(), QStringLiteral("나가게,다가게,가가게"));
        QCOMPARE(header->sortIndicatorSection(), 3);
    }

    // The month picker closes when the focus leaves it and on a press in a month edit of "기간별 정산 통계".
    void monthPickerCloses()
    {
        branchUser();
        TFRM_STATISTICS w;
        w.resize(1200, 800);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto &t = w.tabs[StatsAccount];
        w.CPC_STATISTICS->setCurrentIndex(StatsAccount);
        t.month->setChecked(true);
        w.openMonthPicker(t.monthStart);
        QVERIFY(w.pnlPickerYearMonth->isVisible());
        QTest::mouseClick(t.monthEnd, Qt::LeftButton);
        QVERIFY(!w.pnlPickerYearMonth->isVisible());

        w.openMonthPicker(t.monthEnd);
        QVERIFY(w.pnlPickerYearMonth->isVisible());
        QVERIFY(w.edPickerYear->hasFocus());
        w.findChild<QPushButton *>(QStringLiteral("btnPickerMonth03"))->setFocus();
        QVERIFY(w.pnlPickerYearMonth->isVisible()); // still inside the picker
        t.search->setFocus();
        QVERIFY(!w.pnlPickerYearMonth->isVisible());
        QCOMPARE(t.monthEnd->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    }

    // A head-office user with a branch chosen and "대상별" is asked to switch to "기간별": "아니오" sends
    // nothing, "예" sends the period grouping; the first column then names the days.
    void headOfficeIsAskedForPeriodGrouping()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        USER_INFO.USER_TYPE_CD = QStringLiteral("7001");
        USER_INFO.USER_CODE = QStringLiteral("H0001");
        kv::test::MsgBoxAnswerer boxes;
        TFRM_STATISTICS w;
        auto &t = w.tabs[StatsPeriod];
        t.target->clear();
        t.target->addImageItem(QString(), QStringLiteral("전체"), 0);
        t.target->addImageItem(QStringLiteral("B000001"), QStringLiteral("데모지사"), 5000);
        t.target->setCurrentIndex(0);
        t.byTarget->setChecked(true);
        // A search of every branch first, asked nothing.
        w.btnPeriodSearchClick();
        QCOMPARE(boxes.shownCount(), 0);
        const auto rowsShown = [&t] {
            QList<QStringList> rows;
            for (int r = 0; r < t.filter->rowCount(); ++r) {
                const int row = t.filter->mapToSource(t.filter->index(r, 0)).row();
                QStringList cells;
                for (int c = 0; c < t.model->columnCount(); ++c)
                    cells << t.model->cell(row, c);
                rows << cells;
            }
            return rows;
        };
        const QList<QStringList> before = rowsShown();
        QVERIFY(!before.isEmpty());
        // "아니오": the rows stay, and the footer is still their sum.
        t.target->setCurrentIndex(1);
        boxes.no();
        w.btnPeriodSearchClick();
        QCOMPARE(boxes.last().kind, QStringLiteral("Q"));
        QCOMPARE(s.fx->requests(QStringLiteral("CS02_03_V01")).size(), 1);
        QVERIFY(t.byTarget->isChecked());
        QCOMPARE(rowsShown(), before);
        QStringList footer;
        for (int c = 0; c < t.footerModel->columnCount(); ++c)
            footer << t.footerModel->cell(0, c).toString();
        QCOMPARE(t.footerModel->rowCount(), 1);
        QCOMPARE(footer, statsFooters(StatsPeriod, before));
        boxes.yes();
        w.btnPeriodSearchClick();
        QVERIFY(t.byPeriod->isChecked());
        const QStringList sent = s.fx->lastRequest(QStringLiteral("CS02_03_V01")).values;
        QCOMPARE(sent.value(3), QStringLiteral("B000001"));
        QCOMPARE(sent.value(7), QStringLiteral("2"));
        QCOMPARE(t.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("일자"));
        QVERIFY(t.model->rowCount() > 0);
        QCOMPARE(boxes.shownCount(), 2);
    }

    // A head-office user with "전체" and "대상별": the first column is "총판명" and its rows name the head
    // office's branches, not days.
    void headOfficeTargetsAreItsBranches()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        USER_INFO.USER_TYPE_CD = QStringLiteral("7001");
        USER_INFO.USER_CODE = QStringLiteral("H0001");
        kv::test::MsgBoxAnswerer boxes;
        TFRM_STATISTICS w;
        auto &t = w.tabs[StatsPeriod];
        t.target->clear();
        t.target->addImageItem(QString(), QStringLiteral("전체"), 0);
        t.target->setCurrentIndex(0);
        t.byTarget->setChecked(true);
        w.btnPeriodSearchClick();
        const QStringList sent = s.fx->lastRequest(QStringLiteral("CS02_03_V01")).values;
        QCOMPARE(sent.value(7), QStringLiteral("1"));
        QSet<QString> branches;
        for (const kvts::Dataset::Row &b : s.fx->data().rows(kvts::reference::tBr))
            if (b.value(9) == sent.value(2))
                branches.insert(b.value(1));
        QVERIFY(!branches.isEmpty());
        QCOMPARE(t.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("총판명"));
        QCOMPARE(t.model->rowCount(), int(branches.size()));
        for (int r = 0; r < t.model->rowCount(); ++r)
            QVERIFY2(branches.contains(t.model->index(r, 0).data().toString()),
                     qPrintable(t.model->index(r, 0).data().toString()));
        QCOMPARE(boxes.shownCount(), 0);
    }

    void shortStatisticsRowKeepsTheRowsBefore()
    {
        intaketest::Session s;
        QVERIFY(s.connected);
        branchUser();
        kv::test::MsgBoxAnswerer boxes;
        s.fx->addProcedure(QStringLiteral("CS02_08_V01"), QString(), [](const kvts::Request &, kvts::Dataset &) {
            QStringList full(25, QStringLiteral("1"));
            full[18] = QStringLiteral("1");
            QJsonObject payload = kvts::result(QStringLiteral("1"));
            payload.insert(QStringLiteral("OUT_ROW1"), kvts::textRows({full, QStringList{"9", "W9"}, full}));
            return kvts::Reply::pages({payload});
        });
        TFRM_STATISTICS w;
        auto &t = w.tabs[StatsRider];
        t.target->addImageItem(QStringLiteral("B000001"), QStringLiteral("데모지사"), 5000);
        t.target->setCurrentIndex(0);
        w.CPC_STATISTICS->setCurrentIndex(StatsRider);
        boxes.ok();
        w.btnPeriodSearchClick();
        QCOMPARE(boxes.last().text, kStatsReadError);
        QCOMPARE(t.model->rowCount(), 1);
    }

    // A double-click on a rider row opens the detailed performance of that rider over the searched days;
    // the screen is enabled again afterwards.
    void riderDoubleClickOpensTheDetail_data()
    {
        QTest::addColumn<int>("where");
        QTest::newRow("the grid's signal") << 0;
        QTest::newRow("the rider band kept at the left") << 1;
        QTest::newRow("a scrolled count cell") << 2;
    }
    void riderDoubleClickOpensTheDetail()
    {
        QFETCH(int, where);
        struct Recorder : kv::people::DetailGradeService
        {
            QList<kv::people::DetailGradeRequest> opened;
            void openDetailGrade(const kv::people::DetailGradeRequest &r) override { opened << r; }
        } recorder;
        kv::people::DetailGradeService *before = kv::people::detailGradeService();
        kv::people::setDetailGradeService(&recorder);
        branchUser();
        TFRM_STATISTICS w;
        auto &t = w.tabs[StatsRider];
        t.dayStart->setDate(QDate(2026, 2, 15));
        t.dayEnd->setDate(QDate(2026, 4, 1));
        QStringList cells;
        for (const StatsColumn &c : statsColumns(StatsRider))
            cells << (c.tag == 1   ? QStringLiteral("W00007")
                      : c.tag == 2 ? QStringLiteral("김배송")
                                   : QStringLiteral("0"));
        t.model->appendRow(cells);
        if (where == 0) {
            emit t.grid->doubleClicked(t.grid->model()->index(0, 0));
        } else {
            w.CPC_STATISTICS->setCurrentIndex(StatsRider);
            w.resize(700, 500);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            t.grid->horizontalScrollBar()->setValue(t.grid->horizontalScrollBar()->maximum());
            QCoreApplication::processEvents();
            QTableView *band = kv::grid::frozenView(*t.grid);
            QVERIFY(band && band->isVisible());
            QTableView *target = where == 1 ? band : t.grid;
            const int column = where == 1 ? 2 : t.model->columnCount() - 7; // "배송원명"; a rental count
            const QRect cell = target->visualRect(target->model()->index(0, column));
            QVERIFY(!cell.isEmpty());
            // A double-click: the first press and release, then the second press.
            QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(target->viewport(), Qt::LeftButton, {}, cell.center());
        }
        kv::people::setDetailGradeService(before);
        QCOMPARE(recorder.opened.size(), 1);
        QCOMPARE(recorder.opened[0].code, QStringLiteral("W00007"));
        QCOMPARE(recorder.opened[0].searchValue, QStringLiteral("김배송"));
        QCOMPARE(recorder.opened[0].findType, QStringLiteral("2"));
        QCOMPARE(recorder.opened[0].from, QDate(2026, 2, 15));
        QCOMPARE(recorder.opened[0].to, QDate(2026, 3, 14));
        QVERIFY(w.CPC_STATISTICS->isEnabled());
        QVERIFY(w.pnlStatus->isHidden());
    }
};

QTEST_MAIN(TstSettleWindows)
#include "tst_settlewindows.moc"
