#pragma once
// The dispatch-restriction window TFRM_ORD_WORK_LIMIT ("배차제한설정"): the restriction of one rider
// towards one store, its next state with a reason, and the history of changes. Borderless, on top,
// centred on its opener, dragged by its header and shown modally; it frees itself when closed. The load
// and the save live in wklimit.h; this window binds its labels, boxes and grid to them.

#include "session/restriction/wklimit.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

class TFRM_ORD_WORK_LIMIT : public QDialog
{
    Q_OBJECT
public:
    // Columns of the history grid cxGridWkLimit.
    enum Column
    {
        GWL_LOG_DATE = 0,
        GWL_RSTR_TYPE,
        GWL_RSTR_MEMO,
        GWL_LOG_NO,
        GWL_PUT_USER_ID,
        ColumnCount
    };

    explicit TFRM_ORD_WORK_LIMIT(QWidget *parent = nullptr);
    ~TFRM_ORD_WORK_LIMIT() override;

    QString FS_WK_RSTR_ST_CODE; // the order's store
    QString FS_WK_RSTR_WK_CODE; // the order's rider

    QLabel *lbWkGrpName = nullptr, *lbWkName = nullptr, *lbWkBrName = nullptr, *lbStName = nullptr;
    QComboBox *cbRSTRBef = nullptr, *cbRSTRAft = nullptr;
    QPlainTextEdit *mmRSTRReason = nullptr;
    QPushButton *cxButton1 = nullptr;              // "적용"
    QPushButton *CBT_PEOPLE_POINT_CLOSE = nullptr; // "닫기"
    QTableView *cxGridWkLimit = nullptr;

    QStandardItemModel *historyModel() const { return m_history; }

    // Loads state, names and history for the pair; false when the window must not open.
    bool func_GetWkRSTRInfo();
    void proc_ClearWkRSTRInfo();
    void cxButton1Click();
    void CBT_PEOPLE_POINT_CLOSEClick();

private:
    std::unique_ptr<kv::session::ChannelWorkLimitServices> m_services;
    QStandardItemModel *m_history = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
};

extern TFRM_ORD_WORK_LIMIT *FRM_ORD_WORK_LIMIT;

namespace kv::orders {

inline const QString kWorkLimitNoRider = QStringLiteral("해당주문에 배차된 배송원이 없습니다.");
inline const QString kNoAuthority = QStringLiteral("권한이 없습니다.");

// The openers' steps: the window made when missing, the pair set, loaded, and shown modally over `over`
// when the load succeeded (the global is cleared after the modal loop; a failed load keeps the window
// unshown for the next opening). Returns whether the window was shown.
bool openWorkLimit(QWidget *over, const QString &stCode, const QString &wkCode);

} // namespace kv::orders
