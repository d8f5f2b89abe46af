#include "planner/widgets/TForm1.h"

#include "foundation/Clock.h"
#include "foundation/Desktop.h"
#include "foundation/Error.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "planner/AllProjects.h"
#include "planner/ButtonLayout.h"
#include "planner/Rescheduling.h"
#include "planner/WeekView.h"
#include "planner/tools/Email.h"
#include "planner/tools/widgets/MailProgress.h"
#include "planner/tools/widgets/PagePrinter.h"
#include "planner/widgets/Icons.h"
#include "planner/widgets/TAboutBox.h"
#include "planner/widgets/TAgendaPage.h"
#include "planner/widgets/TEditCategories.h"
#include "planner/widgets/TEditorGroup.h"
#include "planner/widgets/TElidedLabel.h"
#include "planner/widgets/TMyEdit.h"
#include "planner/widgets/TProjectListBox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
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

constexpr int kTopBandHeight = 84;
constexpr int kPictureWidth = 52;
constexpr int kPictureHeight = 46;
constexpr int kPictureTop = 4;
constexpr int kCaptionTop = kPictureTop + kPictureHeight + 1;

struct PictureButtonInfo {
    const char* name;
    const char* caption;
    const char* hint;
    const char* icon;
};

const PictureButtonInfo kPictureButtons[kPictureButtonCount] = {
    {"ToDo", "To Do", "To Do", "todo"},
    {"Schedule", "Schedule", "Schedule", "schedule"},
    {"Costs", "Costs", "Costs", "costs"},
    {"TimeTrack", "Time Track", "Time Track", "timetrack"},
    {"Notes", "Notes", "Notes", "notes"},
    {"Diet", "Diet & Exercise", "Diet Diary", "diet"},
    {"Plans", "My Plans", "My Plans", "plans"},
    {"Decisions", "My Decisions", "My Decisions", "decisions"},
    {"Files", "Files", "Files", "files"},
};

} // namespace

TForm1::TForm1(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent), m_arguments(arguments)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(PlannerIcon(QStringLiteral("taldrin")));
    setMinimumSize(640, 420);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildTopBand(central);
    layout->addWidget(m_topBand);

    m_mainPages = new QStackedWidget(central);
    m_mainPages->setObjectName(QStringLiteral("mainPages"));
    m_mainPages->addWidget(BuildWeekPage(QStringLiteral("generalWeekPage"), false));
    m_mainPages->addWidget(BuildProjectArea());
    for (const char* name : {"emptyPage", "journalPage", "decisionsPage"}) {
        auto* page = new QWidget(m_mainPages);
        page->setObjectName(QString::fromLatin1(name));
        m_mainPages->addWidget(page);
    }
    layout->addWidget(m_mainPages, 1);
    setCentralWidget(central);
    BuildMenus();

    m_printFont = QFont(QStringLiteral("Arial"), 10);
    m_hooks.showAgenda = [this] { ShowAgenda(); };
    m_hooks.rescheduleAtStart = [this] { RescheduleItems(RescheduleAtStartDays); };
    m_hooks.dayChangeActions = [this] { NewDayActions(); };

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

    m_dayTimer = new QTimer(this);
    m_dayTimer->setObjectName(QStringLiteral("dayTimer"));
    m_dayTimer->setInterval(60 * 1000);
    connect(m_dayTimer, &QTimer::timeout, this, [this] { DayTimerTimer(); });

    m_startUpTimer = new QTimer(this);
    m_startUpTimer->setObjectName(QStringLiteral("startUpTimer"));
    m_startUpTimer->setInterval(1000);
    m_startUpTimer->setSingleShot(true);
    connect(m_startUpTimer, &QTimer::timeout, this, [this] { StartUpTimerTimer(); });
    m_startUpTimer->start();
}

