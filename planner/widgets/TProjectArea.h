#pragma once

#include "planner/PlannerSession.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace taldrin
{

class PageRegistry;
class TProjectListBox;

// The main window's project area: the project list on the left, the project's pages (its
// week of day editors, then the registered pages in their places, an empty page where none
// registered) and the bar under them with the list's buttons, the folder, the hint, the
// status line and "Clear Text" / "Print" for the text box of a note page.
class TProjectArea : public QWidget
{
    Q_OBJECT
  public:
    // The project pages; the tracking page holds the time tracker and the agenda.
    enum Page { WeekPage, NotesPage, FilesPage, CostsPage, TrackingPage };

    TProjectArea(PlannerSession& session, const PageRegistry& pages, QWidget* parent);

    TProjectListBox* ProjectListBox() const { return m_projectList; }
    QStackedWidget* ProjectPages() const { return m_projectPages; }
    QStackedWidget* TrackingPages() const { return m_trackingPages; }
    // The project week's panel of column `tag` (1..7).
    QWidget* WeekPanel(int tag) const { return m_panels.value(tag - 1); }

    // Brings a project-area page on view.
    void ShowPage(PlannerPageSlot slot);
    // The caption of the page on view, for the heading ("Planner" once a project was shown).
    QString PageCaption() const;
    void SetProjectShown() { m_captions[WeekPage] = QStringLiteral("Planner"); }

    void ShowEntries(const QStringList& entries);
    void ShowSelection(int index);

    QString ListCaption() const;
    void SetListCaption(const QString& text);
    QString Hint() const;
    void SetHint(const QString& text);
    QString Status() const;
    void SetStatus(const QString& text);
    void SetFolderText(const QString& text);

    // The text box "Print" and "Clear Text" work on: on a registered notes, files or costs
    // page, the one the user was in, else the first one on view; none elsewhere.
    QPlainTextEdit* NoteBoxOnView() const;
    // "Print" and "Clear Text" show on those pages while the project area is on view.
    void ShowNoteButtons(bool onView);

  Q_SIGNALS:
    // A click or the arrow keys selected an entry.
    void EntryClicked(int row);
    void EditClicked();
    void DeleteClicked();
    void OpenDataFolderClicked();
    void FolderLabelClicked();
    void PrintNoteClicked();
    void ClearTextClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildListColumn();
    QWidget* BuildBar();
    bool NotePageOnView() const;

    PlannerSession& m_session;
    bool m_fillingList = false;
    QLabel* m_listCaption = nullptr;
    TProjectListBox* m_projectList = nullptr;
    QStackedWidget* m_projectPages = nullptr;
    QStackedWidget* m_trackingPages = nullptr;
    QList<QWidget*> m_panels; // tag 1..7
    QStringList m_captions;
    QList<bool> m_registered;
    QLabel* m_folderLabel = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_printNote = nullptr;
    QPushButton* m_clearText = nullptr;
};

} // namespace taldrin
