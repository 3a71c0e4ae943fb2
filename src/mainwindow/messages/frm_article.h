#pragma once
// The article window "공지": every notice of the session with the pinned ones on top, one shown at a time,
// and "알림삭제" for ordinary notices. Closing hides it; the ticker and the main window bring it back.

#include "foundation/records/globals.h"

#include <QDialog>
#include <QVector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TFRM_ARTICLE : public QDialog
{
    Q_OBJECT
public:
    explicit TFRM_ARTICLE(QWidget *parent = nullptr);

    QTableWidget *CGTV_NOTICE = nullptr;
    QLineEdit *CTE_TITLE = nullptr; // tool tip = SEQ_NO of the shown row
    QLineEdit *CTE_GROUP = nullptr;
    QPlainTextEdit *CMM_BODY = nullptr;
    QPushButton *cxButton1 = nullptr; // "알림삭제"; Tag = the record acted on, -1 for none
    int buttonTag = -1;
    bool bArticle = false; // opened from the ticker; "닫기" clears it

    enum Column
    {
        ColPutGrpType,
        ColKind,
        ColDate,
        ColTitle,
        ColBody,
        ColGrpCode,
        ColGrpName,
        ColSeqNo,
        ColPinned,
        ColumnCount
    };

    // Every pinned and ordinary notice (deleted ones included), pinned first, newest first.
    void proc_Load();
    void proc_Delete();
    // Only the pinned notice of that number.
    void proc_View_Notice(const QString &sSeqNo);
    // Everything, with that notice shown.
    void proc_View_Notice2(const QString &sSeqNo);
    void CGTV_NOTICECellClick(int row);
    void CBT_PEOPLE_POINT_CLOSEClick();

    int rowCount() const { return int(m_rows.size()); }
    bool rowPinned(int row) const { return m_rows.at(row).pinned; }
    const TNotice &rowNotice(int row) const { return m_rows.at(row).notice; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(class QCloseEvent *event) override;

private:
    struct Row
    {
        TNotice notice;
        bool pinned = false;
    };
    void setRows(QVector<Row> rows);
    void showRow(int row);
    void armButton(int row);

    QVector<Row> m_rows; // parallel to the grid
};

extern TFRM_ARTICLE *FRM_ARTICLE;
