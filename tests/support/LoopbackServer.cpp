/*
 * Answers HTTP requests on a loopback port from tables the test fills. Each socket's bytes are
 * gathered until the headers end, and the request line's path is logged. The path is then looked
 * up among held, protected, half and plain pages in that order, and the first match decides the
 * reply. Protected and plain replies close the connection after writing; held and half pages leave
 * it open.
 */
#include "LoopbackServer.h"

#include <QTcpSocket>

LoopbackServer::LoopbackServer() {
    // Port 0 lets the system pick a free port, which port() reports afterwards.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One signal may come with several pending connections, so all of them are taken; each
        // socket is deleted once its peer disconnects.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void LoopbackServer::addPage(const QString& path, const QByteArray& html, const QByteArray& contentType) {
    pages_.insert(path, {contentType, html});
}

QString LoopbackServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LoopbackServer::serve(QTcpSocket* socket) {
    // A request may arrive over several reads, so the bytes so far are kept on the socket as a
    // dynamic property and grow with each read.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    // Nothing is answered until the blank line that ends the headers has arrived; no request body
    // is waited for.
    if (!request.contains("\r\n\r\n")) return;
    // The request line is split on spaces, so "GET /a HTTP/1.1" gives the path "/a", and a request
    // sent to a proxy gives the whole address.
    const QList<QByteArray> parts = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = parts.size() > 1 ? QString::fromLatin1(parts[1]) : QString();
    requests << path;
    // A held path is logged but never answered.
    if (held_.contains(path)) return;
    if (auto guarded = protected_.constFind(path); guarded != protected_.constEnd()) {
        const QByteArray asked = guarded->proxy ? "Proxy-Authorization" : "Authorization";
        // Credentials count only as an exact header line "Authorization: Basic <base64 of
        // user:password>" (Proxy-Authorization for a proxy page) between CR LF pairs.
        const bool signedIn = request.contains("\r\n" + asked + ": Basic " + guarded->userPassword.toBase64() + "\r\n");
        const QByteArray& body = signedIn ? guarded->html : guarded->refusal;
        const QByteArray refused = guarded->proxy ? "407 Proxy Authentication Required\r\nProxy-Authenticate"
                                                  : "401 Unauthorized\r\nWWW-Authenticate";
        socket->write((signedIn ? QByteArray("HTTP/1.1 200 OK\r\n")
                                : "HTTP/1.1 " + refused + ": Basic realm=\"" + guarded->realm + "\"\r\n") +
                      "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        return;
    }
    if (auto half = half_.constFind(path); half != half_.constEnd()) {
        // Content-Length promises 100000 bytes more than are sent and the socket is not closed, so
        // the reply never completes.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(half->size() + 100000) + "\r\n\r\n" + *half);
        return;
    }
    QByteArray status = "200 OK", type = "text/plain", body;
    if (auto it = pages_.constFind(path); it != pages_.constEnd()) {
        type = it->first;
        body = it->second;
    } else {
        // Any path not found in the tables gets a 404 with a plain-text body.
        status = "404 Not Found";
        body = "not found";
    }
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                  "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
