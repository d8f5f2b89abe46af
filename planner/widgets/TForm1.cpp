/*
 * Builds the main window. The constructor creates the session, its day-list output and the top
 * band, then stacks five main pages in the order of MainPage, adds a tray icon and starts a
 * one-second single-shot timer that runs the session's start-up. Session signals drive the window:
 * Opened builds the editor group and lays everything out, and the page, project, selection and
 * date signals update the top band and the project area. Resizes lay out the editors and the top
 * band again. The commands act on the session, on the note box on view or on the desktop.
 */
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
#include "planner/settings/widgets/TfrmConfigure.h"
#include "planner/tools/Email.h"
#include "planner/tools/widgets/PagePrinter.h"
#include "planner/widgets/Icons.h"
#include "planner/widgets/MainMenu.h"
#include "planner/widgets/TAboutBox.h"
#include "planner/widgets/TDayListOutput.h"
#include "planner/widgets/TEditCategories.h"
#include "planner/widgets/TEditorGroup.h"
#include "planner/widgets/TMyEdit.h"
#include "planner/widgets/TProjectArea.h"
#include "planner/widgets/TProjectListBox.h"
#include "planner/widgets/TTopBand.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

namespace taldrin
{

namespace
{

// The main pages.
enum MainPage { GeneralWeekPage, ProjectAreaPage, EmptyPage, JournalPage, DecisionsPage };

// What a picture button (k = 1..9) brings on view; Diet & Exercise starts a program instead.
constexpr PlannerPageSlot kPictureSlots[kPictureButtonCount] = {
    PlannerPageSlot::Week,        PlannerPageSlot::Agenda,    PlannerPageSlot::Costs,
    PlannerPageSlot::TimeTracker, PlannerPageSlot::Notes,     PlannerPageSlot::Week,
    PlannerPageSlot::Journal,     PlannerPageSlot::Decisions, PlannerPageSlot::Files};
// Picture buttons count from 1, so button k reads kPictureSlots[k - 1]; PictureClicked sends
// button 6 to DietClick instead.
constexpr int kDietButton = 6;

} // namespace

TForm1::TForm1(const QStringList& arguments, const PageRegistry& pages, QWidget* parent)
    : QMainWindow(parent), m_arguments(arguments), m_session(new PlannerSession(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(PlannerIcon(QStringLiteral("taldrin")));
    setMinimumSize(640, 420);
    // The window owns the output; the session is given only a pointer to it.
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
    // Prev and Next move the session's date by one day; the session's DateChanged then updates the
    // top band.
    connect(m_topBand, &TTopBand::PrevClicked, m_session, [this] { m_session->StepDays(-1); });
    connect(m_topBand, &TTopBand::NextClicked, m_session, [this] { m_session->StepDays(1); });
    connect(m_topBand, &TTopBand::DatePicked, m_session, &PlannerSession::PickDate);
    connect(m_topBand, &TTopBand::PictureClicked, this, [this](int k) { PictureClicked(k); });

    m_mainPages = new QStackedWidget(central);
    m_mainPages->setObjectName(QStringLiteral("mainPages"));
    // The order of addWidget must follow MainPage: general week at 0, project area at 1, then the
    // empty, journal and decisions pages at 2, 3 and 4.
    m_mainPages->addWidget(BuildGeneralWeek());
    m_area = new TProjectArea(*m_session, pages, m_mainPages);
    m_mainPages->addWidget(m_area);
    ConnectProjectArea();
    // Main page 2 stays empty; the journal and the decisions are the registered panels.
    const struct {
        std::optional<PlannerPageSlot> slot;
        const char* empty;
    } panels[] = {{std::nullopt, "emptyPage"},
                  {PlannerPageSlot::Journal, "journalPage"},
                  {PlannerPageSlot::Decisions, "decisionsPage"}};
    for (const auto& panel : panels) {
        // A panel with no slot, or whose page the registry does not create, gets a named blank
        // widget. The stack therefore always has five pages and the MainPage indexes stay right.
        QWidget* page = panel.slot ? pages.Create(*panel.slot, *m_session, m_mainPages) : nullptr;
        if (!page) {
            page = new QWidget(m_mainPages);
            page->setObjectName(QLatin1String(panel.empty));
        }
        m_mainPages->addWidget(page);
    }
    layout->addWidget(m_mainPages, 1);
    setCentralWidget(central);
    m_helpMenu = BuildMainMenu(*this);
    // Schedule stays off until an agenda page is there.
    PictureButton(2)->setEnabled(pages.Has(PlannerPageSlot::Agenda));

    m_tray = new QSystemTrayIcon(PlannerIcon(QStringLiteral("taldrin")), this);
    m_tray->setObjectName(QStringLiteral("trayIcon"));
    m_tray->setToolTip(QStringLiteral("Taldrin"));
    // A click or double click on the tray icon brings the window back maximised and in front; this
    // is the way back after MinimizeToTrayClick hides it.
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
    // Start-up runs one second later from the event loop, not inside the constructor.
    m_startUpTimer->setInterval(1000);
    m_startUpTimer->setSingleShot(true);
    connect(m_startUpTimer, &QTimer::timeout, this, [this] { StartUpTimerTimer(); });
    m_startUpTimer->start();
    // The hook captures this; the destructor clears it before the window goes.
    SetOpenMailSettingsHook([this] { OpenMailSettings(); });
}

TForm1::~TForm1()
{
    SetOpenMailSettingsHook({});
    // The editors and pages go before the session they show.
    delete takeCentralWidget();
}

// ---- building the window ----------------------------------------------------------------

QWidget* TForm1::BuildGeneralWeek()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("generalWeekPage"));
    // Seven general-week panels tagged 1 to 7. Their first 100x400 geometry is replaced by Layout
    // once the editors exist.
    for (int tag = 1; tag <= 7; ++tag) {
        auto* panel = new QWidget(page);
        panel->setObjectName(QStringLiteral("pnlDay%1").arg(tag));
        panel->setProperty("tag", tag);
        panel->setGeometry((tag - 1) * 100, 0, 100, 400);
        m_generalPanels << panel;
    }
    return page;
}

