#pragma once

#include <QString>

// What both programs' folder objects share: the per-user company tree, the shell-facing
// operations (through the desktop seam) and the folder creation rule. Every folder path ends
// with "/", so a file path is always folder + file name.
class TDirBase
{
public:
    enum class ShellFolder { AppData, Documents };

    QString ProgramDir;
    QString CompanyDir;
    QString DataDir;
    QString DBDir;
    QString ConfigDir;
    QString LogDir;
    QString BuildDir;
    QString HelpDir;

    // The desktop's folder of that kind, without a trailing separator; empty when unknown.
    static QString SystemFolder(ShellFolder folder, bool create);

    static bool OpenUrlWithBrowser(const QString& url);
    static void OpenUrl(const QString& url);
    static void OpenFolder(const QString& path);

    // Copies the folder source into destination (as destination/<name> when destination is
    // an existing folder, else as destination itself). With confirm 'Y' the user is asked
    // before files are replaced. True when everything was copied.
    static bool CopyTree(const QString& source, const QString& destination, QChar confirm);

    static QString WithTrailingSeparator(const QString& path);

    // A folder taken from a setting, cleaned and made absolute (a relative one counts from
    // the home folder), with its trailing separator; empty when it is the file-system root
    // or a system folder, where the program must never create or delete anything.
    static QString SafeFolderSetting(const QString& value);

protected:
    // executableDir is the folder the program runs from; ProgramDir becomes the folder of its
    // shipped files, found from there by the executable's name (ProgramLayout).
    TDirBase(const QString& executableDir, const QString& executableName,
             const QString& programFolderName);
    // Makes one folder level if it is missing; failures stay silent.
    static void CreateFolder(const QString& path);
};
