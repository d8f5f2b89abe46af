/*
 * Runs aiosmtpd under python3 as a child process with a recorder handler taken from the test
 * sources. It reads back what the handler wrote into a temporary directory the object owns:
 * msg*.json files and auth.jsonl, taken as one JSON object per non-empty line. start must succeed
 * before port, caFile, messages and logins give anything, and the destructor kills the process.
 * SilentServer is a bare listening socket that never accepts, so clients connect through the
 * backlog and then wait forever.
 */
#include "SmtpTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const char* kPython = "/usr/bin/python3";

// One blocking connect to loopback. Success means something listens on the port, which is how
// start polls for readiness.
bool CanConnect(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// A file that cannot be opened is skipped, so nothing recorded yet gives an empty list. A line
// that is not valid JSON gives an empty object.
QList<QJsonObject> ReadRecords(const QStringList& paths)
{
    QList<QJsonObject> out;
    for (const QString& path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                out << QJsonDocument::fromJson(line).object();
        }
    }
    return out;
}

} // namespace

SmtpTestServer::~SmtpTestServer()
{
    // Kills the server and waits up to 5 s for it to exit. m_dir is destroyed only after this
    // body, so the directory is removed last.
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

// Binding without listening is enough to learn whether the port may be taken; the socket is closed
// at once.
bool SmtpTestServer::canListenOn(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// Port 0 lets the system pick. The socket is closed before returning, so the port is only known to
// be free at that moment.
int SmtpTestServer::freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = 0;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// The file exists only after start has made a certificate for a TLS option.
QString SmtpTestServer::caFile() const
{
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

bool SmtpTestServer::start(const Options& options, QString* why)
{
    if (!QFile::exists(QString::fromLatin1(kPython))) {
        *why = QStringLiteral("/usr/bin/python3 is missing");
        return false;
    }
    const QString folder = m_dir.filePath(QStringLiteral("received"));
    QDir().mkpath(folder);
    // A fixed port in the options wins; otherwise any free port is used.
    m_port = options.port ? options.port : freePort();

    // The handler class is loaded from the smtp_recorder module, found through the PYTHONPATH set
    // below.
    QStringList args{QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                     QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                     QStringLiteral("-c"), QStringLiteral("smtp_recorder.Recorder")};
    // A one-day self-signed certificate whose subjectAltName holds both localhost and the loopback
    // IP, so a client reaching the numeric host can verify it.
    if (options.startTls || options.implicitTls) {
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), caFile(),
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            *why = QStringLiteral("openssl could not make a certificate: ") +
                   QString::fromUtf8(openssl.readAllStandardError());
            return false;
        }
        // SMTPS takes the certificate through the --smtps options and STARTTLS through the --tls
        // ones.
        if (options.implicitTls)
            args << QStringLiteral("--smtpscert") << caFile() << QStringLiteral("--smtpskey")
                 << key;
        else
            args << QStringLiteral("--tlscert") << caFile() << QStringLiteral("--tlskey") << key;
    }
    // The handler's arguments are the record folder, then user and password, then "plainauth".
    // With plainAuth and no user, the empty user and password are still passed, which keeps the
    // positions.
    args << folder;
    if (!options.user.isEmpty() || options.plainAuth)
        args << options.user << options.password;
    if (options.plainAuth)
        args << QStringLiteral("plainauth");

    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PYTHONPATH"), QStringLiteral(TEST_SOURCE_DIR "/planner/tools"));
    env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    m_process->setProcessEnvironment(env);
    // Merged output makes the readAll after an early exit include the error text.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(QString::fromLatin1(kPython), args);
    if (!m_process->waitForStarted(10000)) {
        *why = QStringLiteral("aiosmtpd did not start");
        return false;
    }
    // Polls every 50 ms for up to 20 s until the port accepts. It stops early with the process
    // output if the server exited.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        if (CanConnect(m_port))
            return true;
        if (m_process->state() == QProcess::NotRunning) {
            *why = QStringLiteral("aiosmtpd stopped: ") +
                   QString::fromUtf8(m_process->readAll());
            return false;
        }
        QThread::msleep(50);
    }
    *why = QStringLiteral("aiosmtpd did not listen on port %1").arg(m_port);
    return false;
}

QList<QJsonObject> SmtpTestServer::messages() const
{
    // QDir::Name sorting returns messages in file-name order.
    const QDir folder(m_dir.filePath(QStringLiteral("received")));
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("msg*.json")}, QDir::Files,
                                                QDir::Name))
        paths << folder.filePath(name);
    return ReadRecords(paths);
}

QList<QJsonObject> SmtpTestServer::logins() const
{
    return ReadRecords({m_dir.filePath(QStringLiteral("received/auth.jsonl"))});
}

// Listens with a backlog of 8 and never accepts. m_port stays 0 if any step fails, which callers
// check.
SilentServer::SilentServer()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = 0;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::listen(m_fd, 8) == 0 &&
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        m_port = ntohs(addr.sin_port);
}

SilentServer::~SilentServer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SilentServer::hasWaitingClient() const
{
    // A listening socket reads as ready once a connection waits to be accepted.
    pollfd p{m_fd, POLLIN, 0};
    // A zero timeout makes poll return at once. A closed or failed socket counts as no waiting
    // client.
    return m_fd >= 0 && ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}
