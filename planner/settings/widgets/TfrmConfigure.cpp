/*
 * Builds the Configure dialog's three tab pages from named controls, fills them from the settings
 * the session holds, and reads them back into a ConfigureValues when Close is clicked. Handlers
 * reach the controls either through kept pointers or by object name through Box and Field, so the
 * names given at creation are the ones Fill and Values look up. The start-up registration and the
 * documents folder are written as soon as their buttons are clicked. Moving the folder first saves
 * the pages, then either copies the data on a worker under a progress dialog and switches to it,
 * or writes the new folder for the next start and asks the planner to end. Two free functions open
 * the dialog and apply the settings once it closes.
 */
#include "planner/settings/widgets/TfrmConfigure.h"

#include "foundation/Desktop.h"
#include "foundation/Error.h"
#include "foundation/PlannerConfig.h"
#include "foundation/PlannerDir.h"
#include "planner/PlannerSession.h"
#include "planner/settings/DocumentsCopy.h"
#include "planner/tools/CarrierTable.h"
#include "planner/tools/Email.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace taldrin
{

namespace
{

// Box and Field find a control by the object name set here, so a name changed here must also
// change in Fill and Values.
QCheckBox* NewBox(QWidget* parent, const char* name, const char* text)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLineEdit* NewField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would press one of them.
    // Turning that off keeps Enter from clicking Close, Browse or Go.
    button->setAutoDefault(false);
    return button;
}

QLabel* NewHeading(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

// The pages are built before Fill runs, because Fill finds their controls by name. Without a
// config or a documents directory, the controls keep their empty initial state.
TfrmConfigure::TfrmConfigure(PlannerSession& session, bool applicationSettings, QWidget* parent)
    : QDialog(parent), m_session(session), m_applicationSettings(applicationSettings)
{
    setObjectName(QStringLiteral("frmConfigure"));
    setWindowTitle(QStringLiteral("Configure"));
    // The tab order General, Database, Email is what SelectPage and CurrentPage count on, as
    // indexes 0, 1 and 2.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(BuildGeneral(), QStringLiteral("General"));
    m_pages->addTab(BuildDatabase(), QStringLiteral("Database"));
    // A tab's "&&" shows as one "&".
    m_pages->addTab(BuildEmail(), QStringLiteral("Email && SMS"));
    QPushButton* close = NewButton(this, "btnClose", "Close");
    connect(close, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    if (m_session.Config() && m_session.Dir())
        Fill(ReadConfigureValues(*m_session.Config(), *m_session.Dir(), applicationSettings));
    // Opening shows whether the planner starts at log in; it changes nothing.
    m_startup->setChecked(StartupRegistered());
}

QWidget* TfrmConfigure::BuildGeneral()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsGeneral"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(NewBox(page, "chkCrossOut", "Cross out completed (checked) items with a line"));
    layout->addWidget(NewBox(page, "chkEnumerate", "Enumerate to do items"));
    layout->addSpacing(8);
    layout->addWidget(NewHeading(page, QStringLiteral("At midnight (12:00 AM) ")));
    layout->addWidget(new QLabel(QStringLiteral("Automate the following tasks"), page));
    layout->addWidget(NewBox(page, "chkAutoSchedule", "Move unchecked items to next day"));
    layout->addWidget(NewBox(page, "chkAutoEmail", "Send an email/text your todo items for that day"));
    layout->addWidget(NewBox(page, "chkAutoPrint", "Print todo items for that day"));
    layout->addSpacing(8);
    layout->addWidget(NewHeading(page, QStringLiteral("When the program starts")));
    layout->addWidget(NewBox(page, "chkRescheduleAtStart", "Move unchecked items to next day"));
    layout->addSpacing(8);
    layout->addWidget(NewHeading(page, QStringLiteral("How should the application be started?")));
    m_startup = NewBox(page, "chkStartup", "Automatically, when I log in");
    layout->addWidget(m_startup);
    // This uses clicked rather than toggled, so the setChecked calls in the constructor and in the
    // AutoStart handlers do not register or unregister a second time.
    connect(m_startup, &QCheckBox::clicked, this, [this] { chkStartupClick(); });
    auto* row = new QHBoxLayout;
    QPushButton* remove = NewButton(page, "btnRemoveAutoStart", "Remove AutoStart");
    QPushButton* add = NewButton(page, "btnAddAutoStart", "Add AutoStart");
    connect(remove, &QPushButton::clicked, this, [this] { btnRemoveAutoStartClick(); });
    connect(add, &QPushButton::clicked, this, [this] { btnAddAutoStartClick(); });
    row->addWidget(remove);
    row->addWidget(add);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    return page;
}

QWidget* TfrmConfigure::BuildDatabase()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsDatabase"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(NewHeading(page, QStringLiteral("Default Database Location")));
    auto* explain = new QLabel(
        QStringLiteral("When the program starts the program will look for the database in the "
                       "following location. By setting the location to a common network "
                       "directory, multiple users can share the same database."),
        page);
    explain->setWordWrap(true);
    layout->addWidget(explain);
    layout->addWidget(new QLabel(QStringLiteral("Directory Path"), page));
    m_dir = NewField(page, "eddir");
    // The folder changes through "Browse .." and "default" only.
    m_dir->setReadOnly(true);
    layout->addWidget(m_dir);
    auto* row = new QHBoxLayout;
    QPushButton* browse = NewButton(page, "btnBrowse", "Browse ..");
    QPushButton* standard = NewButton(page, "btnDefault", "default");
    connect(browse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connect(standard, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
    row->addWidget(browse);
    row->addWidget(standard);
    row->addStretch(1);
    layout->addLayout(row);
    auto* note = new QLabel(
        QStringLiteral("Your projects, their day pages, notes and files are kept in this folder. "
                       "The journal and the decisions stay in the default folder."),
        page);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #555;"));
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

QWidget* TfrmConfigure::BuildEmail()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsEmail"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(NewHeading(page, QStringLiteral("Recepient of \"To Do\" List")));
    layout->addWidget(NewField(page, "email_shoplist"));
    auto* example = new QLabel(QStringLiteral("for example: you@example.com"), page);
    example->setStyleSheet(QStringLiteral("color: #555;"));
    layout->addWidget(example);

    layout->addWidget(NewHeading(page, QStringLiteral("To send todo list as a phone text message")));
    layout->addWidget(new QLabel(QStringLiteral("select carrier and enter number"), page));
    auto* carrierRow = new QHBoxLayout;
    m_carrier = new QComboBox(page);
    m_carrier->setObjectName(QStringLiteral("cboCarrier"));
    // The carrier can be typed, but NoInsert keeps typed text out of the list. btnGoClick relies
    // on that to tell a typed name from a listed row.
    m_carrier->setEditable(true);
    m_carrier->setInsertPolicy(QComboBox::NoInsert);
    // Items are added in table order, so a combo index is also a row of the carrier table.
    for (int row = 0; row < kCarrierCount; ++row)
        m_carrier->addItem(CarrierName(row));
    QPushButton* go = NewButton(page, "btnGo", "Go");
    connect(go, &QPushButton::clicked, this, [this] { btnGoClick(); });
    carrierRow->addWidget(m_carrier, 1);
    carrierRow->addWidget(go);
    layout->addLayout(carrierRow);

    m_custom = new QRadioButton(QStringLiteral("Use Custom Email Server"), page);
    m_custom->setObjectName(QStringLiteral("rbEmail_Custom"));
    layout->addWidget(m_custom);
    m_server = new QGroupBox(QStringLiteral("Send email out through this server"), page);
    m_server->setObjectName(QStringLiteral("pnlServer"));
    auto* form = new QFormLayout(m_server);
    QLineEdit* port = NewField(m_server, "SMTP_PORT");
    port->setMaxLength(5);
    // The validator accepts zero to five digits, and an empty field passes. SmtpPortFromSetting
    // later turns empty or unparsable text into port 25.
    port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), port));
    port->setMaximumWidth(60);
    QLineEdit* password = NewField(m_server, "SMTP_Password");
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("SMTP &server:"), NewField(m_server, "smtp_host"));
    form->addRow(QStringLiteral("&Port:"), port);
    form->addRow(QStringLiteral("E-mail Address:"), NewField(m_server, "smtp_emailaddress"));
    form->addRow(QStringLiteral("Your Name:"), NewField(m_server, "smtp_yourname"));
    form->addRow(QStringLiteral("&User Name:"), NewField(m_server, "SMTP_UserID"));
    form->addRow(QStringLiteral("Password:"), password);
    layout->addWidget(m_server);
    // The server group shows and hides with the radio button while the dialog is open.
    connect(m_custom, &QRadioButton::toggled, m_server, &QWidget::setVisible);
    layout->addStretch(1);
    return page;
}

