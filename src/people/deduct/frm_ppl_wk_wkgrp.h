#pragma once
// The assignment window "배송원 차감그룹 설정": puts the riders handed over by the riders tab into one
// deduction group, showing the picked group's rules first. After a save it asks the riders list to reload.

#include "foundation/records/rowmodel.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableView;

namespace kv {
class ImageComboBox;
}

class TFRM_PPL_WK_WKGRP : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PPL_WK_WKGRP(QWidget *parent = nullptr);

    QString FSWK_WKGRP_ST_CODE;
    QStringList FSLWK_CODE_LIST;
    kv::ImageComboBox *cbWkGrpNo = nullptr;
    QPushButton *cxButton12 = nullptr, *cxButton1 = nullptr;
    QTableView *cxGridPeopleWkGrpRule = nullptr;
    QLabel *lbRangeBand = nullptr;
    kv::TextRowModel *ruleModel() const { return m_rules; }
    std::function<void()> saved; // the riders list's reload

    void proc_GetComboWkGrpInfo();
    void showGroupRules();
    void cxButton12Click();

private:
    kv::TextRowModel *m_rules = nullptr;
};
