/*
 * Checks that figures, names and times on several screens agree with what the test server holds or
 * sent. Each road opens its screen through the main window, lets the program load, then builds the
 * expected value on its own from the server's tables or from the journal of replies and compares
 * it with the text shown. Mismatches are gathered into a short list for the report, and empty
 * screens are made to fail so that a comparison over nothing does not pass. The roads return the
 * number of boxes they answered, and some also require that no box appeared.
 */
#include "road_formats.h"
#include "foundation/records/globals.h"
#include "mainwindow/desk/frm_dvry_set.h"
#include "mainwindow/desk/frm_main.h"
#include "msgboxanswerer.h"
#include "namedcontrol.h"
#include "orders/board/frm_ord.h"
#include "orders/board/sections/boardgroupbuttons.h"
#include "orders/board/sections/samedayfilterpanel.h"
#include "orders/past/frm_ord_old.h"
#include "orders/sameday/hubloads.h"
#include "orders/sameday/samedayboard.h"
#include "road_common.h"
#include "road_journal.h"
#include "road_logins.h"
#include "road_statistics.h"
#include "road_ui.h"
#include "serverfixture.h"
#include "session/money/moneyaccount.h"
#include "settlement/frm_calc_paysend.h"
#include "settlement/frm_calculate.h"
#include "settlement/frm_statistics.h"
#include "settlement/stats/statsmodel.h"
#include "settlement/stats/statsquery.h"
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <memory>

