#pragma once
// The goods tables of the stores in ST_LIST, filled from the pages of the goods replies: goods items
// ("OUT_ROW1"), goods as members of goods groups ("OUT_ROW2") and options and add-on goods ("OUT_ROW3").
// Rows are never removed: a row sent again with state "0" marks the held row deleted (DATA_STATUS "0",
// ST_CODE emptied) and keeps its key. Every lookup goes through the code lists, so a page costs one hash
// look-up per row and index. A page whose OUT_CODE is not "1" is logged and ends the parse; the pages
// before it stay applied. Unknown stores and goods skip their rows.

#include <QByteArray>
#include <QList>

// The pages are the UTF-8 bytes of the replies as the connection hands them over (read where they lie).

// Pages whose rows are column objects ("C_0", "C_1", ...) and may name any store. With clearFirst 1 the
// goods lists and goods indexes of every store are emptied once the first page has been accepted.
void proc_LoadAllStGoods(const QList<QByteArray> &pages, int clearFirst);

// Pages whose rows are separator-joined texts, all for the store at row stIndex of ST_LIST (its
// position in gsl_StNo). The first page's non-empty OUT_VAL becomes the store's GOODS_SYNC_DT.
void proc_LoadStGoods(const QList<QByteArray> &pages, int stIndex);
