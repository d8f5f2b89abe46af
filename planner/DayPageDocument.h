#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace taldrin
{

// The text of a day page as the editor showing it holds it.
class PageText
{
  public:
    virtual ~PageText() = default;
    virtual QStringList Lines() const = 0;
    // Sets the text afresh, as a load does (nothing to undo back to).
    virtual void SetLines(const QStringList& lines) = 0;
};

// One column's day page: its folder, date and file, whether a file was loaded, and the rule
// that a page that exists but cannot be read is never written over (the editor shows it
// read-only). The text lives in the editor showing the page; a page without one keeps it here.
class DayPageDocument : public QObject
{
    Q_OBJECT
  public:
    explicit DayPageDocument(int tag, QObject* parent = nullptr);
    ~DayPageDocument() override;

    // The column (1..7) the page is shown in.
    int Tag() const { return m_tag; }
    const QString& Folder() const { return m_folder; }
    void SetFolder(const QString& folder) { m_folder = folder; }
    // The project the page belongs to; empty for the general week's pages.
    const QString& Project() const { return m_project; }
    void SetProject(const QString& project) { m_project = project; }

    QDate Date() const { return m_date; }
    const QString& PagePath() const { return m_path; }
    // A file was read into the text, so leaving the day writes it back (an emptied one too).
    bool Loaded() const { return m_loaded; }
    // The file is there but could not be read: nothing is written over it.
    bool ReadFailed() const { return m_readFailed; }
    // How the editor shows the page, set with each re-dating.
    bool CrossOut() const { return m_crossOut; }
    bool LineNumbers() const { return m_lineNumbers; }

    // Who holds the text (null: the page itself); the editor takes it over as it is.
    void SetText(PageText* text);
    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    bool HasLines() const { return !Lines().isEmpty(); }

    // Moves to a day: with save set, a page loaded before is written back first (silently);
    // then the day's page is read, or the text emptied when there is none.
    void Redate(const QDate& day, bool save, bool crossOut, bool lineNumbers);
    // Writes the text (an empty text gives an empty file); refused while unreadable. A page
    // whose file still holds the text as it was read or last written is left as it is, so
    // an old file keeps its bytes (its encoding and line ends) until its text changes.
    bool Save(QString* error = nullptr) const;
    // Reads the page again; false, with *error the path, when it cannot be read.
    bool Reload(QString* error = nullptr);
    // Lets go of the page: empty, and nothing is written back (its project was deleted).
    void Forget();
    // The page was written by a command (moving items in): these lines are its text now.
    void TakeWritten(const QStringList& lines);

    // The same day's items of the neighbouring projects (the editor's second pane). They are
    // read from the source when first asked for after each re-dating, so a week move reads
    // none while no pane is open.
    using OtherProjectsSource = std::function<QStringList(const DayPageDocument&)>;
    void SetOtherProjectsSource(OtherProjectsSource source) { m_otherSource = std::move(source); }
    const QStringList& OtherProjects() const;
    void SetOtherProjects(const QStringList& lines);
    // The day or the project list changed: read again when next asked for.
    void OtherProjectsOutdated();

  Q_SIGNALS:
    // A new day (its file, read state and settings): the editor shows the page afresh.
    void Redated();
    // Read again or let go: the editor shows whether it can be edited.
    void ReadStateChanged();
    void OtherProjectsChanged();

  private:
    int m_tag;
    QString m_folder;
    QString m_project;
    QDate m_date;
    QString m_path;
    bool m_loaded = false;
    bool m_readFailed = false;
    bool m_crossOut = true;
    bool m_lineNumbers = false;
    PageText* m_text = nullptr;
    QStringList m_lines; // while no editor holds the text
    // The text the file holds as far as this page knows (read or written); none: unknown.
    mutable std::optional<QStringList> m_onDisk;
    OtherProjectsSource m_otherSource;
    mutable std::optional<QStringList> m_otherProjects;
};

} // namespace taldrin
