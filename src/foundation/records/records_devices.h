#pragma once
// Receipt-printer and caller-ID settings, the delivery-app link setting, the POS link and one
// caller-ID packet.

#include "foundation/records/fixedtext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class QIODevice;
class QTcpSocket;
class QObject;

// One receipt printer (four of them, index 0..3 = printers 1..4). The channel pointers are not
// owned by the record: the start-up opens them and the shutdown closes them.
struct TPRINT_SET
{
    bool Use_yn = false;
    int IGubun = 0; // command family: 0 Epson, 1 SynCrown
    int iType = 0;  // 0 serial, 1 TCP, 2 USB or system printer, 3 parallel port
    QString PRTNAME;
    kv::FixedText<10> Rate;    // serial speed, or the TCP port
    kv::FixedText<1> PRT_TYPE; // "0" automatic, otherwise manual
    kv::FixedText<1> PRT_ST_1001, PRT_ST_2001, PRT_ST_1002, PRT_ST_4001;
    kv::FixedText<1> PRT_ST_1002_1; // on modification: always, or only when goods changed
    kv::FixedText<5> PRT_STAT;
    // The same switches for take-out orders.
    kv::FixedText<1> TPRT_ST_1001, TPRT_ST_2001, TPRT_ST_1002, TPRT_ST_4001;
    kv::FixedText<1> TPRT_ST_1002_1;
    kv::FixedText<5> TPRT_STAT;
    kv::FixedText<4> PRT_OUT; // customer, store, kitchen (all goods), kitchen per goods: "1" print
    kv::FixedText<1> PRT_OUT_ST_ADDR;
    kv::FixedText<1> BM_NO_PRT;
    QIODevice *PRT_COM = nullptr;  // serial channel
    QTcpSocket *PRT_CLT = nullptr; // TCP channel
    QObject *PRT_USB = nullptr;    // system printer channel
    QObject *PRT_LPT = nullptr;    // parallel-port channel
    QByteArray prtF;               // printer format area
    kv::FixedText<15> PRT_GRP;     // goods print group sent to this printer
    kv::FixedText<1> GOODS_BIG, MEMO_BIG;
    kv::FixedText<1> BIZNAME, CEONAME, BIZNO;
};

// A serial caller-ID port, or a serial link of the delivery-app link setting.
struct TCOM_CID_INFO
{
    kv::FixedText<1> Use_yn;
    int iType = 0; // device kind
    kv::FixedText<100> COMNAME;
    kv::FixedText<10> Rate;
    int GiCount = 0; // received-byte counter
    QString GSRead;
    QString GSRecv;
    int iIdx = 0;
    QString ComTxt;
    QStringList slList;                    // received lines
    std::array<kv::FixedText<10>, 8> CH;   // per line: channel data (CH0..CH7)
    std::array<kv::FixedText<100>, 8> MSG; // per line: message data (MSG0..MSG7)
};

// The network caller-ID server.
struct TCID_INFO
{
    kv::FixedText<1> Use_yn;
    int IGubun = 0;
    kv::FixedText<15> SERVER_IP;
    int PORT = 0;
    kv::FixedText<30> NaeSun; // extension numbers
    QString SVR_NAME;
    kv::FixedText<1> Auto_Search;
};

// The telephony control login.
struct TCID_KT_INFO
{
    kv::FixedText<1> Use_yn;
    QString ID;
    QString PW;
    kv::FixedText<1> LOGIN; // "1" logged in
};

// In-memory copy of the delivery-app link setting.
struct TDELIVERY_SET
{
    bool Use_yn = false;
    int iType = 0;
    kv::FixedText<7> DEF_STNO; // default store
    QStringList BST_NAME_LIST; // the linked app's store names ...
    QStringList ST_NO_LIST;    // ... and the console's store codes, parallel
    int ILEN = 0;              // number of entries
};

struct TSOLBI_SALE
{
    kv::FixedText<10> sType;
    kv::FixedText<4> CODE;
    int Price = 0;
    int Count = 0;
    int Amt = 0;
};

struct TSOLBI_GOODS
{
    kv::FixedText<10> CategoryCode;
    kv::FixedText<4> CODE;
    QString Name;
    int Price = 0;
    kv::FixedText<1> Kind;
    kv::FixedText<10> GoodsCode;
};

// The POS link.
struct TSOLBI_INFO
{
    kv::FixedText<1> Use_yn;
    kv::FixedText<10> StoreId;
    kv::FixedText<5> PosNum;
    int SaleAmt = 0;
    int CardAmt = 0;
    int CashAmt = 0;
    QStringList slGoods;
    QVector<TSOLBI_SALE> SALE_LIST;
    QVector<TSOLBI_GOODS> GOODS;
};

// One caller-ID packet.
struct HEADER
{
    kv::FixedText<3> sType;
    kv::FixedText<4> sLine;
    kv::FixedText<14> sMainLn;
    kv::FixedText<4> sStation;
    kv::FixedText<2> sResult;
    kv::FixedText<14> sTelNum; // the caller's telephone number
    kv::FixedText<8> sSndTime;
    kv::FixedText<4> sCityStr;
    kv::FixedText<20> sWardStr;
    kv::FixedText<20> sPostStr;
};
