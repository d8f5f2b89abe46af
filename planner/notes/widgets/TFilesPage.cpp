/*
 * Shows a project's collected-files folder in a tree view and runs the file commands on it.
 * TCollectModel is a QFileSystemModel whose in-place rename goes through CollectedFiles::Rename.
 * TFilesPage builds the heading, links, view and context menu, and tracks the collect folder for
 * the selected project. Folders open inside the view, and Backspace climbs back up. Every command
 * that changes the disk ends in Refresh, which re-reads the model's root and keeps the folder
 * shown when it still exists. Nothing is listed until ProjectSelected has found a collect folder,
 * so until then the view stays hidden.
 */
#include "planner/notes/widgets/TFilesPage.h"

#include "foundation/Desktop.h"
#include "foundation/PlannerDir.h"
#include "planner/PageRegistry.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectPages.h"
#include "planner/notes/CollectedFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace taldrin
{

TCollectModel::TCollectModel(PlannerSession& session, QObject* parent)
    : QFileSystemModel(parent), m_session(session)
{
    // Edits made with F2 or a click on a selected item reach the model only when it is writable;
    // each one lands in setData below.
    setReadOnly(false); // names are edited in place; setData keeps them in the folder
    setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Only a column-0 EditRole change is a rename; other roles and columns keep the base behaviour.
// Warnings go to the desktop and status text goes to the session. The return value tells the view
// whether the new name took.
bool TCollectModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || index.column() != 0)
        return QFileSystemModel::setData(index, value, role);
    const QString item = filePath(index);
    const QString name = value.toString();
    // An unchanged name counts as success without touching the disk, so closing the editor with no
    // change raises no warning.
    if (name == fileName(index))
        return true;
    const CollectedFiles::ActionResult r =
        CollectedFiles::Rename(item, name, m_collectDir, QFileInfo(item).path() + u'/');
    if (!r.refusal.isEmpty())
        desktop().warn(r.refusal);
    if (!r.status.isEmpty())
        m_session.Report(r.status);
    return r.ok;
}

TFilesPage::TFilesPage(PlannerSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_model(new TCollectModel(session, this)),
      m_files(new QTreeView(this)), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("filesPage"));
    auto* heading = new QLabel(QStringLiteral("Collect Files and Documents"), this);
    QFont hf = heading->font();
    hf.setPixelSize(20);
    hf.setBold(true);
    heading->setFont(hf);
    auto* line =
        new QLabel(QStringLiteral("Drag and drop files and project documents here:"), this);
    auto* open = new QLabel(QStringLiteral("<a href=\"#\">open</a>"), this);
    open->setObjectName(QStringLiteral("Folder_Label2"));
    // The "open" link and the folder button both call OpenCollectFolder, which creates the folder
    // first if needed.
    connect(open, &QLabel::linkActivated, this, [this] { OpenCollectFolder(); });
    auto* picture = new QToolButton(this);
    picture->setObjectName(QStringLiteral("FilesPicture"));
    picture->setAutoRaise(true);
    picture->setIconSize(QSize(32, 32));
    picture->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    picture->setToolTip(QStringLiteral("Open the project's files folder"));
    connect(picture, &QToolButton::clicked, this, [this] { OpenCollectFolder(); });
    auto* refresh = new QLabel(QStringLiteral("<a href=\"#\">refresh</a>"), this);
    refresh->setObjectName(QStringLiteral("files_refresh"));
    connect(refresh, &QLabel::linkActivated, this, [this] { Refresh(); });

    m_files->setObjectName(QStringLiteral("files"));
    m_files->setModel(m_model);
    m_files->setRootIsDecorated(false);
    m_files->setItemsExpandable(false);
    m_files->setSortingEnabled(true);
    m_files->sortByColumn(0, Qt::AscendingOrder);
    // Renaming starts from F2 or a click on an already selected item; double-click is taken by
    // Activate.
    m_files->setEditTriggers(QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    // Drops are not handled by the view; the session passes files dropped on the main window to
    // FilesDropped.
    m_files->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_files->setContextMenuPolicy(Qt::CustomContextMenu);
    m_files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_files->installEventFilter(this);
    // Kept hidden until ProjectSelected finds a collect folder; an unrooted QFileSystemModel would
    // list the whole disk.
    m_files->hide();
    connect(m_files, &QTreeView::doubleClicked, this, &TFilesPage::Activate);
    connect(m_files, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_files->viewport()->mapToGlobal(at)); });

    m_menu->setObjectName(QStringLiteral("FilesPopup"));
    // Each menu entry gets an object name and is wired straight to a member with no arguments.
    const auto add = [this](const char* text, const char* name, void (TFilesPage::*handler)()) {
        QAction* a = m_menu->addAction(QString::fromLatin1(text));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
    };
    add("Open This Folder", "actOpenThisFolder", &TFilesPage::OpenThisFolder);
    m_menu->addSeparator();
    add("New Text File", "actNewTextFile", &TFilesPage::NewTextFile);
    m_menu->addSeparator();
    add("Rename", "actRename", &TFilesPage::RenameSelected);
    add("Refresh", "actRefresh", &TFilesPage::Refresh);
    m_menu->addSeparator();
    add("Delete", "actDelete", &TFilesPage::DeleteSelected);

    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(line);
    lineRow->addWidget(open);
    lineRow->addStretch(1);
    lineRow->addWidget(refresh);
    auto* titles = new QVBoxLayout;
    titles->addWidget(heading);
    titles->addLayout(lineRow);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(titles, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_files, 1);
    // The page is handed to the session as both the widget and the PlannerPage that receives
    // ProjectSelected and FilesDropped.
    session.AddPage(*this, *this);
}

