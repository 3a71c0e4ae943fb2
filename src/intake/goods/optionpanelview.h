#pragma once
// The components of a goods options panel, built once for both places that show one (the intake page's
// floating panel and the menu popup's): the title strip with "닫기", four option grids each with its
// "no goods" label, the add-on grid, the name field and "-"/"+". The caller wires the handlers.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <array>

namespace kv::intake {

struct OptionPanelView
{
    QGroupBox *cxGroupBox21 = nullptr; // the title strip
    QPushButton *cxButton18 = nullptr; // "닫기"
    std::array<QTreeWidget *, 4> CTV_OP{};
    std::array<QLabel *, 4> pnlOpNoGoods{};
    QTreeWidget *CTV_ADD_GOODS = nullptr;
    QLineEdit *CTE_GOOD_NAME = nullptr;
    QPushButton *cxButton22 = nullptr; // "-", tag 1
    QPushButton *cxButton21 = nullptr; // "+", tag 0
};

// A single-selection, read-only row grid with the given headers.
QTreeWidget *optionRowGrid(QWidget *parent, const QString &name, const QStringList &headers);

// Fills the frame (named PNL_OPTION) with the panel's components; the add-on grid's "-" and "+" columns
// get the given width.
OptionPanelView buildOptionPanel(QFrame *panel, int addOnButtonWidth);

} // namespace kv::intake
