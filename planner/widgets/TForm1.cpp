#include "planner/widgets/TForm1.h"

#include "foundation/Desktop.h"
#include "foundation/Error.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "foundation/widgets/EditorText.h"
#include "planner/Agenda.h"
#include "planner/ButtonLayout.h"
#include "planner/PageRegistry.h"
#include "planner/ProjectFolders.h"
#include "planner/ProjectList.h"
#include "planner/WeekView.h"
#include "planner/tools/widgets/PagePrinter.h"
#include "planner/widgets/Icons.h"
#include "planner/widgets/TAboutBox.h"
#include "planner/widgets/TDayListOutput.h"
#include "planner/widgets/TEditCategories.h"
#include "planner/widgets/TEditorGroup.h"
#include "planner/widgets/TMyEdit.h"
#include "planner/widgets/TProjectListBox.h"
#include "planner/widgets/TTopBand.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace taldrin
{

namespace
{

// The project area's pages: the week, then the registered pages' places.
enum ProjectPage { WeekPage, NotesPage, FilesPage, CostsPage, TrackingPage };
// The main pages.
enum MainPage { GeneralWeekPage, ProjectAreaPage, EmptyPage, JournalPage, DecisionsPage };

// What a picture button (k = 1..9) brings on view; Diet & Exercise starts a program instead.
constexpr PlannerPageSlot kPictureSlots[kPictureButtonCount] = {
    PlannerPageSlot::Week,        PlannerPageSlot::Agenda,    PlannerPageSlot::Costs,
    PlannerPageSlot::TimeTracker, PlannerPageSlot::Notes,     PlannerPageSlot::Week,
    PlannerPageSlot::Journal,     PlannerPageSlot::Decisions, PlannerPageSlot::Files};
constexpr int kDietButton = 6;

} // namespace

TForm1::TForm1(const QStringList& arguments, const PageRegistry& pages, QWidget* parent)
    : QMainWindow(parent), m_arguments(arguments), m_session(new PlannerSession(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(PlannerIcon(QStringLiteral("taldrin")));
    setMinimumSize(640, 420);
    m_output = std::make_unique<TDayListOutput>(*m_session, this);
    m_session->SetDayListOutput(m_output.get());
    // The window follows the session first; the pages built below come after it.
    ConnectSession();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_topBand = new TTopBand(central);
    layout->addWidget(m_topBand);
    connect(m_topBand, &TTopBand::PrevClicked, m_session, [this] { m_session->StepDays(-1); });
    connect(m_topBand, &TTopBand::NextClicked, m_session, [this] { m_session->StepDays(1); });
    connect(m_topBand, &TTopBand::DatePicked, m_session, &PlannerSession::PickDate);
    connect(m_topBand, &TTopBand::PictureClicked, this, [this](int k) { PictureClicked(k); });

    m_mainPages = new QStackedWidget(central);
    m_mainPages->setObjectName(QStringLiteral("mainPages"));
    m_mainPages->addWidget(BuildWeekPage(QStringLiteral("generalWeekPage"), false));
    m_mainPages->addWidget(BuildProjectArea(pages));
    auto* empty = new QWidget(m_mainPages);
    empty->setObjectName(QStringLiteral("emptyPage"));
    m_mainPages->addWidget(empty);
    m_mainPages->addWidget(
        PageFor(pages, PlannerPageSlot::Journal, QStringLiteral("journalPage"), m_mainPages));
    m_mainPages->addWidget(
        PageFor(pages, PlannerPageSlot::Decisions, QStringLiteral("decisionsPage"), m_mainPages));
    layout->addWidget(m_mainPages, 1);
    setCentralWidget(central);
    BuildMenus();
    // Schedule stays off until an agenda page is there.
    PictureButton(2)->setEnabled(pages.Has(PlannerPageSlot::Agenda));

    m_tray = new QSystemTrayIcon(PlannerIcon(QStringLiteral("taldrin")), this);
    m_tray->setObjectName(QStringLiteral("trayIcon"));
    m_tray->setToolTip(QStringLiteral("Taldrin"));
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) {
            showMaximized();
            activateWindow();
            raise();
        }
    });
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();

    m_startUpTimer = new QTimer(this);
    m_startUpTimer->setObjectName(QStringLiteral("startUpTimer"));
    m_startUpTimer->setInterval(1000);
    m_startUpTimer->setSingleShot(true);
    connect(m_startUpTimer, &QTimer::timeout, this, [this] { StartUpTimerTimer(); });
    m_startUpTimer->start();
}

