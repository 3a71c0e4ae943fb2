#pragma once
// "그룹 추가/수정": the small popup that asks for a group's name. "적용" (or Enter) hands the action, the
// group number and the trimmed name on through `applied`; a blank name is refused.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TFRM_GRP_MSG : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_GRP_MSG(QWidget *owner);

    QLabel *lblName;
    QLineEdit *CTE_GRP_NAME;
    QPushButton *btnGoodsGrpApply, *btnClose;
    QString FS_GOODS_GROUP_STATUS; // "1" add, "2" rename
    QString groupNumber;           // the group renamed
    QString storeCode;

    // Opens for adding ("1", "추가") or renaming ("2", "수정").
    void open(const QString &action, const QString &name, const QString &number, const QString &stCode);
    void btnGoodsGrpApplyClick();

signals:
    void applied(const QString &action, const QString &number, const QString &name);
};