TForm1::~TForm1() = default;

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

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    AddAction(file, QStringLiteral("Printer Setup"), QStringLiteral("actPrinterSetup"), [this] {
        SetPrintDialogParent(this);
        ShowPrinterSetup();
    });
    AddAction(file, QStringLiteral("Minimize to Tray"), QStringLiteral("actMinimizeToTray"),
              [this] { MinimizeToTrayClick(); });
    file->addSeparator();
    QAction* exit =
        AddAction(file, QStringLiteral("Exit"), QStringLiteral("actExit"), [this] { close(); });
    exit->setShortcut(QKeySequence::Quit);

    // The edit commands act on the text box that has the focus.
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    enum class EditOp { Undo, Cut, Copy, Paste, SelectAll };
    struct EditItem {
        const char* text;
        const char* name;
        QKeySequence::StandardKey key;
        EditOp op;
    };
    const EditItem items[] = {
        {"Undo", "actUndo", QKeySequence::Undo, EditOp::Undo},
        {"&Cut", "actCut", QKeySequence::Cut, EditOp::Cut},
        {"&Copy", "actCopy", QKeySequence::Copy, EditOp::Copy},
        {"&Paste", "actPaste", QKeySequence::Paste, EditOp::Paste},
        {"Select All", "actSelectAll", QKeySequence::SelectAll, EditOp::SelectAll},
    };
    // The text boxes, the day editors and the agenda's read-only lists alike.
    const auto apply = [](auto* box, EditOp op) {
        switch (op) {
        case EditOp::Undo:
            box->undo();
            break;
        case EditOp::Cut:
            box->cut();
            break;
        case EditOp::Copy:
            box->copy();
            break;
        case EditOp::Paste:
            box->paste();
            break;
        case EditOp::SelectAll:
            box->selectAll();
            break;
        }
    };
    for (const EditItem& item : items) {
        const EditOp op = item.op;
        QAction* a = AddAction(edit, QString::fromLatin1(item.text), QString::fromLatin1(item.name),
                               [apply, op] {
                                   QWidget* w = QApplication::focusWidget();
                                   if (auto* p = qobject_cast<QPlainTextEdit*>(w))
                                       apply(p, op);
                                   else if (auto* t = qobject_cast<QTextEdit*>(w))
                                       apply(t, op);
                                   else if (auto* l = qobject_cast<QLineEdit*>(w))
                                       apply(l, op);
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
              QStringLiteral("actMoveUncompleted"), [this] { MoveUncompletedClick(); });
    AddAction(tools, QStringLiteral("Email/Text your todo list "), QStringLiteral("actEmailTodo"),
              [this] { EmailTodoListClick(); });
    tools->addSeparator();
    AddAction(tools, QStringLiteral("Backup Project List"), QStringLiteral("actBackupProjectList"),
              [this] { BackupProjectListClick(); });
    AddAction(tools, QStringLiteral("Load Project List from Backup"),
              QStringLiteral("actLoadProjectListFromBackup"),
              [this] { LoadProjectListFromBackupClick(); });
    AddAction(tools, QStringLiteral("Rebuild Project list"),
              QStringLiteral("actRebuildProjectList"), [this] { RebuildProjectListClick(); });

    m_helpMenu = bar->addMenu(QStringLiteral("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    AddAction(m_helpMenu, QStringLiteral("Tutorial"), QStringLiteral("actTutorial"), [this] {
        if (m_config)
            TDir::OpenUrl(m_config->TutorialUrl);
    });
    AddAction(m_helpMenu, QStringLiteral("Forum"), QStringLiteral("actForum"), [this] {
        if (m_config)
            TDir::OpenUrl(m_config->ForumUrl);
    });
    QMenu* folders = m_helpMenu->addMenu(QStringLiteral("Folders"));
    folders->setObjectName(QStringLiteral("mnuFolders"));
    AddAction(folders, QStringLiteral("Install Folder"), QStringLiteral("actInstallFolder"),
              [this] {
                  if (m_dir)
                      ShowFolder(m_dir->ProgramDir);
              });
    AddAction(folders, QStringLiteral("Document Folder"), QStringLiteral("actDocumentFolder"),
              [this] {
                  if (m_dir)
                      ShowFolder(m_dir->DocumentsDir);
              });
    AddAction(folders, QStringLiteral("Data Folder"), QStringLiteral("actDataFolder"), [this] {
        if (m_dir)
            ShowFolder(m_dir->DataDir);
    });
    AddAction(m_helpMenu, QStringLiteral("Update"), QStringLiteral("actUpdate"), [this] {
        if (m_config)
            TDir::OpenUrl(m_config->UpdateUrl);
    });
    m_helpMenu->addSeparator();
    AddAction(m_helpMenu, QStringLiteral("About"), QStringLiteral("actAbout"),
              [this] { AboutClick(); });
    m_helpMenu->menuAction()->setVisible(false);
}

void TForm1::BuildTopBand(QWidget* central)
{
    m_topBand = new QWidget(central);
    m_topBand->setObjectName(QStringLiteral("topBand"));
    m_topBand->setFixedHeight(kTopBandHeight);
    m_topBand->setAutoFillBackground(true);
    QPalette pal = m_topBand->palette();
    pal.setColor(QPalette::Window, QColor(0xF7, 0xF9, 0xFC));
    m_topBand->setPalette(pal);

    m_dateBar = new QWidget(m_topBand);
    m_dateBar->setObjectName(QStringLiteral("dateBar"));
    auto* bar = new QHBoxLayout(m_dateBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(4);
    auto* prev = new QToolButton(m_dateBar);
    prev->setObjectName(QStringLiteral("btnPrev"));
    prev->setText(QStringLiteral("<"));
    prev->setToolTip(QStringLiteral("One day back (Alt+Left)"));
    prev->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    prev->setAutoRaise(true);
    auto* next = new QToolButton(m_dateBar);
    next->setObjectName(QStringLiteral("btnNext"));
    next->setText(QStringLiteral(">"));
    next->setToolTip(QStringLiteral("One day on (Alt+Right)"));
    next->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    next->setAutoRaise(true);
    for (QToolButton* b : {prev, next}) {
        QFont f = b->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        b->setFont(f);
        b->setFixedSize(26, 28);
    }
    m_datePicker = new QDateEdit(m_dateBar);
    m_datePicker->setObjectName(QStringLiteral("DatePicker"));
    m_datePicker->setDisplayFormat(QStringLiteral("MMMM d, yyyy"));
    m_datePicker->setCalendarPopup(true);
    m_datePicker->setMinimumDate(QDate(1899, 12, 30));
    m_datePicker->setFixedWidth(180);
    m_datePicker->setFixedHeight(28);
    bar->addWidget(prev);
    bar->addWidget(m_datePicker);
    bar->addWidget(next);
    m_dateBar->setFixedSize(m_dateBar->sizeHint());
    m_dateBar->move(kDateBarLeft, (kTopBandHeight - m_dateBar->height()) / 2);
    m_dateBar->hide();
    connect(prev, &QToolButton::clicked, this, [this] { btnPrevClick(); });
    connect(next, &QToolButton::clicked, this, [this] { btnNextClick(); });
    connect(m_datePicker, &QDateEdit::dateChanged, this, [this] { DatePickerChange(); });

    using Handler = void (TForm1::*)();
    const Handler handlers[kPictureButtonCount] = {
        &TForm1::ToDoClick,      &TForm1::ScheduleClick,  &TForm1::CostsClick,
        &TForm1::TimeTrackClick, &TForm1::NotesClick,     &TForm1::DietClick,
        &TForm1::PlansClick,     &TForm1::DecisionsClick, &TForm1::FilesClick};
    for (int i = 0; i < kPictureButtonCount; ++i) {
        const PictureButtonInfo& info = kPictureButtons[i];
        auto* button = new QToolButton(m_topBand);
        button->setObjectName(QString::fromLatin1(info.name) + QStringLiteral("_Icon"));
        button->setIcon(PlannerIcon(QString::fromLatin1(info.icon)));
        button->setIconSize(QSize(40, 40));
        button->setFixedSize(kPictureWidth, kPictureHeight);
        button->setAutoRaise(true);
        button->setToolTip(QString::fromLatin1(info.hint));
        button->setAccessibleName(QString::fromLatin1(info.caption));
        button->setFocusPolicy(Qt::TabFocus);
        const Handler handler = handlers[i];
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        auto* caption = new TElidedLabel(m_topBand);
        caption->setText(QString::fromLatin1(info.caption));
        caption->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(info.name));
        caption->setAlignment(Qt::AlignHCenter);
        m_pictures << button;
        m_captions << caption;
    }
    // Shown by the start-up step.
    for (int k : {6, 7, 8}) {
        m_pictures.at(k - 1)->hide();
        m_captions.at(k - 1)->hide();
    }
    // Enabled at start-up once the agenda has plugged itself in.
    m_pictures.at(1)->setEnabled(false);

    m_heading = new QLabel(m_topBand);
    m_heading->setObjectName(QStringLiteral("lblHeading"));
    m_heading->setTextFormat(Qt::PlainText);
    QFont hf = m_heading->font();
    hf.setPointSize(16);
    hf.setBold(true);
    m_heading->setFont(hf);
    m_heading->setStyleSheet(QStringLiteral("color: #2f5d8a;"));
    m_heading->hide();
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

QWidget* TForm1::BuildProjectArea()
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
        if (!m_fillingList && m_startedUp && SelectedProjectIndex() >= 0)
            ProjectListClick();
    });
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(m_listCaption);
    listLayout->addWidget(m_projectList, 1);

    m_projectPages = new QStackedWidget(area);
    m_projectPages->setObjectName(QStringLiteral("projectPages"));
    m_projectPages->addWidget(BuildWeekPage(QStringLiteral("projectWeekPage"), true));
    for (const char* name : {"notesPage", "filesPage", "costsPage"}) {
        auto* page = new QWidget(m_projectPages);
        page->setObjectName(QString::fromLatin1(name));
        m_projectPages->addWidget(page);
    }
    m_trackingPages = new QStackedWidget(m_projectPages);
    m_trackingPages->setObjectName(QStringLiteral("trackingPages"));
    auto* timeTrackerPage = new QWidget(m_trackingPages);
    timeTrackerPage->setObjectName(QStringLiteral("timeTrackerPage"));
    m_trackingPages->addWidget(timeTrackerPage);
    m_agenda = new TAgendaPage(m_trackingPages);
    m_trackingPages->addWidget(m_agenda);
    connect(m_agenda, &TAgendaPage::PagesChanged, this, [this] {
        if (m_group)
            m_group->ReloadAll();
    });
    connect(m_agenda, &TAgendaPage::StatusMessage, this,
            [this](const QString& text) { SetStatus(text); });
    connect(m_trackingPages, &QStackedWidget::currentChanged, this, [this](int index) {
        if (index == 1 && !m_showingAgenda)
            m_agenda->Refresh();
    });
    m_projectPages->addWidget(m_trackingPages);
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
    m_openDataFolder = new QToolButton(projectBar);
    m_openDataFolder->setObjectName(QStringLiteral("btnOpenDataFolder"));
    m_openDataFolder->setIcon(PlannerIcon(QStringLiteral("folder")));
    m_openDataFolder->setIconSize(QSize(20, 20));
    m_openDataFolder->setAutoRaise(true);
    m_openDataFolder->setToolTip(QStringLiteral("Open Data Folder"));
    connect(m_openDataFolder, &QToolButton::clicked, this, [this] {
        const QString folder =
            m_projects ? m_projects->EntryFolder(SelectedProjectIndex()) : QString();
        if (!folder.isEmpty())
            ShowFolder(folder);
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
    auto* barLayout = new QHBoxLayout(projectBar);
    barLayout->setContentsMargins(4, 1, 8, 1);
    barLayout->setSpacing(6);
    barLayout->addWidget(edit);
    barLayout->addWidget(del);
    barLayout->addSpacing(8);
    barLayout->addWidget(m_openDataFolder);
    barLayout->addWidget(m_folderLabel);
    barLayout->addSpacing(12);
    barLayout->addWidget(m_hint, 1);
    barLayout->addWidget(m_status);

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

// ---- start-up ---------------------------------------------------------------------------

void TForm1::StartUpTimerTimer()
{
    m_startUpTimer->stop();
    if (m_startedUp)
        return;
    StartUp();
}

void TForm1::StartUp()
{
    // 1. Folders, then settings.
    try {
        m_dir = std::make_unique<TDir>(QCoreApplication::applicationDirPath());
        m_config = std::make_unique<TConfig>(*m_dir, m_secrets);
    } catch (const TError& e) {
        show();
        desktop().error(e.text());
        return;
    }
    m_projects = std::make_unique<ProjectList>(*m_dir);
    m_agenda->SetContext(m_dir.get(), m_config.get());
    m_startedUp = true;

    // 2. Caption, the buttons and the Help menu.
    setWindowTitle(QString::fromLatin1(TConfig::kApplicationTitle));
    for (int k : {6, 7, 8}) {
        m_pictures.at(k - 1)->show();
        m_captions.at(k - 1)->show();
    }
    m_helpMenu->menuAction()->setVisible(true);
    // Forum and Update only once there is an address to open.
    findChild<QAction*>(QStringLiteral("actForum"))->setVisible(!m_config->ForumUrl.isEmpty());
    findChild<QAction*>(QStringLiteral("actUpdate"))->setVisible(!m_config->UpdateUrl.isEmpty());

    // 3. Sized to the screen first, for desktops whose window manager does not maximise.
    if (QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    showMaximized();

    // 4. The editor group's owner, and what its editors ask of the main window.
    m_group = new TEditorGroup(*m_dir, *m_config, this);
    m_group->SetProjectListSource([this] {
        return TEditorGroup::ProjectListState{m_projects->entries, SelectedProjectIndex()};
    });
    connect(m_group, &TEditorGroup::ProjectRequested, this, [this](int entryIndex) {
        m_mainPages->setCurrentIndex(1);
        if (entryIndex >= 0)
            SelectProject(entryIndex);
    });
    connect(m_group, &TEditorGroup::RescheduleAllRequested, this,
            [this] { MoveUncompletedClick(); });
    connect(m_group, &TEditorGroup::StatusMessage, this,
            [this](const QString& text) { SetStatus(text); });

    // 5.
    m_mainPages->setCurrentIndex(1);

    // 6. The fourteen editors in the group's order.
    const auto& tags = EditorGroupTags();
    for (int i = 0; i < kEditorCount; ++i)
        m_group->CreateDayEditor(WeekPanel(IsProjectWeekPosition(i), tags[i]));

    // 8. The date from the command line, or today.
    const QDate today = Clock::today();
    SetDatePicker(CommandLineDay(m_arguments).value_or(today));
    m_group->SetOffset(OffsetForPickedDate(m_datePicker->date(), today));

    // 10.
    LayoutWindow();

    // 11.
    if (QFileInfo::exists(m_projects->ProjectsPath()) && m_projects->LoadFromFile())
        RefreshProjectList();
    else
        m_projects->entries = m_projectList->Entries();

    // 12.
    DatePickerChange();

    // 13.
    try {
        if (!m_projects->entries.isEmpty())
            SelectProject(0);
    } catch (...) {
    }

    // 15.
    m_dateBar->show();

    // 16.
    m_dayWatch.Store(Clock::today());
    m_dayTimer->start();

    m_pictures.at(1)->setEnabled(bool(m_hooks.showAgenda));

    // 17.
    if (m_config->RescheduleAtStart && m_hooks.rescheduleAtStart)
        m_hooks.rescheduleAtStart();
}

void TForm1::DayTimerTimer()
{
    if (m_dayWatch.Check(Clock::today()) && m_hooks.dayChangeActions)
        m_hooks.dayChangeActions();
}

// ---- layout -----------------------------------------------------------------------------

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!m_closing)
        LayoutWindow();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == m_projectPages && m_group && !m_closing)
        m_group->Layout(size(), m_projectPages->size());
    if (watched == m_folderLabel && event->type() == QEvent::MouseButtonRelease) {
        const QString collect =
            m_projects ? m_projects->EntryFolders(SelectedProjectIndex()).EnsureCollectDir()
                       : QString();
        if (!collect.isEmpty())
            ShowFolder(collect);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::LayoutWindow()
{
    if (m_group)
        m_group->Layout(size(), m_projectPages->size());
    LayPictureButtons();
    m_agenda->SizeLists();
    if (m_hooks.resized)
        m_hooks.resized();
}

void TForm1::LayPictureButtons()
{
    const int w = width();
    const PictureRowLayout row = LayPictureRow(w, m_dateBar->width(), kPictureWidth);
    for (int i = 0; i < kPictureButtonCount; ++i) {
        QToolButton* button = m_pictures.at(i);
        QLabel* caption = m_captions.at(i);
        button->move(row.buttonLeft.at(i), kPictureTop);
        // A caption wider than its slot is shortened rather than run into its neighbours.
        caption->adjustSize();
        caption->resize(qMin(caption->width(), qMax(kPictureWidth, row.slot + 6)),
                        caption->height());
        caption->move(CaptionLeft(button->x(), button->width(), caption->width()), kCaptionTop);
    }
    m_heading->adjustSize();
    const int left = HeadingLeft(w, m_heading->width());
    m_heading->move(left, (kTopBandHeight - m_heading->height()) / 2);
    const QToolButton* files = m_pictures.at(kPictureButtonCount - 1);
    m_heading->setVisible(!m_heading->text().isEmpty() &&
                          HeadingVisible(left, files->x() + files->width()));
}

// ---- texts ------------------------------------------------------------------------------

void TForm1::SetStatus(const QString& text)
{
    m_status->setText(text);
}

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
    return m_heading->text();
}

void TForm1::SetHeading(const QString& text)
{
    m_heading->setText(text);
    LayPictureButtons();
}

QString TForm1::ListCaption() const
{
    return m_listCaption->text();
}

// ---- week view --------------------------------------------------------------------------

int TForm1::WeekOffset() const
{
    return m_group ? m_group->Offset() : 0;
}

void TForm1::SetDatePicker(const QDate& day)
{
    const QSignalBlocker block(m_datePicker);
    m_datePicker->setDate(day);
}

void TForm1::btnPrevClick()
{
    if (!m_group)
        return;
    m_group->SaveAll();
    m_group->SetOffset(m_group->Offset() - 1);
    SetDatePicker(Clock::today().addDays(m_group->Offset()));
    m_group->RedateAll();
}

void TForm1::btnNextClick()
{
    if (!m_group)
        return;
    m_group->SaveAll();
    m_group->SetOffset(m_group->Offset() + 1);
    SetDatePicker(Clock::today().addDays(m_group->Offset()));
    m_group->RedateAll();
}

void TForm1::DatePickerChange()
{
    if (!m_group)
        return;
    m_group->SetOffset(OffsetForPickedDate(m_datePicker->date(), Clock::today()));
    m_group->RedateAll();
}

// ---- saving and closing -----------------------------------------------------------------

void TForm1::SaveEverything()
{
    if (m_group)
        m_group->SaveAll();
    if (m_hooks.saveEverything)
        m_hooks.saveEverything();
    if (m_projects) {
        QString failed;
        if (!m_projects->Save(&failed))
            SetStatus(QStringLiteral("not saved: ") + failed);
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    SaveEverything();
    m_closing = true;
    if (m_group)
        m_group->SaveAll();
    if (m_hooks.saveEverything)
        m_hooks.saveEverything();
    m_dayTimer->stop();
    m_startUpTimer->stop();
    m_tray->hide();
    event->accept();
}

// ---- projects ---------------------------------------------------------------------------

int TForm1::SelectedProjectIndex() const
{
    const QList<QListWidgetItem*> selected = m_projectList->selectedItems();
    return selected.isEmpty() ? -1 : m_projectList->row(selected.first());
}

QString TForm1::SelectedProjectName() const
{
    const int i = SelectedProjectIndex();
    return i < 0 ? QString() : ProjectName(m_projectList->item(i)->text());
}

void TForm1::RefreshProjectList()
{
    m_fillingList = true;
    m_projectList->SetEntries(m_projects ? m_projects->entries : BuiltInProjectList());
    m_fillingList = false;
}

void TForm1::SelectProject(int index)
{
    m_fillingList = true;
    if (index < 0) {
        m_projectList->setCurrentRow(-1);
        m_projectList->clearSelection();
    } else {
        m_projectList->setCurrentRow(index);
    }
    m_fillingList = false;
    ProjectListClick();
}

void TForm1::ProjectListClick()
{
    if (!m_group)
        return;
    // 1.
    m_group->SaveAll();
    // 2.
    const QString p = SelectedProjectName();
    if (p.isEmpty())
        return;
    const QString problem = FolderNameProblem(p);
    if (!problem.isEmpty()) {
        SetStatus(QStringLiteral("\"%1\" cannot be a project name: %2.").arg(p, problem));
        return;
    }
    // 3.
    SetHint(p + QStringLiteral(" Weekly Calendar"));
    // 4. The entry's folder with data/ and collect/ (step 15 needs collect/ too).
    m_projects->EnsureEntryFolders(SelectedProjectIndex());
    // 5.
    m_heading->setText(p);
    m_agenda->SetProject(p);
    // 6.
    m_projectPageCaptions[0] = QStringLiteral("Planner");
    // 7.
    m_folderLabel->setText(QStringLiteral("Documents/") + p + u'/');
    // 8.
    const ProjectCaptions captions = CaptionsForProject(p);
    m_captions.at(8)->setText(captions.files);
    m_captions.at(0)->setText(captions.todo);
    m_captions.at(4)->setText(captions.notes);
    m_captions.at(1)->setText(captions.overview);
    // 8, 9: centred captions, the heading 20 pixels from the right edge.
    LayPictureButtons();
    // 10.
    m_group->SetProjectFolder(p);
    // 11.
    QCoreApplication::processEvents();
    // 12-15: note pages, costs, time tracker, collected files.
    if (m_hooks.projectSelected)
        m_hooks.projectSelected(p);
    // 16.
    ProjectPageChanged();
}

void TForm1::ProjectPageChanged()
{
    const QString p = SelectedProjectName();
    // The agenda shares the tracking page; its heading stays the overview's.
    const QString caption = AgendaShowing()
                                ? QStringLiteral("Overview")
                                : m_projectPageCaptions.value(m_projectPages->currentIndex());
    SetHeading(p + u' ' + caption);
    m_agenda->Refresh();
    if (m_hooks.projectPageChanged)
        m_hooks.projectPageChanged();
}

void TForm1::btnEditClick()
{
    if (!m_projects)
        return;
    SaveEverything();
    {
        TEditCategories dialog(*m_projects, this);
        dialog.exec();
    }
    if (QFileInfo::exists(m_projects->ProjectsPath())) {
        m_projects->LoadFromFile();
        RefreshProjectList();
    }
}

void TForm1::btnDeleteClick()
{
    if (!m_projects)
        return;
    const int index = SelectedProjectIndex();
    const QString name = SelectedProjectName();
    if (index < 0 || name.isEmpty())
        return;
    const QString problem = FolderNameProblem(name);
    if (!problem.isEmpty()) {
        desktop().warn(QStringLiteral("\"%1\" is not deleted: %2.").arg(name, problem));
        return;
    }
    if (!desktop().confirm(DeleteProjectQuestion(name), Desktop::Icon::Warning))
        return;
    // The last edits go into the folder (and so into the trash with it); after that the
    // project week must not write the deleted pages back.
    if (m_group) {
        m_group->SaveAll();
        if (m_group->ProjectName() == name)
            m_group->ForgetProject();
    }
    QString failure;
    try {
        if (m_projects->DeleteEntry(index) == ProjectList::DeleteOutcome::TrashUnavailable) {
            if (!desktop().confirm(DeleteForGoodQuestion(name, m_projects->EntryFolder(index)),
                                   Desktop::Icon::Warning)) {
                // Nothing was deleted: the project comes back on view.
                SelectProject(index);
                return;
            }
            m_projects->DeleteEntry(index, ProjectList::DeleteMode::ForGood);
        }
    } catch (const TError& e) {
        failure = e.text();
    }
    RefreshProjectList();
    m_projectPages->setCurrentIndex(0);
    // Everything that named the deleted project moves on to the next one.
    const int next = EntryToSelectAfterDelete(m_projects->entries, index);
    if (next >= 0)
        SelectProject(next);
    else
        ShowNoProject();
    if (!failure.isEmpty())
        desktop().error(failure);
}

void TForm1::ShowNoProject()
{
    SelectProject(-1);
    if (m_group && !m_group->ProjectName().isEmpty())
        m_group->ForgetProject();
    SetHeading(QString());
    SetHint(QString());
    m_folderLabel->clear();
    for (int i = 0; i < kPictureButtonCount; ++i)
        m_captions.at(i)->setText(QString::fromLatin1(kPictureButtons[i].caption));
    LayPictureButtons();
    m_agenda->SetProject(QString());
    m_agenda->Refresh();
}

void TForm1::BackupProjectListClick()
{
    if (m_projects && !m_projects->WriteUserBackup())
        SetStatus(QStringLiteral("not saved: ") + m_projects->UserBackupPath());
}

void TForm1::LoadProjectListFromBackupClick()
{
    if (m_projects && m_projects->LoadFromUserBackup())
        RefreshProjectList();
}

void TForm1::RebuildProjectListClick()
{
    if (!m_projects)
        return;
    if (!desktop().confirm(QStringLiteral("This will rebuild the project list from found data. "
                                          "Only use this to recover the project lsit after\r\n"
                                          "a crash when the project list is empty."),
                           Desktop::Icon::Warning))
        return;
    m_projects->Rebuild();
    RefreshProjectList();
}

// ---- picture buttons --------------------------------------------------------------------

void TForm1::ShowProjectPage(int page, const QString& listCaption, const QString& heading,
                             const QString& hint)
{
    m_mainPages->setCurrentIndex(1);
    m_projectPages->setCurrentIndex(page);
    m_listCaption->setText(listCaption);
    SetHeading(heading);
    SetHint(hint);
}

void TForm1::ToDoClick()
{
    if (m_group)
        m_group->SaveAll();
    ShowProjectPage(0, QStringLiteral("Reminders"), QStringLiteral("ToDo Planner"),
                    QStringLiteral("Enter your \"To Do\" items on the calendar. Click next to "
                                   "the item to check off completed items."));
    if (SelectedProjectIndex() < 0 && m_projectList->count() > 0)
        SelectProject(0);
}

void TForm1::ScheduleClick()
{
    if (m_hooks.showAgenda)
        m_hooks.showAgenda();
}

void TForm1::ShowAgenda()
{
    if (!m_group)
        return;
    m_group->SaveAll();
    const QString p = SelectedProjectName();
    m_agenda->SetProject(p);
    m_agenda->SizeLists();
    // One refresh below, not another from the page switch.
    m_showingAgenda = true;
    m_trackingPages->setCurrentIndex(1);
    ShowProjectPage(4, QStringLiteral("Agenda"), p + QStringLiteral(" Overview"),
                    QStringLiteral("Agenda view of your \"To Do\" items. Click next to the item "
                                   "to check off completed items."));
    m_showingAgenda = false;
    m_agenda->Refresh();
}

bool TForm1::AgendaShowing() const
{
    return m_mainPages->currentIndex() == 1 && m_projectPages->currentWidget() == m_trackingPages &&
           m_trackingPages->currentWidget() == m_agenda;
}

void TForm1::CostsClick()
{
    if (m_group)
        m_group->SaveAll();
    ShowProjectPage(3, QStringLiteral("Costs"), SelectedProjectName() + QStringLiteral(" Costs"),
                    QStringLiteral("Track the money you spend on a project or a category"));
}

void TForm1::TimeTrackClick()
{
    if (m_group)
        m_group->SaveAll();
    m_trackingPages->setCurrentIndex(0);
    ShowProjectPage(4, QStringLiteral("Track"), SelectedProjectName() + QStringLiteral(" Track"),
                    QString());
}

void TForm1::NotesClick()
{
    if (m_group)
        m_group->SaveAll();
    ShowProjectPage(1, QStringLiteral("Notes"), SelectedProjectName() + QStringLiteral(" Notes"),
                    QStringLiteral("Make notes related to the project or category"));
}

void TForm1::DietClick()
{
    if (!m_dir)
        return;
    const QString program = m_dir->FitnessProgram;
    desktop().setBusy(true);
    QCoreApplication::processEvents();
    const bool started = desktop().startProgram(program, {});
    // The hourglass stays a moment while the other program comes up; nothing waits for it.
    QTimer::singleShot(500, this, [] { desktop().setBusy(false); });
    if (!started)
        desktop().error(QStringLiteral("Could not start ") + program);
}

void TForm1::PlansClick()
{
    if (m_group)
        m_group->SaveAll();
    m_mainPages->setCurrentIndex(3);
    SetHint(QStringLiteral("track your project goals"));
}

void TForm1::DecisionsClick()
{
    if (m_group)
        m_group->SaveAll();
    m_mainPages->setCurrentIndex(4);
    SetHint(QStringLiteral("hint: helps you make important decsions"));
}

void TForm1::FilesClick()
{
    if (m_group)
        m_group->SaveAll();
    ShowProjectPage(2, QStringLiteral("Files"), SelectedProjectName() + QStringLiteral(" Files"),
                    QStringLiteral("Add files and documents"));
}

// ---- rescheduling and the daily actions --------------------------------------------------

void TForm1::RescheduleItems(int days)
{
    if (!m_group || !m_projects)
        return;
    m_group->SaveAll();
    const RescheduleResult result = Reschedule(*m_dir, m_projects->entries, days, Clock::today());
    for (const QString& message : result.statusMessages)
        SetStatus(message);
    // Pages written before a failure stay written, so the editors reload either way.
    m_group->ReloadAll();
    if (AgendaShowing())
        m_agenda->Refresh();
    if (!result.error.isEmpty())
        desktop().error(result.error);
}

void TForm1::MoveUncompletedClick()
{
    if (!m_group)
        return;
    if (!desktop().confirm(RescheduleQuestion(), Desktop::Icon::Warning))
        return;
    RescheduleItems(RescheduleMenuDays);
    if (m_projectList->count() > 0)
        SelectProject(0);
}

void TForm1::EmailTodoListClick()
{
    if (!m_group)
        return;
    m_group->SaveAll();
    const QDate day = m_datePicker->date();
    const QString text = AllProjectsList(*m_dir, m_projects->entries, day);
    TEmail* mail = MailText(*m_config, TodoListSubject(day), text, this);
    if (!mail)
        return;
    ShowMailProgress(mail, this);
    // Said only when the server took the message; a failure has its own message.
    connect(mail, &TEmail::Finished, this, [day](const MailResult& result) {
        if (result.sent())
            desktop().inform(TodoListSentMessage(day));
    });
}

void TForm1::NewDayActions()
{
    if (!m_config || !m_group)
        return;
    if (m_config->AutoSchedule)
        RescheduleItems(RescheduleNewDayDays);
    if (m_config->AutoEmail) {
        m_group->SaveAll();
        const QDate today = Clock::today();
        // Goes out in the background; the window does not wait for the server.
        MailText(*m_config, TodoListSubject(today),
                 AllProjectsList(*m_dir, m_projects->entries, today), this);
    }
    if (m_config->AutoPrint)
        PrintDayList(Clock::today(), DayListTitle(Clock::now()), false, false, m_printFont);
    // The agenda on view moves on to the new day's range.
    if (AgendaShowing())
        m_agenda->Refresh();
}

void TForm1::PrintDayList(const QDate& day, const QString& title, bool numbered, bool allowDialogs,
                          const QFont& font)
{
    if (!m_group)
        return;
    m_group->SaveAll();
    const QStringList lines = AllProjectsLines(*m_dir, m_projects->entries, day);
    const QString text = TPagePrinter::FormatList(lines, numbered, 38);
    SetPrintDialogParent(this);
    try {
        TPagePrinter printer;
        printer.PrintIndexCard(title, text, allowDialogs, font);
    } catch (const TError& e) {
        desktop().error(e.text());
    }
}

// ---- menus ------------------------------------------------------------------------------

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
    if (!m_config)
        return;
    TAboutBox about(*m_config, this);
    about.exec();
}

void TForm1::ShowFolder(const QString& folder)
{
    TDir::OpenFolder(folder);
}

} // namespace taldrin