void TFilesPage::Register(PageRegistry& registry)
{
    // Factory for the Files slot; the page is built only when the registry asks for it.
    registry.Register(PlannerPageSlot::Files, [](PlannerSession& session, QWidget* parent) {
        return new TFilesPage(session, parent);
    });
}

QString TFilesPage::ShownFolder() const
{
    const QModelIndex root = m_files->rootIndex();
    // With no root set the result is empty; otherwise it ends in '/', for example "/p/collect/a/".
    return root.isValid() ? m_model->filePath(root) + u'/' : QString();
}

void TFilesPage::ShowFolder(const QString& folder)
{
    // cleanPath drops the trailing '/' that ShownFolder adds, so the model can find the index for
    // the path.
    m_files->setRootIndex(m_model->index(QDir::cleanPath(folder)));
}

void TFilesPage::ProjectSelected(const QString& project)
{
    m_project = project;
    // No project or no session directory leaves m_collectDir empty. Otherwise EnsureCollectDir
    // supplies the folder and may create it.
    m_collectDir = project.isEmpty() || !m_session.Dir()
                       ? QString()
                       : m_session.Folders(project).EnsureCollectDir();
    // The model gets the folder before any rename can reach setData, so in-place renames check
    // against the current project.
    m_model->SetCollectDir(m_collectDir);
    // Without a project there is no folder to list (the model's root would be the disk's).
    m_files->setVisible(!m_collectDir.isEmpty());
    if (m_collectDir.isEmpty())
        return;
    // setRootPath starts the model loading and watching the folder; ShowFolder then points the
    // view at it.
    m_model->setRootPath(m_collectDir);
    ShowFolder(m_collectDir);
}

QString TFilesPage::SelectedItem() const
{
    const QModelIndex current = m_files->currentIndex();
    // A current index that is no longer selected (for example after a Ctrl-click) gives an empty
    // path, so Rename and Delete do nothing.
    if (!current.isValid() || !m_files->selectionModel()->isSelected(current.siblingAtColumn(0)))
        return {};
    return m_model->filePath(current.siblingAtColumn(0));
}

void TFilesPage::Activate(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString path = m_model->filePath(index.siblingAtColumn(0));
    // A folder replaces the view's root and the list descends into it; a file opens with the
    // desktop's program.
    if (m_model->isDir(index))
        ShowFolder(path);
    else
        desktop().openDocument(path);
}

void TFilesPage::OpenThisFolder()
{
    // This opens the project's own folder, not the collect folder; with no project selected it
    // does nothing.
    if (!m_project.isEmpty())
        desktop().openFolder(m_session.Folders(m_project).ProjectDir());
}

