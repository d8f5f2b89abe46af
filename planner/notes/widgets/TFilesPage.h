#pragma once

#include "planner/PlannerSession.h"

#include <QFileSystemModel>
#include <QWidget>

class QLabel;
class QMenu;
class QTreeView;

namespace taldrin
{

class PageRegistry;

// The file list's model: an in-place rename goes through the collected-files rules (never
// out of the folder, never over another item), told on the status line when it fails.
class TCollectModel : public QFileSystemModel
{
    Q_OBJECT
  public:
    TCollectModel(PlannerSession& session, QObject* parent);
    void SetCollectDir(const QString& folder) { m_collectDir = folder; }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    PlannerSession& m_session;
    QString m_collectDir;
};

// The project's collected files: a list of its collect/ folder (folders open inside the
// list, files with the desktop's program), a menu to open the folder, make a text file,
// rename, refresh and delete, and the files dropped on the main window copied in.
class TFilesPage : public QWidget, public PlannerPage
{
    Q_OBJECT
  public:
    TFilesPage(PlannerSession& session, QWidget* parent);
    static void Register(PageRegistry& registry);

    QTreeView* Files() const { return m_files; }
    QMenu* Menu() const { return m_menu; }
    QString CollectDir() const { return m_collectDir; }
    // The folder the list shows (the collected-files folder or one inside it).
    QString ShownFolder() const;

    // The commands.
    void Activate(const QModelIndex& index);
    void OpenThisFolder();
    void NewTextFile();
    void RenameSelected();
    void DeleteSelected();
    void Refresh();
    void OpenCollectFolder();

    void ProjectSelected(const QString& project) override;
    void FilesDropped(const QStringList& paths) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString SelectedItem() const;
    void ShowFolder(const QString& folder);

    PlannerSession& m_session;
    QString m_project;
    QString m_collectDir;
    TCollectModel* m_model;
    QTreeView* m_files;
    QMenu* m_menu;
};

} // namespace taldrin
