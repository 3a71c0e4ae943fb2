#pragma once
// The tab "사용자" of the people screen: the operator accounts the user may see with their filters, the
// download, and the account editor and grade table it opens.

#include "foundation/records/rowmodel.h"
#include "people/peoplecommon.h"

#include <QSortFilterProxyModel>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class TFRM_PPL_USER;
class TFRM_PPL_USER_GRADE_VIEW;

namespace kv {
class ImageComboBox;
}

namespace kv::people {

struct AccountRow;

// The accounts grid's status, name and formatted phone filter.
class AccountsFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFilter(const PersonFilter &filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    PersonFilter m_filter;
};

kv::TextRowModel *newAccountsModel(QObject *parent);
void fillAccounts(kv::TextRowModel &model, const QList<AccountRow> &rows);

class UsersTab : public QWidget
{
    Q_OBJECT
public:
    explicit UsersTab(QWidget *parent = nullptr);
    ~UsersTab() override;

    QLineEdit *edtUserName = nullptr, *edtUserTel = nullptr;
    kv::ImageComboBox *cbUserStatus = nullptr;
    QPushButton *btnUserSearch = nullptr, *btnUserExcel = nullptr, *btnUserAdd = nullptr, *btnUserMod = nullptr;
    QPushButton *btnUserGradeView = nullptr;
    QTableView *cxGridUserManager = nullptr;
    kv::TextRowModel *model() const { return m_model; }
    AccountsFilterModel *filter() const { return m_filter; }
    TFRM_PPL_USER *editor() const { return m_editor; }

    void btnUserSearchClick();
    void proc_Filter_User();
    // Mode "1" adds, "2" changes the focused account.
    void proc_Open_User(const QString &mode);
    void btnUserGradeViewClick();
    void btnUserExcelClick();

private:
    kv::TextRowModel *m_model = nullptr;
    AccountsFilterModel *m_filter = nullptr;
    TFRM_PPL_USER *m_editor = nullptr;
    TFRM_PPL_USER_GRADE_VIEW *m_gradeView = nullptr;
};

} // namespace kv::people
