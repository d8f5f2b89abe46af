/*
 * Shows the same day's items of the other projects, read-only, in the lower half of the editor's
 * splitter. ShowLines replaces the whole text only when the line count differs or there are no
 * lines; otherwise it rewrites just the blocks that changed, so the view keeps its place. Step
 * asks NextPaneStep for the next height and state: a positive height opens the pane at that
 * height, and anything else collapses it. Height reads the pane's size back from the splitter.
 */
#include "planner/widgets/TOtherProjectsPane.h"

#include "foundation/widgets/EditorText.h"
#include "planner/EditorCommands.h"

#include <QSplitter>
#include <QTextBlock>

namespace taldrin
{

TOtherProjectsPane::TOtherProjectsPane(QSplitter* splitter)
    : TItemArea(splitter, GutterStyle::OtherProjects), m_splitter(splitter)
{
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setToolTip(QStringLiteral("The same day in the other projects. Double click a project's name "
                              "to open it; click the box beside an item to tick it."));
}

void TOtherProjectsPane::ShowLines(const QStringList& lines)
{
    const QTextDocument* doc = document();
    // A different line count or an empty list gets a full reset; matching counts are edited in
    // place.
    if (doc->blockCount() != lines.size() || lines.isEmpty()) {
        EditorText::setLines(this, lines);
        return;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const QTextBlock block = doc->findBlockByNumber(i);
        if (block.text() == lines.at(i))
            continue;
        QTextCursor cursor(block);
        // The selection runs from the block's start to its end, so insertText replaces just that
        // line's text.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(lines.at(i));
    }
    Gutter()->update();
}

QStringList TOtherProjectsPane::Lines() const
{
    return EditorText::lines(this);
}

void TOtherProjectsPane::Collapse()
{
    hide();
    // Collapsing resets the state to 1, the value the pane starts with.
    m_state = 1;
}

void TOtherProjectsPane::Open(int height)
{
    show();
    // The total is at least height + 1, so the upper part keeps at least one pixel: with height
    // 300 and a splitter of 200 the sizes become {1, 300}.
    const int total = qMax(height + 1, m_splitter->height());
    m_splitter->setSizes({total - height, height});
}

void TOtherProjectsPane::Step(int editorHeight)
{
    const PaneStep step = NextPaneStep(m_state, editorHeight);
    if (step.height > 0)
        Open(step.height);
    else
        Collapse();
    // The state comes from the step, after Open or Collapse, so it overrides the 1 that Collapse
    // sets.
    m_state = step.state;
}

int TOtherProjectsPane::Height() const
{
    if (isHidden())
        return 0;
    const QList<int> sizes = m_splitter->sizes();
    // The pane is the splitter's second widget; 0 is returned if the splitter reports fewer than
    // two sizes.
    return sizes.size() > 1 ? sizes.at(1) : 0;
}

} // namespace taldrin
