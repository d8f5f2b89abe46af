/*
 * Free functions give each topic tool its default topics, page names, paths and line rules (tick,
 * sort, swap). TopicBook holds a tool's topic list and the open topic's pages in memory, each
 * beside a copy of what its file holds, and writes a file only when the two differ. Usual order:
 * LoadTopicList, Select, OpenCurrentTopic (SwitchTopic reads the pages), views hand edits in
 * through SetPage, and the next switch or save writes them. Adding, deleting and moving change
 * m_topics; SaveTopicList writes it. Failed writes come back as lists of paths.
 */
#include "planner/journal/TopicBook.h"

#include "foundation/PlannerDir.h"
#include "foundation/TextFile.h"
#include "planner/DayPage.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace taldrin
{

QStringList DefaultTopics(TopicTool tool)
{
    // The journal starts with 16 topics, the decision aid with 9.
    if (tool == TopicTool::Journal)
        return {QStringLiteral("I Want To Accomplish This Year"),
                QStringLiteral("Things I need to buy"),
                QStringLiteral("Books I Want To Read"),
                QStringLiteral("Classes I Want To Take"),
                QStringLiteral("Concerts I Want To See"),
                QStringLiteral("Foods I Want To Try"),
                QStringLiteral("Hobbies I Would Like To Try"),
                QStringLiteral("Jobs I Would Like To Try"),
                QStringLiteral("Memories I Want To Make"),
                QStringLiteral("Places I Want To Drive To"),
                QStringLiteral("Places I Want To Visit"),
                QStringLiteral("Places I Want To Walk To"),
                QStringLiteral("This I Would Do If I Had Time"),
                QStringLiteral("Tricks I Want  To Learn"),
                QStringLiteral("Ways I can be Healthier"),
                QStringLiteral("I Want To Accomplish In 5 Years")};
    return {QStringLiteral("Ask for a raise"),    QStringLiteral("Buy a New car"),
            QStringLiteral("Buy a New House"),    QStringLiteral("Switch Schools"),
            QStringLiteral("Switch Job"),         QStringLiteral("Take a vacation"),
            QStringLiteral("Move to a new place"), QStringLiteral("Get married"),
            QStringLiteral("Home School kids")};
}

QStringList TopicPageNames(TopicTool tool)
{
    if (tool == TopicTool::Journal)
        return {QStringLiteral("todo")};
    return {QStringLiteral("plus"),     QStringLiteral("minus"), QStringLiteral("made"),
            QStringLiteral("Done"),     QStringLiteral("NextStep"), QStringLiteral("Links"),
            QStringLiteral("Other")};
}

QString TopicListPath(const TDir& dir, TopicTool tool)
{
    // ConfigDir is concatenated as it is: no separator is added.
    return dir.ConfigDir + (tool == TopicTool::Journal ? QStringLiteral("Journal_Topics.txt")
                                                       : QStringLiteral("Decision_Topics.txt"));
}

QString TopicFolder(const TDir& dir, TopicTool tool)
{
    return tool == TopicTool::Journal ? dir.JournalDir : dir.DecisionDir;
}

QString TopicFileStem(const QString& topic)
{
    // Example: "What? Now." becomes "What Now".
    static const QString kRemoved = QStringLiteral("\"*./:<>?[\\]|");
    QString stem;
    stem.reserve(topic.size());
    for (const QChar c : topic)
        if (!kRemoved.contains(c))
            stem.append(c);
    return stem;
}

QString TopicPageFile(const QString& folder, const QString& topic, const QString& page)
{
    return folder + TopicFileStem(topic) + u'_' + page + QStringLiteral(".txt");
}

QString ToggleTick(const QString& line)
{
    if (IsBlankLine(line))
        return line;
    return ToggleCompleted(line);
}

QStringList SortJournalPage(const QStringList& lines)
{
    QStringList unticked;
    QStringList ticked;
    // The first of several lines that are equal ignoring case is kept; later ones are dropped.
    const auto held = [](const QStringList& list, const QString& line) {
        return std::any_of(list.begin(), list.end(), [&line](const QString& other) {
            return other.compare(line, Qt::CaseInsensitive) == 0;
        });
    };
    for (const QString& line : lines) {
        if (IsBlankLine(line))
            continue;
        QStringList& group = line.startsWith(u'/') ? ticked : unticked;
        if (!held(group, line))
            group << line;
    }
    const auto before = [](const QString& a, const QString& b) {
        // Compares case-folded copies in locale order; stable_sort keeps lines that compare equal
        // in their input order. Example: ["b", "/x", "A", "a"] drops "a" as equal to "A" and gives
        // ["A", "b", "/x"].
        return QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded()) < 0;
    };
    std::stable_sort(unticked.begin(), unticked.end(), before);
    std::stable_sort(ticked.begin(), ticked.end(), before);
    return unticked + ticked;
}

