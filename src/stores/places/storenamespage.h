#pragma once
// "내가게명칭": the places of one store by group, with "삭제" for the checked ones and "전체삭제".

#include "stores/places/wordaddr.h"
#include "stores/storebar.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kv {
class FilterButtonHeader;
class GridFilterModel;
class ImageComboBox;
class TextRowModel;
} // namespace kv

namespace kv::stores {

class StoreNamesPage : public QWidget
{
    Q_OBJECT
public:
    StoreNamesPage(StoreCalls &calls, QWidget *parent = nullptr);

    StoreBar *bar;
    QPushButton *cxButton15, *cxButton4, *cxButton2;
    kv::ImageComboBox *CCB_ST_GRP_NAME;
    QLineEdit *CTE_ADDR_NAME;
    QCheckBox *cxCheckBox1;
    QTableView *cxGridAddr;
    QString FSAREA_SELECT_BR_CODE;

    void start();
    void proc_Load_StGrpCombo(bool bClear);
    void proc_Load_StAddrName();
    void proc_Word_Addr_Delete();
    void deleteAll();
    kv::TextRowModel *places() const { return m_places; }
    // The list's column filters: the filter buttons in the headers of "법정동" and "행정동".
    kv::GridFilterModel *columnFilter() const { return m_filter; }
    kv::FilterButtonHeader *filterHeader() const { return m_header; }

    // Rows of the list that pass the column filters.
    bool rowShown(int row) const;

private:
    // The store's places read through the main window (afresh with reload); false when the read failed.
    bool readPlaces(const QString &stCode, bool reload);
    // A failed read told with the system's read-failure text; the page keeps what it showed.
    void tellPlacesNotRead(bool read);

    StoreCalls &m_calls;
    QString m_groupsStore; // the store the group list was filled for
    QList<StorePlaceRow> m_rows;
    kv::TextRowModel *m_places;
    kv::GridFilterModel *m_filter;
    kv::FilterButtonHeader *m_header;
    bool m_starting = false;
    kv::RereadHold m_deleteAllHold; // stores whose delete-all had no reply and whose places are not read again
};

} // namespace kv::stores