namespace kv::road {

namespace formats {

// Values of a server table's rows by a key column: key -> value.
QHash<QString, QString> serverColumn(kv::test::ServerFixture &fx, const QString &table, const char *key,
                                     const char *value)
{
    // The two columns are found by name, so the callers do not depend on their positions in the
    // table.
    kvts::Dataset &data = fx.server().data();
    const int k = data.column(table, QLatin1String(key)), v = data.column(table, QLatin1String(value));
    QHash<QString, QString> out;
    // An unknown column gives an empty map. Callers then find empty values, which their checks
    // treat as a failure.
    if (k < 0 || v < 0)
        return out;
    // When a key occurs twice the later row wins, because insert replaces the earlier value.
    for (const kvts::Dataset::Row &r : data.rows(table))
        out.insert(r.value(k), r.value(v));
    return out;
}

// The user clicks into an amount box right of its text and types the digits.
QString typeAfterText(QLineEdit *box, const QString &digits)
{
    // The click lands three pixels inside the right edge, which puts the cursor behind the text
    // already there. With "0" in the box the digits arrive after that zero, so a box that kept it
    // would hold "01000" for a typed "1000".
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
    QTest::keyClicks(box, digits);
    return box->text();
}

// The text of the page a browser shows, read until done() accepts it or the time is up (the page answers
// asynchronously: each answer is waited for before the next question).
QString pageTextWhen(QWebEngineView *view, const std::function<bool(const QString &)> &done, int timeoutMs)
{
    // Declared outside the wait so that the last text read is returned even when the time runs
    // out; the caller can then report what the page did show.
    QString text;
    (void)QTest::qWaitFor(
        [&] {
            const QVariant answer =
                roadui::pageValue(view, QStringLiteral("document.body ? document.body.innerText : ''"), 2000);
            // An invalid answer leaves the previous text in place and counts as not done, so the
            // wait goes on.
            if (answer.isValid())
                text = answer.toString();
            return answer.isValid() && done(text);
        },
        timeoutMs);
    return text;
}

// "항목별내역": every amount shows as the server sent it, with thousands separators (an empty one empty).
void itemDetailAmounts(kv::test::ServerFixture &fx, TFRM_CALCULATE *w, const Check &add)
{
    roadui::clickTab(w->CPC_CALCULATE, 1);
    // Taken before the search, so the rows compared are those of this search and not of an earlier
    // load.
    const qsizetype mark = fx.journal().size();
    QTest::mouseClick(w->btnCashDTSearch, Qt::LeftButton);
    const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, QStringLiteral("CS04_04_V02"));
    const QAbstractItemModel *m = w->cxGridBandCashDetail->model();
    QStringList wrong;
    int grouped = 0;
    // Stops at the shorter of the two lists to stay in range. A difference in length is still
    // caught, as the check below compares the two counts.
    for (int r = 0; r < m->rowCount() && r < sent.rows.size(); ++r) {
        // Column c of the grid is compared with item c of the server's row; column 0 is left out
        // of the amounts.
        for (int c = 1; c <= 13; ++c) {
            const QString server = sent.rows.at(r).value(c);
            // An empty item must stay empty instead of turning into "0", which is what toLongLong
            // would make of it. An item "12500" is expected as "12,500".
            const QString expected = server.isEmpty() ? QString() : kv::session::formatAmount(server.toLongLong());
            const QString shown = m->index(r, c).data(Qt::DisplayRole).toString();
            // At most five mismatches are kept to hold the report short; one is enough to fail the
            // check.
            if (shown != expected && wrong.size() < 5)
                wrong << QStringLiteral("row %1 column %2: \"%3\" for %4").arg(r).arg(c).arg(shown, server);
            // Adds one for each cell with a comma. The count goes into the report and does not
            // decide the result.
            grouped += shown.contains(QLatin1Char(','));
        }
    }
    add(QStringLiteral("\"항목별내역\" shows each amount the server sent with thousands separators"),
        !sent.rows.isEmpty() && m->rowCount() == sent.rows.size() && wrong.isEmpty(),
        QStringLiteral("%1 rows shown of %2; %3 grouped cells; %4")
            .arg(m->rowCount())
            .arg(sent.rows.size())
            .arg(grouped)
            .arg(wrong.isEmpty() ? QStringLiteral("all as sent") : wrong.join(QStringLiteral(", "))));
}

// "머니송금": the amount typed after the box's "0" and the confirmation show the amount the server received,
// grouped.
int transferAmount(kv::test::ServerFixture &fx, TFRM_CALCULATE *w, kv::test::MsgBoxAnswerer &boxes, const Check &add)
{
    const QString name = QStringLiteral("a transfer typed as \"2500\" shows \"2,500\" in its box and its "
                                        "confirmation, and the server receives 2500 once");
    roadui::clickTab(w->CPC_CALCULATE, w->pgPaySend);
    if (w->targetModel()->rowCount() == 0) {
        add(name, false, QStringLiteral("no receivers listed"));
        return 0;
    }
    // Row 0 of the filter is the first receiver left after filtering, so the click goes to a row
    // the user can see.
    roadui::clickSourceCell(w->cxGridPaySendTarget, w->targetFilter()->index(0, 2));
    // The transfer must add exactly one request to this count, which is how sending twice would be
    // noticed.
    const qsizetype before = fx->requests(QStringLiteral("CS01_21_V03")).size();
    // The PIN comes from the server's own data, so the road still matches when that data sets
    // another one.
    const QString pin = fx.server().data().value(QStringLiteral("MONEY_PIN"), QStringLiteral("1234"));
    // Shared pointers copied into the lambda keep the two texts alive as long as the timer's
    // connection. If the payment window never shows, the timer can still fire after this function
    // has returned, when references to locals would be invalid.
    auto typed = std::make_shared<QString>(), confirm = std::make_shared<QString>();
    // The timer does the work inside the payment window, because the click that opens it is
    // followed straight by the reading of the results. It is therefore started before that click,
    // and the window as its parent ends it if it is never used.
    auto *timer = new QTimer(w);
    QObject::connect(timer, &QTimer::timeout, w, [timer, w, pin, typed, confirm] {
        TFRM_CALC_PAYSEND *p = w->FRM_CALC_PAYSEND;
        if (!p || !p->isVisible())
            return;
        // Stopped before anything is typed, since the simulated input can run events and a second
        // tick would enter the amount again. deleteLater is used because the timer is still inside
        // its own signal.
        timer->stop();
        timer->deleteLater();
        *typed = typeAfterText(p->edtPaySendSendAmt, QStringLiteral("2500"));
        roadui::typeInto(p->edtPaySendPinNo, pin);
        QTest::mouseClick(p->btnPaySend, Qt::LeftButton);
        *confirm = p->lbRecvCash->text();
        // The confirmation amount has to be copied before this click, while the confirmation is
        // still in front.
        QTest::mouseClick(p->btnConfirmYes, Qt::LeftButton);
    });
    timer->start(20);
    const int shown = boxes.shownCount();
    boxes.ok();
    QTest::mouseClick(w->btnPaySend, Qt::LeftButton);
    const QList<kvts::Request> sent = fx->requests(QStringLiteral("CS01_21_V03"));
    // Item 6 is the amount. With no new request, or more than one, the amount stays empty and the
    // check fails.
    const QString amount = sent.size() == before + 1 ? sent.constLast().values.value(6) : QString();
    const QString expected = kv::session::formatAmount(amount.toLongLong());
    // The request must hold the plain digits "2500", while the box and the confirmation must both
    // equal the grouped form of that same amount.
    add(name, amount == QLatin1String("2500") && *typed == expected && *confirm == expected,
        QStringLiteral("box \"%1\", confirmation \"%2\"; %3 sent, amount %4")
            .arg(*typed, *confirm)
            .arg(sent.size() - before)
            .arg(amount));
    return boxes.shownCount() - shown;
}

// "출금": the amount typed after the box's "0" is the amount the server records.
int withdrawalAmount(kv::test::ServerFixture &fx, TFRM_CALCULATE *w, kv::test::MsgBoxAnswerer &boxes, const Check &add)
{
    const QString name = QStringLiteral("a withdrawal typed as \"1000\" over the box's \"0\" shows \"1000\" and the "
                                        "server records 1000");
    roadui::clickTab(w->CPC_CALCULATE, 0);
    QTest::mouseClick(w->CBT_WITHDRAWAL, Qt::LeftButton);
    // Without the panel the remaining steps would type into hidden boxes, so the road reports this
    // and stops here.
    if (w->CGB_WITHDRAWAL->isHidden()) {
        add(name, false, QStringLiteral("the withdrawal panel stays hidden"));
        return 0;
    }
    // The panel's balance is the one the server keeps, and the status bar shows the same figure once the user
    // has clicked it to reload (it reloads by itself once a minute).
    const QString balance = kv::session::formatAmount(
        fx.server().data().value(QStringLiteral("MONEY_BALANCE"), QStringLiteral("50000")).toLongLong());
    // The balance is the fourth status panel. The size is tested first, and a missing panel
    // becomes a failed check instead of a read out of range.
    QLabel *status = FRM_MAIN->DSB_STATUS_PANELS.size() > 3 ? FRM_MAIN->DSB_STATUS_PANELS.at(3) : nullptr;
    if (status)
        QTest::mouseClick(status, Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return status && status->text().contains(QLatin1Char(':') + balance); }, 15000);
    // The colon is part of the text searched for, so a longer figure does not pass: ":50,000" is
    // not found in ":150,000".
    add(QStringLiteral("the withdrawal panel's \"머니잔액\" and the status bar show the balance the server keeps"),
        w->CTE_NOW_CASH1->text() == balance && status && status->text().contains(QLatin1Char(':') + balance),
        QStringLiteral("server %1; panel \"%2\"; status bar \"%3\"")
            .arg(balance, w->CTE_NOW_CASH1->text(), status ? status->text() : QString()));
    // Read before typing, because the check also requires that the box started at "0".
    const QString start = w->CTE_WITHDRAWAL_AMT->text();
    const QString typed = typeAfterText(w->CTE_WITHDRAWAL_AMT, QStringLiteral("1000"));
    roadui::typeInto(w->CTE_WITHDRAWAL_PINNO,
                     fx.server().data().value(QStringLiteral("MONEY_PIN"), QStringLiteral("1234")));
    // Counted before the withdrawal, so that the new record can be told from those already in the
    // table.
    const qsizetype before = fx.server().data().rows(QStringLiteral("settle_withdrawals")).size();
    QTest::mouseClick(w->CBT_PAY_WITHDRAWAL, Qt::LeftButton);
    const int shown = boxes.shownCount();
    // Two answers are queued ahead of the final confirmation, one for each of two boxes in turn.
    boxes.ok().ok();
    QTest::mouseClick(w->btnConfirmYes, Qt::LeftButton);
    const QList<kvts::Dataset::Row> recorded = fx.server().data().rows(QStringLiteral("settle_withdrawals"));
    // The amount is the first item of the newest record, and it is taken when exactly one record
    // was added.
    const QString amount = recorded.size() == before + 1 ? recorded.constLast().value(0) : QString();
    // The typed text is compared with the recorded amount as well as with "1000". Unlike the
    // transfer box, this one is expected to show the digits without a separator.
    add(name, start == QLatin1String("0") && typed == amount && amount == QLatin1String("1000"),
        QStringLiteral("box started \"%1\", showed \"%2\"; %3 recorded, amount %4; boxes %5")
            .arg(start, typed)
            .arg(recorded.size() - before)
            .arg(amount, boxes.texts().mid(shown).join(QStringLiteral(" / "))));
    return boxes.shownCount() - shown;
}

} // namespace formats

