// The add-on editor as a window: the add-on list, its search, its save with the replies, and closing with
// checks unsaved.
#include "goodseditors_testkit.h"

using namespace goodseditorstest;

// Each test opens the editor on the seeded store with proc_AddGoodsList(), works its controls or
// its model, and compares the model, the recorded boxes and the recorded host calls.
class TstAddOnEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        // Runs before each data row too, so every row starts from the same goods and links.
        seedStore();
        USER_INFO.ID = QStringLiteral("kim");
        LAN_NET_FAIL = QStringLiteral("네트워크 실패");
        // The expected box texts below start with these words, followed by a line break and the
        // server's message.
        LAN_SAVED = QStringLiteral("저장했습니다.");
        LAN_FAIL = QStringLiteral("실패했습니다.");
    }
    void cleanup()
    {
        ST_LIST.clear();
        gsl_StNo.clear();
    }

    // The add-on list: the other live numbered goods, the linked ones checked; a link to a deleted goods
    // shows no row.
    void addOnList()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_ADDGOODS editor(calls, host);
        editor.proc_AddGoodsList(QStringLiteral("S1"), QStringLiteral("00001"));
        QStringList rows;
        for (int r = 0; r < editor.model.rowCount(); ++r)
            rows << editor.model.cell(r, AddOnGridModel::GoodsNo).toString() + QLatin1Char('/') +
                        editor.model.cell(r, AddOnGridModel::Check).toString() + QLatin1Char('/') +
                        editor.model.cell(r, AddOnGridModel::LinkNo).toString() + QLatin1Char('/') +
                        editor.model.cell(r, AddOnGridModel::Price).toString();
        // Left out are the opened goods 00001, the deleted 00004 and the one without a number;
        // 00003 stays although its status is "5". The price is the goods' own delivery price,
        // 9000, not the 7000 stored with the link. An unlinked goods has an empty link number,
        // hence the double slash.
        QCOMPARE(rows, (QStringList{"00002/Y/00002/9000", "00003/N//9000"}));
        QCOMPARE(editor.model.data(editor.model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // No store S9 is seeded: the rows of the earlier goods must go, not stay on show.
        editor.proc_AddGoodsList(QStringLiteral("S9"), QStringLiteral("00001"));
        QCOMPARE(editor.model.rowCount(), 0);
    }

    // "찾기" (or Enter released on it) focuses the next goods whose name holds the text; past the last hit
    // it says so and starts over; closing starts the next search from the top.
    void addOnSearch()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_ADDGOODS editor(calls, host);
        editor.proc_AddGoodsList(QStringLiteral("S1"), QStringLiteral("00001"));
        editor.show();
        editor.edtAddGoodsSearchText->setText(QStringLiteral("탕"));
        editor.btnAddGoodsWordSearch->click();
        QCOMPARE(editor.cxGridProductAddGoods->currentIndex().row(), 1);
        // The counter holds the row where the next search starts: the hit was row 1, so 2.
        QCOMPARE(editor.FIGOODS_SEARCH_ADD_GOODS, 2);
        kv::test::MsgBoxAnswerer boxes;
        // The answer is set up before the key release, because the box opens while that call is
        // still running.
        boxes.ok();
        // The search starts at row 2 of a two-row list, so it finds nothing, reports it and sets
        // the counter back to 0.
        QTest::keyRelease(editor.btnAddGoodsWordSearch, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{"찾는 검색어가 더이상 없습니다."});
        QCOMPARE(editor.FIGOODS_SEARCH_ADD_GOODS, 0);
        editor.edtAddGoodsSearchText->setText(QStringLiteral("짬"));
        editor.btnAddGoodsWordSearch->click();
        // Row 0 can be found only because the search began at the top again.
        QCOMPARE(editor.cxGridProductAddGoods->currentIndex().row(), 0);
        editor.btnAddGoodsCloseClick();
        QCOMPARE(editor.FIGOODS_SEARCH_ADD_GOODS, 0);
    }

    // Checks, the select-all box, and what "저장" sends and does with each reply.
    void addOnSave_data()
    {
        // "r<row>" toggles a row, "all"/"none" clicks the box; "linkless" first: the goods 00002, which has
        // no add-ons, instead of 00001
        QTest::addColumn<QString>("clicks");
        // The state of the select-all box after the clicks and before the save.
        QTest::addColumn<bool>("allBox");
        // One list per sent line: store, "1" for linked or "0" for unlinked, the opened goods, the
        // add-on goods, and the line's place among the sent lines, from 0. No lines means no
        // request.
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("hostCalls");
        QTest::addColumn<bool>("visible");
        // The recount comes before the goods screen hears of the change, and the comparison holds
        // that order.
        const QStringList saved{"recount 00001 2", "changed S1 00001"};
        QTest::newRow("unchanged: the linked goods is sent again")
            << "" << false << QList<QStringList>{{"S1", "1", "00001", "00002", "0"}} << replyText("1", "ok")
            << QStringList{"저장했습니다.\r\nok"} << saved << false;
        // Row 0 is checked already through its link, so checking row 1 makes every row checked and
        // the box follows.
        QTest::newRow("a new check fills the box")
            << "r1" << true
            << QList<QStringList>{{"S1", "1", "00001", "00002", "0"}, {"S1", "1", "00001", "00003", "1"}}
            << replyText("1", "ok") << QStringList{"저장했습니다.\r\nok"} << saved << false;
        QTest::newRow("unchecking a link sends 0")
            << "r0" << false << QList<QStringList>{{"S1", "0", "00001", "00002", "0"}} << replyText("1", "ok")
            << QStringList{"저장했습니다.\r\nok"} << saved << false;
        // Row 1 had no link and ends without a check, so it gives no line; a linked row left
        // unchecked would give one with "0".
        QTest::newRow("checked and unchecked again: nothing for it")
            << "r1,r1" << false << QList<QStringList>{{"S1", "1", "00001", "00002", "0"}} << replyText("1", "ok")
            << QStringList{"저장했습니다.\r\nok"} << saved << false;
        QTest::newRow("select all") << "all" << true
                                    << QList<QStringList>{{"S1", "1", "00001", "00002", "0"},
                                                          {"S1", "1", "00001", "00003", "1"}}
                                    << replyText("1", "ok") << QStringList{"저장했습니다.\r\nok"} << saved << false;
        // For 00002 the rows are 00001 and 00003, neither linked. After all the toggles no row is
        // checked, so the save sends nothing, shows no box and leaves the editor open.
        QTest::newRow("none checked, nothing changed: nothing sent")
            << "linkless,all,none,r1,r1" << false << QList<QStringList>{} << replyText("1") << QStringList()
            << QStringList() << true;
        QTest::newRow("refused: stays with its marks")
            << "r1" << true
            << QList<QStringList>{{"S1", "1", "00001", "00002", "0"}, {"S1", "1", "00001", "00003", "1"}}
            << replyText("7", "안됨") << QStringList{"실패했습니다.\r\n7:안됨"} << QStringList() << true;
        // The server may or may not have stored the links, so the goods screen is told to read
        // them again, but no recount is made and the editor stays open.
        QTest::newRow("no reply: unknown, the links read again")
            << "" << false << QList<QStringList>{{"S1", "1", "00001", "00002", "0"}} << "none"
            << QStringList{kv::unknownOutcomeText()} << QStringList{"changed S1 00001"} << true;
        QTest::newRow("unreadable reply: the same")
            << "" << false << QList<QStringList>{{"S1", "1", "00001", "00002", "0"}} << "<html>"
            << QStringList{kv::unknownOutcomeText()} << QStringList{"changed S1 00001"} << true;
    }
    void addOnSave()
    {
        QFETCH(QString, clicks);
        QFETCH(QList<QStringList>, lines);
        QFETCH(QString, reply);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_ADDGOODS editor(calls, host);
        // Skipping empty parts turns "" into no steps at all instead of one empty step.
        QStringList steps = clicks.split(u',', Qt::SkipEmptyParts);
        // value(0) gives an empty string for an empty list, so a row without clicks needs no check
        // of its own.
        const bool linkless = steps.value(0) == QLatin1String("linkless");
        if (linkless)
            steps.removeFirst();
        editor.proc_AddGoodsList(QStringLiteral("S1"), linkless ? QStringLiteral("00002") : QStringLiteral("00001"));
        editor.show();
        for (const QString &c : steps) {
            if (c == QLatin1String("all") || c == QLatin1String("none")) {
                // The box is first set to the opposite state because click() flips it: for "all"
                // it goes to unchecked, then the click checks it. The end state is thus the named
                // one, whatever the rows had made of the box.
                editor.chkAddGoodsAll->setChecked(c == QLatin1String("none"));
                editor.chkAddGoodsAll->click();
            } else {
                const QModelIndex cell = editor.model.index(c.mid(1).toInt(), AddOnGridModel::Check);
                // Toggled through the model's check role, with the new state taken from the row's
                // present one, so "r1,r1" ends where it began.
                editor.model.setData(cell, editor.model.isChecked(cell.row()) ? Qt::Unchecked : Qt::Checked,
                                     Qt::CheckStateRole);
            }
        }
        QTEST(editor.chkAddGoodsAll->isChecked(), "allBox");
        // For "none" the queue of replies stays empty, and the save then has to report an unknown
        // outcome.
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        editor.btnAddGoodsSave->click();
        if (lines.isEmpty()) {
            QVERIFY(calls.requests.isEmpty());
        } else {
            // All lines travel in one request, so exactly one procedure call is expected however
            // many rows changed.
            QCOMPARE(calls.procs(), QStringList{kAddOnsSaveProc});
            QCOMPARE(calls.requests.first().params, *kv::stores::joinRows(lines));
            // The counts must match the joined rows: two lines of five values give "2" and "5".
            QCOMPARE(calls.requests.first().itemCount, QString::number(lines.size()));
            QCOMPARE(calls.requests.first().colCount, QStringLiteral("5"));
        }
        QTEST(calls.boxes, "boxes");
        QTEST(host.calls, "hostCalls");
        QTEST(editor.isVisible(), "visible");
    }

    // "닫기" over checks not saved asks the question of unsaved changes: "아니오" keeps the editor with its
    // checks, "예" closes it; unchanged checks close at once.
    void addOnCloseAsksBeforeDroppingChecks()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_ADDGOODS editor(calls, host);
        editor.proc_AddGoodsList(QStringLiteral("S1"), QStringLiteral("00001"));
        editor.show();
        // The checks are as loaded, so no question may come up.
        editor.btnAddGoodsClose->click();
        QVERIFY(calls.boxes.isEmpty());
        QVERIFY(!editor.isVisible());

        // The same editor is loaded again, which makes the stored links the state that later
        // changes are measured against.
        editor.proc_AddGoodsList(QStringLiteral("S1"), QStringLiteral("00001"));
        editor.show();
        // Row 1 is 00003, which has no link, so this check is a real change.
        editor.model.setData(editor.model.index(1, AddOnGridModel::Check), Qt::Checked, Qt::CheckStateRole);
        // 2 is the answer "아니오" and 1 is "예".
        calls.answers = {2};
        editor.btnAddGoodsClose->click();
        // Compared before the second press, which asks again and would add another entry.
        QCOMPARE(calls.boxes, QStringList{kv::kDiscardChangesQuestion});
        QVERIFY(editor.isVisible());
        QVERIFY(editor.model.isChecked(1));
        calls.answers = {1};
        editor.btnAddGoodsClose->click();
        QVERIFY(!editor.isVisible());
    }
};

QTEST_MAIN(TstAddOnEditor)
#include "tst_addoneditor.moc"
