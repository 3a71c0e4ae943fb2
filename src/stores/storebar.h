#pragma once
// The branch and store pickers every page of the store screen has: a branch picker, a store search edit
// with its "검색" button, and a store picker. The names of the components come from the page. A picker
// that code is filling carries tag 1; its change signal is not emitted meanwhile.

#include <QWidget>

class QLineEdit;
class QPushButton;
class QHBoxLayout;

namespace kv {
class ImageComboBox;
}

namespace kv::stores {

struct StoreBarNames
{
    const char *branch, *search, *searchButton, *store;
};

class StoreBar : public QWidget
{
    Q_OBJECT
public:
    StoreBar(const StoreBarNames &names, QWidget *parent = nullptr);

    kv::ImageComboBox *branch;
    QLineEdit *search;
    QPushButton *searchButton;
    kv::ImageComboBox *store;
    QHBoxLayout *row; // pages add their own controls after the pickers

    // Fills the branch picker with every branch (its first is selected, which emits branchChanged once).
    void fillBranches();
    // Refills the store picker: the branch's active stores whose name holds text; the picker keeps its
    // items when none matches, else its first store is selected (storeChanged).
    void refillStores(const QString &brCode, const QString &text);
    // Refills the store picker as fillStoresEx does ("전체" first, stores of the delivery type too).
    void refillStoresWithAll(const QString &brCode, const QString &dvryType);
    QString branchCode() const;
    QString storeCode() const;
    // The search edit's trimmed text.
    QString searchText() const;
    // Selects a store by code without emitting storeChanged.
    void setStoreQuietly(const QString &stCode);

signals:
    void branchChanged();
    void storeChanged();
    void searchRequested();
};

} // namespace kv::stores
