#pragma once

#include "planner/PlannerSession.h"
#include "planner/notes/NotePages.h"

#include <QIcon>
#include <QWidget>

class QLabel;
class QTabWidget;

namespace taldrin
{

class PageRegistry;
class TNoteBox;

// The project's note pages: Notes, Waiting On, Done, Some Day, Links and More Notes, one
// tab each, every box bound to its page of the selected project.
class TNotesPage : public QWidget, public PlannerPage
{
    Q_OBJECT
  public:
    TNotesPage(PlannerSession& session, QWidget* parent);
    static void Register(PageRegistry& registry);

    QTabWidget* Tabs() const { return m_tabs; }
    // The box of a page (not BuyItem: that one is the costs page's).
    TNoteBox* Box(NoteBox box) const;
    QLabel* Heading(NoteBox box) const;

    // Links: the line holding the text cursor, trimmed, opened as a web address.
    void OpenLink();

    void ProjectSelected(const QString& project) override;
    void SaveEverything() override;

  private:
    struct Tab {
        TNoteBox* box;
        QLabel* heading;
        const char* headingSuffix;
    };
    QWidget* BuildTab(NoteBox box, const char* headingSuffix, const char* line, int pixelSize,
                      const char* background);

    PlannerSession& m_session;
    QTabWidget* m_tabs;
    QList<Tab> m_pages;
    QIcon m_notesIcon;
    QIcon m_weekIcon;
};

} // namespace taldrin
