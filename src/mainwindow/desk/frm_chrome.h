#pragma once
// The advertisement popup. A user can silence it for three days; while the stored date lies ahead it
// closes itself as soon as it is shown. Closing frees it.

#include <QUrl>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmChrome : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmChrome(QWidget *parent = nullptr);
    ~TfrmChrome() override;

    QLabel *cxImage1 = nullptr, *cxImage2 = nullptr, *cxImage3 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *AdvGlowButton1 = nullptr;

    // The banners' targets: the operator's advertisement post and the card issuer's page.
    void setLinks(const QUrl &post, const QUrl &card);
    // How a banner opens its page; the default hands it to the desktop's browser.
    static std::function<void(const QUrl &)> &openLink();

    void CheckBox1Click();
    void cxImage2Click();
    void cxImage3Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QUrl m_post, m_card;
};

extern TfrmChrome *frmChrome;
