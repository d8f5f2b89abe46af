#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A real SMTP server (Debian's aiosmtpd) on 127.0.0.1 and a free port, recording what it
// receives (tests/planner/tools/smtp_recorder.py).
class SmtpTestServer
{
public:
    struct Options {
        bool startTls = false;  // offer STARTTLS with a throw-away self-signed certificate
        bool plainAuth = false; // offer AUTH on an unencrypted connection too
        QString user;           // when set, sending needs this login
        QString password;
        int port = 0;             // 0: any free port
        bool implicitTls = false; // TLS from the first byte (SMTPS)
    };

    SmtpTestServer() = default;
    ~SmtpTestServer();

    // False (and why) when the server cannot be started.
    bool start(const Options& options, QString* why);

    int port() const { return m_port; }
    QString caFile() const; // the certificate to trust
    QList<QJsonObject> messages() const;
    QList<QJsonObject> logins() const;

    // A port on 127.0.0.1 that nothing listens on.
    static int freePort();
    // Whether this process may listen on the port (privileged ports need root).
    static bool canListenOn(int port);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

// A server on 127.0.0.1 that is connected to (the system completes the connection) and
// never says a word.
class SilentServer
{
  public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return m_port; } // 0 when it could not listen
    // Whether a client has connected and waits for the greeting.
    bool hasWaitingClient() const;

  private:
    int m_fd = -1;
    int m_port = 0;
};