QWidget* TForm1::WeekPanel(bool projectWeek, int tag) const
{
    // Project-week panels come from the project area. A general-week tag t maps to index t-1, and
    // a tag out of range gives null through value().
    return projectWeek ? m_area->WeekPanel(tag) : m_generalPanels.value(tag - 1);
}

TProjectListBox* TForm1::ProjectListBox() const
{
    return m_area->ProjectListBox();
}

QStackedWidget* TForm1::ProjectPages() const
{
    return m_area->ProjectPages();
}

QStackedWidget* TForm1::TrackingPages() const
{
    return m_area->TrackingPages();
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
    connect(s, &PlannerSession::ProjectListChanged, this,
            [this] { m_area->ShowEntries(m_session->Projects()->entries); });
    connect(s, &PlannerSession::SelectionChanged, this,
            [this](int index) { m_area->ShowSelection(index); });
    connect(s, &PlannerSession::ProjectSelected, this,
            [this](const QString& project) { ShowProject(project); });
    connect(s, &PlannerSession::DateChanged, this,
            [this](const QDate& day) { m_topBand->SetDate(day); });
    connect(s, &PlannerSession::PageShown, this, [this](PlannerPageSlot slot) { ShowPage(slot); });
    connect(s, &PlannerSession::StartedUp, this, [this] {
        setAcceptDrops(true);
        DateBar()->show();
    });
}

void TForm1::ConnectProjectArea()
{
    connect(m_session, &PlannerSession::StatusMessage, m_area, &TProjectArea::SetStatus);
    connect(m_area, &TProjectArea::EntryClicked, m_session, &PlannerSession::SelectProject);
    connect(m_area, &TProjectArea::EditClicked, this, [this] { btnEditClick(); });
    connect(m_area, &TProjectArea::DeleteClicked, this, [this] { btnDeleteClick(); });
    connect(m_area, &TProjectArea::PrintNoteClicked, this, [this] { PrintNoteClick(); });
    connect(m_area, &TProjectArea::ClearTextClicked, this, [this] { ClearTextClick(); });
    connect(m_area, &TProjectArea::OpenDataFolderClicked, this, [this] {
        if (StartedUp())
            TDir::OpenFolder(m_session->Folders(SelectedProjectName()).ProjectDir());
    });
    connect(m_area, &TProjectArea::FolderLabelClicked, this, [this] {
        const QString collect =
            StartedUp() ? m_session->Folders(SelectedProjectName()).EnsureCollectDir() : QString();
        if (!collect.isEmpty())
            TDir::OpenFolder(collect);
    });
    // Watching the project pages lets their resizes lay out the editors again (see eventFilter).
    ProjectPages()->installEventFilter(this);
}