// Runs the three amount checks on one settlement screen. Each of them brings its own tab forward,
// and the item detail check queues no answers, so it adds nothing to the returned count.
int moneyFormatsRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add)
{
    QTest::mouseClick(FRM_MAIN->btnMainTopCalculate, Qt::LeftButton);
    // The global is read after the click, when the main window has had the chance to open the
    // screen.
    TFRM_CALCULATE *w = FRM_CALCULATE;
    if (!w || !w->isVisible()) {
        add(QStringLiteral("\"정산\" shows the settlement screen"), false, {});
        return 0;
    }
    formats::itemDetailAmounts(fx, w, add);
    int answered = formats::transferAmount(fx, w, boxes, add);
    answered += formats::withdrawalAmount(fx, w, boxes, add);
    return answered;
}

// Opens the dialog from the order screen, reads the page inside it and compares both the posted
// form and the page with the group the server's tables give for the selected branch.
int groupSettingsPageRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add)
{
    const QString name = QStringLiteral("\"배송그룹설정\" shows the settings page of the branch's delivery group "
                                        "as the server answers it");
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    // The button is looked up by its object name, and not before FRM_ORD is known to exist.
    QPushButton *button = FRM_ORD ? kv::test::namedControl<QPushButton>(FRM_ORD, "btnDvryGrpSet") : nullptr;
    if (!button || !button->isVisible()) {
        add(name, false, QStringLiteral("the button is not shown"));
        return 0;
    }
    const QString path = QStringLiteral("/contract/pay_send.php");
    // Posts to this path are counted from here, so exactly one new post is required for one
    // opening.
    const qsizetype before = fx->httpRequests(path).size();
    const int shown = boxes.shownCount();
    QString page, branch;
    // The handler works while the dialog is open and has to close it itself with the close button.
    const bool opened = roadrun::answerModal<TFRM_DVRY_SET>(
        button,
        [&](TFRM_DVRY_SET *d) {
            // Copied while the dialog exists. The expected group is worked out from this branch
            // afterwards.
            branch = d->ccbBrDvrySelected->currentData().toString();
            page = formats::pageTextWhen(
                d->Chromium1,
                [](const QString &text) {
                    // Either word ends the wait, so a page that reports a wrong request does not
                    // use up the whole time. Whether the page is the right one is decided by the
                    // check below.
                    return text.contains(QStringLiteral("인증")) || text.contains(QStringLiteral("잘못된"));
                },
                20000);
            QTest::mouseClick(d->CBT_PEOPLE_POINT_CLOSE, Qt::LeftButton);
        },
        30000);
    const QList<kvts::HttpRequest> posts = fx->httpRequests(path);
    // Left empty unless exactly one post was made, which then fails both body comparisons.
    const QString body = posts.size() == before + 1 ? QString::fromUtf8(posts.constLast().body) : QString();
    const QString type = formats::serverColumn(fx, QStringLiteral("ref_br"), "BR_CODE", "DVRY_TYPE_CD").value(branch);
    // Looks through the top-level windows for a settings dialog still visible, so a dialog that
    // ignored the close button is noticed.
    bool closed = true;
    for (QWidget *top : QApplication::topLevelWidgets())
        closed = closed && !(qobject_cast<TFRM_DVRY_SET *>(top) && top->isVisible());
    // The group must stand between two separators at the end of the body: for group "7" the body
    // ends in "│7│", so "│17│" does not pass. The empty test on type matters because an unknown
    // branch gives an empty group. No box may appear, so a passing run returns 0.
    add(name,
        !type.isEmpty() && body.startsWith(QStringLiteral("sData=CS│")) &&
            body.endsWith(QChar(0x2502) + type + QChar(0x2502)) &&
            page.contains(QStringLiteral("배송그룹 설정 (%1)").arg(type)) && opened && closed &&
            boxes.shownCount() == shown,
        QStringLiteral("branch %1 (group %2); %3 posts; page \"%4\"; closed %5")
            .arg(branch, type)
            .arg(posts.size() - before)
            .arg(page.simplified().left(80))
            .arg(closed));
    return boxes.shownCount() - shown;
}

