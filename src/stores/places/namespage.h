#pragma once
// "명칭관리": the named places of a district of the address tree, and "등록" that opens the platform's
// registration page in TFRM_WORD_ADDR (closing it reloads the system address list).

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QWebEngineView;

namespace kv {
class TextRowModel;
class WebViewSink;
} // namespace kv

class TFRM_WORD_ADDR : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_WORD_ADDR(QWidget *owner);
    QWebEngineView *Chromium1;
    kv::WebViewSink *sink;

protected:
    void closeEvent(QCloseEvent *event) override;
};

namespace kv::stores {

class NamesPage : public QWidget
{
    Q_OBJECT
public:
    explicit NamesPage(QWidget *parent = nullptr);

    QComboBox *CCB_WORD_ADDR1, *CCB_WORD_ADDR2, *CCB_WORD_ADDR3, *cxComboBox5, *CCB_ADDR_NAME;
    QLineEdit *CTE_ADDR_WORD_S3;
    QPushButton *btnGrpAllGoodsWordSearch2, *cxButton5;
    QTableView *cxGridADDRGrpAll2;
    TFRM_WORD_ADDR *FRM_WORD_ADDR = nullptr;

    void start();
    void proc_Search_WordAddr();
    void cxButton5Click();
    kv::TextRowModel *names() const { return m_names; }

private:
    void fillDistrictPickers();
    void fillDongs();

    kv::TextRowModel *m_names;
};

} // namespace kv::stores
