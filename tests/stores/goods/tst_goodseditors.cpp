// The goods editor and the add-on editor as windows, driven with recording calls and a recording goods
// screen: what each control shows of a goods record, the base, option and extra saves with their replies,
// the convenience store's locked values, closing after a save, and the add-on list and its save.

#include "../storecalls_fake.h"
#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_store.h"
#include "foundation/system/messages.h"
#include "foundation/system/questions.h"
#include "foundation/text/params.h"
#include "msgboxanswerer.h"
#include "stores/goods/frm_prod_admin_addgoods.h"
#include "stores/goods/frm_prod_admin_goods.h"
#include "stores/goods/goodsgrid.h"
#include "testenv.h"
#include "widgets/imagecombobox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <algorithm>

using namespace kv::stores;
using kv::test::replyText;

namespace {

// Answers the boxes from a queue (1 when empty) and records them.
class AnsweringCalls : public kv::test::FakeStoreCalls
{
public:
    QList<int> answers;
    int showMsg(const QString &text, const QString &kind) override
    {
        FakeStoreCalls::showMsg(text, kind);
        return answers.isEmpty() ? 1 : answers.takeFirst();
    }
};

class RecordingHost : public GoodsEditorHost
{
public:
    QStringList calls;
    void reloadGoods(const QString &st, const QString &no) override { calls << "detail " + st + " " + no; }
    void goodsSaved(const QString &st, const QString &no) override { calls << "changed " + st + " " + no; }
    void recountOptions(const QString &no, const QString &type) override { calls << "recount " + no + " " + type; }
    // The store read again: false while rereadFails; the goods in serverMade join the store as the server
    // would now list them.
    bool reloadStoreGoods(const QString &st) override
    {
        calls << "reload " + st;
        if (rereadFails)
            return false;
        for (const TGOODS_LIST &g : std::as_const(serverMade)) {
            ST_LIST[0].GOODS_LIST.append(g);
            ST_LIST[0].SL_GOODS_NO.append(g.ST_GOODS_NO.str());
        }
        serverMade.clear();
        return true;
    }
    bool rereadFails = false;
    QList<TGOODS_LIST> serverMade;
};

TGOOD_OP option(const char *no, const char *status, const char *name, const char *price)
{
    TGOOD_OP o;
    o.ST_GOODS_OP_NO = QString::fromLatin1(no);
    o.DATA_STATUS = QString::fromLatin1(status);
    o.OPTION_NAME = QString::fromUtf8(name);
    o.OPTION_PRICE = QString::fromLatin1(price);
    return o;
}

TGOODS_LIST goods(const char *no, const char *name, const char *status = "1")
{
    TGOODS_LIST g;
    g.ST_CODE = QStringLiteral("S1");
    g.ST_GOODS_NO = QString::fromLatin1(no);
    g.GOODS_NAME = QString::fromUtf8(name);
    g.DATA_STATUS = QString::fromLatin1(status);
    g.ORD_STATUS = QStringLiteral("1");
    g.ORD_PRICE = QStringLiteral("9000");
    g.ORD_DN_PRICE = QStringLiteral("8000");
    g.ORD_LIMIT_DAY = QStringLiteral("10");
    g.ORD_LIMIT_ONCE = QStringLiteral("2");
    g.SELL_STATUS = QStringLiteral("2");
    g.SELL_PRICE = QStringLiteral("9500");
    g.TAX_YN = QStringLiteral("N");
    g.STOCK_YN = QStringLiteral("Y");
    g.STOCK_CNT = QStringLiteral("7");
    g.BARCODE = QStringLiteral("8801234567890");
    g.GOODS_MEMO = QStringLiteral("맵다");
    return g;
}

void addGoods(TST_LIST &store, const TGOODS_LIST &g)
{
    store.GOODS_LIST.append(g);
    store.SL_GOODS_NO.append(g.ST_GOODS_NO.str());
}

// Store S1: 00001 짜장면 (two kind-1 options, one kind-2, one deleted kind-1; links to 00002 and to the
// deleted 00004), 00002 짬뽕, 00003 탕수육 (status "5"), 00004 deleted, and one goods without a number.
void seedStore(const QString &shopType = QStringLiteral("1"))
{
    TST_LIST s;
    s.ST_CODE = QStringLiteral("S1");
    s.SHOP_TYPE = shopType;
    TGOODS_LIST g = goods("00001", "짜장면");
    g.OP1 = {option("11", "1", "소", "0"), option("13", "0", "중지", "0"), option("12", "2", "대", "1,000")};
    g.SL_OP1 = QStringList{"a", "b", "c"};
    g.OP2 = {option("21", "1", "맵게", "500")};
    g.SL_OP2 = QStringList{"d"};
    g.ADD = {option("00002", "1", "짬뽕", "7000"), option("00004", "1", "지운것", "0")};
    g.SL_ADD = QStringList{"e", "f"};
    addGoods(s, g);
    addGoods(s, goods("00002", "짬뽕"));
    addGoods(s, goods("00003", "탕수육", "5"));
    addGoods(s, goods("00004", "지운것", "0"));
    addGoods(s, goods("", "번호없음"));
    ST_LIST = {s};
    gsl_StNo.clear();
    gsl_StNo.append(QStringLiteral("S1"));
}

TGOODS_LIST &storedGoods(int i)
{
    return ST_LIST[0].GOODS_LIST[i];
}

QStringList sentValues(const kv::test::StoreRequest &r)
{
    QStringList v = r.params.split(kv::kParamSep);
    v.removeLast();
    return v;
}

QStringList optionNames(const TFRM_PROD_ADMIN_GOODS &e)
{
    QStringList out;
    for (const OptionLine &o : e.options.rows)
        out << o.name + QLatin1Char('/') + o.kind + QLatin1Char('/') + o.status + QLatin1Char('/') + o.mark;
    return out;
}

} // namespace

class TstGoodsEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        seedStore();
        USER_INFO.ID = QStringLiteral("kim");
        LAN_NET_FAIL = QStringLiteral("네트워크 실패");
        LAN_SAVED = QStringLiteral("저장했습니다.");
        LAN_FAIL = QStringLiteral("실패했습니다.");
    }
    void cleanup()
    {
        ST_LIST.clear();
        gsl_StNo.clear();
    }

    // What the delivery-order group shows of a stored discount, and what the base save sends back.
    void storedDiscountShownAndSent_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("discountIndex");
        QTest::addColumn<bool>("dayUse");
        QTest::addColumn<bool>("timeUse");
        QTest::addColumn<QString>("toDate");
        QTest::addColumn<QString>("fromTime");
        QTest::addColumn<QString>("sentPeriod");
        QTest::addColumn<QString>("sentTime");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        QTest::newRow("period and time") << "2024010120241231"
                                         << "11001400" << 0 << true << true << "2024-12-31"
                                         << "11:00"
                                         << "2024010120241231"
                                         << "11001400";
        QTest::newRow("a time without a period is kept")
            << ""
            << "11001400" << 0 << false << true << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
            << "11:00"
            << ""
            << "11001400";
        QTest::newRow("eight characters: the to date is 3000-12-31") << "20240101"
                                                                     << "" << 0 << true << false << "3000-12-31"
                                                                     << "00:00"
                                                                     << "2024010130001231"
                                                                     << "";
        QTest::newRow("nothing stored") << ""
                                        << "" << 1 << false << false
                                        << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) << "00:00"
                                        << ""
                                        << "";
        Q_UNUSED(today)
    }
    void storedDiscountShownAndSent()
    {
        QFETCH(QString, period);
        QFETCH(QString, time);
        storedGoods(0).ORD_DN_PERIOD = period;
        storedGoods(0).ORD_DN_TIME = time;
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        QTEST(editor.ordGroup->discount->currentIndex(), "discountIndex");
        QTEST(editor.ordGroup->dayUse->isChecked(), "dayUse");
        QTEST(editor.ordGroup->timeUse->isChecked(), "timeUse");
        QTEST(editor.ordGroup->to->date().toString(QStringLiteral("yyyy-MM-dd")), "toDate");
        QTEST(
            QString(editor.ordGroup->fromHH->currentText() + QLatin1Char(':') + editor.ordGroup->fromMM->currentText()),
            "fromTime");
        QCOMPARE(editor.ordGroup->pnlTime->isVisibleTo(&editor), editor.ordGroup->timeUse->isChecked());
        calls.callAnswers = {replyText("1", {}, "00001")};
        calls.answers = {2};
        editor.btnGoodsBaseSave->click();
        QCOMPARE(calls.procs(), QStringList{kGoodsBaseSaveProc});
        const QStringList v = sentValues(calls.requests.first());
        QCOMPARE(v.size(), 13);
        QCOMPARE(v.mid(0, 8), (QStringList{"S1", "00001", "kim", "짜장면", "1", "1", "9000", "8000"}));
        QTEST(v.at(8), "sentPeriod");
        QTEST(v.at(9), "sentTime");
        QCOMPARE(v.mid(10), (QStringList{"10", "2", "맵다"}));
    }

    // A sale status the box has no item for shows none and goes back as stored, not as "-1".
    void unlistedSaleStatusKept()
    {
        storedGoods(0).ORD_STATUS = QStringLiteral("7");
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        QCOMPARE(editor.ordGroup->status->currentIndex(), -1);
        calls.callAnswers = {replyText("1", {}, "00001"), replyText("1", {}, "00001")};
        calls.answers = {1, 1};
        editor.btnGoodsBaseSave->click();
        QCOMPARE(sentValues(calls.requests.at(0)).at(5), QStringLiteral("7"));
        editor.ordGroup->status->setCurrentIndex(2);
        editor.btnGoodsBaseSave->click();
        QCOMPARE(sentValues(calls.requests.at(1)).at(5), QStringLiteral("2"));
    }

    // The base save: the refusals before sending, the server's answers, and the question after a save.
    void baseSave_data()
    {
        QTest::addColumn<QString>("goodsNo"); // empty: a new goods
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reply"); // "none": no reply
        QTest::addColumn<int>("answer");    // to the question after a save
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("goodsNoAfter");
        QTest::addColumn<QStringList>("hostCalls");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("allPages");
        const QString question = QStringLiteral("상품 기본정보를 저장했습니다\r\n추가 정보를 입력하시겠습니까?");
        QTest::newRow("new goods, more data") << ""
                                              << "깐풍기" << replyText("1", {}, "00099") << 1 << QStringList{question}
                                              << true << "00099" << QStringList() << true << true;
        QTest::newRow("new goods, done") << ""
                                         << "깐풍기" << replyText("1", {}, "00099") << 2 << QStringList{question}
                                         << true << "00099" << QStringList{"changed S1 00099"} << false << false;
        QTest::newRow("refused by the server")
            << "00001"
            << "짜장면" << replyText("0", "중복된 상품명") << 1 << QStringList{"0:중복된 상품명"} << true << "00001"
            << QStringList() << true << true;
        QTest::newRow("no reply: unknown, the goods read again")
            << "00001"
            << "짜장면"
            << "none" << 1 << QStringList{kv::unknownOutcomeText()} << true << "00001"
            << QStringList{"changed S1 00001"} << true << true;
        QTest::newRow("unreadable reply: unknown, the goods read again")
            << "00001"
            << "짜장면"
            << "{not json" << 1 << QStringList{kv::unknownOutcomeText()} << true << "00001"
            << QStringList{"changed S1 00001"} << true << true;
        QTest::newRow("empty name") << "00001"
                                    << "  " << replyText("1") << 1
                                    << QStringList{QStringLiteral("상품명을 입력하세요.")} << false << "00001"
                                    << QStringList() << true << true;
        QTest::newRow("separator in the name") << "00001"
                                               << "짜│장" << replyText("1") << 1 << QStringList{kv::kSeparatorRefused}
                                               << false << "00001" << QStringList() << true << true;
        QTest::newRow("a status no button shows")
            << "00003"
            << "탕수육" << replyText("1") << 1 << QStringList{QStringLiteral("상품상태를 선택하세요")} << false
            << "00003" << QStringList() << true << true;
    }
    void baseSave()
    {
        QFETCH(QString, goodsNo);
        QFETCH(QString, name);
        QFETCH(QString, reply);
        QFETCH(int, answer);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(goodsNo.isEmpty() ? 1 : 2, QStringLiteral("S1"), goodsNo);
        editor.show();
        editor.edtGoodsNM->setText(name);
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        calls.answers = {answer};
        editor.btnGoodsBaseSave->click();
        QTEST(calls.boxes, "boxes");
        QTEST(!calls.requests.isEmpty(), "sent");
        QTEST(editor.FSGOODS_ST_GOODS_NO, "goodsNoAfter");
        QTEST(host.calls, "hostCalls");
        QTEST(editor.isVisible(), "visible");
        QTEST(editor.pageControl->isTabVisible(2), "allPages");
        if (reply == QLatin1String("none"))
            QCOMPARE(calls.logs, QStringList{"CS05_02_V01 outcome unknown: no reply"});
        if (!calls.requests.isEmpty() && goodsNo.isEmpty())
            QCOMPARE(sentValues(calls.requests.first()).at(1), QString());
    }

    // A new goods' save of unknown outcome: the store is read again before anything more is sent. A goods
    // the save made opens as that goods (a second "저장" changes it, never makes another); none made leaves
    // the editor new, and the next "저장" sends it; a re-read that fails sends nothing until one works.
    void newGoodsUnknown_data()
    {
        QTest::addColumn<QString>("reply"); // "none": no reply
        QTest::addColumn<bool>("made");     // the server holds the goods after all
        QTest::addColumn<bool>("rereadFails");
        QTest::addColumn<QString>("goodsNoAfter");
        QTest::addColumn<bool>("allPages");
        QTest::addColumn<QStringList>("secondValues"); // the number and name the second "저장" sends; none: {}
        QTest::addColumn<QStringList>("boxesAfterSecond");
        const QString unknown = kv::unknownOutcomeText();
        const QString question = QStringLiteral("상품 기본정보를 저장했습니다\r\n추가 정보를 입력하시겠습니까?");
        QTest::newRow("no reply, made: opens as that goods")
            << "none" << true << false << "00077" << true << QStringList{"00077", "깐풍기"}
            << QStringList{unknown, question};
        QTest::newRow("unreadable reply, made: opens as that goods")
            << "<html>" << true << false << "00077" << true << QStringList{"00077", "깐풍기"}
            << QStringList{unknown, question};
        QTest::newRow("no reply, not made: still new, sent again only after the re-read")
            << "none" << false << false << "" << false << QStringList{"", "깐풍기"} << QStringList{unknown, question};
        QTest::newRow("no reply, re-read fails: the next press reads again and sends nothing")
            << "none" << true << true << "" << false << QStringList() << QStringList{unknown, unknown};
    }
    void newGoodsUnknown()
    {
        QFETCH(QString, reply);
        QFETCH(bool, made);
        QFETCH(bool, rereadFails);
        QFETCH(QStringList, secondValues);
        AnsweringCalls calls;
        RecordingHost host;
        host.rereadFails = rereadFails;
        if (made)
            host.serverMade = {goods("00077", "깐풍기")};
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(1, QStringLiteral("S1"), QString());
        editor.show();
        editor.edtGoodsNM->setText(QStringLiteral("깐풍기"));
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        editor.btnGoodsBaseSave->click();
        QCOMPARE(calls.requests.size(), 1);
        QCOMPARE(calls.boxes, QStringList{kv::unknownOutcomeText()});
        QCOMPARE(host.calls, QStringList{"reload S1"});
        QTEST(editor.FSGOODS_ST_GOODS_NO, "goodsNoAfter");
        QTEST(editor.pageControl->isTabVisible(2), "allPages");
        QVERIFY(editor.isVisible());

        calls.callAnswers = {replyText("1", {}, "00078")};
        calls.answers = {2};
        editor.btnGoodsBaseSave->click();
        if (secondValues.isEmpty()) {
            QCOMPARE(calls.requests.size(), 1);
            QCOMPARE(host.calls, (QStringList{"reload S1", "reload S1"}));
        } else {
            QCOMPARE(calls.requests.size(), 2);
            const QStringList v = sentValues(calls.requests.at(1));
            QCOMPARE((QStringList{v.at(1), v.at(3)}), secondValues);
        }
        QTEST(calls.boxes, "boxesAfterSecond");
        if (!rereadFails)
            return;
        // The re-read works at last: the goods the save made opens, nothing is sent.
        host.rereadFails = false;
        editor.btnGoodsBaseSave->click();
        QCOMPARE(calls.requests.size(), 1);
        QCOMPARE(editor.FSGOODS_ST_GOODS_NO, QStringLiteral("00077"));
        QCOMPARE(calls.boxes.last(), kGoodsFoundAgain);
    }

    // A new goods: nothing but the base page, every status button off but "정상", fresh values.
    void newGoodsStartsEmpty()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.ordGroup->timeUse->setChecked(true);
        editor.proc_GetMode(1, QStringLiteral("S1"), QString());
        QVERIFY(!editor.pageControl->isTabVisible(1));
        QVERIFY(!editor.pageControl->isTabVisible(2));
        QVERIFY(editor.edtGoodsNM->text().isEmpty());
        QVERIFY(editor.radGoodsStatusNormal->isChecked());
        QVERIFY(!editor.radGoodsStatusStop->isEnabled());
        QCOMPARE(editor.ordGroup->price->value(), 0);
        QCOMPARE(editor.ordGroup->discount->currentIndex(), 1);
        QCOMPARE(editor.ordGroup->status->currentIndex(), 1);
        QVERIFY(editor.ordGroup->timeUse->isChecked()); // the buttons keep their last state
        QCOMPARE(editor.optionModel.rowCount(), 0);
        QVERIFY(editor.radGoodsTaxY->isChecked());
        QVERIFY(editor.radGoodsStockN->isChecked());
    }

    // A convenience store's goods keep their values in modify mode; only the statuses change.
    void convenienceStoreLocks_data()
    {
        QTest::addColumn<QString>("shopType");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("barcode");
        QTest::newRow("convenience store, modify") << "2" << 2 << false << true;
        QTest::newRow("convenience store, add") << "2" << 1 << true << true;
        QTest::newRow("restaurant, modify") << "1" << 2 << true << false;
    }
    void convenienceStoreLocks()
    {
        QFETCH(QString, shopType);
        QFETCH(int, mode);
        QFETCH(bool, editable);
        QFETCH(bool, barcode);
        seedStore(shopType);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.FS_SHOP_TYPE = shopType;
        editor.proc_GetMode(mode, QStringLiteral("S1"), mode == 2 ? QStringLiteral("00001") : QString());
        for (QWidget *w : std::initializer_list<QWidget *>{
                 editor.edtGoodsNM, editor.ordGroup->price, editor.sellGroup->discountPrice, editor.ordGroup->fromHH,
                 editor.edtGoodsBarcode, editor.cbGoodsTypeCD, editor.radGoodsTaxY, editor.btnGoodsOpAdd})
            QCOMPARE(w->isEnabled(), editable);
        for (QWidget *w : std::initializer_list<QWidget *>{editor.ordGroup->status, editor.ordGroup->dayUse,
                                                           editor.btnGoodsBaseSave, editor.btnGoodsAdd1Save})
            QVERIFY(w->isEnabled());
        QCOMPARE(!editor.edtGoodsBarcode->isHidden(), barcode);
        QCOMPARE(!editor.lbBarCode->isHidden(), barcode);
        if (mode == 2) {
            editor.radGoodsStatusStop->setChecked(true);
            calls.callAnswers = {replyText("1", {}, "00001")};
            calls.answers = {2};
            editor.btnGoodsBaseSave->click();
            QCOMPARE(sentValues(calls.requests.first()).mid(3, 4), (QStringList{"짜장면", "2", "1", "9000"}));
        }
    }

    // The option grid: stored options by kind without the deleted ones, a kind-1 option before kind 2,
    // the refusals, a row added then deleted, a stored row deleted, and a kind that cannot change.
    void optionRows()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        QCOMPARE(optionNames(editor), (QStringList{"소/1/1/0", "대/1/2/0", "맵게/2/1/0"}));
        QCOMPARE(editor.optionModel.data(editor.optionModel.index(1, 0)).toString(), QStringLiteral("옵션1"));
        QCOMPARE(editor.optionModel.data(editor.optionModel.index(1, 1)).toString(), QStringLiteral("안보이기"));

        editor.optionRowClicked(1);
        QCOMPARE(editor.edtGoodsOpName->text(), QStringLiteral("대"));
        QCOMPARE(editor.edtGoodsOpPrice->value(), 1000);
        QVERIFY(editor.radGoodsOpNotShow->isChecked());

        editor.radGoodsOpDelete->setChecked(true);
        editor.btnGoodsOpAdd->click();
        editor.radGoodsOpShow->setChecked(true);
        editor.edtGoodsOpName->setText(QStringLiteral(" "));
        editor.btnGoodsOpAdd->click();
        QCOMPARE(calls.boxes, (QStringList{"삭제상태는 추가할 수 없습니다.", "옵션명을 입력해야 합니다."}));

        editor.cbGoodsOpType->setValue(QStringLiteral("1"));
        editor.edtGoodsOpName->setText(QStringLiteral(" 특대 "));
        editor.edtGoodsOpPrice->setValue(2000);
        editor.btnGoodsOpAdd->click();
        QCOMPARE(optionNames(editor), (QStringList{"소/1/1/0", "대/1/2/0", "특대/1/1/1", "맵게/2/1/0"}));

        // the added row deleted again leaves the grid; a stored one is only marked
        editor.cxGridGoodsOption->setCurrentIndex(editor.optionModel.index(2, 2));
        editor.radGoodsOpDelete->setChecked(true);
        editor.btnGoodsOpMod->click();
        editor.cxGridGoodsOption->setCurrentIndex(editor.optionModel.index(0, 2));
        editor.btnGoodsOpMod->click();
        QCOMPARE(optionNames(editor), (QStringList{"소/1/0/2", "대/1/2/0", "맵게/2/1/0"}));

        calls.boxes.clear();
        editor.cxGridGoodsOption->setCurrentIndex(editor.optionModel.index(2, 2));
        editor.cbGoodsOpType->setValue(QStringLiteral("3"));
        editor.radGoodsOpNotShow->setChecked(true);
        editor.edtGoodsOpName->setText(QStringLiteral("아주맵게"));
        editor.btnGoodsOpMod->click();
        QCOMPARE(calls.boxes, QStringList{"옵션종류는 변경되지 않습니다."});
        QCOMPARE(optionNames(editor).at(2), QStringLiteral("아주맵게/2/2/2"));
        QVERIFY(calls.requests.isEmpty());
    }

    // "저장" on the option page: the lines, the replies, the reload and the recount.
    void optionSave_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("hostCalls");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("saved: reloaded and recounted") << replyText("1", "2건") << QStringList{"저장했습니다.\r\n2건"}
                                                       << QStringList{"detail S1 00001", "recount 00001 1"} << 3;
        QTest::newRow("refused: the grid stays, recounted")
            << replyText("9", "옵션오류") << QStringList{"실패했습니다.\r\n9:옵션오류"}
            << QStringList{"recount 00001 1"} << 4;
        QTest::newRow("no reply: unknown, the goods shown again as read, no recount")
            << "none" << QStringList{kv::unknownOutcomeText()} << QStringList{"detail S1 00001"} << 3;
        QTest::newRow("unreadable reply: the same")
            << "{\"OUT_CODE\":" << QStringList{kv::unknownOutcomeText()} << QStringList{"detail S1 00001"} << 3;
    }
    void optionSave()
    {
        QFETCH(QString, reply);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.btnGoodsOpSave->click(); // nothing changed: nothing sent, nothing shown
        QVERIFY(calls.requests.isEmpty() && calls.boxes.isEmpty());

        editor.edtGoodsOpName->setText(QStringLiteral("곱빼기"));
        editor.edtGoodsOpPrice->setValue(1500);
        editor.btnGoodsOpAdd->click();
        editor.cxGridGoodsOption->setCurrentIndex(editor.optionModel.index(1, 2));
        editor.radGoodsOpDelete->setChecked(true);
        editor.btnGoodsOpMod->click();
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        editor.btnGoodsOpSave->click();
        QCOMPARE(calls.procs(), QStringList{kOptionSaveBulkProc});
        const kv::test::StoreRequest &r = calls.requests.first();
        QCOMPARE(r.itemCount, QStringLiteral("2"));
        QCOMPARE(r.colCount, QStringLiteral("9"));
        // grid order: the new kind-1 option went before the kind-2 one, after the deleted stored one
        QCOMPARE(sentValues(r), (QStringList{"S1", "kim", "12", "00001", "0", "1", "대", "1,000", "0", //
                                             "S1", "kim", "", "00001", "1", "1", "곱빼기", "1500", "0"}));
        QTEST(calls.boxes, "boxes");
        QTEST(host.calls, "hostCalls");
        QFETCH(int, rowsAfter);
        QCOMPARE(editor.optionModel.rowCount(), rowsAfter);
        if (reply == QLatin1String("none"))
            QCOMPARE(calls.logs, QStringList{"CS05_03_V01 outcome unknown: no reply"});
        if (rowsAfter == 3) // shown as read: the added option is not held for a second save
            QVERIFY(std::none_of(editor.options.rows.begin(), editor.options.rows.end(),
                                 [](const OptionLine &o) { return o.mark != QLatin1String("0"); }));
    }

    // An option without a name stops the save on that row.
    void optionWithoutNameStops()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.options.rows[2].name = QStringLiteral(" ");
        editor.options.rows[2].mark = QStringLiteral("2");
        editor.btnGoodsOpSave->click();
        QCOMPARE(calls.boxes, QStringList{"옵션 상품명이 있어야 합니다."});
        QCOMPARE(editor.cxGridGoodsOption->currentIndex().row(), 2);
        QVERIFY(calls.requests.isEmpty());
    }

    // The extra save: the barcode check, the sixteen values, the replies.
    void extraSave_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<int>("changed");
        QTest::newRow("20 digits") << "12345678901234567890" << replyText("1", {}, "00001")
                                   << QStringList{"상품 추가정보를 저장하였습니다."} << true << 1;
        QTest::newRow("empty") << "" << replyText("1", {}, "00001") << QStringList{"상품 추가정보를 저장하였습니다."}
                               << true << 1;
        QTest::newRow("a letter") << "88012a" << replyText("1") << QStringList{"바코드 값이 잘못되었습니다."} << false
                                  << 0;
        QTest::newRow("minus one") << "-1" << replyText("1") << QStringList{"바코드 값이 잘못되었습니다."} << false
                                   << 0;
        QTest::newRow("a decimal") << "12.5" << replyText("1") << QStringList{"바코드 값이 잘못되었습니다."} << false
                                   << 0;
        QTest::newRow("refused") << "880" << replyText("0", "상품이 없습니다.") << QStringList{"0:상품이 없습니다."}
                                 << true << 0;
        QTest::newRow("no reply: unknown, the goods read again")
            << "880"
            << "none" << QStringList{kv::unknownOutcomeText()} << true << 1;
        QTest::newRow("unreadable reply: the same") << "880"
                                                    << "<html>" << QStringList{kv::unknownOutcomeText()} << true << 1;
    }
    void extraSave()
    {
        QFETCH(QString, barcode);
        QFETCH(QString, reply);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.FS_SHOP_TYPE = QStringLiteral("2");
        editor.proc_GetMode(1, QStringLiteral("S1"), QStringLiteral("00001"));
        QCOMPARE(editor.edtGoodsBarcode->text(), QStringLiteral("8801234567890"));
        editor.edtGoodsBarcode->setText(barcode);
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        editor.btnGoodsAdd1Save->click();
        QTEST(calls.boxes, "boxes");
        QTEST(!calls.requests.isEmpty(), "sent");
        QTEST(editor.FI_GOODS_CHANGE, "changed");
        if (calls.requests.isEmpty())
            return;
        QCOMPARE(calls.requests.first().proc, kExtraSaveProc);
        QCOMPARE(sentValues(calls.requests.first()), (QStringList{"S1", "00001", "kim", "2", "9500", "0", "", "", "0",
                                                                  "0", barcode, "", "", "Y", "7", "N"}));
    }

    // "닫기" tells the goods screen only after a save.
    void closeAfterSave_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("hostCalls");
        QTest::newRow("after an extra save") << true << QStringList{"changed S1 00001"};
        QTest::newRow("nothing saved") << false << QStringList();
    }
    void closeAfterSave()
    {
        QFETCH(bool, save);
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.show();
        if (save) {
            calls.callAnswers = {replyText("1", {}, "00001")};
            editor.btnGoodsAdd1Save->click();
        }
        editor.btnClose->click();
        QVERIFY(!editor.isVisible());
        QTEST(host.calls, "hostCalls");
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        QCOMPARE(editor.FI_GOODS_CHANGE, 0);
    }

    // "닫기" over a change not saved asks the question of unsaved changes: "아니오" keeps the editor with the
    // change, "예" closes it; after a save nothing is asked.
    void closeAsksBeforeDroppingAChange()
    {
        AnsweringCalls calls;
        RecordingHost host;
        TFRM_PROD_ADMIN_GOODS editor(calls, host);
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.show();
        QVERIFY(!editor.hasUnsavedWork());
        editor.edtGoodsNM->setText(editor.edtGoodsNM->text() + QStringLiteral(" 곱빼기"));
        QVERIFY(editor.hasUnsavedWork());
        calls.answers = {2};
        editor.btnClose->click();
        QCOMPARE(calls.boxes, QStringList{kv::kDiscardChangesQuestion});
        QVERIFY(editor.isVisible());
        QVERIFY(editor.edtGoodsNM->text().endsWith(QStringLiteral(" 곱빼기")));
        calls.answers = {1};
        editor.btnClose->click();
        QVERIFY(!editor.isVisible());

        // Saved, then closed: no question.
        editor.proc_GetMode(2, QStringLiteral("S1"), QStringLiteral("00001"));
        editor.show();
        editor.edtGoodsBarcode->setText(QStringLiteral("8800000000001"));
        calls.boxes.clear();
        calls.callAnswers = {replyText("1", {}, "00001")};
        editor.btnGoodsAdd1Save->click();
        calls.boxes.clear();
        editor.btnClose->click();
        QVERIFY(calls.boxes.isEmpty());
        QVERIFY(!editor.isVisible());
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
        QCOMPARE(rows, (QStringList{"00002/Y/00002/9000", "00003/N//9000"}));
        QCOMPARE(editor.model.data(editor.model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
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
        QCOMPARE(editor.FIGOODS_SEARCH_ADD_GOODS, 2);
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        QTest::keyRelease(editor.btnAddGoodsWordSearch, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{"찾는 검색어가 더이상 없습니다."});
        QCOMPARE(editor.FIGOODS_SEARCH_ADD_GOODS, 0);
        editor.edtAddGoodsSearchText->setText(QStringLiteral("짬"));
        editor.btnAddGoodsWordSearch->click();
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
        QTest::addColumn<bool>("allBox");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("hostCalls");
        QTest::addColumn<bool>("visible");
        const QStringList saved{"recount 00001 2", "changed S1 00001"};
        QTest::newRow("unchanged: the linked goods is sent again")
            << "" << false << QList<QStringList>{{"S1", "1", "00001", "00002", "0"}} << replyText("1", "ok")
            << QStringList{"저장했습니다.\r\nok"} << saved << false;
        QTest::newRow("a new check fills the box")
            << "r1" << true
            << QList<QStringList>{{"S1", "1", "00001", "00002", "0"}, {"S1", "1", "00001", "00003", "1"}}
            << replyText("1", "ok") << QStringList{"저장했습니다.\r\nok"} << saved << false;
        QTest::newRow("unchecking a link sends 0")
            << "r0" << false << QList<QStringList>{{"S1", "0", "00001", "00002", "0"}} << replyText("1", "ok")
            << QStringList{"저장했습니다.\r\nok"} << saved << false;
        QTest::newRow("checked and unchecked again: nothing for it")
            << "r1,r1" << false << QList<QStringList>{{"S1", "1", "00001", "00002", "0"}} << replyText("1", "ok")
            << QStringList{"저장했습니다.\r\nok"} << saved << false;
        QTest::newRow("select all") << "all" << true
                                    << QList<QStringList>{{"S1", "1", "00001", "00002", "0"},
                                                          {"S1", "1", "00001", "00003", "1"}}
                                    << replyText("1", "ok") << QStringList{"저장했습니다.\r\nok"} << saved << false;
        QTest::newRow("none checked, nothing changed: nothing sent")
            << "linkless,all,none,r1,r1" << false << QList<QStringList>{} << replyText("1") << QStringList()
            << QStringList() << true;
        QTest::newRow("refused: stays with its marks")
            << "r1" << true
            << QList<QStringList>{{"S1", "1", "00001", "00002", "0"}, {"S1", "1", "00001", "00003", "1"}}
            << replyText("7", "안됨") << QStringList{"실패했습니다.\r\n7:안됨"} << QStringList() << true;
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
        QStringList steps = clicks.split(u',', Qt::SkipEmptyParts);
        const bool linkless = steps.value(0) == QLatin1String("linkless");
        if (linkless)
            steps.removeFirst();
        editor.proc_AddGoodsList(QStringLiteral("S1"), linkless ? QStringLiteral("00002") : QStringLiteral("00001"));
        editor.show();
        for (const QString &c : steps) {
            if (c == QLatin1String("all") || c == QLatin1String("none")) {
                editor.chkAddGoodsAll->setChecked(c == QLatin1String("none"));
                editor.chkAddGoodsAll->click();
            } else {
                const QModelIndex cell = editor.model.index(c.mid(1).toInt(), AddOnGridModel::Check);
                editor.model.setData(cell, editor.model.isChecked(cell.row()) ? Qt::Unchecked : Qt::Checked,
                                     Qt::CheckStateRole);
            }
        }
        QTEST(editor.chkAddGoodsAll->isChecked(), "allBox");
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        editor.btnAddGoodsSave->click();
        if (lines.isEmpty()) {
            QVERIFY(calls.requests.isEmpty());
        } else {
            QCOMPARE(calls.procs(), QStringList{kAddOnsSaveProc});
            QCOMPARE(calls.requests.first().params, *kv::stores::joinRows(lines));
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
        editor.btnAddGoodsClose->click();
        QVERIFY(calls.boxes.isEmpty());
        QVERIFY(!editor.isVisible());

        editor.proc_AddGoodsList(QStringLiteral("S1"), QStringLiteral("00001"));
        editor.show();
        editor.model.setData(editor.model.index(1, AddOnGridModel::Check), Qt::Checked, Qt::CheckStateRole);
        calls.answers = {2};
        editor.btnAddGoodsClose->click();
        QCOMPARE(calls.boxes, QStringList{kv::kDiscardChangesQuestion});
        QVERIFY(editor.isVisible());
        QVERIFY(editor.model.isChecked(1));
        calls.answers = {1};
        editor.btnAddGoodsClose->click();
        QVERIFY(!editor.isVisible());
    }

    // The goods screen's recount: only logged, except an unknown outcome, which is told.
    void recount_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("logs");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("saved") << replyText("1", "3건") << QStringList{"저장했습니다.\r\n3건"} << QStringList();
        QTest::newRow("refused") << replyText("0", "없음") << QStringList{"CS05_11_V01 refused 0:없음"}
                                 << QStringList();
        QTest::newRow("no reply") << "none" << QStringList{"CS05_11_V01 outcome unknown: no reply"}
                                  << QStringList{kv::unknownOutcomeText()};
        QTest::newRow("unreadable")
            << "<html>" << QStringList{"CS05_11_V01 outcome unknown: unreadable reply: reply is not a JSON object"}
            << QStringList{kv::unknownOutcomeText()};
    }
    void recount()
    {
        QFETCH(QString, reply);
        AnsweringCalls calls;
        if (reply != QLatin1String("none"))
            calls.callAnswers = {reply};
        recountGoodsOptions(calls, QStringLiteral("00001"), QStringLiteral("2"));
        QCOMPARE(calls.procs(), QStringList{kOptionRecountProc});
        QCOMPARE(calls.requests.first().callType, QStringLiteral("ADM1"));
        QTEST(calls.logs, "logs");
        QTEST(calls.boxes, "boxes");
    }

    // A goods row as the goods tab shows it: status names from the tables (a code outside them shows no name,
    // a code that is no number reads as 1), amounts read as numbers (a text with a grouping comma is 0), the
    // period and time window formatted apart, so a time kept without a period still shows.
    void goodsRowTexts_data()
    {
        QTest::addColumn<QStringList>("stored"); // status, delivery status, price, period, time
        QTest::addColumn<QStringList>("shown");  // status name, delivery status name, period, time
        QTest::addColumn<double>("price");
        QTest::newRow("normal with a discount window")
            << QStringList{"1", "1", "12000", "2024010120241231", "09001030"}
            << QStringList{"정상", "정상", "2024-01-01~2024-12-31", "09:00~10:30"} << 12000.0;
        QTest::newRow("stopped, not delivered")
            << QStringList{"2", "0", "500", "", ""} << QStringList{"정지", "사용안함", "", ""} << 500.0;
        QTest::newRow("codes beyond the tables")
            << QStringList{"7", "3", "1", "", ""} << QStringList{"", "", "", ""} << 1.0;
        QTest::newRow("codes that are no number")
            << QStringList{"x", "", "1", "", ""} << QStringList{"정상", "정상", "", ""} << 1.0;
        QTest::newRow("grouped price reads as 0")
            << QStringList{"1", "1", "12,000", "", ""} << QStringList{"정상", "정상", "", ""} << 0.0;
        QTest::newRow("time without a period") << QStringList{"1", "1", "3000", "", "11001400"}
                                               << QStringList{"정상", "정상", "", "11:00~14:00"} << 3000.0;
    }
    void goodsRowTexts()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QFETCH(double, price);
        TGOODS_LIST g;
        g.ST_GOODS_NO = QStringLiteral("00001");
        g.GOODS_NAME = QStringLiteral("짜장면");
        g.DATA_STATUS = stored.at(0);
        g.ORD_STATUS = stored.at(1);
        g.ORD_PRICE = stored.at(2);
        g.ORD_DN_PERIOD = stored.at(3);
        g.ORD_DN_TIME = stored.at(4);
        GoodsGridModel grid;
        grid.setGoodsRow(grid.insertRowAt(0), g, 3);
        QCOMPARE(grid.cell(0, QStringLiteral("GDS_GOODS_VIEW_NO")).toInt(), 3);
        QCOMPARE((QStringList{grid.cell(0, QStringLiteral("GDS_GOODS_STATUS_NM")).toString(),
                              grid.cell(0, QStringLiteral("GDS_GOODS_ORD_STATUS_NM")).toString(),
                              grid.cell(0, QStringLiteral("GDS_GOODS_ORD_DIS_DATE")).toString(),
                              grid.cell(0, QStringLiteral("GDS_GOODS_ORD_DIS_TIME")).toString()}),
                 shown);
        QCOMPARE(grid.cell(0, QStringLiteral("GDS_GOODS_ORD_AMT")).toDouble(), price);
        QCOMPARE(grid.cell(0, QStringLiteral("GDS_GOODS_ORD_STATUS")).toString(), stored.at(1)); // kept as stored
    }

    // The goods list leaves out goods without a number and deleted ones; "순번" keeps the record's index.
    void goodsListSkipsDeletedAndUnnumbered()
    {
        TST_LIST store;
        const QList<std::pair<const char *, const char *>> items{
            {"00001", "1"}, {"", "1"}, {"00003", "0"}, {"00004", "2"}, {"00005", "1"}};
        for (const auto &[no, status] : items) {
            TGOODS_LIST g;
            g.ST_GOODS_NO = QLatin1String(no);
            g.GOODS_NAME = QLatin1String(no);
            g.DATA_STATUS = QLatin1String(status);
            store.GOODS_LIST << g;
        }
        store.SL_GOODS_NO << QStringLiteral("00001") << QString() << QStringLiteral("00003") << QStringLiteral("00004");
        GoodsGridModel grid; // the number list holds four: the fifth record is not the store's
        grid.fillStore(store);
        QStringList rows;
        for (int r = 0; r < grid.rowCount(); ++r)
            rows << grid.cell(r, QStringLiteral("GDS_GOODS_VIEW_NO")).toString() + QLatin1Char(' ') + grid.goodsNo(r);
        QCOMPARE(rows, (QStringList{"0 00001", "3 00004"}));
        QCOMPARE(grid.rowOfGoods(QStringLiteral("00004")), 1);
        QCOMPARE(grid.rowOfGoods(QStringLiteral("0000")), -1);
    }

    // After an editor's save the goods' row follows its record (here the reload gets no reply, so the
    // held record counts): refreshed, appended, removed when deleted; another store's goods and an
    // empty number leave the grid alone.
    void rowAfterChange_data()
    {
        QTest::addColumn<QString>("shownStore");
        QTest::addColumn<QString>("goodsNo");
        QTest::addColumn<bool>("dropFirst"); // the grid lacks the goods' row before
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<int>("requests");
        QTest::newRow("refreshed") << "S1"
                                   << "00001" << false << QStringList{"짜장면!", "짬뽕", "탕수육"} << 1;
        QTest::newRow("appended when missing") << "S1"
                                               << "00001" << true << QStringList{"짬뽕", "탕수육", "짜장면!"} << 1;
        QTest::newRow("deleted: removed") << "S1"
                                          << "00002" << false << QStringList{"짜장면", "탕수육"} << 1;
        QTest::newRow("another store shown") << "S2"
                                             << "00001" << false << QStringList{"짜장면", "짬뽕", "탕수육"} << 1;
        QTest::newRow("no goods number") << "S1"
                                         << "" << false << QStringList{"짜장면", "짬뽕", "탕수육"} << 0;
    }
    void rowAfterChange()
    {
        QFETCH(QString, shownStore);
        QFETCH(QString, goodsNo);
        QFETCH(bool, dropFirst);
        GoodsGridModel grid;
        grid.fillStore(ST_LIST.at(0));
        if (dropFirst)
            grid.removeRowAt(0);
        storedGoods(0).GOODS_NAME = QStringLiteral("짜장면!");
        storedGoods(1).DATA_STATUS = QStringLiteral("0");
        AnsweringCalls calls;
        goodsChangedAfter(calls, grid, shownStore, QStringLiteral("S1"), goodsNo);
        QStringList names;
        for (int r = 0; r < grid.rowCount(); ++r)
            names << grid.cell(r, QStringLiteral("GDS_GOODS_NAME")).toString();
        QTEST(names, "namesAfter");
        QTEST(int(calls.requests.size()), "requests");
        if (!calls.requests.isEmpty())
            QCOMPARE(calls.requests.first().proc + QLatin1Char(' ') + calls.requests.first().params,
                     QStringLiteral("CS05_01_V02 S1│") + goodsNo + QStringLiteral("│"));
    }
};

QTEST_MAIN(TstGoodsEditors)
#include "tst_goodseditors.moc"