void SwapLines(QStringList& list, int a, int b)
{
    // A negative index becomes 0; any index at or past the end does nothing. Example: size 3, (-1,
    // 2) swaps items 0 and 2.
    a = qMax(0, a);
    b = qMax(0, b);
    if (a >= list.size() || b >= list.size())
        return;
    list.swapItemsAt(a, b);
}

QString DeleteTopicQuestion(const QString& topic)
{
    QString quoted = topic;
    // Example: Bob's becomes 'Bob''s'.
    quoted.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("Are you sure you wan to delete'") + quoted + u'\'';
}

// ---- the book -----------------------------------------------------------------------------

TopicBook::TopicBook(TopicTool tool, QString listPath, QString folder)
    : m_tool(tool), m_listPath(std::move(listPath)), m_folder(std::move(folder)),
      m_topics(DefaultTopics(tool))
{
}

// Topics stay the defaults until LoadTopicList finds a list file.
TopicBook::TopicBook(TopicTool tool, const TDir& dir)
    : TopicBook(tool, TopicListPath(dir, tool), TopicFolder(dir, tool))
{
}

void TopicBook::LoadTopicList()
{
    // A missing file or a failed read leaves the list and the selection as they are.
    if (!QFileInfo::exists(m_listPath))
        return;
    bool ok = false;
    const QStringList lines = TextFile::readLines(m_listPath, &ok);
    if (!ok)
        return;
    m_topics = lines;
    // Keeping the file's lines lets SaveTopicList skip an unchanged write; the selection is reset
    // because the rows may now be different topics.
    m_listFileLines = lines;
    m_selected = -1;
}

bool TopicBook::SaveTopicList(QString* failed)
{
    // Skipped only when the list matches the file and the file still exists. Straight after
    // construction the copy is empty, so the defaults are written on the first save.
    if (m_topics == m_listFileLines && QFileInfo::exists(m_listPath))
        return true;
    if (!TextFile::writeLines(m_listPath, m_topics)) {
        if (failed)
            *failed = m_listPath;
        return false;
    }
    m_listFileLines = m_topics;
    return true;
}

void TopicBook::Select(int row)
{
    // Any row outside the list clears the selection.
    m_selected = row >= 0 && row < m_topics.size() ? row : -1;
}

QString TopicBook::CurrentTopic() const
{
    if (m_topics.isEmpty())
        return {};
    // Falls back to row 0 when nothing is selected.
    return m_topics.at(m_selected >= 0 ? m_selected : 0);
}

void TopicBook::SetPage(const QString& page, const QStringList& lines)
{
    // Ignored when no topic is open or when the name is not one of the tool's pages.
    if (!m_open.isEmpty() && m_held.contains(page))
        m_held[page].lines = lines;
}

QString TopicBook::PagePath(const QString& topic, const QString& page) const
{
    return TopicPageFile(m_folder, topic, page);
}

QStringList TopicBook::SaveCurrentPages()
{
    QStringList failed;
    if (m_open.isEmpty())
        return failed;
    for (const QString& name : TopicPageNames(m_tool)) {
        // operator[] adds an empty page when it is missing; two empty lists compare equal, so
        // nothing is written for it.
        HeldPage& page = m_held[name];
        if (page.lines == page.fileLines)
            continue;
        const QString path = PagePath(m_open, name);
        // fileLines moves forward only on success, so a page that failed differs again at the next
        // save and is tried again.
        if (TextFile::writeLines(path, page.lines))
            page.fileLines = page.lines;
        else
            failed << path;
    }
    return failed;
}