TForm1::~TForm1()
{
    // The editors and pages go before the session they show.
    delete takeCentralWidget();
}

// ---- building the window ----------------------------------------------------------------

QAction* TForm1::AddAction(QMenu* menu, const QString& text, const QString& name,
                           std::function<void()> handler)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return action;
}

void TForm1::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    PlannerSession* s = m_session;

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    AddAction(file, QStringLiteral("Printer Setup"), QStringLiteral("actPrinterSetup"), [this] {
        SetPrintDialogParent(this);
        ShowPrinterSetup();
    });
    AddAction(file, QStringLiteral("Minimize to Tray"), QStringLiteral("actMinimizeToTray"),
              [this] { MinimizeToTrayClick(); });
    file->addSeparator();
    AddAction(file, QStringLiteral("Exit"), QStringLiteral("actExit"), [this] {
        close();
    })->setShortcut(QKeySequence::Quit);

    // The edit commands act on the text box that has the focus: the text boxes, the day
    // editors and the agenda's read-only lists alike.
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    const struct {
        const char* text;
        const char* name;
        QKeySequence::StandardKey key;
        const char* slot;
    } items[] = {
        {"Undo", "actUndo", QKeySequence::Undo, "undo"},
        {"&Cut", "actCut", QKeySequence::Cut, "cut"},
        {"&Copy", "actCopy", QKeySequence::Copy, "copy"},
        {"&Paste", "actPaste", QKeySequence::Paste, "paste"},
        {"Select All", "actSelectAll", QKeySequence::SelectAll, "selectAll"},
    };
    for (const auto& item : items) {
        const QByteArray slot = item.slot;
        QAction* a =
            AddAction(edit, QString::fromLatin1(item.text), QString::fromLatin1(item.name), [slot] {
                QWidget* w = QApplication::focusWidget();
                if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                    qobject_cast<QLineEdit*>(w))
                    QMetaObject::invokeMethod(w, slot.constData());
            });
        a->setShortcut(item.key);
        a->setShortcutContext(Qt::WidgetShortcut); // the text boxes handle the keys
    }

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    AddAction(view, QStringLiteral("Small Calendar"), QStringLiteral("actSmallCalendar"),
              [this] { SmallCalendarClick(); });

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    AddAction(tools, QStringLiteral("Move uncompleted items to today"),
              QStringLiteral("actMoveUncompleted"), [s] { s->MoveUncompleted(); });
    AddAction(tools, QStringLiteral("Email/Text your todo list "), QStringLiteral("actEmailTodo"),
              [s] { s->EmailTodoList(); });
    tools->addSeparator();
    AddAction(tools, QStringLiteral("Backup Project List"), QStringLiteral("actBackupProjectList"),
              [s] { s->BackupProjectList(); });
    AddAction(tools, QStringLiteral("Load Project List from Backup"),
              QStringLiteral("actLoadProjectListFromBackup"),
              [s] { s->LoadProjectListFromBackup(); });
    AddAction(tools, QStringLiteral("Rebuild Project list"),
              QStringLiteral("actRebuildProjectList"), [s] { s->RebuildProjectList(); });

    m_helpMenu = bar->addMenu(QStringLiteral("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    const auto openUrl = [s](QString TConfig::*url) {
        return [s, url] {
            if (s->Config())
                TDir::OpenUrl(s->Config()->*url);
        };
    };
    const auto openFolder = [s](QString TDirBase::*folder) {
        return [s, folder] {
            if (s->Dir())
                TDir::OpenFolder(s->Dir()->*folder);
        };
    };
    AddAction(m_helpMenu, QStringLiteral("Tutorial"), QStringLiteral("actTutorial"),
              openUrl(&TConfig::TutorialUrl));
    AddAction(m_helpMenu, QStringLiteral("Forum"), QStringLiteral("actForum"),
              openUrl(&TConfig::ForumUrl));
    QMenu* folders = m_helpMenu->addMenu(QStringLiteral("Folders"));
    folders->setObjectName(QStringLiteral("mnuFolders"));
    AddAction(folders, QStringLiteral("Install Folder"), QStringLiteral("actInstallFolder"),
              openFolder(&TDirBase::ProgramDir));
    AddAction(folders, QStringLiteral("Document Folder"), QStringLiteral("actDocumentFolder"), [s] {
        if (s->Dir())
            TDir::OpenFolder(s->Dir()->DocumentsDir);
    });
    AddAction(folders, QStringLiteral("Data Folder"), QStringLiteral("actDataFolder"),
              openFolder(&TDirBase::DataDir));
    AddAction(m_helpMenu, QStringLiteral("Update"), QStringLiteral("actUpdate"),
              openUrl(&TConfig::UpdateUrl));
    m_helpMenu->addSeparator();
    AddAction(m_helpMenu, QStringLiteral("About"), QStringLiteral("actAbout"),
              [this] { AboutClick(); });
    m_helpMenu->menuAction()->setVisible(false);
}

