// The goods screen offscreen against the test server: the goods tab shows the store's goods, the goods
// upload with a bad row, the hidden keypad, and the matching tab's save.

#include "../../orders/sessiontestbed.h"
#include "channel/outcome.h"
#include "foundation/records/globals.h"
#include "foundation/records/goodstables.h"
#include "foundation/records/records_store.h"
#include "foundation/sheets/xlsxreader.h"
#include "msgboxanswerer.h"
#include "platform_fakes.h"
#include "session/lists/storelists.h"
#include "stores/frm_product.h"
#include "stores/goods/frm_prod_admin_addgoods.h"
#include "stores/goods/frm_prod_admin_goods.h"
#include "stores/goods/goodspage.h"
#include "stores/goods/goodsupload.h"
#include "stores/goods/grouptab.h"
#include "stores/goods/linkmatch.h"
#include "stores/goods/linkpage.h"
#include "stores/goods/optionupload.h"
#include "stores/storebar.h"
#include "stores/storeservices.h"
#include "tempprogramfolder.h"
#include "testenv.h"
#include "widgets/grids/gridexport.h"
#include "widgets/inputs/imagecombobox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace kv::stores;

namespace {

class AnsweringServices : public StoreScreenServices
{
public:
    QStringList calls;
    QString openFile, saveFile;
    bool intakeClosed() override { return true; }
    void reloadSystemAddresses() override {}
    bool loadStorePlaces(const QString &, bool) override { return true; }
    QString chooseSaveFile(const QString &proposedName) override
    {
        calls << QStringLiteral("save ") + proposedName;
        return saveFile;
    }
    QString chooseOpenFile() override
    {
        calls << QStringLiteral("open");
        return openFile;
    }
    void reloadReferenceLists(int partType) override { calls << QStringLiteral("reinit %1").arg(partType); }
    void showSyncProgress() override { calls << QStringLiteral("progress"); }
    void stepProgress() override {}
    void closeProgress() override { calls << QStringLiteral("progress closed"); }
};

TST_LIST store(const char *code, const char *name, const char *br, const char *shopType = "1")
{
    TST_LIST s;
    s.ST_CODE = QString::fromLatin1(code);
    s.ST_NAME = QString::fromUtf8(name);
    s.BR_CODE = QString::fromLatin1(br);
    s.DATA_STAUS = QStringLiteral("1");
    s.SHOP_TYPE = QString::fromLatin1(shopType);
    return s;
}

QString writeGoodsBook(const QString &folder, const QList<QStringList> &rows)
{
    const QStringList header = goodsSheetCaptions();
    QStandardItemModel model(int(rows.size()), int(header.size()));
    QList<kv::grid::ExportColumn> columns;
    for (int c = 0; c < header.size(); ++c)
        columns.append({header.at(c), QString(), false, true});
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < header.size(); ++c)
            model.setData(model.index(r, c), rows.at(r).value(c));
    const QString file = folder + QStringLiteral("/upload.xlsx");
    return kv::grid::exportRowsToXlsx(model, columns, file) ? file : QString();
}

QStringList shownNames(const GoodsPage &page)
{
    QStringList out;
    for (int r = 0; r < page.model.rowCount(); ++r)
        out << page.model.cell(r, QStringLiteral("GDS_GOODS_NAME")).toString();
    return out;
}

int rowNamed(const GoodsPage &page, const QString &name)
{
    return int(shownNames(page).indexOf(name));
}

void selectGoods(GoodsPage &page, const QString &name)
{
    const int row = rowNamed(page, name);
    QVERIFY2(row >= 0, qPrintable(name));
    page.cxGridProductGoods->setCurrentIndex(page.model.index(row, 1));
}

QStringList storedOptionNames(kvts::TestServer &server, const QString &st, const QString &goodsNo)
{
    QStringList out;
    for (const auto &o : server.data().findRows(QStringLiteral("goods_options"), 1, goodsNo))
        if (o.value(0) == st && o.value(3) != QLatin1String("0"))
            out << o.value(5);
    return out;
}

} // namespace

class TstGoodsWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        QVERIFY(m_bed->connect());
        THD_LIST hd;
        hd.HD_CODE = QStringLiteral("H0001");
        hd.DATA_STATUS = QStringLiteral("1");
        TBR_LIST br;
        br.HD_CODE = QStringLiteral("H0001");
        br.BR_CODE = QStringLiteral("B000001");
        br.BR_Name = QStringLiteral("데모지사");
        br.DATA_STATUS = QStringLiteral("1");
        hd.BR_LIST = {br};
        HD_LIST = {hd};
        gsl_HdNo.clear();
        gsl_HdNo.append(QStringLiteral("H0001"));
        ST_LIST = {store("S000001", "지사본점 1", "B000001"), store("S000397", "편의점", "B000001", "2")};
        gsl_StNo.clear();
        gsl_StNo.append(QStringLiteral("S000001"));
        gsl_StNo.append(QStringLiteral("S000397"));
        USER_INFO.USER_TYPE_CD = QStringLiteral("7001");
        m_services.calls.clear();
        m_services.openFile.clear();
        installStoreScreenServices(&m_services);
        kv::setStoreGoodsParser(&proc_LoadStGoods);
    }
    void cleanup()
    {
        delete FRM_PRODUCT;
        FRM_PRODUCT = nullptr;
        installStoreScreenServices(nullptr);
        kv::setStoreGoodsParser(nullptr);
        m_bed.reset();
    }

    // The screen opens on the first store's goods; a convenience store cannot add goods.
    void opensOnTheStoresGoods()
    {
        FRM_PRODUCT = new TFRM_PRODUCT;
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        QCOMPARE(page->FSGOODS_SELECT_ST_CODE, QStringLiteral("S000001"));
        QVERIFY(page->model.rowCount() > 0);
        QCOMPARE(page->model.cell(0, 0).toInt(), 0);
        QCOMPARE(shownNames(*page).first(), QStringLiteral("짜장면"));
        QVERIFY(page->btnExcelAddGoods->isEnabled());
        page->bar->store->setCurrentIndex(1);
        QCOMPARE(page->FSGOODS_SELECT_ST_CODE, QStringLiteral("S000397"));
        QVERIFY(!page->btnExcelAddGoods->isEnabled());
        QVERIFY(!page->btnGoodsGoodsAdd->isEnabled());
        QVERIFY(page->cxButton31->isEnabled());
        QCOMPARE(FRM_PRODUCT->cxPageControl1->count(), 4);
        QVERIFY(!FRM_PRODUCT->cxPageControl1->isTabVisible(2));
    }

    // Three rows with one bad price: the report names the row, the two good goods appear.
    void uploadWithABadRow()
    {
        kv::test::TempProgramFolder folder;
        FRM_PRODUCT = new TFRM_PRODUCT;
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        m_services.openFile = writeGoodsBook(
            folder.path(),
            {{"0", "업로드하나", "4000"}, {"1", "잘못된가격", "12,000"}, {"2", "업로드둘", "5000", "4500"}});
        kv::test::MsgBoxAnswerer boxes;
        boxes.yes().ok().ok();
        page->btnExcelAddGoods->click();
        QCOMPARE(boxes.texts().value(0), QStringLiteral("지사본점 1 가맹점으로 업로드를 계속 진행하시겠습니까?"));
        QVERIFY2(boxes.texts().value(1).contains(QStringLiteral("3행 C열 (잘못된가격)")), qPrintable(boxes.report()));
        QCOMPARE(boxes.texts().value(2),
                 QStringLiteral("전체 3행: 등록 2, 서버 거부 0, 건너뜀 1, 결과 모름 0, 미전송 0"));
        QVERIFY(m_services.calls.contains(QStringLiteral("reinit 1")));
        QVERIFY(m_services.calls.contains(QStringLiteral("progress closed")));
        const QStringList names = shownNames(*page);
        QVERIFY(names.contains(QStringLiteral("업로드하나")));
        QVERIFY(names.contains(QStringLiteral("업로드둘")));
        QVERIFY(!names.contains(QStringLiteral("잘못된가격")));
    }

    // A read of the store's goods whose reply is lost (the screen opening on its store, or the reload after an
    // upload) leaves the tab empty and says, in a box that waits, that the goods could not be read. The next
    // time the tab is shown it shows the store's goods, with no box: read again, or as another tab read them
    // meanwhile (the group tab, opening on the same store, reads them after the goods tab's read was lost).
    void lostGoodsReadIsToldAndReadAgain_data()
    {
        QTest::addColumn<QString>("via");
        QTest::addColumn<int>("readOnShow");
        QTest::newRow("the screen opening, the group tab reads them") << "open" << 0;
        QTest::newRow("the reload after a goods upload") << "upload" << 1;
    }
    void lostGoodsReadIsToldAndReadAgain()
    {
        QFETCH(QString, via);
        QFETCH(int, readOnShow);
        kv::test::TempProgramFolder folder;
        kv::test::MsgBoxAnswerer boxes;
        const QString goodsRead = QStringLiteral("CS00_06_V04");
        // The blocking path reconnects to the session's server after the garbled reply.
        gs_ServerHost = m_bed->fixture().host();
        gi_ServerPort = m_bed->fixture().port();
        if (via == QLatin1String("open")) {
            m_bed->server().scriptFault(goodsRead, kvts::Fault::garbageFrame());
            boxes.ok();
            FRM_PRODUCT = new TFRM_PRODUCT;
        } else {
            FRM_PRODUCT = new TFRM_PRODUCT;
            m_services.openFile = writeGoodsBook(folder.path(), {{"0", "잃은답업로드", "4000"}});
            m_bed->server().scriptFault(goodsRead, kvts::Fault::garbageFrame());
            boxes.yes().ok().ok(); // the question, the upload's report, the goods not read
            FRM_PRODUCT->tabGoods->btnExcelAddGoods->click();
        }
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        QCOMPARE(boxes.texts().value(boxes.texts().size() - 1), kGoodsNotRead);
        QCOMPARE(boxes.last().kind, kv::notDoneBoxKind());
        QCOMPARE(page->FSGOODS_SELECT_ST_CODE, QStringLiteral("S000001"));
        QCOMPARE(page->model.rowCount(), 0);

        const int shown = boxes.shownCount();
        const qsizetype reads = m_bed->server().requests(goodsRead).size();
        FRM_PRODUCT->show();
        QCOMPARE(m_bed->server().requests(goodsRead).size(), reads + readOnShow);
        QStringList held;
        for (const auto &g : m_bed->server().data().findRows(QStringLiteral("ref_goods"), 0, "S000001"))
            if (g.value(3) != QLatin1String("0"))
                held << g.value(2);
        QStringList names = shownNames(*page);
        held.sort();
        names.sort();
        QVERIFY(!names.isEmpty());
        QCOMPARE(names, held);
        if (via == QLatin1String("upload"))
            QVERIFY(names.contains(QStringLiteral("잃은답업로드")));
        QCOMPARE(boxes.shownCount(), shown);
        // Read once: shown again, the tab asks nothing more.
        FRM_PRODUCT->hide();
        FRM_PRODUCT->show();
        QCOMPARE(m_bed->server().requests(goodsRead).size(), reads + readOnShow);
    }

    // The three downloads: the save dialog's proposed name, the workbook's header rows and one row per goods
    // (or per template line), and the file opened afterwards. A goods download is a valid upload file, unless
    // the administrator buttons added the goods-number column; a folder that does not exist writes nothing.
    void downloads_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("goodFolder");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("goods") << "goods" << false << true << "지사본점 1_상품_";
        QTest::newRow("goods with the administrator buttons") << "goods" << true << true << "지사본점 1_상품_";
        QTest::newRow("option and add-on template") << "template" << true << true << "지사본점 1_옵션추가상품.xlsx";
        QTest::newRow("matching") << "matching" << false << true << "지사본점 1_주문어플상품매칭_";
        QTest::newRow("goods into a missing folder") << "goods" << false << false << "지사본점 1_상품_";
        QTest::newRow("matching into a missing folder")
            << "matching" << false << false << "지사본점 1_주문어플상품매칭_";
    }
    void downloads()
    {
        QFETCH(QString, button);
        QFETCH(bool, admin);
        QFETCH(bool, goodFolder);
        QFETCH(QString, proposed);
        kv::test::TempProgramFolder folder;
        kv::platform::FakeProcesses processes;
        kv::platform::setProcesses(&processes);
        const auto restore = qScopeGuard([] { kv::platform::setProcesses(nullptr); });
        const QString file = goodFolder ? folder.path() + QStringLiteral("/받은파일.xlsx")
                                        : folder.path() + QStringLiteral("/없는폴더/받은파일.xlsx");
        m_services.saveFile = file;
        FRM_PRODUCT = new TFRM_PRODUCT;
        FRM_PRODUCT->show();
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        LinkPage *links = FRM_PRODUCT->tabGoodsLink;
        kv::test::MsgBoxAnswerer boxes;
        if (admin) {
            boxes.ok();
            for (const char *key : {"6", "17", "4"})
                page->keypadPressed(page->findChild<QLabel *>(QStringLiteral("cxLabel") + QLatin1String(key)));
            QVERIFY(page->btnO2oOnlyExcepLayer->isVisible());
        }
        if (!goodFolder)
            boxes.ok();
        if (button == QLatin1String("goods"))
            page->cxButton8->click();
        else if (button == QLatin1String("template"))
            page->btnO2oOnlyExcepLayer->click();
        else
            links->btnGoodsLinkExcelSave->click();

        const QString asked = m_services.calls.value(0);
        QVERIFY2(asked.startsWith(QStringLiteral("save ") + proposed) && asked.endsWith(QStringLiteral(".xlsx")),
                 qPrintable(asked));
        if (!goodFolder) {
            QCOMPARE(boxes.texts().value(admin ? 1 : 0), QStringLiteral("저장경로가 잘못되었습니다."));
            QVERIFY(!QFile::exists(file));
            QVERIFY(processes.started.isEmpty());
            return;
        }
        QCOMPARE(processes.started, QStringList{QStringLiteral("xdg-open")});
        QCOMPARE(processes.startedArgs.value(0), QStringList{file});
        const kv::sheet::SheetResult read = kv::sheet::readFirstSheetFile(file);
        QVERIFY2(read.ok(), qPrintable(read.detail));
        const kv::sheet::Sheet &sheet = read.sheet;
        if (button == QLatin1String("goods")) {
            QStringList heads = goodsSheetCaptions();
            if (admin)
                heads.insert(2, QStringLiteral("상품번호"));
            QCOMPARE(sheet.rows.value(0), heads);
            QCOMPARE(sheet.rowCount(), 1 + page->model.rowCount());
            QCOMPARE(sheet.cell(2, 2), page->model.cell(0, QStringLiteral("GDS_GOODS_NAME")).toString());
            const GoodsSheetPlan plan = planGoodsUpload(read);
            QCOMPARE(plan.refusal.contains(QStringLiteral("상품번호")), admin);
            QCOMPARE(plan.refusal.isEmpty(), !admin);
        } else if (button == QLatin1String("template")) {
            const QStringList bands = optionSheetBands();
            QCOMPARE(sheet.cell(1, 1), bands.at(0));
            QCOMPARE(sheet.cell(1, 6), bands.at(5));
            QCOMPARE(sheet.rows.value(1), optionSheetCaptions());
            const int lines = int(optionTemplateRows(ST_LIST.at(0)).size());
            QCOMPARE(sheet.rowCount(), 2 + lines);
        } else {
            QCOMPARE(sheet.cell(1, 1), QStringLiteral("QLX( *업로드시 상품명과 가격 상태는 변경되지 않습니다. )"));
            QCOMPARE(sheet.cell(1, 5), QStringLiteral("배달의 민족"));
            QCOMPARE(sheet.cell(1, 10), QStringLiteral("요기요"));
            QCOMPARE(sheet.cell(1, 15), QStringLiteral("배달통"));
            QCOMPARE(sheet.rows.value(1), linkSheetCaptions());
            QCOMPARE(sheet.rowCount(), 2 + links->model.rowCount());
            // The grid keeps showing only the chosen app.
            QVERIFY(links->cxGridGoodsLink->isColumnHidden(LinkGridModel::nameColumn(2, 1)));
            QVERIFY(!links->cxGridGoodsLink->isColumnHidden(LinkGridModel::nameColumn(1, 1)));
        }
    }

    // A declined question sends nothing and opens no dialog.
    void declinedUploadSendsNothing()
    {
        FRM_PRODUCT = new TFRM_PRODUCT;
        kv::test::MsgBoxAnswerer boxes;
        boxes.no();
        const int before = int(m_bed->server().data().findRows(QStringLiteral("ref_goods"), 0, "S000001").size());
        FRM_PRODUCT->tabGoods->btnExcelAddGoods->click();
        QVERIFY(!m_services.calls.contains(QStringLiteral("open")));
        QCOMPARE(int(m_bed->server().data().findRows(QStringLiteral("ref_goods"), 0, "S000001").size()), before);
    }

    void hiddenKeypad_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("shown");
        QTest::newRow("head office, 312") << "7001"
                                          << "6,17,4" << true;
        QTest::newRow("branch, 312") << "5001"
                                     << "6,17,4" << true;
        QTest::newRow("store user, 312") << "3001"
                                         << "6,17,4" << false;
        QTest::newRow("head office, wrong order") << "7001"
                                                  << "17,6,4" << false;
        QTest::newRow("head office, extra key") << "7001"
                                                << "6,8,17,4" << false;
        QTest::newRow("restart after a slip") << "7001"
                                              << "6,8,6,17,4" << true;
    }
    void hiddenKeypad()
    {
        QFETCH(QString, userType);
        QFETCH(QString, keys);
        QFETCH(bool, shown);
        USER_INFO.USER_TYPE_CD = userType;
        FRM_PRODUCT = new TFRM_PRODUCT;
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        kv::test::MsgBoxAnswerer boxes;
        if (shown)
            boxes.ok();
        for (const QString &key : keys.split(u','))
            page->keypadPressed(page->findChild<QLabel *>(QStringLiteral("cxLabel") + key));
        QCOMPARE(page->btnO2oOnlyExcepUp->isVisibleTo(page), shown);
        QCOMPARE(boxes.texts(), shown ? QStringList{QStringLiteral("관리자 특수버튼생성")} : QStringList());
    }

    // A group added in the editor and given a goods is there after "저장" and the reload; an empty type
    // is refused in the editor.
    void groupAddedAndSaved()
    {
        kv::loadStoreGoodsGroups(QStringLiteral("S000001")); // as the reference load does at start
        FRM_PRODUCT = new TFRM_PRODUCT;
        GroupTab *tab = FRM_PRODUCT->tabGoodsGroup;
        QCOMPARE(tab->edit.stCode, QStringLiteral("S000001"));
        const int before = tab->groups.rowCount();
        QVERIFY(before > 0);
        QVERIFY(tab->allGoods.rowCount() > 0);
        tab->cxButton20->click();
        GoodsGroupEditor *editor = tab->FRM_PROD_ADMIN_GROUP;
        QVERIFY(editor && editor->isVisible());
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        editor->CCB_GROUP_TYPE->setCurrentIndex(-1);
        editor->CTE_GRP_NAME->setText(QStringLiteral(" 창 그룹 "));
        editor->btnGoodsGrpApply->click();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("등록/수정 할 수 없는 그룹구분입니다.")});
        editor->CCB_GROUP_TYPE->setCurrentIndex(0);
        editor->btnGoodsGrpApply->click();
        QCOMPARE(tab->groups.rowCount(), before + 1);
        QCOMPARE(tab->groups.cell(before, 0).toString(), QStringLiteral("창 그룹"));
        tab->showGroup(before);
        tab->allGoods.setCell(0, 0, QStringLiteral("Y"));
        const QString goodsNo = tab->allGoods.cell(0, 2).toString();
        tab->cxButton13->click();
        QCOMPARE(tab->groupGoods.rowCount(), 1);
        tab->btnGrpInfoSave->click();
        QVERIFY(m_services.calls.contains(QStringLiteral("reinit 1")));
        bool found = false;
        for (const auto &g : m_bed->server().data().findRows(QStringLiteral("ref_goods_grp"), 0, "S000001"))
            found = found || g.value(2) == QStringLiteral("창 그룹");
        QVERIFY(found);
        bool member = false;
        for (const auto &m : m_bed->server().data().findRows(QStringLiteral("goods_members"), 0, "S000001"))
            member = member || m.value(2) == goodsNo;
        QVERIFY(member);
        QVERIFY(!tab->edit.hasPending());
        // The reload after the save lists every group the server holds for the store, the new one with its goods.
        int held = 0;
        for (const auto &g : m_bed->server().data().findRows(QStringLiteral("ref_goods_grp"), 0, "S000001"))
            held += g.value(3) != QLatin1String("0") ? 1 : 0;
        QVERIFY(held > before);
        QCOMPARE(tab->groups.rowCount(), held);
        int added = -1;
        for (int r = 0; r < tab->groups.rowCount(); ++r)
            if (tab->groups.cell(r, 0).toString() == QStringLiteral("창 그룹"))
                added = r;
        QVERIFY(added >= 0);
        tab->showGroup(added);
        QCOMPARE(tab->groupGoods.rowCount(), 1);
        QCOMPARE(tab->groupGoods.cell(0, 2).toString(), goodsNo);
    }

    // A name typed in a slot and saved comes back with its link number.
    void matchingSave()
    {
        FRM_PRODUCT = new TFRM_PRODUCT;
        LinkPage *page = FRM_PRODUCT->tabGoodsLink;
        QCOMPARE(page->FSGMP_SELECT_ST_CODE, QStringLiteral("S000001"));
        QVERIFY(page->model.rowCount() > 0);
        QVERIFY(!page->cxGridGoodsLink->isColumnHidden(LinkGridModel::nameColumn(1, 1)));
        QVERIFY(page->cxGridGoodsLink->isColumnHidden(LinkGridModel::nameColumn(2, 1)));
        page->model.setData(page->model.index(0, LinkGridModel::nameColumn(1, 1)), QStringLiteral("배민짜장"));
        page->CBT_LINK_GOODS_SAVE->click();
        QVERIFY(!page->model.cell(0, LinkGridModel::seqColumn(1, 1)).toString().isEmpty());
        QCOMPARE(page->model.cell(0, LinkGridModel::nameColumn(1, 1)).toString(), QStringLiteral("배민짜장"));
        QCOMPARE(page->proc_LinkBand_Show(0), 0);
        QVERIFY(!page->cxGridGoodsLink->isColumnHidden(LinkGridModel::nameColumn(3, 5)));
    }

    // A link save whose reply is lost is told in a box that waits for the user (an information box may close
    // by itself), and the links are read again; nothing is sent again.
    void matchingSaveOfUnknownOutcomeIsToldInABoxThatWaits()
    {
        FRM_PRODUCT = new TFRM_PRODUCT;
        LinkPage *page = FRM_PRODUCT->tabGoodsLink;
        QVERIFY(page->model.rowCount() > 0);
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok().ok(); // the save's box, and the links' read again failing on the connection it broke
        m_bed->server().scriptFault(kLinkSaveProc, kvts::Fault::garbageFrame());
        const qsizetype saves = m_bed->server().requests(kLinkSaveProc).size();
        page->model.setData(page->model.index(0, LinkGridModel::nameColumn(1, 1)), QStringLiteral("배민짜장"));
        page->CBT_LINK_GOODS_SAVE->click();
        QCOMPARE(m_bed->server().requests(kLinkSaveProc).size(), saves + 1);
        QVERIFY2(boxes.last().text.contains(QStringLiteral("저장되었는지 알 수 없는 칸")), qPrintable(boxes.report()));
        QCOMPARE(boxes.last().kind, kv::notDoneBoxKind());
        QCOMPARE(boxes.texts().first(), kLinksNotRead);
        QVERIFY(page->linksUnread());
    }

    // Links that could not be read leave the slots without their link numbers: the failed read is told, and
    // "저장" and "엑셀업로드" send nothing (every name would be added again beside the server's links) until
    // "조회" reads them.
    void matchingUnreadLinksAreNotSaved()
    {
        gs_ServerHost = m_bed->fixture().host(); // the connection the lost read broke is made again
        gi_ServerPort = m_bed->fixture().port();
        FRM_PRODUCT = new TFRM_PRODUCT;
        LinkPage *page = FRM_PRODUCT->tabGoodsLink;
        QVERIFY(page->model.rowCount() > 0);
        QVERIFY(!page->linksUnread());
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok().ok().ok();
        m_bed->server().scriptFault(kLinkLoadProc, kvts::Fault::dropBeforeReply(), 4);
        page->cxButton3->click();
        QVERIFY(page->linksUnread());
        QCOMPARE(boxes.texts(), QStringList{kLinksNotRead});
        QCOMPARE(boxes.last().kind, kv::notDoneBoxKind());
        const qsizetype saves = m_bed->server().requests(kLinkSaveProc).size();
        page->model.setData(page->model.index(0, LinkGridModel::nameColumn(1, 1)), QStringLiteral("배민짜장"));
        page->CBT_LINK_GOODS_SAVE->click();
        page->cxButton2->click();
        QCOMPARE(m_bed->server().requests(kLinkSaveProc).size(), saves);
        QCOMPARE(boxes.texts(), (QStringList{kLinksNotRead, kLinksNotRead, kLinksNotRead}));
        QVERIFY(!m_services.calls.contains(QStringLiteral("progress")));
        m_bed->server().clearScripts();
        page->cxButton3->click();
        QVERIFY(!page->linksUnread());
        page->model.setData(page->model.index(0, LinkGridModel::nameColumn(1, 1)), QStringLiteral("배민짜장"));
        page->CBT_LINK_GOODS_SAVE->click();
        QVERIFY(m_bed->server().requests(kLinkSaveProc).size() > saves);
        QCOMPARE(boxes.shownCount(), 3);
    }

    // The app buttons show the goods columns and the five names of the chosen app only; the link numbers
    // stay hidden whatever is chosen, and choosing the app already shown changes nothing.
    void appChoiceShowsItsBand_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("shown");
        QTest::newRow("opening") << QStringList() << 1;
        QTest::newRow("요기요") << QStringList{"YGY"} << 2;
        QTest::newRow("배달통") << QStringList{"BT"} << 3;
        QTest::newRow("back to 배달의 민족") << QStringList{"BT", "BM"} << 1;
        QTest::newRow("the same app twice") << QStringList{"YGY", "YGY"} << 2;
    }
    void appChoiceShowsItsBand()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, shown);
        FRM_PRODUCT = new TFRM_PRODUCT;
        LinkPage *page = FRM_PRODUCT->tabGoodsLink;
        for (const QString &c : clicks)
            (c == QLatin1String("YGY")  ? page->radGoodsLinkYGY
             : c == QLatin1String("BT") ? page->radGoodsLinkBT
                                        : page->radGoodsLinkBM)
                ->click();
        QCOMPARE(page->FIGMP_SELECT_LINK_TYPE, shown);
        QVERIFY(!page->cxGridGoodsLink->isColumnHidden(1)); // the goods name
        for (int app = 1; app <= 3; ++app)
            for (int slot = 1; slot <= 5; ++slot) {
                QCOMPARE(page->cxGridGoodsLink->isColumnHidden(LinkGridModel::nameColumn(app, slot)), app != shown);
                QVERIFY(page->cxGridGoodsLink->isColumnHidden(LinkGridModel::seqColumn(app, slot)));
            }
    }

    // "찾기" walks the goods whose name holds the text, says when there is no further one and starts over;
    // typing in the box starts from the top again. The store search is refused while the goods editor is
    // open, and afterwards narrows the picker to the matching store, whose goods are shown.
    void goodsTabSearches()
    {
        FRM_PRODUCT = new TFRM_PRODUCT;
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        const QString text = shownNames(*page).value(0).left(1);
        QList<int> hits;
        for (int r = 0; r < page->model.rowCount(); ++r)
            if (shownNames(*page).at(r).contains(text))
                hits << r;
        QVERIFY(!hits.isEmpty());
        page->edtGoodsNmSearch->setText(text);
        for (int hit : hits) {
            page->btnGoodsNmSearch->click();
            QCOMPARE(page->cxGridProductGoods->currentIndex().row(), hit);
        }
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        page->btnGoodsNmSearch->click();
        QCOMPARE(boxes.texts(), QStringList{"찾는 검색어가 더이상 없습니다."});
        page->btnGoodsNmSearch->click();
        QCOMPARE(page->cxGridProductGoods->currentIndex().row(), hits.first());
        // Without a restart the next click would go past this hit (to the next one, or the message).
        QTest::keyClick(page->edtGoodsNmSearch, Qt::Key_Backspace);
        page->edtGoodsNmSearch->setText(text);
        page->btnGoodsNmSearch->click();
        QCOMPARE(page->cxGridProductGoods->currentIndex().row(), hits.first());
        QCOMPARE(boxes.texts().size(), 1);

        page->btnGoodsGoodsAdd->click();
        QVERIFY(page->FRM_PROD_ADMIN_GOODS->isVisible());
        boxes.ok();
        page->bar->search->setText(QStringLiteral("편의"));
        page->bar->searchButton->click();
        QCOMPARE(boxes.texts().last(), QStringLiteral("상품 입력 창이 열려있어 변경할 수 없습니다."));
        QCOMPARE(page->FSGOODS_SELECT_ST_CODE, QStringLiteral("S000001"));
        page->FRM_PROD_ADMIN_GOODS->hide();
        page->bar->searchButton->click();
        QCOMPARE(page->bar->store->count(), 1);
        QCOMPARE(page->FSGOODS_SELECT_ST_CODE, QStringLiteral("S000397"));
        QCOMPARE(page->FSGOODS_SELECT_ST_SHOP_TYPE, QStringLiteral("2"));
    }

    // The goods tab's refusals around the editors, then a goods changed in the editor opened by a double-click:
    // an option added and saved reaches the server and comes back numbered, the options are recounted,
    // and the new name shows in the goods grid after "아니오".
    void editGoodsFromTheTab()
    {
        FRM_PRODUCT = new TFRM_PRODUCT;
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok().ok();
        page->cxButton31->click();
        page->btnGoodsAddGoodsAdmin->click();
        QCOMPARE(boxes.texts(),
                 (QStringList{"선택된 상품이 없어 정보를 수정할 수 없습니다.", "상품을 선택해야 합니다."}));
        QVERIFY(!page->FRM_PROD_ADMIN_GOODS && !page->FRM_PROD_ADMIN_ADDGOODS);

        selectGoods(*page, QStringLiteral("탕수육"));
        QCOMPARE(page->FSGOODS_SELECT_GOODS_NO, QStringLiteral("00003"));
        emit page->cxGridProductGoods->doubleClicked(page->cxGridProductGoods->currentIndex());
        TFRM_PROD_ADMIN_GOODS *editor = page->FRM_PROD_ADMIN_GOODS;
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->FI_GOODS_MODE, 2);
        QCOMPARE(editor->edtGoodsNM->text(), QStringLiteral("탕수육"));
        QVERIFY(editor->pageControl->isTabVisible(1));
        QCOMPARE(editor->optionModel.rowCount(), 3); // 소, 대, 찍먹; the stopped one is gone

        const int shown = boxes.shownCount();
        boxes.ok().ok();
        page->btnGoodsGoodsAdd->click();
        page->bar->store->setCurrentIndex(1);
        QCOMPARE(boxes.texts().mid(shown),
                 (QStringList{"상품을 추가, 수정중 입니다.", "상품 입력 창이 열려있어 변경할 수 없습니다."}));
        QCOMPARE(page->FSGOODS_SELECT_ST_CODE, QStringLiteral("S000001"));

        m_bed->server().clearRecords();
        editor->edtGoodsOpName->setText(QStringLiteral("곱빼기"));
        editor->edtGoodsOpPrice->setValue(1000);
        editor->btnGoodsOpAdd->click();
        boxes.ok();
        editor->btnGoodsOpSave->click();
        QVERIFY(storedOptionNames(m_bed->server(), "S000001", "00003").contains(QStringLiteral("곱빼기")));
        QCOMPARE(editor->optionModel.rowCount(), 4);
        for (const OptionLine &o : editor->options.rows) {
            QCOMPARE(o.mark, QStringLiteral("0"));
            QVERIFY(!o.number.isEmpty());
        }
        QCOMPARE(m_bed->server().requests(QStringLiteral("CS05_11_V01")).size(), 1);

        editor->edtGoodsNM->setText(QStringLiteral("탕수육특"));
        boxes.no();
        editor->btnGoodsBaseSave->click();
        QVERIFY(!editor->isVisible());
        QCOMPARE(shownNames(*page).at(rowNamed(*page, QStringLiteral("탕수육특"))), QStringLiteral("탕수육특"));
        QCOMPARE(rowNamed(*page, QStringLiteral("탕수육")), -1);
        page->btnGoodsSearch->click(); // the editor is closed: the picked store is loaded now
        QCOMPARE(page->FSGOODS_SELECT_ST_CODE, QStringLiteral("S000397"));
    }

    // An options "저장" after which the goods cannot be read again (the save done, or its reply lost too):
    // the page keeps the new line as typed instead of showing the goods held from before, which would show
    // it as never saved; the next "저장" sends nothing but reads the goods again, and the options show as
    // the server holds them, the new one once and numbered.
    void optionSaveUnreadKeepsTheLines_data()
    {
        QTest::addColumn<bool>("saveLost");
        QTest::newRow("saved") << false;
        QTest::newRow("save's reply lost") << true;
    }
    void optionSaveUnreadKeepsTheLines()
    {
        QFETCH(bool, saveLost);
        // The blocking path reconnects to the session's server after the dropped replies.
        gs_ServerHost = m_bed->fixture().host();
        gi_ServerPort = m_bed->fixture().port();
        FRM_PRODUCT = new TFRM_PRODUCT;
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        kv::test::MsgBoxAnswerer boxes;
        selectGoods(*page, QStringLiteral("탕수육"));
        emit page->cxGridProductGoods->doubleClicked(page->cxGridProductGoods->currentIndex());
        TFRM_PROD_ADMIN_GOODS *editor = page->FRM_PROD_ADMIN_GOODS;
        QVERIFY(editor && editor->isVisible());
        const QString goodsNo = editor->FSGOODS_ST_GOODS_NO;
        m_bed->server().clearRecords();
        editor->edtGoodsOpName->setText(QStringLiteral("곱빼기"));
        editor->edtGoodsOpPrice->setValue(1000);
        editor->btnGoodsOpAdd->click();
        QCOMPARE(editor->optionModel.rowCount(), 4);
        if (saveLost)
            m_bed->server().scriptFault(kOptionSaveBulkProc, kvts::Fault::appliedThenDrop());
        m_bed->server().scriptFault(kOneGoodsProc, kvts::Fault::dropBeforeReply(), 4);
        boxes.ok();
        editor->btnGoodsOpSave->click();
        QCOMPARE(boxes.texts().size(), 1);
        if (saveLost)
            QCOMPARE(boxes.texts().constLast(), kv::unknownOutcomeText());
        QCOMPARE(m_bed->server().requests(kOptionSaveBulkProc).size(), 1);
        QVERIFY(storedOptionNames(m_bed->server(), "S000001", goodsNo).contains(QStringLiteral("곱빼기")));
        QCOMPARE(editor->optionModel.rowCount(), 4);
        QCOMPARE(editor->options.rows.constLast().name, QStringLiteral("곱빼기"));

        m_bed->server().clearScripts();
        const int shown = boxes.shownCount();
        boxes.ok();
        editor->btnGoodsOpSave->click();
        QCOMPARE(boxes.texts().mid(shown), QStringList{kOptionsReadAgain});
        QCOMPARE(m_bed->server().requests(kOptionSaveBulkProc).size(), 1);
        QCOMPARE(storedOptionNames(m_bed->server(), "S000001", goodsNo).count(QStringLiteral("곱빼기")), 1);
        QCOMPARE(editor->optionModel.rowCount(), 4);
        for (const OptionLine &o : editor->options.rows) {
            QCOMPARE(o.mark, QStringLiteral("0"));
            QVERIFY(!o.number.isEmpty());
        }
    }

    // "수정" opens the editor on the goods read again; when that read gets no reply it says so in a box that
    // waits and the editor stays shut (it would show, and save, the values held from before).
    void editNeedsTheGoodsReadAgain_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::newRow("read again") << false;
        QTest::newRow("reply lost") << true;
    }
    void editNeedsTheGoodsReadAgain()
    {
        QFETCH(bool, lost);
        FRM_PRODUCT = new TFRM_PRODUCT;
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        kv::test::MsgBoxAnswerer boxes;
        selectGoods(*page, QStringLiteral("탕수육"));
        const int goodsRow = rowNamed(*page, QStringLiteral("탕수육"));
        if (lost) {
            m_bed->server().scriptFault(kOneGoodsProc, kvts::Fault::dropBeforeReply(), 4);
            boxes.ok();
        }
        page->cxButton31->click();
        QCOMPARE(boxes.texts(), lost ? QStringList{kGoodsDetailNotRead} : QStringList());
        if (lost)
            QCOMPARE(boxes.last().kind, kv::notDoneBoxKind());
        QCOMPARE(page->FRM_PROD_ADMIN_GOODS && page->FRM_PROD_ADMIN_GOODS->isVisible(), !lost);
        QCOMPARE(rowNamed(*page, QStringLiteral("탕수육")), goodsRow);
    }

    // A new goods from "추가": after the base save the other pages open, "닫기" puts it into the grid;
    // deleted again in the editor, it leaves the grid.
    void addNewGoodsThenDelete()
    {
        FRM_PRODUCT = new TFRM_PRODUCT;
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        const int before = page->model.rowCount();
        page->btnGoodsGoodsAdd->click();
        TFRM_PROD_ADMIN_GOODS *editor = page->FRM_PROD_ADMIN_GOODS;
        QVERIFY(editor && editor->isVisible());
        QVERIFY(!editor->pageControl->isTabVisible(1));
        editor->edtGoodsNM->setText(QStringLiteral("창에서추가"));
        editor->ordGroup->price->setValue(7000);
        kv::test::MsgBoxAnswerer boxes;
        boxes.yes();
        editor->btnGoodsBaseSave->click();
        QVERIFY(editor->pageControl->isTabVisible(2));
        QCOMPARE(editor->pageControl->currentWidget(), editor->tabOption);
        const QString goodsNo = editor->FSGOODS_ST_GOODS_NO;
        QVERIFY(!goodsNo.isEmpty());
        QCOMPARE(page->model.rowCount(), before);
        editor->btnClose->click();
        QCOMPARE(page->model.rowCount(), before + 1);
        const int row = rowNamed(*page, QStringLiteral("창에서추가"));
        QVERIFY(row >= 0);
        QCOMPARE(page->model.goodsNo(row), goodsNo);
        QCOMPARE(page->model.cell(row, QStringLiteral("GDS_GOODS_ORD_AMT")).toDouble(), 7000.0);

        selectGoods(*page, QStringLiteral("창에서추가"));
        page->cxButton31->click();
        QVERIFY(editor->isVisible());
        editor->radGoodsStatusDelete->setChecked(true);
        boxes.no();
        editor->btnGoodsBaseSave->click();
        QCOMPARE(rowNamed(*page, QStringLiteral("창에서추가")), -1);
        QCOMPARE(page->model.rowCount(), before);
    }

    // A goods offered with another: saved in the add-on editor, checked when it opens again; the row of a
    // goods of another store never enters the grid.
    void addOnRoundTrip()
    {
        FRM_PRODUCT = new TFRM_PRODUCT;
        GoodsPage *page = FRM_PRODUCT->tabGoods;
        selectGoods(*page, QStringLiteral("짜장면"));
        page->btnGoodsAddGoodsAdmin->click();
        TFRM_PROD_ADMIN_ADDGOODS *addOns = page->FRM_PROD_ADMIN_ADDGOODS;
        QVERIFY(addOns && addOns->isVisible());
        int row = -1;
        for (int r = 0; r < addOns->model.rowCount(); ++r)
            if (addOns->model.cell(r, AddOnGridModel::Name).toString() == QStringLiteral("짬뽕"))
                row = r;
        QVERIFY(row >= 0);
        QVERIFY(!addOns->model.isChecked(row));
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok();
        page->btnGoodsAddGoodsAdmin->click();
        QCOMPARE(boxes.texts(), QStringList{"추가상품을 구성중 입니다."});
        addOns->model.setData(addOns->model.index(row, AddOnGridModel::Check), Qt::Checked, Qt::CheckStateRole);
        boxes.ok();
        addOns->btnAddGoodsSave->click();
        QVERIFY(!addOns->isVisible());
        QCOMPARE(m_bed->server().lastRequest(QStringLiteral("CS05_11_V01")).values.value(1), QStringLiteral("2"));
        page->btnGoodsAddGoodsAdmin->click();
        QVERIFY(addOns->model.isChecked(row));
        QCOMPARE(addOns->model.cell(row, AddOnGridModel::Loaded).toString(), QStringLiteral("Y"));

        const auto other = m_bed->server().data().findRows(QStringLiteral("ref_goods"), 0, "S000397");
        QVERIFY(!other.isEmpty());
        const int rows = page->model.rowCount();
        page->goodsSaved(QStringLiteral("S000397"), other.first().value(1));
        QCOMPARE(page->model.rowCount(), rows);
    }

private:
    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    AnsweringServices m_services;
};

QTEST_MAIN(TstGoodsWindow)
#include "tst_goodswindow.moc"
