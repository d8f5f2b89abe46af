/*
 * Builds one tab per note page and keeps a list of each tab's box and heading. The constructor's
 * table fixes the tab order, captions, font sizes and backgrounds. BuildTab makes each tab and
 * records its box, heading and heading suffix in m_pages. ProjectSelected and SaveEverything walk
 * that list or look boxes up in it. Box and Heading search it by NoteBox and return null for a
 * page that has no tab.
 */
#include "planner/notes/widgets/TNotesPage.h"

#include "foundation/Desktop.h"
#include "foundation/widgets/EditorText.h"
#include "planner/PageRegistry.h"
#include "planner/notes/widgets/TNoteBox.h"

#include <QIcon>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace taldrin
{

TNotesPage::TNotesPage(PlannerSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("notesPage"));
    m_tabs->setObjectName(QStringLiteral("NotesTabs"));
    // One row per tab, in tab order: the box, the tab caption, the heading suffix added to the
    // project name, the line under the heading, the font pixel size, and a background colour (null
    // keeps the default).
    const struct {
        NoteBox box;
        const char* caption;
        const char* heading;
        const char* line;
        int pixelSize;
        const char* background;
    } tabs[] = {
        {NoteBox::ToDo, "Notes", " Notes", "List of your new or emerging tasks for this project",
         13, nullptr},
        {NoteBox::OnHold, "Waiting On", " Waiting On", "List of things the project is waiting for",
         16, "#FFFFF2"},
        {NoteBox::Done, "Done", " Done",
         "List of your completed milestones or items for the project", 16, "#F4FFFA"},
        {NoteBox::SomeDay, "Some Day", " Goals / Some Day",
         "List of items you wish to accomplish when you have the time", 16, "#FFFFF2"},
        {NoteBox::Links, "Links", " Web Links",
         "Paste URL Links Here (one on each line) - double click to open", 16, nullptr},
        {NoteBox::Actions, "More Notes", " Notes",
         "List any concerns or other items for the project", 16, nullptr},
    };
    for (const auto& t : tabs)
        m_tabs->addTab(BuildTab(t.box, t.heading, t.line, t.pixelSize, t.background),
                       QString::fromLatin1(t.caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // The page is passed to the session as both widget and PlannerPage, so it receives project
    // changes and save requests.
    session.AddPage(*this, *this);
}

void TNotesPage::Register(PageRegistry& registry)
{
    registry.Register(PlannerPageSlot::Notes, [](PlannerSession& session, QWidget* parent) {
        return new TNotesPage(session, parent);
    });
}

QWidget* TNotesPage::BuildTab(NoteBox box, const char* headingSuffix, const char* line,
                              int pixelSize, const char* background)
{
    auto* tab = new QWidget(m_tabs);
    tab->setObjectName(NoteBaseName(box) + QStringLiteral("Tab"));
    // The picture beside the heading: Notes brings the notes page back, the others the week.
    auto* picture = new QToolButton(tab);
    picture->setObjectName(NoteBaseName(box) + QStringLiteral("Picture"));
    picture->setAutoRaise(true);
    picture->setIconSize(QSize(32, 32));
    const bool notesTab = box == NoteBox::ToDo;
    // The style loads its pictures again on every call: each is made once for all tabs.
    if (m_weekIcon.isNull()) {
        m_notesIcon = QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView);
        m_weekIcon = QApplication::style()->standardIcon(QStyle::SP_ArrowBack);
    }
    picture->setIcon(notesTab ? m_notesIcon : m_weekIcon);
    picture->setToolTip(notesTab ? QStringLiteral("Notes") : QStringLiteral("Planner"));
    // The Notes tab's button returns to the Notes page; the other tabs' buttons show the Week
    // page.
    connect(picture, &QToolButton::clicked, this, [this, notesTab] {
        m_session.ShowPage(notesTab ? PlannerPageSlot::Notes : PlannerPageSlot::Week);
    });
    auto* heading = new QLabel(tab);
    heading->setObjectName(NoteBaseName(box) + QStringLiteral("Heading"));
    // Plain text means a project name containing markup characters is shown as typed.
    heading->setTextFormat(Qt::PlainText);
    QFont hf = heading->font();
    hf.setPixelSize(20);
    hf.setBold(true);
    heading->setFont(hf);
    auto* under = new QLabel(QString::fromLatin1(line), tab);
    under->setTextFormat(Qt::PlainText);
    auto* titles = new QVBoxLayout;
    titles->addWidget(heading);
    auto* underRow = new QHBoxLayout;
    underRow->addWidget(under);
    auto* noteBox = new TNoteBox(box, m_session, tab);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixelSize);
    noteBox->setFont(f);
    // A null background leaves the style sheet alone. For example, "#FFFFF2" becomes
    // "QPlainTextEdit { background: #FFFFF2; }".
    if (background)
        noteBox->setStyleSheet(
            QStringLiteral("QPlainTextEdit { background: %1; }").arg(QLatin1String(background)));
    // Only the Links tab gets a link label and a double-click handler; both open the line under
    // the text cursor.
    if (box == NoteBox::Links) {
        auto* clickHere = new QLabel(QStringLiteral("<a href=\"#\">or click here</a>"), tab);
        clickHere->setObjectName(QStringLiteral("LinksClickHere"));
        connect(clickHere, &QLabel::linkActivated, this, [this] { OpenLink(); });
        underRow->addWidget(clickHere);
        connect(noteBox, &TNoteBox::DoubleClicked, this, [this] { OpenLink(); });
    }
    underRow->addStretch(1);
    titles->addLayout(underRow);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(titles, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(noteBox, 1);
    // headingSuffix points into the constructor's string literals, which live for the whole
    // program, so it can be kept.
    m_pages.append({noteBox, heading, headingSuffix});
    return tab;
}

TNoteBox* TNotesPage::Box(NoteBox box) const
{
    for (const Tab& t : m_pages) {
        if (t.box->Box() == box)
            return t.box;
    }
    // Returns null for any box without a tab, such as BuyItem.
    return nullptr;
}

QLabel* TNotesPage::Heading(NoteBox box) const
{
    for (const Tab& t : m_pages) {
        if (t.box->Box() == box)
            return t.heading;
    }
    return nullptr;
}

void TNotesPage::OpenLink()
{
    TNoteBox* links = Box(NoteBox::Links);
    // The cursor's block number is used as an index into the box's lines; value() returns an empty
    // string if it is out of range.
    const int line = links->textCursor().blockNumber();
    const QStringList lines = EditorText::lines(links);
    const QString address = LinkToOpen(lines.value(line));
    // An empty address opens nothing.
    if (!address.isEmpty())
        desktop().openUrl(address);
}

void TNotesPage::ProjectSelected(const QString& project)
{
    for (const Tab& t : m_pages) {
        t.box->ShowProject(project);
        // Each box saves its old page and then loads the new one. The heading is the project name
        // plus the suffix, for example "Garden" + " Waiting On"; no project leaves it blank.
        t.heading->setText(project.isEmpty() ? QString()
                                             : project + QLatin1String(t.headingSuffix));
    }
}

void TNotesPage::SaveEverything()
{
    // All six tabbed boxes are listed here and each one is built in the constructor, so Box never
    // returns null in this loop.
    for (const NoteBox box : {NoteBox::ToDo, NoteBox::Done, NoteBox::OnHold, NoteBox::SomeDay,
                              NoteBox::Links, NoteBox::Actions})
        Box(box)->Save();
}

} // namespace taldrin