// findChild returns null when no child of that type has the name. Every caller uses the result at
// once, so each name passed must be one given at creation.
QCheckBox* TfrmConfigure::Box(const char* name) const
{
    return findChild<QCheckBox*>(QLatin1String(name));
}

QLineEdit* TfrmConfigure::Field(const char* name) const
{
    return findChild<QLineEdit*>(QLatin1String(name));
}

void TfrmConfigure::Fill(const ConfigureValues& v)
{
    Box("chkCrossOut")->setChecked(v.CrossOut);
    Box("chkEnumerate")->setChecked(v.Enumerate);
    Box("chkAutoSchedule")->setChecked(v.AutoSchedule);
    Box("chkAutoEmail")->setChecked(v.AutoEmail);
    Box("chkAutoPrint")->setChecked(v.AutoPrint);
    Box("chkRescheduleAtStart")->setChecked(v.RescheduleAtStart);
    m_dir->setText(v.documentsDir);
    Field("email_shoplist")->setText(v.shoplist);
    m_custom->setChecked(v.smtp_custom);
    // This is set directly because setChecked emits toggled only when the state actually changes.
    // With an unchecked radio and smtp_custom false, the group would otherwise stay visible.
    m_server->setVisible(v.smtp_custom);
    Field("smtp_host")->setText(v.smtp_host);
    Field("SMTP_PORT")->setText(PortFieldText(v.smtp_port));
    Field("smtp_emailaddress")->setText(v.smtp_EmailAddress);
    Field("smtp_yourname")->setText(v.smtp_YourName);
    Field("SMTP_UserID")->setText(v.smtp_userid);
    Field("SMTP_Password")->setText(v.smtp_password);
}