QWidget* TForm1::BuildWeekPage(const QString& name, bool projectWeek)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    QList<QWidget*>& panels = projectWeek ? m_projectPanels : m_generalPanels;
    for (int tag = 1; tag <= 7; ++tag) {
        auto* panel = new QWidget(page);
        panel->setObjectName(QStringLiteral("pnlDay%1").arg(tag));
        panel->setProperty("tag", tag);
        panel->setGeometry((tag - 1) * 100, 0, 100, 400);
        panels << panel;
    }
    return page;
}

QWidget* TForm1::PageFor(const PageRegistry& pages, PlannerPageSlot slot, const QString& empty,
                         QWidget* parent)
{
    if (QWidget* page = pages.Create(slot, *m_session, parent))
        return page;
    auto* placeholder = new QWidget(parent);
    placeholder->setObjectName(empty);
    return placeholder;
}

QWidget* TForm1::BuildProjectArea(const PageRegistry& pages)
{
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("projectArea"));

    auto* listColumn = new QWidget(area);
    listColumn->setObjectName(QStringLiteral("listColumn"));
    listColumn->setFixedWidth(180);
    m_listCaption = new QLabel(QStringLiteral("Reminders"), listColumn);
    m_listCaption->setObjectName(QStringLiteral("lblListCaption"));
    QFont cf = m_listCaption->font();
    cf.setBold(true);
    m_listCaption->setFont(cf);
    m_listCaption->setContentsMargins(6, 4, 4, 4);
    m_projectList = new TProjectListBox(listColumn);
    m_projectList->SetEntries(BuiltInProjectList());
    // A click or the arrow keys select an entry; focus alone only moves the current row.
    connect(m_projectList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = m_projectList->selectedItems();
        if (!m_fillingList && StartedUp() && !selected.isEmpty())
            m_session->SelectProject(m_projectList->row(selected.first()));
    });
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(m_listCaption);
    listLayout->addWidget(m_projectList, 1);

    m_projectPages = new QStackedWidget(area);
    m_projectPages->setObjectName(QStringLiteral("projectPages"));
    m_projectPages->addWidget(BuildWeekPage(QStringLiteral("projectWeekPage"), true));
    m_projectPageRegistered = {true};
    const struct {
        PlannerPageSlot slot;
        const char* name;
    } areaPages[] = {{PlannerPageSlot::Notes, "notesPage"},
                     {PlannerPageSlot::Files, "filesPage"},
                     {PlannerPageSlot::Costs, "costsPage"}};
    for (const auto& p : areaPages) {
        m_projectPages->addWidget(
            PageFor(pages, p.slot, QString::fromLatin1(p.name), m_projectPages));
        m_projectPageRegistered << pages.Has(p.slot);
    }
    m_trackingPages = new QStackedWidget(m_projectPages);
    m_trackingPages->setObjectName(QStringLiteral("trackingPages"));
    m_trackingPages->addWidget(PageFor(pages, PlannerPageSlot::TimeTracker,
                                       QStringLiteral("timeTrackerPage"), m_trackingPages));
    m_trackingPages->addWidget(
        PageFor(pages, PlannerPageSlot::Agenda, QStringLiteral("agendaPage"), m_trackingPages));
    m_projectPages->addWidget(m_trackingPages);
    m_projectPageRegistered << false;
    m_projectPageCaptions = {QStringLiteral("ToDo"), QStringLiteral("Notes"),
                             QStringLiteral("Files"), QStringLiteral("Costs"),
                             QStringLiteral("Track")};
    m_projectPages->installEventFilter(this);

    auto* projectBar = new QWidget(area);
    projectBar->setObjectName(QStringLiteral("projectBar"));
    projectBar->setFixedHeight(30);
    auto* edit = new QPushButton(QStringLiteral("Edit"), projectBar);
    edit->setObjectName(QStringLiteral("btnEdit"));
    edit->setToolTip(QStringLiteral("Edit the project list"));
    auto* del = new QPushButton(QStringLiteral("Delete"), projectBar);
    del->setObjectName(QStringLiteral("btnDelete"));
    del->setToolTip(QStringLiteral("Delete the selected project and its data"));
    connect(edit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(del, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    auto* openDataFolder = new QToolButton(projectBar);
    openDataFolder->setObjectName(QStringLiteral("btnOpenDataFolder"));
    openDataFolder->setIcon(PlannerIcon(QStringLiteral("folder")));
    openDataFolder->setIconSize(QSize(20, 20));
    openDataFolder->setAutoRaise(true);
    openDataFolder->setToolTip(QStringLiteral("Open Data Folder"));
    connect(openDataFolder, &QToolButton::clicked, this, [this] {
        const QString folder =
            StartedUp() ? m_session->Folders(SelectedProjectName()).ProjectDir() : QString();
        if (!folder.isEmpty())
            TDir::OpenFolder(folder);
    });
    m_folderLabel = new QLabel(projectBar);
    m_folderLabel->setObjectName(QStringLiteral("lblFolder"));
    m_folderLabel->setTextFormat(Qt::PlainText);
    m_folderLabel->setCursor(Qt::PointingHandCursor);
    m_folderLabel->setStyleSheet(QStringLiteral("color: #2f5d8a; text-decoration: underline;"));
    m_folderLabel->setToolTip(QStringLiteral("Open the project's files folder"));
    m_folderLabel->installEventFilter(this);
    m_hint = new QLabel(projectBar);
    m_hint->setObjectName(QStringLiteral("lblHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setStyleSheet(QStringLiteral("color: #505a64;"));
    m_hint->setMinimumWidth(10);
    m_status = new QLabel(projectBar);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setStyleSheet(QStringLiteral("color: #b02020;"));
    m_clearText = new QPushButton(QStringLiteral("Clear Text"), projectBar);
    m_clearText->setObjectName(QStringLiteral("btnClearText"));
    m_printNote = new QPushButton(QStringLiteral("Print"), projectBar);
    m_printNote->setObjectName(QStringLiteral("btnPrintNote"));
    connect(m_clearText, &QPushButton::clicked, this, [this] { ClearTextClick(); });
    connect(m_printNote, &QPushButton::clicked, this, [this] { PrintNoteClick(); });
    m_clearText->hide();
    m_printNote->hide();
    auto* barLayout = new QHBoxLayout(projectBar);
    barLayout->setContentsMargins(4, 1, 8, 1);
    barLayout->setSpacing(6);
    barLayout->addWidget(edit);
    barLayout->addWidget(del);
    barLayout->addSpacing(8);
    barLayout->addWidget(openDataFolder);
    barLayout->addWidget(m_folderLabel);
    barLayout->addSpacing(12);
    barLayout->addWidget(m_hint, 1);
    barLayout->addWidget(m_status);
    barLayout->addWidget(m_clearText);
    barLayout->addWidget(m_printNote);

    auto* upper = new QHBoxLayout;
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(2);
    upper->addWidget(listColumn);
    upper->addWidget(m_projectPages, 1);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(upper, 1);
    layout->addWidget(projectBar);
    return area;
}

QWidget* TForm1::WeekPanel(bool projectWeek, int tag) const
{
    return (projectWeek ? m_projectPanels : m_generalPanels).value(tag - 1);
}

QToolButton* TForm1::PictureButton(int k) const
{
    return m_topBand->PictureButton(k);
}

QLabel* TForm1::PictureCaption(int k) const
{
    return m_topBand->PictureCaption(k);
}

QDateEdit* TForm1::DatePicker() const
{
    return m_topBand->DatePicker();
}

QWidget* TForm1::DateBar() const
{
    return m_topBand->DateBar();
}

// ---- the session ------------------------------------------------------------------------

void TForm1::ConnectSession()
{
    PlannerSession* s = m_session;
    connect(s, &PlannerSession::Opened, this, [this] { ShowOpened(); });
    connect(s, &PlannerSession::ProjectListChanged, this, [this] { ShowProjectList(); });
    connect(s, &PlannerSession::SelectionChanged, this, [this](int i) { ShowSelection(i); });
    connect(s, &PlannerSession::ProjectSelected, this,
            [this](const QString& project) { ShowProject(project); });
    connect(s, &PlannerSession::DateChanged, this,
            [this](const QDate& day) { m_topBand->SetDate(day); });
    connect(s, &PlannerSession::PageShown, this, [this](PlannerPageSlot slot) { ShowPage(slot); });
    connect(s, &PlannerSession::StatusMessage, this,
            [this](const QString& text) { m_status->setText(text); });
    connect(s, &PlannerSession::StartedUp, this, [this] { DateBar()->show(); });
}

void TForm1::StartUpTimerTimer()
{
    m_startUpTimer->stop();
    if (StartedUp())
        return;
    // A failure was told; the window still comes up.
    if (!m_session->StartUp(m_arguments, QCoreApplication::applicationDirPath()))
        show();
}

void TForm1::ShowOpened()
{
    setWindowTitle(QString::fromLatin1(TConfig::kApplicationTitle));
    m_topBand->ShowProgramButtons();
    m_helpMenu->menuAction()->setVisible(true);
    // Forum and Update only once there is an address to open.
    findChild<QAction*>(QStringLiteral("actForum"))->setVisible(!Config()->ForumUrl.isEmpty());
    findChild<QAction*>(QStringLiteral("actUpdate"))->setVisible(!Config()->UpdateUrl.isEmpty());
    // Sized to the screen first, for desktops whose window manager does not maximise.
    if (QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    showMaximized();

    m_group = new TEditorGroup(*m_session, this);
    connect(m_group, &TEditorGroup::ProjectRequested, this, [this](int entryIndex) {
        m_session->ShowPage(m_session->ProjectAreaPage());
        if (entryIndex >= 0)
            m_session->SelectProject(entryIndex);
    });
    m_mainPages->setCurrentIndex(ProjectAreaPage);
    const auto& tags = EditorGroupTags();
    for (int i = 0; i < kEditorCount; ++i)
        m_group->CreateDayEditor(WeekPanel(IsProjectWeekPosition(i), tags[i]), i);
    LayoutWindow();
}

void TForm1::ShowProjectList()
{
    m_fillingList = true;
    m_projectList->SetEntries(m_session->Projects()->entries);
    m_fillingList = false;
}

void TForm1::ShowSelection(int index)
{
    m_fillingList = true;
    if (index < 0) {
        m_projectList->setCurrentRow(-1);
        m_projectList->clearSelection();
    } else {
        m_projectList->setCurrentRow(index);
    }
    m_fillingList = false;
}

void TForm1::ShowProject(const QString& project)
{
    if (project.isEmpty()) {
        // Nothing on view names a project.
        SetHeading(QString());
        SetHint(QString());
        m_folderLabel->clear();
        m_topBand->ResetCaptions();
        LayoutWindow();
        return;
    }
    SetHint(project + QStringLiteral(" Weekly Calendar"));
    m_projectPageCaptions[WeekPage] = QStringLiteral("Planner");
    m_folderLabel->setText(QStringLiteral("Documents/") + project + u'/');
    const ProjectCaptions captions = CaptionsForProject(project);
    m_topBand->SetCaption(9, captions.files);
    m_topBand->SetCaption(1, captions.todo);
    m_topBand->SetCaption(5, captions.notes);
    m_topBand->SetCaption(2, captions.overview);
    ShowProjectPageHeading();
}

void TForm1::ShowProjectPageHeading()
{
    // The agenda shares the tracking page; its heading stays the overview's.
    const QString caption = m_session->ShownPage() == PlannerPageSlot::Agenda
                                ? QStringLiteral("Overview")
                                : m_projectPageCaptions.value(m_projectPages->currentIndex());
    SetHeading(SelectedProjectName() + u' ' + caption);
}

void TForm1::PictureClicked(int k)
{
    if (k == kDietButton)
        DietClick();
    else
        m_session->ShowPage(kPictureSlots[k - 1]);
}

void TForm1::ShowPage(PlannerPageSlot slot)
{
    const QString p = SelectedProjectName();
    struct Texts {
        int page;
        QString list;
        QString heading;
        QString hint;
    };
    Texts t{WeekPage, QString(), QString(), QString()};
    switch (slot) {
    case PlannerPageSlot::Week:
        t = {WeekPage, QStringLiteral("Reminders"), QStringLiteral("ToDo Planner"),
             QStringLiteral("Enter your \"To Do\" items on the calendar. Click next to the item "
                            "to check off completed items.")};
        break;
    case PlannerPageSlot::Agenda:
        m_trackingPages->setCurrentIndex(1);
        t = {TrackingPage, QStringLiteral("Agenda"), p + QStringLiteral(" Overview"),
             QStringLiteral("Agenda view of your \"To Do\" items. Click next to the item to check "
                            "off completed items.")};
        break;
    case PlannerPageSlot::Costs:
        t = {CostsPage, QStringLiteral("Costs"), p + QStringLiteral(" Costs"),
             QStringLiteral("Track the money you spend on a project or a category")};
        break;
    case PlannerPageSlot::TimeTracker:
        m_trackingPages->setCurrentIndex(0);
        t = {TrackingPage, QStringLiteral("Track"), p + QStringLiteral(" Track"), QString()};
        break;
    case PlannerPageSlot::Notes:
        t = {NotesPage, QStringLiteral("Notes"), p + QStringLiteral(" Notes"),
             QStringLiteral("Make notes related to the project or category")};
        break;
    case PlannerPageSlot::Files:
        t = {FilesPage, QStringLiteral("Files"), p + QStringLiteral(" Files"),
             QStringLiteral("Add files and documents")};
        break;
    case PlannerPageSlot::Journal:
        m_mainPages->setCurrentIndex(JournalPage);
        SetHint(QStringLiteral("track your project goals"));
        ShowNoteButtons();
        return;
    case PlannerPageSlot::Decisions:
        m_mainPages->setCurrentIndex(DecisionsPage);
        SetHint(QStringLiteral("hint: helps you make important decsions"));
        ShowNoteButtons();
        return;
    }
    m_mainPages->setCurrentIndex(ProjectAreaPage);
    m_projectPages->setCurrentIndex(t.page);
    m_listCaption->setText(t.list);
    SetHeading(t.heading);
    SetHint(t.hint);
    ShowNoteButtons();
}

// ---- texts ------------------------------------------------------------------------------

QString TForm1::Status() const
{
    return m_status->text();
}

void TForm1::SetHint(const QString& text)
{
    m_hint->setText(text);
}

QString TForm1::Hint() const
{
    return m_hint->text();
}

QString TForm1::Heading() const
{
    return m_topBand->Heading();
}

void TForm1::SetHeading(const QString& text)
{
    m_topBand->SetHeading(text);
    m_topBand->Lay(width());
}

QString TForm1::ListCaption() const
{
    return m_listCaption->text();
}

// ---- "Print" and "Clear Text" under the project area ------------------------------------

QPlainTextEdit* TForm1::NoteBoxOnView() const
{
    const int page = m_projectPages->currentIndex();
    if (m_mainPages->currentIndex() != ProjectAreaPage || page < NotesPage || page > CostsPage ||
        !m_projectPageRegistered.value(page))
        return nullptr;
    // The box the user was in, else the first one on view.
    QPlainTextEdit* first = nullptr;
    for (QPlainTextEdit* box : m_projectPages->currentWidget()->findChildren<QPlainTextEdit*>()) {
        if (!box->isVisible())
            continue;
        if (box->hasFocus())
            return box;
        if (!first)
            first = box;
    }
    return first;
}

void TForm1::ShowNoteButtons()
{
    const int page = m_projectPages->currentIndex();
    const bool on = m_mainPages->currentIndex() == ProjectAreaPage && page >= NotesPage &&
                    page <= CostsPage && m_projectPageRegistered.value(page);
    m_printNote->setVisible(on);
    m_clearText->setVisible(on);
}

void TForm1::ClearTextClick()
{
    QPlainTextEdit* box = NoteBoxOnView();
    if (!box || box->isReadOnly())
        return;
    if (desktop().ask(QStringLiteral("Clear all text?"), Desktop::Icon::Warning,
                      Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
        return;
    // One step the user can undo.
    EditorText::replaceLines(box, {});
}

void TForm1::PrintNoteClick()
{
    QPlainTextEdit* box = NoteBoxOnView();
    if (!box)
        return;
    SetPrintDialogParent(this);
    const QString caption = m_projectPageCaptions.value(m_projectPages->currentIndex());
    try {
        TPagePrinter printer;
        printer.PrintText(AgendaPrintTitle(SelectedProjectName(), caption),
                          EditorText::lines(box).join(QStringLiteral("\r\n")),
                          TPagePrinter::AskForPaper, true);
    } catch (const TError& e) {
        desktop().error(e.text());
    }
}

// ---- layout and closing -----------------------------------------------------------------

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!Closing())
        LayoutWindow();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_projectPages && m_group && !Closing())
        m_group->Layout(size(), m_projectPages->size());
    if (watched == m_folderLabel && event->type() == QEvent::MouseButtonRelease && StartedUp()) {
        const QString collect = m_session->Folders(SelectedProjectName()).EnsureCollectDir();
        if (!collect.isEmpty())
            TDir::OpenFolder(collect);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::LayoutWindow()
{
    if (m_group)
        m_group->Layout(size(), m_projectPages->size());
    m_topBand->Lay(width());
}

void TForm1::closeEvent(QCloseEvent* event)
{
    m_session->Close();
    m_startUpTimer->stop();
    m_tray->hide();
    event->accept();
}

// ---- commands ---------------------------------------------------------------------------

void TForm1::btnEditClick()
{
    if (!StartedUp())
        return;
    m_session->SaveEverything();
    {
        TEditCategories dialog(*m_session->Projects(), this);
        dialog.exec();
    }
    m_session->ReloadProjectList();
}

void TForm1::DietClick()
{
    if (!Dir())
        return;
    const QString program = Dir()->FitnessProgram;
    desktop().setBusy(true);
    const bool started = desktop().startProgram(program, {});
    // The hourglass stays a moment while the other program comes up; nothing waits for it.
    QTimer::singleShot(500, this, [] { desktop().setBusy(false); });
    if (!started)
        desktop().error(QStringLiteral("Could not start ") + program);
}

void TForm1::SmallCalendarClick()
{
    showNormal();
    move(x(), 5);
    resize(720, 550);
}

void TForm1::MinimizeToTrayClick()
{
    // Without a tray there would be no way back to a hidden window.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray->show();
        hide();
    } else {
        showMinimized();
    }
}

void TForm1::AboutClick()
{
    if (!Config())
        return;
    TAboutBox about(*Config(), this);
    about.exec();
}

} // namespace taldrin
