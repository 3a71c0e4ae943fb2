#pragma once
// "주문어플상품매칭", the order-app matching tab of the goods screen: one store's goods with five link
// slots per order app, the app's band shown, "저장", and the matching workbook's download and upload.

#include "stores/goods/linkmatch.h"

#include <QWidget>

class QPushButton;
class QRadioButton;
class QTableView;

namespace kv::stores {

class GoodsFlows;
class StoreBar;

class LinkPage : public QWidget
{
    Q_OBJECT
public:
    LinkPage(StoreCalls &calls, QWidget *parent = nullptr);
    ~LinkPage() override;

    StoreBar *bar;
    QPushButton *CBT_LINK_GOODS_SAVE, *btnGoodsLinkExcelSave, *cxButton2, *cxButton3;
    QRadioButton *radGoodsLinkBM, *radGoodsLinkYGY, *radGoodsLinkBT;
    QTableView *cxGridGoodsLink;
    LinkGridModel model;

    QString FSGMP_SELECT_BR_CODE, FSGMP_SELECT_ST_CODE;
    int FIGMP_SELECT_LINK_TYPE = 1;

    void proc_init();
    void storeChanged();
    // proc_LinkBand_Show: the app's band (0 all); returns the app shown.
    int proc_LinkBand_Show(int app);
    void CBT_LINK_GOODS_SAVEClick();
    void btnGoodsLinkExcelSaveClick();
    void cxButton2Click();

    // The links of the shown store could not be read: its slots show no link numbers, so "저장" and
    // "엑셀업로드" would add links the server holds already; both are refused until a read goes through.
    bool linksUnread() const { return m_linksUnread; }

private:
    void reloadLinks();
    // Reads the links into the grid; a read that failed is told and marks the links unread.
    void readLinks();
    // True (told) while the links are unread.
    bool refuseUnread();

    StoreCalls &m_calls;
    std::unique_ptr<GoodsFlows> m_flows;
    bool m_linksUnread = false;
};

} // namespace kv::stores