// Works out the expected name of each row from the server's tables, going from store to branch to
// group to name, and compares it with the text shown in two columns.
int pastGroupNamesRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add)
{
    const QString name = QStringLiteral("\"과거배송\" names each order's delivery groups as the server's code list "
                                        "does");
    const int shown = boxes.shownCount();
    QTest::mouseClick(FRM_MAIN->cxButton14, Qt::LeftButton);
    TFRM_ORD_OLD *w = FRM_ORD_OLD;
    if (!w || !w->isVisible()) {
        add(name, false, QStringLiteral("the past-order window is not shown"));
        return 0;
    }
    roadui::click(w->CLB_DAYTERM);
    // The menu entry is found by its object name "N4" and skipped when absent; the check then
    // works on the rows the window already lists.
    if (QAction *week = w->PPM_DATE->findChild<QAction *>(QStringLiteral("N4")))
        roadui::clickMenuItem(w->PPM_DATE, week);
    // The server's groups: a store's branch, a branch's group, a group's name ("O8" codes).
    const QHash<QString, QString> storeBranch =
        formats::serverColumn(fx, QStringLiteral("ref_stores"), "ST_CODE", "BR_CODE");
    const QHash<QString, QString> branchGroup =
        formats::serverColumn(fx, QStringLiteral("ref_br"), "BR_CODE", "DVRY_TYPE_CD");
    // In the code table item 0 is the kind of code, item 2 the code and item 3 its name. Other
    // kinds are left out, since the same code could also occur there under another name.
    QHash<QString, QString> groupName;
    for (const kvts::Dataset::Row &r : fx.server().data().rows(QStringLiteral("ref_codes")))
        if (r.value(0) == QLatin1String("O8"))
            groupName.insert(r.value(2), r.value(3));
    const kv::TextRowModel *m = w->mainModel();
    const int store = m->columnOf(QStringLiteral("CTV_MAIN_ORD_ST_CODE"));
    QStringList wrong;
    int checked = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        // A break anywhere in the chain gives an empty name, as QHash returns an empty string for
        // an unknown key. For example, a store mapped to B1, B1 to group 3 and 3 to a name expects
        // that name.
        const QString expected = groupName.value(branchGroup.value(storeBranch.value(m->cell(r, store).toString())));
        // Both columns are held to the same expected name, so each row adds two to the cells
        // checked.
        for (const char *column : {"CTV_MAIN_ST_DVRY_TYPE_CD", "CTV_MAIN_CTH_DVRY_TYPE_CD"}) {
            const QString shown = m->index(r, m->columnOf(QLatin1String(column))).data(Qt::DisplayRole).toString();
            ++checked;
            // An empty expected name counts as wrong even when the cell is empty too; otherwise a
            // store unknown to the tables would pass.
            if ((expected.isEmpty() || shown != expected) && wrong.size() < 5)
                wrong << QStringLiteral("%1 %2: \"%3\" for \"%4\"")
                             .arg(m->cell(r, m->columnOf(QStringLiteral("CTV_MAIN_ORD_NO"))).toString(),
                                  QLatin1String(column), shown, expected);
        }
    }
    // At least one cell must have been checked, so an empty order list fails.
    add(name, checked > 0 && wrong.isEmpty(),
        QStringLiteral("%1 cells; %2")
            .arg(checked)
            .arg(wrong.isEmpty() ? QStringLiteral("all named") : wrong.join(QStringLiteral(", "))));
    // Returns to the order screen, which this same button opens in the group settings road.
    QTest::mouseClick(FRM_MAIN->cxButton5, Qt::LeftButton);
    return boxes.shownCount() - shown;
}