// Reads back every control Fill sets. The port stays text here and is parsed only when mail is
// sent.
ConfigureValues TfrmConfigure::Values() const
{
    ConfigureValues v;
    v.CrossOut = Box("chkCrossOut")->isChecked();
    v.Enumerate = Box("chkEnumerate")->isChecked();
    v.AutoSchedule = Box("chkAutoSchedule")->isChecked();
    v.AutoEmail = Box("chkAutoEmail")->isChecked();
    v.AutoPrint = Box("chkAutoPrint")->isChecked();
    v.RescheduleAtStart = Box("chkRescheduleAtStart")->isChecked();
    v.documentsDir = m_dir->text();
    v.shoplist = Field("email_shoplist")->text();
    v.smtp_custom = m_custom->isChecked();
    v.smtp_host = Field("smtp_host")->text();
    v.smtp_port = Field("SMTP_PORT")->text();
    v.smtp_EmailAddress = Field("smtp_emailaddress")->text();
    v.smtp_YourName = Field("smtp_yourname")->text();
    v.smtp_userid = Field("SMTP_UserID")->text();
    v.smtp_password = Field("SMTP_Password")->text();
    return v;
}

void TfrmConfigure::SelectPage(ConfigurePage page)
{
    switch (page) {
    case ConfigurePage::General:
        m_pages->setCurrentIndex(0);
        break;
    case ConfigurePage::Database:
        m_pages->setCurrentIndex(1);
        break;
    case ConfigurePage::EmailSms:
        m_pages->setCurrentIndex(2);
        break;
    }
}

ConfigurePage TfrmConfigure::CurrentPage() const
{
    const ConfigurePage pages[] = {ConfigurePage::General, ConfigurePage::Database,
                                   ConfigurePage::EmailSms};
    // qBound keeps the index within 0..2. currentIndex is -1 only when there are no tabs, and that
    // maps to General.
    return pages[qBound(0, m_pages->currentIndex(), 2)];
}

// Only TError is caught: the error is shown and false returned. Anything else thrown by Save
// leaves this method.
bool TfrmConfigure::SaveSettings()
{
    if (!m_session.Config())
        return false;
    try {
        m_session.Config()->Save();
        return true;
    } catch (const TError& e) {
        desktop().error(e.text());
        return false;
    }
}