void TFilesPage::OpenCollectFolder()
{
    if (!m_project.isEmpty()) {
        // The folder is ensured again here, so it is opened even if it was removed after the
        // project was selected.
        const QString folder = m_session.Folders(m_project).EnsureCollectDir();
        if (!folder.isEmpty())
            desktop().openFolder(folder);
    }
}

void TFilesPage::NewTextFile()
{
    if (m_collectDir.isEmpty())
        return;
    const CollectedFiles::NewFileResult r = CollectedFiles::NewTextFile(m_collectDir);
    switch (r.outcome) {
    case CollectedFiles::NewFileResult::Created:
        break;
    case CollectedFiles::NewFileResult::WriteFailed:
        m_session.Report(NotSavedMessage(r.path));
        break;
    // The message states the count from kNewFileNames, for example "New File1.txt to New
    // File20.txt" when it is 20.
    case CollectedFiles::NewFileResult::AllNamesTaken:
        desktop().inform(QStringLiteral("New File1.txt to New File%1.txt all exist: rename or "
                                        "delete one of them first.")
                             .arg(CollectedFiles::kNewFileNames));
        break;
    }
    // Refresh runs for every outcome, so a file that was partly written still shows up.
    Refresh();
}

void TFilesPage::RenameSelected()
{
    const QString item = SelectedItem();
    // The command acts only while the list has focus and the selection lies inside the collect
    // folder; otherwise it returns silently.
    if (!m_files->hasFocus() || !CollectedFiles::IsInside(item, m_collectDir))
        return;
    const std::optional<QString> name = desktop().input(
        QStringLiteral("Enter new name"), QStringLiteral("new name"), QFileInfo(item).fileName());
    // A cancelled input dialog returns no value and leaves the name as it was.
    if (!name)
        return;
    // Unlike setData, no parent folder is passed here.
    const CollectedFiles::ActionResult r = CollectedFiles::Rename(item, *name, m_collectDir);
    if (!r.refusal.isEmpty())
        desktop().warn(r.refusal);
    if (!r.status.isEmpty())
        m_session.Report(r.status);
    Refresh();
}

void TFilesPage::DeleteSelected()
{
    const QString item = SelectedItem();
    if (!m_files->hasFocus() || !CollectedFiles::IsInside(item, m_collectDir))
        return;
    // Nothing is removed unless the user confirms the warning dialog.
    if (!desktop().confirm(
            QStringLiteral("Move \"%1\" to the trash?").arg(QFileInfo(item).fileName()),
            Desktop::Icon::Warning))
        return;
    const CollectedFiles::ActionResult r = CollectedFiles::Delete(item, m_collectDir);
    if (!r.status.isEmpty())
        m_session.Report(r.status);
    Refresh();
}

void TFilesPage::Refresh()
{
    if (m_collectDir.isEmpty())
        return;
    // The model watches what it lists; re-reading the root makes sure of it.
    const QString shown = QFileInfo::exists(ShownFolder()) ? ShownFolder() : m_collectDir;
    // Clearing the root path and setting it again makes the model re-read the folder it watches.
    m_model->setRootPath(QString());
    m_model->setRootPath(m_collectDir);
    ShowFolder(shown);
}

void TFilesPage::FilesDropped(const QStringList& paths)
{
    if (m_collectDir.isEmpty())
        return;
    const CollectedFiles::DropResult r = CollectedFiles::CopyDropped(paths, m_collectDir);
    // Each dropped file may add its own status line, and every one is reported in turn.
    for (const QString& status : r.statuses)
        m_session.Report(status);
    Refresh();
}

bool TFilesPage::eventFilter(QObject* watched, QEvent* event)
{
    // Backspace goes up one folder, never above the collected-files folder (a name being
    // edited takes its keys in its own editor).
    if (watched == m_files && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        // For example, "/p/collect/a/b/" is cleaned to "/p/collect/a/b", and its parent
        // "/p/collect/a" is shown next.
        const QString shown = ShownFolder();
        if (CollectedFiles::IsInside(shown, m_collectDir))
            ShowFolder(QFileInfo(QDir::cleanPath(shown)).path());
        // Backspace is always consumed, even when the list cannot go higher, so the view never
        // gets it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace taldrin
