#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace taldrin
{

class TDir;

// The two list-keeping tools: the journal (one page a topic) and the decision aid (the
// reasons for and against a question, the decision made and four pages nobody shows).
enum class TopicTool { Journal, Decisions };

// The topics a tool starts with when it has no list file yet.
QStringList DefaultTopics(TopicTool tool);
// The pages every topic of the tool owns, in the order they are saved.
QStringList TopicPageNames(TopicTool tool);
// ConfigDir + Journal_Topics.txt or Decision_Topics.txt.
QString TopicListPath(const TDir& dir, TopicTool tool);
// JournalDir or DecisionDir (under the default documents folder, wherever the projects are).
QString TopicFolder(const TDir& dir, TopicTool tool);

// The topic's name as it appears in its file names: without any of " * . / : < > ? [ \ ] |
// (so a name can never leave the tool's folder); spaces and everything else stay.
QString TopicFileStem(const QString& topic);
// folder + stem + "_" + page + ".txt".
QString TopicPageFile(const QString& folder, const QString& topic, const QString& page);

// The journal's tick: a line starting with "/" loses the run of "//" at its start (a web
// address further on stays), any other line gets "//" in front; a blank line stays blank.
QString ToggleTick(const QString& line);
// "Sort": blank lines dropped, unticked lines then ticked ones, each group in ascending
// order ignoring case, a line equal to an earlier one of its group (ignoring case) dropped.
QStringList SortJournalPage(const QStringList& lines);
// Exchanges items a and b; a negative index counts as 0, one past the end does nothing.
void SwapLines(QStringList& list, int a, int b);

// The confirmation before a topic goes, the name in single quotes (quotes in it doubled).
QString DeleteTopicQuestion(const QString& topic);
inline constexpr const char* kSelectToMoveUp = "Select a topic to move up";
inline constexpr const char* kSelectToMoveDown = "Select a topic to move down";

// One tool's topics and the pages of the open topic, with every rule of adding, deleting,
// moving and switching. Views hand their editors' lines in (SetPage) before a step that
// saves, and show Page() after one that opens. A page is written only when its lines differ
// from what its file holds, so a page nobody changed keeps its bytes; each step returns the
// paths it could not write (the pages stay as they are).
class TopicBook
{
  public:
    TopicBook(TopicTool tool, QString listPath, QString folder);
    TopicBook(TopicTool tool, const TDir& dir);

    TopicTool Tool() const { return m_tool; }
    QString ListPath() const { return m_listPath; }
    QString Folder() const { return m_folder; }

    // The list file's topics when it exists, else the defaults.
    void LoadTopicList();
    // Writes the list unless the file already holds it; false (and *failed) when that fails.
    bool SaveTopicList(QString* failed = nullptr);

    const QStringList& Topics() const { return m_topics; }
    // The selected row (-1: none).
    int Selected() const { return m_selected; }
    void Select(int row);
    // The selected topic, or the first when nothing is selected; empty for an empty list.
    QString CurrentTopic() const;

    // The topic whose pages are held (empty before the first is opened and after the open
    // one was deleted).
    const QString& OpenTopic() const { return m_open; }
    QStringList Page(const QString& page) const { return m_held.value(page).lines; }
    void SetPage(const QString& page, const QStringList& lines);
    QString PagePath(const QString& topic, const QString& page) const;

    // Writes each page of the open topic (nothing when none is open).
    QStringList SaveCurrentPages();
    // Saves the open topic's pages, then holds the pages of `topic` (empty where it has no
    // file) and makes it the open one.
    QStringList SwitchTopic(const QString& topic);
    // A click on the list: the current topic opened, unless it is blank.
    QStringList OpenCurrentTopic();

    enum class AddResult { Added, Empty, Duplicate };
    // Appends a new topic (not selected, not opened). Refused: an empty or blank name, a name
    // already there ignoring case, and a name whose pages would be another topic's files.
    AddResult AddTopic(const QString& name);

    // After the user confirmed deleting CurrentTopic(): the other open topic's pages saved,
    // the entry removed, its page files deleted, the first topic opened and the list written.
    // Returns the paths not written; page files that could not be removed go to notDeleted.
    QStringList DeleteCurrentTopic(QStringList* notDeleted = nullptr);

    enum class MoveResult { Moved, Unchanged, NoSelection };
    // One place up or down, the selection following; the list file and the open topic stay.
    MoveResult MoveUp();
    MoveResult MoveDown();

  private:
    struct HeldPage {
        QStringList lines;
        QStringList fileLines; // what its file holds (none: no file)
    };

    TopicTool m_tool;
    QString m_listPath;
    QString m_folder;
    QStringList m_topics;
    QStringList m_listFileLines;
    bool m_listOnDisk = false;
    int m_selected = -1;
    QString m_open;
    QMap<QString, HeldPage> m_held;
};

} // namespace taldrin
