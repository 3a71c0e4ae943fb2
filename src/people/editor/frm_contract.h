#pragma once
// The image viewer "계약서보기": one picture of the person editor at a larger size, kept by the editor
// (keptwindow.h): its close button hides it until the editor releases it.

#include <QImage>
#include <QWidget>

class QLabel;

class TFRM_CONTRACT : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_CONTRACT(QWidget *parent = nullptr);
    // Shows a copy of the picture under the caption.
    void showPicture(const QImage &picture, const QString &caption);
    QLabel *cxImage1 = nullptr;
    QImage picture() const { return m_picture; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QImage m_picture;
};
