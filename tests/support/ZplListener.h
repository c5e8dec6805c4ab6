#pragma once
// A thermal printer stand-in on 127.0.0.1: a print queue with the device
// socket://127.0.0.1:PORT delivers each job to it as one connection, whose bytes
// are the document the printer would get.
#include <QByteArray>
#include <QList>
#include <QTcpServer>

class TZplListener : public QObject
{
public:
  TZplListener();
  QString Device() const;
  // Waits (running the event loop) until ACount documents have arrived, or
  // ATimeoutMs passed; answers what arrived.
  QList<QByteArray> WaitForDocuments(int ACount, int ATimeoutMs = 30000);
  QList<QByteArray> Documents() const { return FDocuments; }

private:
  QTcpServer FServer;
  QList<QByteArray> FDocuments;
};