void TForm1::StartUpTimerTimer()
{
    m_startUpTimer->stop();
    // Start-up runs at most once; a later timeout after start-up does nothing.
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

    // The group exists only from here on. m_group is null before the session opens, which is why
    // LayoutWindow and eventFilter check it.
    m_group = new TEditorGroup(*m_session, this);
    connect(m_group, &TEditorGroup::ProjectRequested, this, [this](int entryIndex) {
        m_session->ShowPage(m_session->ProjectAreaPage());
        if (entryIndex >= 0)
            m_session->SelectProject(entryIndex);
    });
    m_mainPages->setCurrentIndex(ProjectAreaPage);
    const auto& tags = EditorGroupTags();
    // Each position gets the panel of its own week with the tag from EditorGroupTags, and creation
    // runs in position order as the group's indexing requires.
    for (int i = 0; i < kEditorCount; ++i)
        m_group->CreateDayEditor(WeekPanel(IsProjectWeekPosition(i), tags[i]), i);
    LayoutWindow();
}

void TForm1::ShowProject(const QString& project)
{
    // An empty name clears the heading, hint, folder text and picture captions and lays the window
    // out again.
    if (project.isEmpty()) {
        // Nothing on view names a project.
        SetHeading(QString());
        m_area->SetHint(QString());
        m_area->SetFolderText(QString());
        m_topBand->ResetCaptions();
        LayoutWindow();
        return;
    }
    m_area->SetHint(project + QStringLiteral(" Weekly Calendar"));
    m_area->SetProjectShown();
    // For a project named Garden this shows "Documents/Garden/".
    m_area->SetFolderText(QStringLiteral("Documents/") + project + u'/');
    const ProjectCaptions captions = CaptionsForProject(project);
    // Caption numbers are picture-button numbers: 9 is Files, 1 is the week, 5 is Notes and 2 is
    // the Agenda.
    m_topBand->SetCaption(9, captions.files);
    m_topBand->SetCaption(1, captions.todo);
    m_topBand->SetCaption(5, captions.notes);
    m_topBand->SetCaption(2, captions.overview);
    SetHeading(project + u' ' + m_area->PageCaption());
}

void TForm1::PictureClicked(int k)
{
    // k is a picture-button number from 1 to 9.
    if (k == kDietButton)
        DietClick();
    else
        m_session->ShowPage(kPictureSlots[k - 1]);
}

void TForm1::ShowPage(PlannerPageSlot slot)
{
    // Outside the project area, the Journal slot picks the journal page and any other slot picks
    // the decisions page.
    if (!InProjectArea(slot)) {
        const bool plans = slot == PlannerPageSlot::Journal;
        m_mainPages->setCurrentIndex(plans ? JournalPage : DecisionsPage);
        m_area->SetHint(plans ? QStringLiteral("track your project goals")
                              : QStringLiteral("hint: helps you make important decsions"));
        m_area->ShowNoteButtons(false);
        return;
    }
    const QString p = SelectedProjectName();
    const struct {
        PlannerPageSlot slot;
        const char* list;
        const char* heading; // after the project's name; the week's stands alone
        const char* hint;
    } texts[] = {
        {PlannerPageSlot::Week, "Reminders", "ToDo Planner",
         "Enter your \"To Do\" items on the calendar. Click next to the item to check off "
         "completed items."},
        {PlannerPageSlot::Agenda, "Agenda", " Overview",
         "Agenda view of your \"To Do\" items. Click next to the item to check off completed "
         "items."},
        {PlannerPageSlot::Costs, "Costs", " Costs",
         "Track the money you spend on a project or a category"},
        {PlannerPageSlot::TimeTracker, "Track", " Track", ""},
        {PlannerPageSlot::Notes, "Notes", " Notes",
         "Make notes related to the project or category"},
        {PlannerPageSlot::Files, "Files", " Files", "Add files and documents"},
    };
    // Only the row matching slot is applied. A project-area slot with no row switches nothing, but
    // it still shows the note buttons.
    for (const auto& t : texts) {
        if (t.slot != slot)
            continue;
        m_mainPages->setCurrentIndex(ProjectAreaPage);
        m_area->ShowPage(slot);
        m_area->SetListCaption(QString::fromLatin1(t.list));
        const QString heading = QString::fromLatin1(t.heading);
        // The week's heading stands alone; any other heading follows the project name, so "Garden"
        // and " Costs" give "Garden Costs".
        SetHeading(slot == PlannerPageSlot::Week ? heading : p + heading);
        m_area->SetHint(QString::fromLatin1(t.hint));
    }
    m_area->ShowNoteButtons(true);
}

