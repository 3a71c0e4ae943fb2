#pragma once
// A scripted caller-ID box on a pseudo-terminal: the console opens the slave side as its serial port
// and the box writes its call frames into the master side, as a box on a COM port would. It speaks the
// two serial kinds: 0 (a byte frame whose bytes carry the line in their high and the digits in their low
// four bits, ended by a byte xF) and 1 (STX, the line digit, "I", the number, ETX). A frame may be
// written in several pieces, so the console sees it arrive over several reads.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace kvts {

class FakeCallerIdBox : public QObject
{
    Q_OBJECT
public:
    explicit FakeCallerIdBox(QObject *parent = nullptr);
    ~FakeCallerIdBox() override;

    bool isOpen() const { return m_master >= 0; }
    // The slave's device path, for the console's port name.
    QString portName() const { return m_slave; }
    QString error() const { return m_error; }

    // The frame of a call on line (kind 0: 1 to 4; kind 1: 0 to 9) from number (its digits).
    static QByteArray frame(int kind, int line, const QString &number);
    // The frame cut into `pieces` parts of about equal length.
    static QList<QByteArray> pieces(const QByteArray &frame, int pieces);

    // Writes bytes to the console at once; false when the box is closed or the write fails.
    bool write(const QByteArray &bytes);
    // Writes a call's frame in `pieces` writes, pauseMs apart (the event loop runs between them).
    void ring(int kind, int line, const QString &number, int pieces = 1, int pauseMs = 50);

signals:
    void rung();

private:
    int m_master = -1;
    QString m_slave;
    QString m_error;
};

} // namespace kvts
