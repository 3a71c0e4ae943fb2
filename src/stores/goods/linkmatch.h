#pragma once
// The order-app goods matching without windows: a grid model with one row per goods of the store and five
// link slots (link number and app goods name) for each of the three order apps, filled from the link
// load, saved slot by slot, and filled from a matching workbook. The model edits only the name cells.

#include "foundation/records/rowmodel.h"
#include "foundation/sheets/xlsxreader.h"
#include "stores/storecalls.h"

#include <QHash>

#include <QStringList>
#include <memory>

struct TST_LIST;

namespace kv::stores {

inline const QString kLinkLoadProc = QStringLiteral("CS05_09_V01");
inline const QString kLinkSaveProc = QStringLiteral("CS05_10_V01");
// The links could not be read: nothing is saved or uploaded before they are.
inline const QString kLinksNotRead =
    QStringLiteral("매칭 정보를 불러오지 못했습니다.\r\n조회로 다시 불러온 뒤 저장하거나 업로드하세요.");
inline constexpr int kLinkApps = 3;
inline constexpr int kLinkSlots = 5;

// "" nothing to send, "1" add, "2" change, "0" delete: what saving a slot does with its trimmed texts.
QString linkSlotMode(const QString &linkNo, const QString &name);

// Band captions of the grid ("QLX" and the three apps) and the app of a band (1..3).
QStringList linkAppNames();

class LinkGridModel : public kv::TextRowModel
{
    Q_OBJECT
public:
    explicit LinkGridModel(QObject *parent = nullptr);

    static int seqColumn(int app, int slot); // app 1..3, slot 1..5
    static int nameColumn(int app, int slot);

    // proc_LinkGoods_Load's rows: every goods of the store in its order, whatever its status.
    void fillGoods(const TST_LIST &store);
    // One page of the link load: each row fills the first free slot of its goods and app. Returns the
    // links placed; a link of an unknown goods or app, or beyond five, is left out.
    int applyLinks(const QList<QStringList> &links);
    // proc_LinkCell_Clear: 0 the names, 1 names and link numbers.
    void clearCells(int mode);
    int rowOfGoods(const QString &goodsNo) const { return m_rowOf.value(goodsNo, -1); }

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QHash<QString, int> m_rowOf;
};

// proc_GoodsLink_Load: the links of the store; false when the load failed (logged only).
bool proc_GoodsLink_Load(StoreCalls &calls, LinkGridModel &model, const QString &brCode, const QString &stCode);

struct LinkSaveResult
{
    int saved = 0;
    QString errors;       // "name(goodsNo):error\r\n" per failed slot
    bool stopped = false; // a slot's outcome is unknown (no reply, or one that cannot be read): the run
                          // stopped there
    QString unknown;      // that slot, "name(goodsNo)": it was sent and may have been saved
    int notSent = 0;      // the slots after it, never sent
};

// func_GoodsLink_SaveAll: every slot of every row, apps 1..3, slots 1..5.
LinkSaveResult func_GoodsLink_SaveAll(StoreCalls &calls, const LinkGridModel &model, const QString &userId,
                                      const QString &stCode);

// The matching workbook's captions: row 1 the bands, row 2 the columns (19 each).
QStringList linkSheetBands();
QStringList linkSheetCaptions();

struct LinkSheetPlan
{
    QString refusal;      // nothing applied, nothing to save
    QStringList problems; // rows whose goods number the store lacks
    int matchedRows = 0;
};

// func_Excel_LinkRead: checks the workbook and, when it is usable, replaces every app name of the grid
// by the workbook's (link numbers stay, so a slot left empty deletes its link on save). An empty file, or
// one without any of the store's goods numbers, is refused and changes nothing.
LinkSheetPlan func_Excel_LinkRead(const kv::sheet::SheetResult &read, LinkGridModel &model);

// The rows of a matching download: goods number, name, price, status and the names of all three apps.
std::unique_ptr<kv::TextRowModel> linkDownloadModel(const LinkGridModel &model);

} // namespace kv::stores
