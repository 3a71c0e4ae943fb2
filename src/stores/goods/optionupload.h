#pragma once
// The option and add-on goods workbook of a store without windows: the template rows filled from the
// store's goods, and the upload that replaces all of them. The upload reads and checks the whole file
// before the server is told to delete anything; with nothing valid nothing is deleted, and a run that
// stops after the delete says that the old options are gone.

#include "foundation/records/records_goods.h"
#include "foundation/sheets/xlsxreader.h"
#include "stores/storecalls.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct TST_LIST;

namespace kv::stores {

inline const QString kOptionMarkProc = QStringLiteral("CS05_14_V01");
inline const QString kAddOnSaveProc = QStringLiteral("CS05_12_V01");
inline const QString kOptionSaveProc = QStringLiteral("CS05_13_V01");

// Row 1 (bands) and row 2 (captions) of the template, ten columns each.
QStringList optionSheetBands();
QStringList optionSheetCaptions();

// proc_OptionTemplate_Fill: the add-on band (columns 1-4) and the option band (6-10) filled independently
// from the top with the store's live add-on items and options of kinds 1 to 4.
QList<QStringList> optionTemplateRows(const TST_LIST &store);

struct AddOnRow
{
    int row = 0;
    QString goodsNo, addOnNo;
};

struct OptionRow
{
    int row = 0;
    QString goodsNo, kind, name, price;
};

struct OptionSheetPlan
{
    QString refusal; // the whole file is refused; nothing may be sent
    int dataRows = 0;
    QList<AddOnRow> addOns;
    QList<OptionRow> options;
    QStringList problems; // "5행 H열: ..." in sheet order

    bool hasValidRows() const { return !addOns.isEmpty() || !options.isEmpty(); }
    // The question asked when some rows are bad: they are listed, loading the valid ones is offered.
    QString partialQuestion() const;
};

// storeGoods: the goods numbers of the store; a row naming another number is refused.
OptionSheetPlan planOptionUpload(const kv::sheet::SheetResult &read, const QSet<QString> &storeGoods);

struct OptionUploadReport
{
    bool markFailed = false;   // the first mark was refused: nothing else was sent
    bool markUnknown = false;  // no reply to the first mark: the server may have deleted everything
    bool closeFailed = false;  // the closing mark was refused
    bool closeUnknown = false; // no reply to the closing mark: the upload may or may not be closed
    QString refusal;           // the server's text of a refused mark
    int added = 0;
    QString failures;     // "실패상품\r\n" and one entry per refused row
    int stoppedAtRow = 0; // the row whose request had no reply
    QString unknown;      // that row's entry: it may have been added
    int notSent = 0;      // the rows after it, never sent

    // The server's options may differ from the list shown: rows were added, or an outcome is unknown.
    bool needsReload() const { return added > 0 || markUnknown || stoppedAtRow > 0 || closeUnknown; }
    // The boxes to show after the run, in order; a box of an unknown outcome begins with the unknown-outcome
    // text.
    QStringList boxes() const;
};

OptionUploadReport runOptionUpload(StoreCalls &calls, const OptionSheetPlan &plan, const QString &stCode,
                                   const QString &userId);

// The upload's mark (flag "0" before the rows: the store's options are deleted; "1" after them): done,
// refused with the server's text, or unknown.
kv::Outcome optionMarkOutcome(StoreCalls &calls, const QString &stCode, const QString &flag);

} // namespace kv::stores
