/*
 * A dialog for one item: a name field, a "Details" tab with the steps editor and a "Track" tab
 * with the sheet grid and a button for the grid's menu. Finishing an edit of the name loads the
 * files of that name into both editors. Every path, for loading and saving alike, comes from
 * ItemDetailsFiles built from the project and the name in the field at that moment. Closing always
 * goes through done(), which saves first and lets the user stay open when saving fails. Run shows
 * the form either through a runner shared by all forms or modally.
 */
#include "planner/details/widgets/TfrmAdd.h"

#include "foundation/Desktop.h"
#include "planner/details/ItemDetails.h"
#include "planner/details/widgets/TSheetGrid.h"
#include "planner/details/widgets/TStepsEditor.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace taldrin
{

TfrmAdd::TfrmAdd(const ProjectFolders& project, QWidget* parent)
    : QDialog(parent), m_project(project), m_heading(new QLabel(this)), m_date(new QLabel(this)),
      m_itemName(new QLineEdit(this)), m_pages(new QTabWidget(this)),
      m_steps(new TStepsEditor(this)), m_grid(new TSheetGrid(this)),
      m_done(new QPushButton(QStringLiteral("Done"), this)),
      m_menu(new QToolButton(this))
{
    setObjectName(QStringLiteral("frmAdd"));
    setWindowTitle(QStringLiteral("Add Items"));
    resize(640, 480);
    m_heading->setObjectName(QStringLiteral("Cat_label"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 2);
    m_heading->setFont(headingFont);
    // Plain text, so a heading that contains markup characters is shown exactly as given.
    m_heading->setTextFormat(Qt::PlainText);
    m_date->setObjectName(QStringLiteral("Date_label"));
    m_date->setTextFormat(Qt::PlainText);
    m_itemName->setObjectName(QStringLiteral("item_name"));
    m_pages->setObjectName(QStringLiteral("pages"));
    m_done->setObjectName(QStringLiteral("btnDone"));
    // Done does not become the button that Enter presses, so pressing Enter in the name field does
    // not close the form.
    m_done->setAutoDefault(false);
    m_menu->setObjectName(QStringLiteral("btnMenu"));
    m_menu->setText(QStringLiteral("Menu"));

    auto* detailsPage = new QWidget(m_pages);
    auto* detailsLayout = new QVBoxLayout(detailsPage);
    detailsLayout->setContentsMargins(2, 2, 2, 2);
    detailsLayout->addWidget(m_steps);
    m_pages->addTab(detailsPage, QStringLiteral("Details"));
    auto* trackPage = new QWidget(m_pages);
    auto* trackLayout = new QVBoxLayout(trackPage);
    trackLayout->setContentsMargins(2, 2, 2, 2);
    auto* trackBar = new QHBoxLayout;
    trackBar->addWidget(m_menu);
    trackBar->addStretch(1);
    trackLayout->addLayout(trackBar);
    // Stretch factor 1 gives the grid all the height the button bar leaves.
    trackLayout->addWidget(m_grid, 1);
    m_pages->addTab(trackPage, QStringLiteral("Track"));

    auto* top = new QHBoxLayout;
    top->addWidget(m_heading, 1);
    top->addWidget(m_date);
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Task Name"), this));
    name->addWidget(m_itemName, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_done);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(name);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);

    // editingFinished fires on Enter or when the field loses focus, so the details of the typed
    // name replace what the editors show.
    connect(m_itemName, &QLineEdit::editingFinished, this, [this] { LoadDetails(); });
    connect(m_done, &QPushButton::clicked, this, [this] { btnDoneClick(); });
    connect(m_menu, &QToolButton::clicked, this, [this] { btnMenuClick(); });
}

QString TfrmAdd::ItemName() const
{
    return m_itemName->text();
}

void TfrmAdd::SetItemName(const QString& name)
{
    m_itemName->setText(name);
}

void TfrmAdd::SetHeading(const QString& heading)
{
    m_heading->setText(heading);
}

void TfrmAdd::SetDateLabel(const QString& text)
{
    m_date->setText(text);
}

QStringList TfrmAdd::Steps() const
{
    return m_steps->Lines();
}

void TfrmAdd::SetSteps(const QStringList& lines)
{
    m_steps->SetLines(lines);
}

QString TfrmAdd::DetailsPath() const
{
    // A new ItemDetailsFiles on each call, so the paths follow whatever the field holds now.
    return ItemDetailsFiles(m_project, ItemName()).DetailsPath();
}

QString TfrmAdd::GridPath() const
{
    return ItemDetailsFiles(m_project, ItemName()).GridPath();
}

bool TfrmAdd::GridIsEmpty() const
{
    return m_grid->Sheet().IsEmpty();
}

void TfrmAdd::LoadDetails()
{
    const LoadedDetails loaded = taldrin::LoadDetails(m_project, ItemName());
    // Parts with no loaded content keep what the editors already show; a sheet that was not loaded
    // is still fitted to its texts.
    if (loaded.steps)
        m_steps->SetLines(*loaded.steps);
    if (loaded.csvLines)
        m_grid->LoadCsv(*loaded.csvLines, loaded.layout);
    else
        m_grid->FitColumns();
    // Each load error is shown as a warning; whatever did load stays in the editors.
    for (const QString& error : loaded.errors)
        desktop().warn(error);
}

bool TfrmAdd::SaveDetails()
{
    const QStringList failed =
        taldrin::SaveDetails(m_project, ItemName(), Steps(), m_grid->Sheet(), m_grid->Layout());
    // Rebuilt on every save, so the question in done() lists only the latest failures; each one
    // also goes to the report callback when one is set.
    m_failed.clear();
    for (const QString& path : failed) {
        m_failed.append(QStringLiteral("not saved: ") + path);
        if (m_report)
            m_report(m_failed.last());
    }
    return failed.isEmpty();
}

void TfrmAdd::btnDoneClick()
{
    // accept() goes through done(), which saves.
    accept();
}

void TfrmAdd::btnMenuClick()
{
    // Pops up the grid's own menu at the mouse position.
    m_grid->Menu()->popup(QCursor::pos());
}

namespace
{
TfrmAdd::Runner& InstalledRunner()
{
    // A function-local static, so every form shares one runner; it stays an empty std::function
    // until SetRunner is called.
    static TfrmAdd::Runner runner;
    return runner;
}
} // namespace

void TfrmAdd::SetRunner(Runner runner)
{
    InstalledRunner() = std::move(runner);
}

void TfrmAdd::Run()
{
    // An empty std::function tests false, which is how an empty runner brings back exec().
    if (InstalledRunner())
        InstalledRunner()(*this);
    else
        exec();
}

void TfrmAdd::done(int result)
{
    // accept, reject, Escape and the window's close button all end up here.
    if (!SaveDetails()) {
        // The text stays in the form unless the user lets it go.
        const Desktop::Answer answer =
            desktop().ask(m_failed.join(u'\n') + QStringLiteral("\n\nClose without saving?"),
                          Desktop::Icon::Warning, Desktop::Buttons::DiscardCancel);
        // Any answer other than Discard returns without calling QDialog::done, so the form stays
        // open with its text.
        if (answer != Desktop::Answer::Discard)
            return;
    }
    QDialog::done(result);
}

} // namespace taldrin
