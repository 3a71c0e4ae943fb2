/*
 * Builds the row of branch picker, store search and store picker, and turns choices in it into
 * signals for the page. A change by the user emits branchChanged or storeChanged. The fill methods
 * set the picker's tag to 1 while they work, which silences the index changes in between, and then
 * emit the signal themselves at most once. The pickers are not linked to each other here: whoever
 * receives branchChanged or searchRequested has to call one of the refill methods.
 */
#include "stores/storebar.h"

#include "foundation/system/services.h"
#include "stores/storeservices.h"
#include "widgets/inputs/imagecombobox.h"
#include "widgets/inputs/pickers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv::stores {

namespace {
kv::ServiceRef<StoreScreenServices> g_services{"stores.screen"};
}

void installStoreScreenServices(StoreScreenServices *services)
{
    g_services = services;
}

StoreScreenServices *installedStoreScreenServices()
{
    return g_services;
}

StoreBar::StoreBar(const StoreBarNames &names, QWidget *parent) : QWidget(parent)
{
    branch = new kv::ImageComboBox(this);
    branch->setObjectName(QString::fromLatin1(names.branch));
    branch->setMinimumWidth(140);
    search = new QLineEdit(this);
    search->setObjectName(QString::fromLatin1(names.search));
    search->setMaximumWidth(120);
    searchButton = new QPushButton(QStringLiteral("검색"), this);
    searchButton->setObjectName(QString::fromLatin1(names.searchButton));
    store = new kv::ImageComboBox(this);
    store->setObjectName(QString::fromLatin1(names.store));
    store->setMinimumWidth(160);
    row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(new QLabel(QStringLiteral("총판"), this));
    row->addWidget(branch);
    row->addWidget(new QLabel(QStringLiteral("가맹점검색"), this));
    row->addWidget(search);
    row->addWidget(searchButton);
    row->addWidget(new QLabel(QStringLiteral("가맹점"), this));
    row->addWidget(store);
    // Tag 1 marks a fill in progress. Without this test, each index change during a fill would
    // reach the page as if the user had chosen.
    connect(branch, &QComboBox::currentIndexChanged, this, [this] {
        if (branch->tag() != 1)
            emit branchChanged();
    });
    connect(store, &QComboBox::currentIndexChanged, this, [this] {
        if (store->tag() != 1)
            emit storeChanged();
    });
    connect(searchButton, &QPushButton::clicked, this, &StoreBar::searchRequested);
    connect(search, &QLineEdit::returnPressed, this, &StoreBar::searchRequested);
}

void StoreBar::fillBranches()
{
    branch->setTag(1);
    proc_FillBranchByHdCombo(branch, QString(), true, QString());
    branch->setTag(0);
    // The fill ran silently, so the page learns of the first selection only through this signal.
    // An empty picker emits nothing.
    if (branch->count() > 0)
        emit branchChanged();
}

void StoreBar::refillStores(const QString &brCode, const QString &text)
{
    // The filler leaves the picker untouched when no store matches; only a refill changes its index.
    bool refilled = false;
    const QMetaObject::Connection watch =
        connect(store, &QComboBox::currentIndexChanged, this, [&refilled] { refilled = true; });
    store->setTag(1);
    proc_FillStoreCombo(store, brCode, text);
    store->setTag(0);
    // The watcher holds a reference to the local flag, so it must be gone before this method
    // returns.
    disconnect(watch);
    if (refilled && store->count() > 0)
        emit storeChanged();
}

// Unlike refillStores this does not check whether the index changed: storeChanged follows whenever
// the picker holds items afterwards.
void StoreBar::refillStoresWithAll(const QString &brCode, const QString &dvryType)
{
    store->setTag(1);
    proc_FillStoreComboEx(store, brCode, dvryType, true, QString());
    store->setTag(0);
    if (store->count() > 0)
        emit storeChanged();
}

QString StoreBar::branchCode() const
{
    return branch->value();
}

QString StoreBar::storeCode() const
{
    return store->value();
}

QString StoreBar::searchText() const
{
    return search->text().trimmed();
}

// The tag ends at 0 whatever it was before, so a call in the middle of a fill would let that
// fill's later changes through.
void StoreBar::setStoreQuietly(const QString &stCode)
{
    store->setTag(1);
    store->setValue(stCode);
    store->setTag(0);
}

} // namespace kv::stores