// Runs the same statistics search twice, by target and by period, and checks the rows of each
// grouping. The two totals must agree, because they add up the same fees in different ways.
int statisticsGroupingRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add)
{
    using namespace kv::settlement;
    const QString name =
        QStringLiteral("\"기간별 정산 통계\" by target lists the server's branches under \"대상명\", by "
                       "period the days under \"일자\", with one total");
    const int shown = boxes.shownCount();
    QTest::mouseClick(FRM_MAIN->btnMainTopStatistic, Qt::LeftButton);
    TFRM_STATISTICS *w = FRM_STATISTICS;
    if (!w || !w->isVisible()) {
        add(name, false, QStringLiteral("no statistics screen"));
        return 0;
    }
    // A reference to the screen's own tab, so the widgets and model used below are the ones on
    // display.
    TFRM_STATISTICS::Tab &t = w->tabs[StatsAccount];
    roadui::clickTab(w->CPC_STATISTICS, t.page);
    if (!t.byTarget || !t.byTarget->isVisible()) {
        add(name, false, QStringLiteral("no \"대상별\" choice"));
        return 0;
    }
    // The label is the first column the grid shows; the total is taken under "배달대행료 (플랫폼사 세무처리)"
    // / "전체".
    int label = -1, first = -1;
    // label keeps the first column that is not hidden. The fee column is recognised by its band
    // together with its own header, because "전체" alone does not say which band it belongs to.
    for (int c = 0; c < t.model->columnCount(); ++c) {
        if (label < 0 && !t.grid->isColumnHidden(c))
            label = c;
        if (t.model->headerData(c, Qt::Horizontal, kv::kHeaderBandRole).toString() ==
                QStringLiteral("배달대행료\n(플랫폼사 세무처리)") &&
            t.model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("전체"))
            first = c;
    }
    if (label < 0 || first < 0) {
        add(name, false, QStringLiteral("the grid shows no label column or no \"전체\" under the platform fees"));
        return 0;
    }
    // What one search produced: the label header, the labels shown and sent, the values of the
    // request and the fee total. It is a copy, since the second search replaces the rows in the
    // model.
    struct Search
    {
        QString header;
        QStringList labels, sentLabels, sentValues;
        qint64 total = 0;
    };
    // Chooses a grouping, searches and collects the result. The mark is taken after the choice and
    // before the search, so the reply read is the one this search caused.
    const auto search = [&](QRadioButton *grouping) {
        Search s;
        roadui::click(grouping);
        const qsizetype mark = fx.journal().size();
        QTest::mouseClick(t.search, Qt::LeftButton);
        const roadjournal::Sent sent = roadjournal::sentSince(fx, mark, statsTabProcedure(StatsAccount, false));
        s.sentValues = sent.values;
        for (const QStringList &r : sent.rows)
            s.sentLabels << r.value(1);
        // Read after the search, as the same column is headed "대상명" in one grouping and "일자" in
        // the other.
        s.header = t.model->headerData(label, Qt::Horizontal).toString();
        for (int r = 0; r < t.model->rowCount(); ++r) {
            s.labels << t.model->cell(r, label);
            // Rounded row by row into a whole number, so the two totals can be compared exactly
            // without floating-point remainders.
            s.total += std::llround(statsValue(t.model->cell(r, first)));
        }
        // Sorted because the comparison is about which labels appear, not about their order in the
        // grid.
        s.labels.sort();
        s.sentLabels.sort();
        return s;
    };
    const Search byTarget = search(t.byTarget);
    QStringList branches;
    // Item 2 of the request selects the branches by their item 9, and item 1 is the label expected
    // in the grid. The list thus comes from the server's table and not from the reply being
    // checked.
    for (const kvts::Dataset::Row &b : fx.server().data().rows(QStringLiteral("ref_br")))
        if (b.value(9) == byTarget.sentValues.value(2))
            branches << b.value(1);
    branches.sort();
    const Search byPeriod = search(t.byPeriod);
    const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // Starts false when there are no rows, so an empty result is not taken for a list of valid
    // dates.
    bool dates = !byPeriod.labels.isEmpty();
    for (const QString &l : byPeriod.labels)
        dates = dates && date.match(l).hasMatch();
    // Branch rows of 3000 and 2000 and day rows of 1000 and 4000 would both give 5000, which is
    // the agreement asked for. The total must also be above zero, as two empty columns would agree
    // as well.
    add(name,
        byTarget.header.contains(QStringLiteral("대상명")) && !branches.isEmpty() && byTarget.labels == branches &&
            byTarget.sentLabels == branches && byPeriod.header.contains(QStringLiteral("일자")) && dates &&
            byTarget.total > 0 && byTarget.total == byPeriod.total && boxes.shownCount() == shown,
        QStringLiteral("by target [%1] under \"%2\" (the server's branches [%3]), total %4; by period %5 rows under "
                       "\"%6\", total %7")
            .arg(byTarget.labels.join(QStringLiteral(", ")), byTarget.header.simplified(),
                 branches.join(QStringLiteral(", ")))
            .arg(byTarget.total)
            .arg(byPeriod.labels.size())
            .arg(byPeriod.header.simplified())
            .arg(byPeriod.total));
    return boxes.shownCount() - shown;
}

int hubLegTimesRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add)
{
    const QString name = QStringLiteral("the hub legs' \"수정일자\" are the change times the server sent last");
    const int shown = boxes.shownCount();
    // The hub legs load once "물류 배송 현황" is on in "설정".
    const kv::TextRowModel *m = FRM_ORD->sameDayBoard()->hub.model();
    // The switch comes before the wait because the model has no legs to show until they are
    // loaded.
    roadrun::setSettingsSwitch("chkSameDayHub", true);
    (void)roadrun::waitPolls([m] { return m->rowCount() > 0; }, 3);
    // The journal is read from its start and insert replaces earlier entries, so the time left for
    // a leg is the one sent last.
    QHash<QString, QString> sentTime; // order_leg -> item 10 of its latest row
    for (const kvts::JournalEntry &e : fx.journal()) {
        // Requests and the replies of other procedures are passed over; the rows wanted are in the
        // hub list's own replies.
        if (!e.isReply() || e.procedure != kv::orders::HubLegList::kProc)
            continue;
        for (const QString &payload : e.payloads)
            for (const QJsonValue &row :
                 QJsonDocument::fromJson(payload.toUtf8()).object().value(QStringLiteral("OUT_ROW1")).toArray()) {
                // The items are joined the way the grid's key column is written: order "1001" with
                // leg "2" becomes "1001_2".
                const QStringList items = row.toString().split(QChar(0x2502));
                sentTime.insert(items.value(0) + QLatin1Char('_') + items.value(1), items.value(10));
            }
    }
    const int key = m->columnOf(QStringLiteral("grdHUBCol_Key"));
    const int mod = m->columnOf(QStringLiteral("grdHUBCol_MOD_DATE"));
    // The pattern has no end mark, so further characters after the seconds are accepted here; the
    // comparison with the sent text still has to match in full.
    const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}"));
    QStringList wrong;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString shown = m->index(r, mod).data(Qt::DisplayRole).toString();
        const QString leg = m->cell(r, key).toString();
        // The form is tested as well as equality, because a leg without a sent time gives an empty
        // string and would match an empty cell.
        if ((!dateTime.match(shown).hasMatch() || shown != sentTime.value(leg)) && wrong.size() < 5)
            wrong << QStringLiteral("%1: \"%2\" (sent \"%3\")").arg(leg, shown, sentTime.value(leg));
    }
    // At least one leg must be listed, so a list that never loaded fails here.
    add(name, m->rowCount() > 0 && wrong.isEmpty(),
        QStringLiteral("%1 legs; %2")
            .arg(m->rowCount())
            .arg(wrong.isEmpty() ? QStringLiteral("all as sent") : wrong.join(QStringLiteral(", "))));
    return boxes.shownCount() - shown;
}

