/*
 * Mounts a tmpfs of the requested size on a temporary folder, so tests can meet a real full disk,
 * and unmounts it on destruction. Without root or a valid folder nothing is mounted and
 * available() stays false. fill() then writes a ballast file until no byte is left.
 */
#include "tests/support/FullDisk.h"

#include <QFile>
#include <QProcess>
#include <unistd.h>

FullDisk::FullDisk(int kilobytes)
{
    if (::geteuid() != 0 || !m_dir.isValid())
        return;
    m_mounted = QProcess::execute(QStringLiteral("mount"),
                                  {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                   QStringLiteral("-o"),
                                   QStringLiteral("size=%1k").arg(kilobytes),
                                   QStringLiteral("tmpfs"), m_dir.path()}) == 0;
}

FullDisk::~FullDisk()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()});
}

void FullDisk::fill()
{
    QFile ballast(m_dir.filePath(QStringLiteral(".ballast")));
    if (!ballast.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (ballast.write(block) == block.size()) {
    }
    // Partial blocks too, so not a byte is left.
    while (ballast.write("x", 1) == 1) {
    }
}
