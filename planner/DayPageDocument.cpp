/*
 * Holds one column's day page: its lines live either in an attached PageText or in m_lines, and
 * its path is chosen by DayPageFolder. m_onDisk records the lines the file is known to hold, and
 * Save uses it to skip unchanged writes. Redate writes back the old page, then resolves and loads
 * the new one. Reload, Forget and TakeWritten each reset the load state to match the file. The
 * other projects' lines come from a source function on first request and are cached until marked
 * outdated.
 */
#include "planner/DayPageDocument.h"

#include "planner/DayPage.h"
#include "planner/DayPageFolder.h"

#include <QFileInfo>

namespace taldrin
{

DayPageDocument::DayPageDocument(int tag, QObject* parent) : QObject(parent), m_tag(tag) {}

DayPageDocument::~DayPageDocument() = default;

void DayPageDocument::SetText(PageText* text)
{
    // The lines are taken from the old holder before the switch, so the text moves to the new
    // holder instead of being lost.
    const QStringList lines = Lines();
    m_text = text;
    if (m_text)
        m_text->SetLines(lines);
    else
        m_lines = lines;
}

QStringList DayPageDocument::Lines() const
{
    return m_text ? m_text->Lines() : m_lines;
}

void DayPageDocument::SetLines(const QStringList& lines)
{
    if (m_text)
        m_text->SetLines(lines);
    else
        m_lines = lines;
}

void DayPageDocument::Redate(const QDate& day, bool save, bool crossOut, bool lineNumbers)
{
    // Only a page with a known path that has been loaded is written back before the day changes.
    if (save && m_loaded && !m_path.isEmpty())
        Save();
    m_crossOut = crossOut;
    m_lineNumbers = lineNumbers;
    m_date = day;
    // An empty folder gives an empty path.
    m_path = DayPageFolder(m_folder).PagePath(day);
    m_readFailed = false;
    // Until a successful read below, nothing is known about the file, so the next Save writes.
    m_onDisk.reset();
    QStringList lines;
    if (QFileInfo::exists(m_path)) {
        bool ok = false;
        lines = LoadDayPage(m_path, &ok);
        if (ok) {
            m_loaded = true;
            m_onDisk = lines;
        } else {
            // A page that exists but cannot be read is never written over.
            m_readFailed = true;
            lines.clear();
        }
    }
    SetLines(lines);
    Q_EMIT Redated();
}

bool DayPageDocument::Save(QString* error) const
{
    if (m_readFailed) {
        if (error)
            *error = QStringLiteral("the page could not be read");
        return false;
    }
    const QStringList lines = Lines();
    // Unchanged lines are not written again, but a file that has since been removed is written
    // afresh.
    if (m_onDisk && *m_onDisk == lines && QFileInfo::exists(m_path))
        return true;
    if (!SaveDayPage(m_path, lines, error))
        return false;
    // m_onDisk is mutable, so this const Save can record what the file now holds.
    m_onDisk = lines;
    return true;
}

bool DayPageDocument::Reload(QString* error)
{
    bool ok = false;
    const QStringList lines = LoadDayPage(m_path, &ok);
    if (!ok) {
        // The error carries the path, not a message.
        if (error)
            *error = m_path;
        return false;
    }
    SetLines(lines);
    m_onDisk = lines;
    m_loaded = true;
    m_readFailed = false;
    Q_EMIT ReadStateChanged();
    return true;
}

void DayPageDocument::Forget()
{
    m_loaded = false;
    m_readFailed = false;
    m_path.clear();
    m_onDisk.reset();
    // Empties whichever holder has the text, the editor or m_lines.
    SetLines({});
    Q_EMIT ReadStateChanged();
}

void DayPageDocument::TakeWritten(const QStringList& lines)
{
    SetLines(lines);
    m_onDisk = lines;
    m_loaded = true;
}

const QStringList& DayPageDocument::OtherProjects() const
{
    // Without a source the cache holds an empty list; either way the source is not called again
    // until OtherProjectsOutdated.
    if (!m_otherProjects)
        m_otherProjects = m_otherSource ? m_otherSource(*this) : QStringList();
    return *m_otherProjects;
}

void DayPageDocument::SetOtherProjects(const QStringList& lines)
{
    m_otherProjects = lines;
    Q_EMIT OtherProjectsChanged();
}

void DayPageDocument::OtherProjectsOutdated()
{
    m_otherProjects.reset();
    Q_EMIT OtherProjectsChanged();
}

} // namespace taldrin
