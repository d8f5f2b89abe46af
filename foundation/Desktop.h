#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Everything a user answers or the desktop does goes through this seam: message boxes,
// confirmations, input boxes, pickers, opening addresses, files and folders, starting
// programs, the busy cursor. The programs install the real one; tests install one that
// answers from a script and records what was asked.
class Desktop
{
public:
    enum class Icon { Information, Warning, Error, Question };
    // DiscardCancel: go on and lose what could not be kept, or stay.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, DiscardCancel };
    enum class Answer { Ok, Cancel, Yes, No, Discard };

    virtual ~Desktop();

    // A message box; returns the button pressed (closing the box gives Cancel, or No for YesNo).
    virtual Answer ask(const QString& text, Icon icon, Buttons buttons) = 0;

    // An input box; nullopt when cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& initial) = 0;

    // Pickers; empty text when cancelled.
    virtual QString pickFolder(const QString& title, const QString& start) = 0;
    virtual QString pickSaveFile(const QString& title, const QString& filter,
                                 const QString& defaultSuffix) = 0;

    virtual bool openUrl(const QString& url) = 0;
    virtual bool openFolder(const QString& path) = 0;
    virtual bool openDocument(const QString& path) = 0;
    // Starts a program without waiting for it.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;

    // The hourglass cursor while long work runs.
    virtual void setBusy(bool busy) = 0;

    // Shorthands.
    void inform(const QString& text) { ask(text, Icon::Information, Buttons::Ok); }
    void warn(const QString& text) { ask(text, Icon::Warning, Buttons::Ok); }
    void error(const QString& text) { ask(text, Icon::Error, Buttons::Ok); }
    bool confirm(const QString& text, Icon icon = Icon::Question)
    {
        return ask(text, icon, Buttons::OkCancel) == Answer::Ok;
    }
};

// The installed seam. Before anything is installed a headless one answers Cancel/No and
// opens nothing, so logic never blocks on a dialog it cannot show.
Desktop& desktop();
void setDesktop(Desktop* d);

// For exits that cannot ask (a logout, a kill): while the guard lives, nothing is shown,
// every question is declined and every message goes to the log instead.
class QuietDesktop
{
public:
    QuietDesktop();
    ~QuietDesktop();
    QuietDesktop(const QuietDesktop&) = delete;
    QuietDesktop& operator=(const QuietDesktop&) = delete;

private:
    Desktop* m_previous;
};

// Shows the busy cursor for the lifetime of the guard.
class BusyCursor
{
public:
    BusyCursor() { desktop().setBusy(true); }
    ~BusyCursor() { desktop().setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
