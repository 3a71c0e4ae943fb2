#pragma once
// "내정보", the store information work screen behind "가맹점": delivery blocks ("블록관리"), frequent place
// names and their groups ("자주쓰는명칭") and the dispatch restrictions per store ("배차제한관리"). The
// main window creates it on first use and keeps it; every page loads its first branch at creation.

#include <QWidget>

#include <memory>

class QTabWidget;

namespace kv::stores {
class BlockPage;
class GroupPage;
class LimitPage;
class NamesPage;
class StoreNamesPage;
class StoreCalls;
} // namespace kv::stores

class TFRM_STOREINFO : public QWidget
{
    Q_OBJECT
public:
    // calls: the connection as the pages see it (the channel when none is given).
    explicit TFRM_STOREINFO(QWidget *parent = nullptr, kv::stores::StoreCalls *calls = nullptr);
    ~TFRM_STOREINFO() override;

    QTabWidget *CPC_STORE;
    QTabWidget *cxPageControl1;
    kv::stores::BlockPage *tbBlockAdmin;
    kv::stores::NamesPage *cxTabSheet3;
    kv::stores::GroupPage *cxTabSheet7;
    kv::stores::StoreNamesPage *cxTabSheet5;
    kv::stores::LimitPage *cxTabSheet1;

    // The block page's store-changed handler (the block editor calls it after a save).
    void cbAdminBlockSTPropertiesChange();
    // An add or rename from the group-name popup.
    void proc_Grp_Change(const QString &sGrpStatus, const QString &sGrpNo, const QString &sGrpNM);

private:
    std::unique_ptr<kv::stores::StoreCalls> m_ownCalls;
};

extern TFRM_STOREINFO *FRM_STOREINFO;
