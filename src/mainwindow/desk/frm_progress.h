#pragma once
// The progress window of the loader and of re-synchronisation: a small borderless window on top with a
// caption and a circular gauge that only shows activity (each step moves it on and wraps at the maximum).

#include <QGroupBox>
#include <QWidget>

// The circular gauge: an arc drawn for position / maximum.
class CircularGauge : public QWidget
{
    Q_OBJECT
public:
    explicit CircularGauge(QWidget *parent = nullptr);

    int maximum = 100;
    int increment = 2;
    int position() const { return m_position; }
    void setPosition(int position);
    // One step: back to 0 when at (or past) the maximum, then on by the increment.
    void advance();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_position = 50;
};

class TFRM_PROGRESS : public QWidget
{
    Q_OBJECT
public:
    explicit TFRM_PROGRESS(QWidget *parent = nullptr);

    QGroupBox *CGB_NAME = nullptr; // caption "초기화 진행중"
    CircularGauge *ADV_PROGRESS = nullptr;
    // Centres the window on the screen it is shown on.
    void centre();
};