void TfrmConfigure::btnCloseClick()
{
    if (m_session.Config()) {
        // StoreOnClose puts the values into the config before the save, so the file gets what the
        // controls show. The dialog is accepted even when the save fails, since the error has
        // already been shown.
        StoreOnClose(Values(), *m_session.Config());
        SaveSettings();
    }
    accept();
}

// ---- start-up registration ----------------------------------------------------------------

void TfrmConfigure::chkStartupClick()
{
    // The box's new state is applied at once. Without a config the box still changes, but nothing
    // is registered.
    if (m_session.Config())
        SetStartupRegistration(*m_session.Config(), m_startup->isChecked());
}

void TfrmConfigure::btnRemoveAutoStartClick()
{
    if (m_session.Config())
        SetStartupRegistration(*m_session.Config(), false);
    // The box is unchecked whether or not a config was there to change.
    m_startup->setChecked(false);
}

void TfrmConfigure::btnAddAutoStartClick()
{
    if (m_session.Config())
        SetStartupRegistration(*m_session.Config(), true);
    // The box is read back from the actual registration, so it stays unchecked when adding the
    // entry did not take.
    m_startup->setChecked(StartupRegistered());
}

// ---- the documents folder -----------------------------------------------------------------

bool TfrmConfigure::MoveDocumentsTo(const QString& folder)
{
    // Precondition: the session has a Dir, which both callers check. The folder is changed before
    // the save and put back if the save fails, so a failed save leaves the session and the field
    // on the old folder.
    TDir& dir = *m_session.Dir();
    const QString previous = dir.DocumentsDir;
    dir.DocumentsDir = folder;
    if (!SaveSettings()) {
        dir.DocumentsDir = previous;
        return false;
    }
    m_dir->setText(folder);
    return true;
}

