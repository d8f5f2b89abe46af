#pragma once

#include <QString>
#include <QTemporaryDir>

// A small tmpfs mounted for one test, so saves can meet a real full disk (ENOSPC at flush).
// Mounting needs root; available() is false otherwise and the test should skip.
class FullDisk
{
public:
    explicit FullDisk(int kilobytes = 512);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool available() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Fills every free block with a ballast file.
    void fill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