// ---- texts ------------------------------------------------------------------------------

QString TForm1::Status() const
{
    return m_area->Status();
}

QString TForm1::Hint() const
{
    return m_area->Hint();
}

QString TForm1::Heading() const
{
    return m_topBand->Heading();
}

void TForm1::SetHeading(const QString& text)
{
    m_topBand->SetHeading(text);
    // A new heading can change how the top band fits, so it is laid out again at the current
    // width.
    m_topBand->Lay(width());
}

QString TForm1::ListCaption() const
{
    return m_area->ListCaption();
}

// ---- "Print" and "Clear Text" under the project area ------------------------------------

void TForm1::ClearTextClick()
{
    QPlainTextEdit* box = m_area->NoteBoxOnView();
    // Nothing happens when no note box is on view or the box is read-only.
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
    QPlainTextEdit* box = m_area->NoteBoxOnView();
    if (!box)
        return;
    SetPrintDialogParent(this);
    try {
        TPagePrinter printer;
        // The title comes from the selected project and the page caption; the lines are joined
        // with CRLF.
        printer.PrintText(AgendaPrintTitle(SelectedProjectName(), m_area->PageCaption()),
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
    // No layout runs while the window is closing.
    if (!Closing())
        LayoutWindow();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the project pages count, and only once the group exists.
    if (event->type() == QEvent::Resize && watched == ProjectPages() && m_group && !Closing())
        m_group->Layout(size(), ProjectPages()->size());
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::LayoutWindow()
{
    if (m_group)
        m_group->Layout(size(), ProjectPages()->size());
    m_topBand->Lay(width());
}

namespace
{

QStringList LocalFiles(const QMimeData* mime)
{
    QStringList paths;
    // Only local file URLs are kept; a null mime object or non-local URLs give an empty list.
    if (mime && mime->hasUrls()) {
        for (const QUrl& url : mime->urls()) {
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
    }
    return paths;
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    // The drag is accepted only while the session takes dropped files and at least one local file
    // is in it; otherwise no drop follows.
    if (m_session->TakesDroppedFiles() && !LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QStringList paths = LocalFiles(event->mimeData());
    // With no local files the drop is left unaccepted.
    if (paths.isEmpty())
        return;
    m_session->DropFiles(paths);
    event->acceptProposedAction();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The session closes first. The timer stops so a pending start-up cannot run after close, and
    // the tray icon goes away with the window.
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
    // Everything is saved before the dialog opens. The list is reloaded afterwards whether the
    // user saved or cancelled, which is how a saved list reaches the window.
    m_session->SaveEverything();
    {
        // The dialog keeps a reference to the project list, so its scope ends before
        // ReloadProjectList runs.
        TEditCategories dialog(*m_session->Projects(), this);
        dialog.exec();
    }
    m_session->ReloadProjectList();
}

void TForm1::DietClick()
{
    // Without a directory object, nothing starts.
    if (!Dir())
        return;
    const QString program = Dir()->FitnessProgram;
    desktop().setBusy(true);
    // The busy cursor is set before the start and reset 500 ms later by the timer, whether or not
    // the program started.
    const bool started = desktop().startProgram(program, {});
    // The hourglass stays a moment while the other program comes up; nothing waits for it.
    QTimer::singleShot(500, this, [] { desktop().setBusy(false); });
    if (!started)
        desktop().error(QStringLiteral("Could not start ") + program);
}

void TForm1::SmallCalendarClick()
{
    showNormal();
    // The small calendar is a normal window at y=5, sized 720x550, keeping its x position.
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

void TForm1::ApplicationSettingsClick()
{
    // A true result from the settings means the application must close, so the window closes.
    if (StartedUp() && ShowApplicationSettings(*m_session, this))
        close();
}

void TForm1::OpenMailSettings()
{
    if (StartedUp() && ShowConfigurePage(*m_session, ConfigurePage::EmailSms, this))
        close();
}

void TForm1::AboutClick()
{
    // Without a configuration there is no about box.
    if (!Config())
        return;
    TAboutBox about(*Config(), this);
    about.exec();
}

} // namespace taldrin
