#pragma once
// The map board's action controls on its window: the dispatch and bundle buttons, the three popup menus
// (rider orders, riders, waiting orders) with the cancel reasons and the rider messages, the function
// keys and "강제\n퇴근". Everything they do runs through MapActionHost; this only builds and binds the
// widgets.

#include "dispatch/mapboard/mapactionhost.h"
#include "dispatch/mapboard/mappanels.h"

#include <QObject>

class QAction;
class QMenu;
class QPushButton;

namespace kv::dispatch {

class MapActionControls : public QObject, public MapKeyTarget
{
    Q_OBJECT
public:
    MapActionControls(MapBoardLogic &logic, MapPanels &panels, const MapPanelViews &views, MapActionServices &services,
                      MapDeskServices &desk, QWidget *window);
    ~MapActionControls() override;

    MapActionHost &host() { return *m_host; }

    // A function key (1 to 12) pressed on the board or on its map page.
    void FormKeyDown(int fkey);
    // The cancel reasons (caption, code) of "주문취소[F7]".
    void buildCancelReasons(const QList<QPair<QString, QString>> &reasons);

    QPushButton *btnWorkMultiBaecha = nullptr; // "배차[F11]"
    QPushButton *btnOrdGrp = nullptr;          // "묶음"
    QMenu *PPM_LIST = nullptr, *PopupMenu1 = nullptr, *ppmMultiOrder = nullptr;
    QMenu *NEtcOrderCancel = nullptr, *NEtcDvryMsg = nullptr;
    QAction *NStatusTitle = nullptr, *NEtcChkChgDvry = nullptr, *NEtcDvryCancel = nullptr;
    QAction *NEtcStartCancel = nullptr, *NEtcOrderModify = nullptr, *NEtcChgDvry = nullptr;
    QAction *NEtcDvryCancelWait = nullptr, *mnMultiOrderWait = nullptr, *mnMultiOrderWaitCancel = nullptr;

    // MapKeyTarget over the panels' search boxes.
    QString searchText(int box) const override;
    QString searchHint(int box) const override;
    void focusSearch(int box, bool withBox) override;
    void resetSearch(int box) override;

protected:
    // Presses the board receives from its map page (sent to it, not typed on it).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildButtons();
    void buildMenus();
    void buildKeys(QWidget *window);
    void showRiderOrderMenu(const RiderOrderMenu &items, const QPoint &pos);
    void showWaitingMenu(const QPoint &pos);
    class QLineEdit *searchBox(int box) const;

    MapBoardLogic &m_logic;
    MapPanels &m_panels;
    MapPanelViews m_views;
    QWidget *m_window;
    std::unique_ptr<MapActionHost> m_host;
};

} // namespace kv::dispatch
