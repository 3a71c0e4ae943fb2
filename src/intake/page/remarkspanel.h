#pragma once
// The intake page's remarks: the remarks box beside the customer (CM_ETC), the memos of the remarks tab,
// "상용구" beside the remarks and on the remarks tab with the phrase menu, the user's own five phrases with
// their editor panel, the close button of the fee explanation, and which rows the remarks tab shows. A
// fixed phrase goes in front of the remarks the menu was opened for; the user's phrases are stored by
// phrases.h.

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kv::intake {

// What the remarks section reads of the page; the page hands it in.
struct RemarksLinks
{
    QWidget *page = nullptr;              // the phrase menu and the phrase panel belong to it
    std::function<bool()> modifying;      // the page modifies a saved order
    std::function<bool()> fromPastOrders; // the page was opened from the past-order screen
};

// Where bind() places the section's buttons and watches: the customer area ("상용구" beside the remarks),
// the fee explanation box (its "닫기") and the page's tabs (the remarks tab's rows).
struct RemarksPlaces
{
    QWidget *customerArea = nullptr;
    QWidget *feeBreakdown = nullptr;
    QTabWidget *pageTabs = nullptr;
};

// The memos an order carries beside its remarks (the remarks tab): customer, store, customer-to-rider,
// store-to-rider and system memos.
struct OrderMemos
{
    QString customer, store, customerToRider, storeToRider, system;
};

class RemarksPanel : public QObject
{
public:
    RemarksPanel(QObject *parent, RemarksLinks links);
    // The remarks box (CM_ETC) into the customer area's form, under the caption "특이사항".
    void buildRemarksBox(QWidget *customerArea, QFormLayout *form);
    // The memos into the remarks tab, and "전체보기" (which brings that tab to the front) on a row of its
    // own in the customer area's form.
    void buildMemos(QWidget *remarksTab, QWidget *customerArea, QFormLayout *form);
    // Builds the buttons, the menu and the editor panel into the page (its remarks and fee box exist).
    void bind(const RemarksPlaces &places);

    // A phrase item of the menu was chosen (its caption; "사용자설정" opens the phrase editor).
    void choosePhrase(const QString &caption, bool userSettings);
    // "설정N": the user's phrase N goes in front of the remarks.
    void insertUserPhrase(int n);

    // The remarks as the page shows them.
    QString remark() const;
    void setRemark(const QString &text);
    void setRemarkEnabled(bool enabled);
    // The remarks and their hint emptied (the opening's reset).
    void clearRemark();
    OrderMemos memos() const;
    void showMemos(const OrderMemos &memos);
    void clearMemos();
    // "전체보기" stands out while any memo holds text.
    void markMemos();
    // What the user typed into the remarks and the memos (not the system memo), for the page's unsaved-work
    // snapshot.
    QStringList typedValues() const;

private:
    // Tests and roads reach the controls by object name.
    QPushButton *CBT_FAV = nullptr;    // "상용구" beside the remarks
    QPushButton *cxButton82 = nullptr; // "상용구" of the remarks tab
    QMenu *PPM_USER_MSG = nullptr;
    int PPM_USER_MSGTag = 0; // 0 a phrase goes to CM_ETC, 1 to edtOrdCuMemo
    QWidget *pnlUserMsg = nullptr;
    QLabel *cxLabel30 = nullptr;                   // the phrase panel's caption: dragging it moves the panel
    std::array<QLineEdit *, 5> CTE_USER_MSG{};     // CTE_USER_MSG1 .. CTE_USER_MSG5
    std::array<QPushButton *, 5> cxLabelUserMsg{}; // "설정1" .. "설정5" (cxLabel31 .. cxLabel35)
    QPushButton *cxButton20 = nullptr, *cxButton24 = nullptr, *cxButton16 = nullptr;

    QLineEdit *CM_ETC = nullptr; // the remarks
    // Remarks: customer, store, customer-to-rider, store-to-rider and system memos.
    QLineEdit *edtOrdCuMemo = nullptr, *edtOrdStMemo = nullptr, *edtOrdCuWk = nullptr, *edtOrdStWk = nullptr,
              *edtSyMemo = nullptr;
    QPushButton *btnShowMemo = nullptr;

    RemarksLinks m_links;
};

} // namespace kv::intake
