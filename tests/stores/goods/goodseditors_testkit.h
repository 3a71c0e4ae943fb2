/*
 * Everything here works on the global session records: seedStore() replaces ST_LIST and gsl_StNo,
 * storedGoods() hands out a goods inside them to change, and an editor built afterwards reads the
 * result. The editor gets AnsweringCalls for its boxes and requests and RecordingHost for its
 * calls back to the goods screen, so a test queues answers first, clicks, then compares what both
 * recorded. Seeding has to come before storedGoods() and before a re-read through the host, since
 * both index the first store.
 */
#pragma once
// Shared by the goods editors' tests: calls that answer the boxes from a queue, a recording goods screen,
// and store S1 with its goods, options and add-on links.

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
#include "widgets/inputs/imagecombobox.h"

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

namespace goodseditorstest {

// Answers the boxes from a queue (1 when empty) and records them.
class AnsweringCalls : public kv::test::FakeStoreCalls
{
public:
    // Taken from the front, one per box, so the queue must follow the order in which the boxes
    // appear.
    QList<int> answers;
    int showMsg(const QString &text, const QString &kind) override
    {
        FakeStoreCalls::showMsg(text, kind);
        return answers.isEmpty() ? 1 : answers.takeFirst();
    }
};

// Writes each call as one line of text, so a single list comparison checks which calls came, their
// arguments and their order.
class RecordingHost : public GoodsEditorHost
{
public:
    QStringList calls;
    bool reloadGoods(const QString &st, const QString &no) override
    {
        calls << "detail " + st + " " + no;
        return true;
    }
    void goodsSaved(const QString &st, const QString &no) override { calls << "changed " + st + " " + no; }
    void recountOptions(const QString &no, const QString &type) override { calls << "recount " + no + " " + type; }
    // The store read again: false while rereadFails; the goods in serverMade join the store as the server
    // would now list them.
    bool reloadStoreGoods(const QString &st) override
    {
        // Recorded before the failure check, so a failed re-read still counts as an attempt.
        calls << "reload " + st;
        // serverMade is left as it is here, so a later re-read that works still brings the goods
        // in.
        if (rereadFails)
            return false;
        for (const TGOODS_LIST &g : std::as_const(serverMade)) {
            ST_LIST[0].GOODS_LIST.append(g);
            ST_LIST[0].SL_GOODS_NO.append(g.ST_GOODS_NO.str());
        }
        // Emptied so that a second re-read does not append the same goods again.
        serverMade.clear();
        return true;
    }
    bool rereadFails = false;
    QList<TGOODS_LIST> serverMade;
};

// The option kind is not set here: it follows from the list, OP1 or OP2, the caller puts the
// option in.
inline TGOOD_OP option(const char *no, const char *status, const char *name, const char *price)
{
    TGOOD_OP o;
    o.ST_GOODS_OP_NO = QString::fromLatin1(no);
    o.DATA_STATUS = QString::fromLatin1(status);
    o.OPTION_NAME = QString::fromUtf8(name);
    o.OPTION_PRICE = QString::fromLatin1(price);
    return o;
}

inline TGOODS_LIST goods(const char *no, const char *name, const char *status = "1")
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

// Both lists grow together, so a goods and its number stay at the same position.
inline void addGoods(TST_LIST &store, const TGOODS_LIST &g)
{
    store.GOODS_LIST.append(g);
    store.SL_GOODS_NO.append(g.ST_GOODS_NO.str());
}

// Store S1: 00001 짜장면 (two kind-1 options, one kind-2, one deleted kind-1; links to 00002 and to the
// deleted 00004), 00002 짬뽕, 00003 탕수육 (status "5"), 00004 deleted, and one goods without a number.
inline void seedStore(const QString &shopType = QStringLiteral("1"))
{
    TST_LIST s;
    s.ST_CODE = QStringLiteral("S1");
    s.SHOP_TYPE = shopType;
    TGOODS_LIST g = goods("00001", "짜장면");
    // The deleted 13 sits between the live ones, so list index and live row differ: 12 has index 2
    // but is the second live option.
    g.OP1 = {option("11", "1", "소", "0"), option("13", "0", "중지", "0"), option("12", "2", "대", "1,000")};
    g.SL_OP1 = QStringList{"a", "b", "c"};
    g.OP2 = {option("21", "1", "맵게", "500")};
    g.SL_OP2 = QStringList{"d"};
    // In ADD the option number is the linked goods' number. The link to 00004 is itself live
    // ("1"); only the goods behind it is deleted.
    g.ADD = {option("00002", "1", "짬뽕", "7000"), option("00004", "1", "지운것", "0")};
    g.SL_ADD = QStringList{"e", "f"};
    addGoods(s, g);
    addGoods(s, goods("00002", "짬뽕"));
    addGoods(s, goods("00003", "탕수육", "5"));
    addGoods(s, goods("00004", "지운것", "0"));
    addGoods(s, goods("", "번호없음"));
    // Assigned, not appended, so a test can seed again with another shop type and still have one
    // store.
    ST_LIST = {s};
    gsl_StNo.clear();
    gsl_StNo.append(QStringLiteral("S1"));
}

inline TGOODS_LIST &storedGoods(int i)
{
    return ST_LIST[0].GOODS_LIST[i];
}

// The parameters end with a separator, so splitting two values gives three parts, the last one
// empty. Only that part is dropped; an empty last value stays.
inline QStringList sentValues(const kv::test::StoreRequest &r)
{
    QStringList v = r.params.split(kv::kParamSep);
    v.removeLast();
    return v;
}

inline QStringList optionNames(const TFRM_PROD_ADMIN_GOODS &e)
{
    QStringList out;
    for (const OptionLine &o : e.options.rows)
        out << o.name + QLatin1Char('/') + o.kind + QLatin1Char('/') + o.status + QLatin1Char('/') + o.mark;
    return out;
}

} // namespace goodseditorstest