QStringList TopicBook::SwitchTopic(const QString& topic)
{
    const QStringList failed = SaveCurrentPages();
    m_held.clear();
    // Each of the tool's pages gets an entry, empty when topic is empty, so Page() and SetPage
    // work for every page name.
    for (const QString& name : TopicPageNames(m_tool)) {
        HeldPage page;
        if (!topic.isEmpty()) {
            page.fileLines = TextFile::readLines(PagePath(topic, name));
            // The lines start equal to the file's, so nothing is written until a view changes
            // them.
            page.lines = page.fileLines;
        }
        m_held.insert(name, page);
    }
    m_open = topic;
    return failed;
}

QStringList TopicBook::OpenCurrentTopic()
{
    const QString topic = CurrentTopic();
    // A blank topic keeps the open pages as they are and reports no failures.
    if (IsBlankLine(topic))
        return {};
    return SwitchTopic(topic);
}

TopicBook::AddResult TopicBook::AddTopic(const QString& name)
{
    if (IsBlankLine(name))
        return AddResult::Empty;
    // Example: "a.b" and "ab" share the stem "ab", so the second is refused: both would use the
    // same page files.
    const QString stem = TopicFileStem(name);
    for (const QString& topic : m_topics) {
        if (topic.compare(name, Qt::CaseInsensitive) == 0 ||
            TopicFileStem(topic).compare(stem, Qt::CaseInsensitive) == 0)
            return AddResult::Duplicate;
    }
    m_topics << name;
    return AddResult::Added;
}

QStringList TopicBook::DeleteCurrentTopic(QStringList* notDeleted)
{
    QStringList failed;
    const QString name = CurrentTopic();
    // name is read before this check; with no topics there is nothing to delete.
    if (m_topics.isEmpty())
        return failed;
    // A different open topic has its pages saved now, while the list still holds it.
    if (m_open != name)
        failed << SaveCurrentPages();
    // The same row CurrentTopic used: the selection, or row 0.
    m_topics.removeAt(m_selected >= 0 ? m_selected : 0);
    m_selected = -1;
    for (const QString& page : TopicPageNames(m_tool)) {
        const QString path = PagePath(name, page);
        // Files that exist but cannot be removed are collected; files that are not there are
        // passed over.
        if (QFileInfo::exists(path) && !QFile::remove(path) && notDeleted)
            *notDeleted << path;
    }
    // The deleted topic's pages must not be written back.
    if (m_open == name) {
        m_open.clear();
        m_held.clear();
    }
    // The selection is -1 now, so this opens the first remaining topic, or holds empty pages when
    // none is left; with m_open cleared, the deleted topic's pages are not saved.
    failed << SwitchTopic(CurrentTopic());
    QString listFailed;
    // The list file is written right away, its path added to the failures when that fails.
    if (!SaveTopicList(&listFailed))
        failed << listFailed;
    return failed;
}

TopicBook::MoveResult TopicBook::MoveUp()
{
    if (m_selected < 0)
        return MoveResult::NoSelection;
    // The top row stays put. Example: selected 2 swaps rows 2 and 1, and the selection moves to 1.
    if (m_selected == 0)
        return MoveResult::Unchanged;
    SwapLines(m_topics, m_selected, m_selected - 1);
    --m_selected;
    return MoveResult::Moved;
}

TopicBook::MoveResult TopicBook::MoveDown()
{
    if (m_selected < 0)
        return MoveResult::NoSelection;
    // The last row stays put; the rows swap and the selection follows it down.
    if (m_selected >= m_topics.size() - 1)
        return MoveResult::Unchanged;
    SwapLines(m_topics, m_selected, m_selected + 1);
    ++m_selected;
    return MoveResult::Moved;
}

} // namespace taldrin
