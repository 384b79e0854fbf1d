#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

// A small HTTP server on 127.0.0.1 that a test starts in its own process and event
// loop. It serves the pages it is given and keeps a log of the paths asked for.
class LoopbackServer : public QObject {
    Q_OBJECT

public:
    LoopbackServer();
    void addPage(const QString& path, const QByteArray& html,
                 const QByteArray& contentType = "text/html; charset=utf-8");
    // A page that is asked for but never answered (its connection stays open).
    void holdPage(const QString& path) { held_ << path; }
    // A page whose first part (`html`) is sent at once while the rest never comes: the
    // browser shows it half loaded.
    void addHalfPage(const QString& path, const QByteArray& html) { half_.insert(path, html); }
    // A page behind HTTP basic authentication in `realm`: without "user:password" it is
    // answered 401 with `refusal` as the body.
    void addProtectedPage(const QString& path, const QByteArray& html, const QByteArray& realm,
                          const QByteArray& userPassword, const QByteArray& refusal) {
        protected_.insert(path, {html, realm, userPassword, refusal});
    }
    // The same for a page asked of this server as a proxy (`address` is the whole web
    // address the browser asks for): without "user:password" it is answered 407.
    void addProxiedPage(const QString& address, const QByteArray& html, const QByteArray& realm,
                        const QByteArray& userPassword, const QByteArray& refusal) {
        protected_.insert(address, {html, realm, userPassword, refusal, true});
    }
    QString url(const QString& path) const;  // http://127.0.0.1:PORT/path
    quint16 port() const { return server_.serverPort(); }
    QStringList requests;

private:
    void serve(QTcpSocket* socket);
    QTcpServer server_;
    QHash<QString, QPair<QByteArray, QByteArray>> pages_;
    QStringList held_;
    QHash<QString, QByteArray> half_;
    struct Protected {
        QByteArray html, realm, userPassword, refusal;
        bool proxy = false;
    };
    QHash<QString, Protected> protected_;
};