// Counts the user's parcels from the journal by the rule below and waits until the label "전체"
// shows that number.
int sameDayTotalRoad(kv::test::ServerFixture &fx, kv::test::MsgBoxAnswerer &boxes, const formats::Check &add)
{
    const int shown = boxes.shownCount();
    (void)roadrun::sameDayTabInFront();
    // Worked out anew at each call, because further replies can reach the journal while the road
    // is waiting.
    const auto expected = [&fx] {
        QHash<QString, QStringList> latest; // order -> its last row
        for (const kvts::JournalEntry &e : fx.journal()) {
            if (!e.isReply() || e.procedure != QLatin1String("CS01_32_V02"))
                continue;
            for (const QString &payload : e.payloads)
                for (const QJsonValue &row :
                     QJsonDocument::fromJson(payload.toUtf8()).object().value(QStringLiteral("OUT_ROW1")).toArray()) {
                    const QStringList items = roadjournal::rowCells(row);
                    // Keyed by the order number in item 0, so a parcel sent again in a later reply
                    // is counted once, by its newest row.
                    latest.insert(items.value(0), items);
                }
        }
        const QString br = USER_INFO.BR.str();
        int mine = 0;
        for (const QStringList &v : std::as_const(latest)) {
            // The user's branch may stand in any of four items of the row; one match is enough.
            const bool branch = v.value(83) == br || v.value(36) == br || v.value(40) == br || v.value(52) == br;
            // When SAMEDAY_NORMAL_TYPE is not 1, every parcel counts. When it is 1, a row that
            // matches neither the branch nor the delivery group counts unless item 67 is "2": with
            // "1" there it is counted, with "2" it is not.
            mine += branch || v.value(29) == USER_INFO.ST_DVRY_TYPE_CD.str() || USER_INFO.SAMEDAY_NORMAL_TYPE != 1 ||
                    v.value(67) != QLatin1String("2");
        }
        return mine;
    };
    // The label and the expected number are both read afresh at each poll, so a reply arriving in
    // between does not leave an old number to compare with.
    const bool same = roadrun::waitPolls(
        [&] {
            return kv::test::namedControl<QLabel>(FRM_ORD, "edSameDayTotal")->text() == QString::number(expected());
        },
        3);
    // The expected count must be above zero, or a label of "0" over an empty journal would pass.
    // The hub legs are given in the detail so that a total including them can be recognised.
    add(QStringLiteral("the same-day \"전체\" counts the user's parcels the server listed, not the hub legs"),
        same && expected() > 0,
        QStringLiteral("\"전체\" %1; the server listed %2 of the user's parcels; %3 hub legs")
            .arg(kv::test::namedControl<QLabel>(FRM_ORD, "edSameDayTotal")->text())
            .arg(expected())
            .arg(FRM_ORD->sameDayBoard()->hub.model()->rowCount()));
    return boxes.shownCount() - shown;
}

} // namespace kv::road