bool TfrmConfigure::CopyDocuments(const QString& from, const QString& to)
{
    // The job and the dialog live in this stack frame, and the nested loop below keeps the frame
    // alive until Finished. That keeps the lambdas that capture them by reference valid for the
    // whole copy.
    DocumentsCopyJob job(from, to);
    // A range of 0 to 0 shows a busy indicator until the first Progress sets the real maximum.
    QProgressDialog progress(QStringLiteral("Copying your data to ") + to, QStringLiteral("Cancel"),
                             0, 0, this);
    progress.setObjectName(QStringLiteral("copyProgress"));
    progress.setWindowTitle(QStringLiteral("Copying"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog waits 300 ms before appearing, so a short copy may finish without it ever
    // showing.
    progress.setMinimumDuration(300);
    // Reaching the maximum neither resets nor hides the dialog. It stays until the hide below,
    // after the job reports Finished.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // Cancel only raises the job's flag. The copy stops between two files, not in the middle of
    // one.
    connect(&progress, &QProgressDialog::canceled, &job, [&job] { job.Cancel(); });
    connect(&job, &DocumentsCopyJob::Progress, &progress, [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
    });
    // The local event loop keeps the window answering and delivers the worker's Progress and
    // Finished signals. It returns once Finished arrives.
    QEventLoop loop;
    // This is connected before Start, so a job that ends almost at once is still seen.
    connect(&job, &DocumentsCopyJob::Finished, &loop, &QEventLoop::quit);
    job.Start();
    loop.exec();
    progress.hide();
    const CopyOutcome& outcome = job.Outcome();
    // A cancel is reported as information, any other unfinished copy as an error, and a full copy
    // says nothing. The source is passed as the kept folder because the settings still point at
    // it.
    if (outcome.cancelled)
        desktop().inform(CopyFailureText(outcome, to, from));
    else if (!outcome.ok)
        desktop().error(CopyFailureText(outcome, to, from));
    return outcome.ok;
}

void TfrmConfigure::btnBrowseClick()
{
    if (!m_session.Dir() || !m_session.Config())
        return;
    TDir& dir = *m_session.Dir();
    const QString current = dir.DocumentsDir;
    const QString picked =
        desktop().pickFolder(QString::fromLatin1(kSelectFolderTitle), dir.DocumentsDir);
    const DocumentsChoice choice = ChooseDocumentsFolder(picked, current, TDir::DefaultDocumentsDir());
    using Kind = DocumentsChoice::Kind;
    switch (choice.kind) {
    case Kind::Cancelled:
    case Kind::Default:
    case Kind::Same:
        // The field keeps showing the folder in use; "default" is the way back to the default.
        m_dir->setText(current);
        return;
    case Kind::InsideCurrent:
        desktop().warn(InsideCurrentText(choice.folder, current));
        m_dir->setText(current);
        return;
    case Kind::Move:
        break;
    }
    // The field shows the new folder while the user decides whether to copy the data.
    m_dir->setText(choice.folder);
    // Everything the pages hold goes to the folder in use before anything moves.
    m_session.SaveEverything();
    // Yes copies the data and then switches folders in this session. No writes the new folder to
    // the settings and ends the planner, with nothing copied.
    if (desktop().ask(CopyDocumentsQuestion(), Desktop::Icon::Warning, Desktop::Buttons::YesNo) ==
        Desktop::Answer::Yes) {
        // A failed or cancelled copy leaves the settings on the old folder and puts the field back
        // on it.
        if (!CopyDocuments(current, choice.folder)) {
            m_dir->setText(current);
            return;
        }
        // A SelectedIndex below zero means no project is selected, so nothing is reloaded.
        if (MoveDocumentsTo(choice.folder) && m_session.SelectedIndex() >= 0)
            // The week and the pages follow the project into the new folder.
            m_session.SelectProject(m_session.SelectedIndex());
        return;
    }
    // No: the new folder is written to the settings and the planner ends. Until then the
    // pages keep writing to the folder they came from, so the new one stays empty.
    if (m_applicationSettings)
        StoreAutomation(Values(), *m_session.Config());
    if (!MoveDocumentsTo(choice.folder)) {
        m_dir->setText(current);
        return;
    }
    // With the new folder saved for the next start, the session goes back to the old folder, so
    // the pages keep writing where their data lives until the planner ends.
    dir.DocumentsDir = current;
    m_exitRequested = true;
    // reject ends exec. The opening function then reads ExitRequested and skips applying the
    // settings.
    reject();
}

void TfrmConfigure::btnDefaultClick()
{
    if (!m_session.Dir() || !m_session.Config())
        return;
    const QString standard = TDir::DefaultDocumentsDir();
    if (m_session.Dir()->DocumentsDir == standard) {
        m_dir->setText(standard);
        return;
    }
    // Unlike Browse, no copy is offered here. The pages are saved to the folder in use, and then
    // the session switches to the default folder as it stands.
    m_session.SaveEverything();
    if (MoveDocumentsTo(standard) && m_session.SelectedIndex() >= 0)
        m_session.SelectProject(m_session.SelectedIndex());
}

void TfrmConfigure::btnGoClick()
{
    // For example, with row 3 selected and its text untouched, the address uses row 3. If the text
    // is edited to anything else, -1 is passed, CarrierAddress returns an empty string and the
    // recipient field is cleared.
    const int row = m_carrier->currentIndex();
    // A typed carrier name is no row of the table.
    const bool chosen = row >= 0 && m_carrier->itemText(row) == m_carrier->currentText();
    Field("email_shoplist")->setText(BuildTextAddress(chosen ? row : -1));
}

// ---- opening ------------------------------------------------------------------------------

bool ShowApplicationSettings(PlannerSession& session, QWidget* parent)
{
    TfrmConfigure dialog(session, true, parent);
    dialog.SelectPage(ConfigurePage::General);
    // exec returns after Close, Escape or the No path of Browse. The dialog's result code is not
    // looked at; ExitRequested tells the ending case apart.
    dialog.exec();
    if (session.Config())
        StoreAutomation(dialog.Values(), *session.Config());
    // Ending, the settings were written already, with the folder of the next start.
    if (dialog.ExitRequested())
        return true;
    session.ApplySettings();
    return false;
}

bool ShowConfigurePage(PlannerSession& session, ConfigurePage page, QWidget* parent)
{
    // False: the automation boxes are not treated as Application Settings here, and nothing copies
    // them back after exec.
    TfrmConfigure dialog(session, false, parent);
    dialog.SelectPage(page);
    dialog.exec();
    if (dialog.ExitRequested())
        return true;
    session.ApplySettings();
    return false;
}

} // namespace taldrin
